#pragma once
// Process-wide store of the TAG-block configuration that the device last
// reported (CPC, CPD, CPG, CPN, CPS, CPT replies), and the two configuration
// sentences the settings page sends back.
//
// The router thread feeds it; the GUI thread reads and edits it. All state is
// static and guarded by xData_TagBlock::Lock; an xData_TagBlock object holds
// nothing, and constructing, copying or resetting one changes nothing, so the
// configuration survives a disconnect.

#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xStoreGuard.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Index of a TAG parameter, in the order of the formatter list.
enum xTagBlockPar : int {
    TBPar_CPC = 0, // UNIX time
    TBPar_CPD = 1,
    TBPar_CPG = 2,
    TBPar_CPN = 3,
    TBPar_CPR = 4, // written by no reply
    TBPar_CPS = 5, // source identification
    TBPar_CPT = 6,
    TBPar_Count = 7,
};

// Function flag of a TAG parameter.
enum xTagBlockFunc : char {
    TBFunc_On = 'A',
    TBFunc_Off = 'V',
};

class xData_TagBlockFunction
{
public:
    char m_Function = TBFunc_Off; // field 3 of a reply
    char m_SecondFlag = 'U';      // field 4 of a reply

    bool operator==(const xData_TagBlockFunction& o) const
    {
        return m_Function == o.m_Function && m_SecondFlag == o.m_SecondFlag;
    }
};

// Counter setting of the line-count (CPN) or grouping (CPG) parameter, reply fields 5 to 9.
class xData_TagBlockIncrement
{
public:
    uint8_t m_FirstFlag = 1;
    uint8_t m_SecondFlag = 1;
    int32_t m_FirstNumber = 1;
    int32_t m_SecondNumber = 999999999;
    int32_t m_ThirdNumber = 1;

    bool operator==(const xData_TagBlockIncrement& o) const
    {
        return m_FirstFlag == o.m_FirstFlag && m_SecondFlag == o.m_SecondFlag && m_FirstNumber == o.m_FirstNumber
               && m_SecondNumber == o.m_SecondNumber && m_ThirdNumber == o.m_ThirdNumber;
    }
};

class xData_TagBlock : public xStoreGuard<xData_TagBlock>
{
public:
    static constexpr const std::array<std::string_view, 9>& m_SupportedFmt = xNmeaFmt::TagBlockFmt;

    // The formatters the parser files as TAG-block configuration.
    static constexpr const std::array<std::string_view, 9>& getSupportFmt() { return m_SupportedFmt; }

    // Dispatches one sentence to its reader; false when it was not taken.
    static bool updateByNmea0183(const std::vector<std::string>& fields);
    // Whether a line of the TAG-block sentences is in the form that sets a
    // setting here: a reply. A command's only use is the identifier while the connected
    // unit's is unknown, and a unit's identity never comes from elsewhere.
    static bool takes(const std::vector<std::string>& fields);
    // One reader per sentence; each ignores any other formatter. A reply shorter
    // than its reader needs, or with a number field that holds no number, changes
    // nothing. Only a reply (status "R") changes the flags; CPC and CPS store the
    // unique identifier of any status while the connected unit's is unknown,
    // never one of an imported file (noteImported): that names the unit the
    // file was made from.
    static bool updateByCPC(const std::vector<std::string>& fields);
    static bool updateByCPD(const std::vector<std::string>& fields);
    static bool updateByCPG(const std::vector<std::string>& fields);
    static bool updateByCPN(const std::vector<std::string>& fields);
    static bool updateByCPS(const std::vector<std::string>& fields);
    static bool updateByCPT(const std::vector<std::string>& fields);

    // 'A' or 'V'; 'V' for an index outside the table.
    static char getTalkerFunction(int par);
    // False (nothing changed) for an index outside the table or a flag other than 'A'/'V'.
    static bool setTalkerFunction(int par, char func);
    // Puts back a flag as it was read (any flag the device reported); false
    // for an index outside the table.
    static bool restoreTalkerFunction(int par, char func);
    // The connected unit's identifier, from its identity (VER): the one the
    // configuration sentences address until the link ends, whatever CPC or
    // CPS line names another unit. Empty or "000000000" (no identity) lets
    // the next CPC or CPS line name it again. False (nothing changed) when
    // the text holds a reserved character.
    static bool setUniqueIdentifier(const std::string& id);

    static std::string uniqueIdentifier()
    {
        Lock lock;
        return m_UniqueIdentifier;
    }
    static xData_TagBlockFunction parData(int par);
    static xData_TagBlockIncrement lineCountIncrement()
    {
        Lock lock;
        return m_LineCountIncrement;
    }
    static xData_TagBlockIncrement groupIncrement()
    {
        Lock lock;
        return m_GroupIncrement;
    }

    // The CPC and CPS configuration sentences with the given status letter,
    // each with checksum and CR LF. The fields after the flag go back as the
    // device reported them in this link session; unreported, they go empty
    // (a null field leaves the device's setting as it is).
    static std::vector<std::string> getSentence(char status);

    // Whether the device reported the flag of this parameter in this link
    // session (a reply with status "R" and the flag's field).
    static bool reported(int par);

    // A CPC or CPS line of an imported file, noted as the import hands it to
    // the road, before the line reaches the store: it sets the file's flags,
    // never the identifier. Other lines are not noted. importPassed() forgets
    // the notes once every line of the import went by.
    static void noteImported(const std::vector<std::string>& fields);
    static void importPassed();

    // Keeps the configuration: it stays until the device reports another
    // one. What the device reported, and which unit it is, are forgotten: a
    // new link reads them again.
    static void reset();

private:
    // The shared reader: replyFields is how many fields a reply (status "R") needs;
    // increment receives fields 5 to 9 when given.
    static bool updateByCPx(const std::vector<std::string>& fields, std::string_view formatter, int par,
                            size_t replyFields, xData_TagBlockIncrement* increment);
    static bool storeCPx(const std::vector<std::string>& fields, std::string_view formatter, int par,
                         size_t replyFields, xData_TagBlockIncrement* increment, bool& flagReported);
    // The flag's name in the record of what the link session reported.
    static std::string reportName(int par);

    static constexpr const char* kNoIdentifier = "000000000";
    // Notes beyond this, and the lines they stand for, are not kept: until
    // the import has passed, no CPC or CPS line names the unit.
    static constexpr size_t MaxImportedNotes = 256;
    static inline std::vector<std::vector<std::string>> m_ImportedLines ZARN_GUARDED_BY(s_Mutex); // oldest first
    static inline bool m_ImportNotesLost ZARN_GUARDED_BY(s_Mutex) = false;
    static inline std::string m_UniqueIdentifier ZARN_GUARDED_BY(s_Mutex) = kNoIdentifier;
    // The connected unit's identifier as its identity gave it; empty while
    // no unit told it in this link.
    static inline std::string m_UnitIdentifier ZARN_GUARDED_BY(s_Mutex);
    static inline std::array<xData_TagBlockFunction, TBPar_Count> m_ParData ZARN_GUARDED_BY(s_Mutex){};
    // The fields after the flag as the last reply (status "R") of this link
    // session carried them (field 4, and CPC's field 5); empty when none came.
    static inline std::array<std::vector<std::string>, TBPar_Count> m_ReportedTail ZARN_GUARDED_BY(s_Mutex){};
    static inline xData_TagBlockIncrement m_LineCountIncrement ZARN_GUARDED_BY(s_Mutex);
    static inline xData_TagBlockIncrement m_GroupIncrement ZARN_GUARDED_BY(s_Mutex);
};
