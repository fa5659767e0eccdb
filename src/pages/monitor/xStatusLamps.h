#pragma once
// The five lamps of the status lights group: which are shown, which are lit
// and which picture lights Tx Timeout, from the product type, the app type and
// the status flags of the product's settings store.
//
// One object per group; the widget applies the state to its lamp widgets after
// each operation. Pure apart from litBy(), which reads the product's store.

#include <QtGlobal>

#include <array>

class xStatusLamps
{
public:
    enum Lamp : int { Lamp_Power, Lamp_TxTimeout, Lamp_Error, Lamp_Silent, Lamp_Warning, LampCount };
    struct LampSpec
    {
        const char* caption;   // translated in the context "xqLanguist"
        const char* onPicture; // the default on picture
    };
    static constexpr std::array<LampSpec, LampCount> Lamps = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "Power"), ":/green.png"},
        {QT_TRANSLATE_NOOP("xqLanguist", "Tx Timeout"), ":/orange.png"},
        {QT_TRANSLATE_NOOP("xqLanguist", "Error"), ":/red.png"},
        {QT_TRANSLATE_NOOP("xqLanguist", "Silent Mode"), ":/orange.png"},
        {QT_TRANSLATE_NOOP("xqLanguist", "Warning"), ":/orange.png"},
    }};
    static constexpr const char* OffPicture = ":/gray.png";
    // Tx Timeout's on picture while an identified K765-family device is connected.
    static constexpr const char* K765TxTimeoutPicture = ":/blue.png";
    static constexpr int AtoNConfiguratorAppType = 2;

    using Set = std::array<bool, LampCount>;

    // The lamps the product's status flags light, read from its settings
    // store: VELKO Power always; T57X Power and Error; K765 Power, Tx Timeout,
    // Error and Warning; R310 Power, Tx Timeout, Error and Silent Mode; K740
    // Power, Error and Silent Mode; no product (0) and unknown types none.
    static Set litBy(int productType);

    // All lamps off, then the AtoN configurator's visibility rule.
    void reset(int appType);
    // The default on pictures (Tx Timeout orange), all lamps off; which are
    // shown stays.
    void resetPictures();
    // A device was identified: default pictures (Tx Timeout blue for the K765
    // family), all lamps off; every lamp shown, then those the product does
    // not use hidden; then the AtoN configurator's rule.
    void identify(int productType, int appType);
    // A status reply: all off, the app rule, then the lamps of product types
    // 2 to 5 (a VELKO lights Power at the next tick).
    void setDeviceType(int productType, int appType, const Set& flags);
    // One refresh tick: nothing while no session is open; otherwise all off,
    // the app rule, then the lamps of product types 1 to 5.
    void tick(bool sessionOpen, int productType, int appType, const Set& flags);
    // Switches on the lamps set in flags; the others stay as they are.
    void light(const Set& flags);

    bool isShown(Lamp lamp) const { return m_Shown[lamp]; }
    bool isLit(Lamp lamp) const { return m_Lit[lamp]; }
    const Set& shown() const { return m_Shown; }
    const Set& lit() const { return m_Lit; }
    // The lamp's on picture as the last identification left it.
    const char* onPicture(Lamp lamp) const;
    // The picture the lamp shows now (its on picture or the grey one).
    const char* picture(Lamp lamp) const { return m_Lit[lamp] ? onPicture(lamp) : OffPicture; }

private:
    void applyAppRule(int appType);

    Set m_Shown{true, true, true, true, true};
    Set m_Lit{};
    bool m_TxTimeoutBlue = false;
};
