#pragma once
// The line parser: one received line into one xNmea0183_Data.
// One instance per user (parser stage, each replay or analysis tool); not shared
// between threads. Each processLineData starts from a cleared state and reuses
// the instance's buffers, so steady-state parsing does not allocate.

#include "xNmea0183_Data.h"
#include "xNmea0183_ex.h"

#include <string>
#include <string_view>
#include <vector>

class xNmea0183
{
public:
    static constexpr int PositionScale = xNmea0183_ex::PositionScale;

    xNmea0183();
    ~xNmea0183() = default;

    // Rebuilds both formatter tables from the sentence families' lists.
    void init();
    // Parses one line (CR LF included); sets the valid flag and the result.
    void processLineData(std::string_view line);
    bool isValid() const { return m_IsValid; }
    // Copy of the result of the last parse.
    xNmea0183_Data getNmea0183Data() const { return m_Data; }
    // The result of the last parse, valid until the next call; for callers
    // that only look (no copy).
    const xNmea0183_Data& data() const { return m_Data; }
    std::vector<std::string> getFields() const
    {
        return std::vector<std::string>(m_Fields.begin(), m_Fields.begin() + m_FieldCount);
    }
    // Data-type code of a formatter, using the current proprietary flag.
    int getGroupType(std::string_view formatter) const;
    void reset();

    // Steps of the parse, in the order processLineData runs them.
    void split();
    void parserTagBlock();
    std::string_view getTagBlockField(std::string_view key) const;
    bool checkValid() const;
    bool isChecksumValid() const;
    void scanField();
    void parserFormatter();

    std::string m_Line;
    std::string m_TagText;
    std::string m_SentenceText;
    std::string m_Formatter;
    // Cut fields; only the first m_FieldCount entries are current. Entries past
    // it keep their buffers for the next line.
    std::vector<std::string> m_Fields;
    size_t m_FieldCount = 0;
    xFmtTable m_StdFmtMap;
    xFmtTable m_PropFmtMap;
    bool m_IsValid = false;       // public: the parser stage reads it after processLineData
    bool m_IsProprietary = false; // second character of the sentence is 'P'
    xNmea0183_Data m_Data;
};
