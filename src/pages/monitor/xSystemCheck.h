#pragma once
// The five yes/no lamps of the Diagnostics page's "System Check". A lamp goes
// on when its condition holds at a tick and stays on, whatever follows, until
// the page is refreshed.

#include <QtGlobal>

#include <array>

class xDiagCounters;

class xSystemCheck
{
public:
    enum Lamp : int { Lamp_Mmsi, Lamp_Power, Lamp_GnssFix, Lamp_Received, Lamp_Transmitted, LampCount };
    // Translated in the context "xqLanguist".
    static constexpr std::array<const char*, LampCount> Captions = {{
        QT_TRANSLATE_NOOP("xqLanguist", "Is vessel MMSI valid?"),
        QT_TRANSLATE_NOOP("xqLanguist", "Is external power supply OK?"),
        QT_TRANSLATE_NOOP("xqLanguist", "Is GNSS(GPS) position fixed?"),
        QT_TRANSLATE_NOOP("xqLanguist", "Has AIS received a position report?"),
        QT_TRANSLATE_NOOP("xqLanguist", "Has AIS transmitted a position report?"),
    }};
    static constexpr const char* OnPicture = ":/good.png";
    static constexpr const char* OffPicture = ":/fail.png";

    using Set = std::array<bool, LampCount>;

    struct Inputs
    {
        quint32 identifier = 0; // the VER unique identifier as a number
        bool powerGood = false;
        int fixMode = 1;
        bool received = false;
        bool transmitted = false;
    };
    // The inputs as the stores and the counters hold them now.
    static Inputs fromStores(const xDiagCounters& counters);
    // The power rule: a VELKO always; T57X, K765, R310 and K740 by their power
    // flag; no product never.
    static bool isDeviceExternalPowerGood(int productType);
    // Which conditions hold.
    static Set conditions(const Inputs& inputs);

    // A tick: lamps whose condition holds go on; none goes off.
    void update(const Inputs& inputs);
    // The page refresh: every lamp off.
    void clear() { m_On = {}; }
    bool isOn(Lamp lamp) const { return m_On[lamp]; }
    const Set& lamps() const { return m_On; }

private:
    Set m_On{};
};
