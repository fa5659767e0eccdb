/*
 * Stores the fields of one "$PZRN" record and turns them back into a sentence. The setters refuse
 * reserved characters before storing, while m_ReportedValue and m_TextReported remember whether
 * value and text are still in the device's own form. getSetence reads both to choose between
 * genSentence, which formats and cleans the fields, and reportedSentence, which copies them as
 * given.
 */
#include "xPZRNPar.h"

#include "nmea/xNmea0183_ex.h"

#include <cinttypes>
#include <cstdio>

bool xPZRNPar::setData(const std::string& formatter, uint32_t functionId, uint32_t subId, int32_t value,
                       const std::string& text)
{
    if (xNmea0183_ex::hasReservedCharacter(formatter) || xNmea0183_ex::hasReservedCharacter(text))
        return false;
    m_Formatter = formatter;
    // The cast keeps the bits, so 0xFFFFFFFF becomes -1 and 0x7FFFFFFF becomes Absent.
    m_FunctionId = static_cast<int32_t>(functionId);
    m_SubId = static_cast<int32_t>(subId);
    m_Value = value;
    // A field left over here would be sent by getSetence in place of the new m_Value.
    m_ReportedValue.clear();
    m_Text = text;
    m_TextReported = false;
    m_Updated = true;
    return true;
}

bool xPZRNPar::setText(const std::string& text)
{
    if (xNmea0183_ex::hasReservedCharacter(text))
        return false;
    m_Text = text;
    m_TextReported = false;
    return true;
}

bool xPZRNPar::setReportedText(const std::string& text)
{
    // A reserved character refuses the text, but for the '^' of an escape;
    // other bytes are the device's as they came.
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after '^': "^2C" passes, while a text ending in "^2" goes
        // on to the reserved check.
        if (text[i] == '^' && i + 2 < text.size() && xNmea0183_ex::hexDigitValue(text[i + 1]) >= 0
            && xNmea0183_ex::hexDigitValue(text[i + 2]) >= 0) {
            // Lands on the second digit; the loop's own ++i then moves past it.
            i += 2;
            continue;
        }
        if (xNmea0183_ex::isReservedCharacter(text[i]))
            return false;
    }
    m_Text = text;
    m_TextReported = true;
    return true;
}

bool xPZRNPar::setFormatter(const std::string& formatter)
{
    if (xNmea0183_ex::hasReservedCharacter(formatter))
        return false;
    m_Formatter = formatter;
    return true;
}

std::string xPZRNPar::valueStr() const
{
    char buf[24];
    // The range spans signed and unsigned 16-bit numbers: 65535 prints as is, 65536 as
    // "0x00010000". NoValue has zero low bits and prints "0x00000000".
    if (m_Value >= -32768 && m_Value <= 65535)
        std::snprintf(buf, sizeof buf, "%" PRId64, m_Value);
    else
        std::snprintf(buf, sizeof buf, "0x%08" PRIX32, static_cast<uint32_t>(static_cast<uint64_t>(m_Value)));
    return buf;
}

std::string xPZRNPar::getKeyPattern(int withSubId) const
{
    std::string key = m_Formatter + "_" + std::to_string(m_FunctionId);
    if (withSubId != 0)
        key += "_" + std::to_string(m_SubId);
    return key;
}

namespace {

// "$PZRN,<ssf>,<formatter>,<function>,<sub>," : the part both sentence forms share.
std::string sentenceHead(char ssf, std::string_view formatter, int32_t functionId, int32_t subId)
{
    std::string out = "$PZRN,";
    out += xNmea0183_ex::sentenceSafeText(std::string_view(&ssf, 1));
    out += ',';
    out += xNmea0183_ex::sentenceSafeText(formatter);
    out += ',';
    out += std::to_string(functionId);
    out += ',';
    // Only the sub id can be left empty; an absent function id is written as 2147483647. The comma
    // below is added either way, so later fields keep their places.
    if (subId != xPZRNPar::Absent)
        out += std::to_string(subId);
    out += ',';
    return out;
}

} // namespace

std::string xPZRNPar::genSentence(char ssf, std::string_view formatter, int32_t functionId, int32_t subId,
                                  int64_t value, std::string_view text)
{
    std::string out = sentenceHead(ssf, formatter, functionId, subId);
    if (value != NoValue)
        out += std::to_string(value);
    out += ',';
    out += xNmea0183_ex::sentenceSafeText(text);
    return xNmea0183_ex::appendChecksum(out, true);
}

std::string xPZRNPar::reportedSentence(char ssf, std::string_view formatter, int32_t functionId, int32_t subId,
                                       std::string_view valueField, std::string_view textField)
{
    std::string out = sentenceHead(ssf, formatter, functionId, subId);
    // Nothing is cleaned here, so a comma inside either field would shift those after it.
    out += valueField;
    out += ',';
    out += textField;
    return xNmea0183_ex::appendChecksum(out, true);
}

std::string xPZRNPar::genNmea0813Sentence() const
{
    return getSetence(m_SSF);
}

std::string xPZRNPar::getSetence(char ssf) const
{
    if (m_ReportedValue.empty() && !m_TextReported)
        return genSentence(ssf, m_Formatter, m_FunctionId, m_SubId, m_Value, m_Text);
    // At least one field is the device's own; the other is built as genSentence would. A reported
    // "007" stays "007" even beside a newly set text.
    std::string value = m_ReportedValue;
    if (value.empty() && m_Value != NoValue)
        value = std::to_string(m_Value);
    return reportedSentence(ssf, m_Formatter, m_FunctionId, m_SubId, value,
                            m_TextReported ? m_Text : xNmea0183_ex::sentenceSafeText(m_Text));
}
