#pragma once
// One proprietary "$PZRN" parameter: what the device reports for one
// (function group, function id, sub id) and what a page sends back.
// A plain value record; copies are independent.

#include <cstdint>
#include <climits>
#include <string>
#include <string_view>

class xPZRNPar
{
public:
    // Marks an absent function id or sub id.
    static constexpr int32_t Absent = 2147483647;
    // Marks an absent value: outside every value a reply can carry, so a
    // device's 2147483647 is a value like any other.
    static constexpr int64_t NoValue = INT64_MIN;

    xPZRNPar() = default;

    void reset() { *this = xPZRNPar(); }
    // Fills the record as a whole and marks it updated; the status letter stays.
    // The ids keep their bit patterns; the value is sign-extended. False (and
    // nothing changed) when the group or the text holds a reserved character.
    bool setData(const std::string& formatter, uint32_t functionId, uint32_t subId, int32_t value,
                 const std::string& text);

    // Same group (exact), function id and sub id; the other fields are not compared.
    bool operator==(const xPZRNPar& o) const
    {
        return m_Formatter == o.m_Formatter && m_FunctionId == o.m_FunctionId && m_SubId == o.m_SubId;
    }
    bool operator!=(const xPZRNPar& o) const { return !(*this == o); }

    char ssf() const { return m_SSF; }
    void setSSF(char ssf) { m_SSF = ssf; }
    int32_t functionId() const { return m_FunctionId; }
    void setFunctionId(int32_t id) { m_FunctionId = id; }
    int32_t subId() const { return m_SubId; }
    void setSubId(int32_t id) { m_SubId = id; }
    int64_t value() const { return m_Value; }
    // A value set anew is no longer the device's field.
    void setValue(int64_t value)
    {
        m_Value = value;
        m_ReportedValue.clear();
    }
    const std::string& text() const { return m_Text; }
    // Texts go into the sentence: a text with a reserved character is refused (false).
    bool setText(const std::string& text);
    // A reply's text field as it came: IEC 61162-1 escapes ("^2C") are kept;
    // any other reserved character is refused (false).
    bool setReportedText(const std::string& text);
    // The value field as the device sent it (empty when the record was not
    // read from a reply); a value sent back unchanged goes in this form.
    const std::string& reportedValue() const { return m_ReportedValue; }
    void setReportedValue(const std::string& field) { m_ReportedValue = field; }
    // The text is the device's field as it came (setReportedText), not one set since.
    bool isTextReported() const { return m_TextReported; }
    const std::string& formatter() const { return m_Formatter; }
    bool setFormatter(const std::string& formatter);
    const std::string& title() const { return m_Title; }
    void setTitle(const std::string& title) { m_Title = title; }
    const std::string& comment() const { return m_Comment; }
    void setComment(const std::string& comment) { m_Comment = comment; }
    bool isUpdated() const { return m_Updated; }
    void setUpdated(bool updated) { m_Updated = updated; }

    // Decimal for -32768..65535, otherwise "0x" and the low 32 bits in 8 hex digits.
    std::string valueStr() const;
    // "GROUP_function" and, when withSubId is non-zero, "_sub".
    std::string getKeyPattern(int withSubId) const;

    // "$PZRN,<ssf>,<group>,<function>,<sub>,<value>,<text>*hh\r\n"; an absent sub id
    // or value leaves its field empty. Reserved characters never reach the sentence.
    // A text the device reported (escapes kept) goes through reportedSentence.
    static std::string genSentence(char ssf, std::string_view formatter, int32_t functionId, int32_t subId,
                                   int64_t value, std::string_view text);
    // The sentence with the value and text fields exactly as given (a
    // device's fields, checked by the reader as sentence text).
    static std::string reportedSentence(char ssf, std::string_view formatter, int32_t functionId, int32_t subId,
                                        std::string_view valueField, std::string_view textField);
    std::string genNmea0813Sentence() const;
    // The record's sentence with another status letter; the record is not
    // changed. A value or text still as the device reported it goes as it came.
    std::string getSetence(char ssf) const;

private:
    int32_t m_FunctionId = Absent;
    std::string m_Formatter;
    std::string m_Title;
    std::string m_Comment;
    std::string m_Text;
    int32_t m_SubId = Absent;
    int64_t m_Value = NoValue;
    std::string m_ReportedValue;
    bool m_TextReported = false;
    char m_SSF = 'Q';
    bool m_Updated = false;
};
