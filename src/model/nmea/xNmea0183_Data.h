#pragma once
// One parsed sentence and the TAG-block values of its line.

#include <cstdint>
#include <string>
#include <vector>

class xNmea0183_TagBlockData
{
public:
    xNmea0183_TagBlockData() = default;
    // Back to the constructed state, keeping the source text's buffer.
    void reset()
    {
        m_UnixTime = -1;
        m_Source.clear();
        m_SentenceNumber = m_SentenceTotal = m_GroupId = -1;
    }

    int64_t m_UnixTime = -1;     // "c:"
    std::string m_Source;        // "s:"
    int32_t m_SentenceNumber = -1; // "g:" first number
    int32_t m_SentenceTotal = -1;  // "g:" second number
    int32_t m_GroupId = -1;        // "g:" third number

    bool operator==(const xNmea0183_TagBlockData& o) const
    {
        return m_UnixTime == o.m_UnixTime && m_Source == o.m_Source && m_SentenceNumber == o.m_SentenceNumber
               && m_SentenceTotal == o.m_SentenceTotal && m_GroupId == o.m_GroupId;
    }
};

class xNmea0183_Data
{
public:
    xNmea0183_Data() = default;
    ~xNmea0183_Data() = default;

    // Back to the constructed state; keeps the field list's capacity for reuse.
    void reset()
    {
        m_TagBlockData.reset();
        m_Fields.clear();
        m_FormatterText.clear();
        m_DataType = 0;
    }

    std::string getFormatter() const { return m_FormatterText; }
    void setFormatter(const std::string& fmt) { m_FormatterText = fmt; }
    int getDataType() const { return m_DataType; }
    void setDataType(int type) { m_DataType = type; }
    std::vector<std::string> getFields() const { return m_Fields; }
    void setFields(const std::vector<std::string>& fields) { m_Fields = fields; }

    xNmea0183_TagBlockData m_TagBlockData;
    std::vector<std::string> m_Fields; // field 0 is the address field ("$GPRMC", "!AIVDM")
    std::string m_FormatterText;       // "RMC", "ZRN", "__Q" for a query
    int32_t m_DataType = 0;            // xNmeaFmt::xDataType

    bool operator==(const xNmea0183_Data& o) const
    {
        return m_TagBlockData == o.m_TagBlockData && m_Fields == o.m_Fields && m_FormatterText == o.m_FormatterText
               && m_DataType == o.m_DataType;
    }
};
