#pragma once
// The line parser: one received line into one xNmea0183_Data.
// One instance per user (parser stage, each replay or analysis tool); not shared
// between threads. Each processLineData starts from a cleared state; fields are
// cut once into views of the line, then copied into the result's reused
// strings, so that a steady stream of lines does not allocate.

#include "xNmea0183_Data.h"
#include "xNmea0183_ex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class xNmea0183
{
public:
    static constexpr int PositionScale = xNmea0183_ex::PositionScale;

    xNmea0183();
    ~xNmea0183() = default;

    // Rebuilds both formatter tables from the sentence families' lists.
    void init();
    // Parses one line; sets the valid flag and the result. The sentence ends
    // with its checksum: what follows the two checksum digits is ignored.
    void processLineData(std::string_view line);
    // processLineData without copying the fields: they are in fieldViews()
    // only, the result's field list stays empty (valid flag, formatter, data
    // type and TAG values as processLineData sets them). For a caller that
    // reads the fields while it holds the line.
    void processLineViews(std::string_view line);
    // The fields of the last line (none when it was refused) as views into
    // it: valid while that line lives.
    const std::vector<std::string_view>& fieldViews() const { return m_FieldViews; }
    bool isValid() const { return m_IsValid; }
    // Copy of the result of the last parse.
    xNmea0183_Data getNmea0183Data() const { return m_Data; }
    // The result of the last parse, valid until the next call; for callers
    // that only look (no copy).
    const xNmea0183_Data& data() const { return m_Data; }
    // Copy of the cut fields: the result's after a valid parse; after a refused
    // one, the single field of a sentence without a comma, else none.
    std::vector<std::string> getFields() const { return m_IsValid ? m_Data.m_Fields : m_RefusedFields; }
    // Data-type code of a formatter, using the current proprietary flag.
    int getGroupType(std::string_view formatter) const;
    void reset();

    // Position of the checksum's '*' (the first one, with two characters
    // after it) in a sentence text; npos when there is none.
    static size_t checksumAt(std::string_view sentence);

    xFmtTable m_StdFmtMap;
    xFmtTable m_PropFmtMap;
    bool m_IsValid = false;       // public: the parser stage reads it after processLineData
    bool m_IsProprietary = false; // second character of the sentence is 'P'
    xNmea0183_Data m_Data;

private:
    // The tables above keyed by packFormatter, sorted: every line looks its
    // formatter up, and a string-keyed tree costs a few string compares.
    using xCodes = std::vector<std::pair<uint32_t, int>>;
    static xCodes packedCodes(const xFmtTable& table);
    static int codeOf(const xCodes& codes, std::string_view formatter);

    // Steps of processLineData, in the order it runs them.
    void parse(std::string_view line, bool copyFields);
    void parserTagBlock(std::string_view tag);
    // Checks the sentence's start character and checksum (the first '*' and
    // the two characters after it, as checksumAt finds them) and cuts the
    // text before the '*' into fields at ',' and NUL, in one pass; false, and
    // no fields, when the check fails.
    bool scanSentence(std::string_view sentence);
    std::string_view parserFormatter(std::string_view sentence);
    void copyFieldTexts();

    // What scanSentence cut when the sentence was refused for having fewer than
    // two fields; a taken sentence's fields are in m_Data.
    std::vector<std::string> m_RefusedFields;
    std::vector<std::string_view> m_FieldViews;
    xCodes m_StdCodes;
    xCodes m_PropCodes;
    // The code getGroupType found last, by packed formatter and proprietary flag.
    struct xLastCode
    {
        bool valid = false;
        bool proprietary = false;
        uint32_t key = 0;
        int code = 0;
    };
    mutable xLastCode m_LastCode;
};
