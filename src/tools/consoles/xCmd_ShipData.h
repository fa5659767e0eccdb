#pragma once
// The builders of the "Ship Data" page apart from their widgets: the MMSI/IMO
// command (MID), the ship static data (SSD), the output selection (SPO) and
// the security password with the property command (SPW and EPV).
//
// A text field of SSD, SPO, SPW or EPV that holds an IEC 61162-1 reserved
// character is in error: the builder then composes nothing (empty previews,
// so Send sends nothing) and names the fields in error.

#include "tools/consoles/xCmdSentence.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

// What a builder composed, or the fields that stopped it.
struct xCmdComposed
{
    QString preview;         // empty when nothing was composed
    std::vector<int> errors; // the builder's field numbers in error
    QString refusal;         // why nothing was composed, beyond a field in error
    bool ok() const { return errors.empty() && refusal.isEmpty(); }
};

class xCmd_PMID
{
public:
    static constexpr int MmsiWidth = 9;
    static constexpr int ImoWidth = 7;

    struct Input
    {
        bool mmsiOn = false;
        int mmsi = 0;
        bool imoOn = false;
        int imo = 0;
        bool pzrn = false;
    };
    // "$PMID,<mmsi>,<imo>" or "$PZRN,C,MID,<mmsi>,<imo>": each number zero-padded
    // to at least its width (a negative one keeps its sign in front), empty when
    // its box is unchecked.
    static QString compose(const Input& input);
};

class xCmd_SSD
{
public:
    static constexpr int CallSignLength = 7;
    static constexpr int ShipNameLength = 20;
    static constexpr int DimensionABMax = 511;
    static constexpr int DimensionCDMax = 63;

    struct Source
    {
        const char* text;
        const char* data;
    };
    static constexpr std::array<Source, 2> Sources = {{{"Internal", "AI"}, {"External", "EX"}}};

    enum Field { CallSign, ShipName };
    struct Input
    {
        QString callSign;
        QString shipName;
        int a = 0;
        int b = 0;
        int c = 0;
        int d = 0;
        bool dte = false;
        QString source = QStringLiteral("AI");
    };
    // "$AISSD,<call sign>,<name>,A,B,C,D,<DTE>,<source>", texts in upper case.
    static xCmdComposed compose(const Input& input);
};

class xCmd_SPO
{
public:
    static constexpr const char* Query = "$AIAIQ,SPO*31";

    static constexpr const char* NotRead =
        "Not read from the device yet: SPO. Send keeps the outputs the device reports, so it waits for its SPO "
        "reply (Query reads it).";

    enum Field { Mmsi };
    struct Input
    {
        QString mmsi;
        bool vsiWithVdm = false;
        bool vsiWithVdo = false;
        // The device's last SPO reply, address field included (empty: none).
        std::vector<std::string> reported;
    };
    // "$AISPO,<mmsi>,<the device's outputs>,<VDM>,<VDO>,<the device's field 14>,C":
    // what the user did not change goes as the device reported it (a VSI
    // switch left as the device has it keeps the device's field). Refused,
    // with NotRead, while the device has not reported its outputs.
    static xCmdComposed compose(const Input& input);
};

class xCmd_EPV
{
public:
    static constexpr std::array<xCmdItem, 2> Levels = {{{"1 - User", 1}, {"2 - Administrator", 2}}};
    static constexpr int DefaultLevelItem = 1;
    static constexpr std::array<xCmdItem, 1> Properties = {{{"106 - MMSI", 106}}};
    static constexpr const char* DefaultProtectedSentence = "EPV";

    enum Field { ProtectedSentence, UniqueId, Password, Value };
    // The password comes from the configuration; nothing here keeps or logs it.
    struct Input
    {
        QString protectedSentence = QLatin1String(DefaultProtectedSentence);
        QString uniqueId;
        int level = 2;
        QString password;
        int property = 106;
        QString value;
    };
    struct Result
    {
        QString spw;       // the real SPW sentence: what copying the SPW preview gives
        QString spwShown;  // the SPW preview as shown: password and checksum masked
        QString epv;       // the EPV sentence: what Send transmits
        std::vector<int> errors;
        // Why Send is refused: the first field in error (nothing composed),
        // or an EPV sentence too long for a device (composed and shown).
        QString refusal;
        bool ok() const { return errors.empty() && refusal.isEmpty(); }
    };
    // "$AISPW,<protected sentence>,<unique id>,<level>,<password>" and
    // "$AIEPV,C,AI,<unique id>,<property>,<value>".
    static Result compose(const Input& input);
};
