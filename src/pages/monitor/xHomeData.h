#pragma once
// The Home page's static-data group: which caption/value pairs a connected
// product shows, the own MMSI taken from the VER unique identifier, the
// vessel-type texts and the own-ship and AtoN texts from their stores.

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <string>

class xHomeData
{
public:
    xHomeData() = delete;

    enum Pair : int {
        Pair_Mmsi,
        Pair_ShipName,
        Pair_CallSign,
        Pair_VesselType,
        Pair_AtoNName,
        Pair_Spare5, // 5 to 7 only hold their rows' places
        Pair_Spare6,
        Pair_Spare7,
        PairCount
    };
    // Captions of pairs 0 to 4, translated in the context "xqLanguist".
    static constexpr std::array<const char*, 5> Captions = {{
        QT_TRANSLATE_NOOP("xqLanguist", "MMSI"),
        QT_TRANSLATE_NOOP("xqLanguist", "Ship's Name"),
        QT_TRANSLATE_NOOP("xqLanguist", "Call Sign"),
        QT_TRANSLATE_NOOP("xqLanguist", "Vessel Type"),
        QT_TRANSLATE_NOOP("xqLanguist", "AtoN's Name"),
    }};

    enum Layout : int { Layout_Reset, Layout_AtoN, Layout_ClassB };
    using Shown = std::array<bool, PairCount>;
    static Shown shownPairs(Layout layout);
    // The layout a device identification chooses: none (keep the rows) while
    // no session is open or for product type 0 or an unknown one.
    static std::optional<Layout> layoutFor(bool sessionOpen, int productType);

    struct ShipType
    {
        int code;
        const char* text;
    };
    static constexpr std::array<ShipType, 21> ShipTypes = {{
        {20, "20 = WIG"},
        {30, "30 = Vessel-Fishing"},
        {31, "31 = Vessel-Towing"},
        {32, "32 = Vessel-Tow>200m,breadth>25m"},
        {33, "33 = Vessel-Dredge,Underwater OP"},
        {34, "34 = Vessel-Diving OP"},
        {35, "35 = Vessel-Military OP"},
        {36, "36 = Vessel-Sailing"},
        {37, "37 = Vessel-Pleasure craft"},
        {40, "40 = HSC"},
        {50, "50 = Pilot vessel"},
        {51, "51 = Search & rescue vessel"},
        {52, "52 = Tug"},
        {53, "53 = Port tender"},
        {54, "54 = Anti-pollution vessel"},
        {55, "55 = Law enforcement vessel"},
        {58, "58 = Medical transport"},
        {59, "59 = Resolution 18(Mob-83)"},
        {60, "60 = Passenger ship"},
        {70, "70 = Cargo ship"},
        {80, "80 = Tanker"},
    }};
    // The table's text, or the number alone for any other code.
    static QString shipTypeText(qint64 code);

    struct Mmsi
    {
        QString shown;  // pair 0's value: empty when the number is 0
        quint32 number; // what goes into the Class B store's own MMSI
    };
    static Mmsi mmsiOf(const std::string& uniqueIdentifier);

    struct ClassBTexts
    {
        QString shipName;
        QString callSign;
        QString vesselType;
    };
    static ClassBTexts classBFromStore();
    static QString atonNameFromStore();
    // The real station's MMSI, nine digits; empty while no station is known.
    static QString atonMmsiFromStore();
};
