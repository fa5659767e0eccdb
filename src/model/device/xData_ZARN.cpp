#include "xData_ZARN.h"

#include "nmea/xNmea0183_Field.h"
#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <limits>

namespace {

template <size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Hexadecimal digits, the whole text (no blank or sign before them); false
// without a digit, with any other character, or beyond 63 bits.
bool parseHex64(std::string_view text, int64_t& out)
{
    return !text.empty() && xNmea0183_ex::hexDigitValue(text[0]) >= 0 && xNmea0183_ex::parseHex64(text, out);
}

// The low 32 bits, sign-extended: how a reply number is kept.
int32_t low32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

} // namespace

bool xData_ZARN::takes(const std::vector<std::string>& fields)
{
    if (fields.empty() || fields[0].size() < 2 || fields[0][1] != 'P' || fields[0].compare(2, 3, "ZRN") != 0)
        return true;
    return fields.size() >= 2 && !fields[1].empty() && fields[1][0] == 'R';
}

bool xData_ZARN::updateByNmea0183(const std::vector<std::string>& fields)
{
    Lock lock;
    m_IsPzrn = false;
    m_IsTxPwr = false;
    m_Formatter.clear();
    m_Text.clear();
    if (fields.empty() || fields[0].size() < 2 || fields[0][1] != 'P')
        return false;
    m_Formatter = fields[0].substr(2, 3);
    if (m_Formatter == "ZRN") {
        if (fields.size() < 2)
            return false;
        m_IsPzrn = true;
        // An echo or a query must not re-announce the previous reply.
        m_PZRNData.setUpdated(false);
        return takes(fields) && updatePZRN(fields);
    }
    if (m_Formatter == "DBG")
        return updateDBG(fields);
    return isOldFormatter(m_Formatter);
}

bool xData_ZARN::updatePZRN(const std::vector<std::string>& fields)
{
    if (!fields[0].empty() && fields[0] != "$PZRN")
        return false;
    // An empty group field is read with the group of the previous reply.
    const std::string group = fields.size() > 2 && !fields[2].empty() ? fields[2] : m_PZRNData.formatter();
    if (isOldFormatter(group)) {
        m_PZRNData.setSSF('R');
        m_PZRNData.setFormatter(group);
        updatePZRN_ZARN(fields);
        return true;
    }
    if (isPzrnGroup(group))
        return updatePZRN_Par(fields, group);
    // A group we do not store: remember it so that a following reply without group reads alike.
    if (!m_PZRNData.setFormatter(group))
        return false;
    m_PZRNData.setSSF('R');
    return true;
}

bool xData_ZARN::readParameterNumbers(const std::vector<std::string>& fields, int64_t (&number)[3])
{
    // status, group, function, sub, value, text after the address field; more
    // means a comma inside the text, and such a reply is not taken.
    if (fields.size() != 7)
        return false;
    for (int i = 0; i < 3; ++i) {
        const std::string& f = fields[3 + i];
        if (f.empty())
            number[i] = i < 2 ? int64_t(xPZRNPar::Absent) : xPZRNPar::NoValue;
        else if (!convertToInt(f, number[i]))
            return false;
    }
    return true;
}

bool xData_ZARN::readable(const std::vector<std::string>& fields)
{
    if (!takes(fields))
        return false;
    // A reply without a group is read with the group of the reply before it.
    if (fields.size() < 3 || fields[0] != "$PZRN" || !isPzrnGroup(fields[2]))
        return true;
    int64_t number[3] = {};
    xPZRNPar reply;
    return readParameterNumbers(fields, number) && reply.setFormatter(fields[2]) && reply.setReportedText(fields[6]);
}

bool xData_ZARN::updatePZRN_Par(const std::vector<std::string>& fields, const std::string& group)
{
    int64_t number[3] = {};
    if (!readParameterNumbers(fields, number))
        return false;
    // The text as it came: an IEC 61162-1 escape is the device's text, kept
    // so that it goes back unchanged.
    xPZRNPar reply = m_PZRNData;
    if (!reply.setFormatter(group) || !reply.setReportedText(fields[6]))
        return false;
    reply.setSSF('R');
    reply.setFunctionId(low32(number[0]));
    reply.setSubId(low32(number[1]));
    reply.setValue(number[2] == xPZRNPar::NoValue ? xPZRNPar::NoValue : low32(number[2]));
    reply.setReportedValue(fields[5]);
    reply.setUpdated(true);
    m_PZRNData = reply;
    return true;
}

void xData_ZARN::updatePZRN_ZARN(const std::vector<std::string>& fields)
{
    if (m_PZRNData.formatter() != "TXT" || fields.size() < 4)
        return;
    for (size_t i = 3; i < fields.size(); ++i) {
        if (i > 3)
            m_Text += ',';
        m_Text += fields[i];
    }
    updatePZRN_TxPower(fields);
}

void xData_ZARN::updatePZRN_TxPower(const std::vector<std::string>& fields)
{
    size_t k = 3;
    if (fields[3] == "000") {
        if (fields.size() < 5)
            return;
        k = 4;
    }
    if (fields[k] != "TX_PWR")
        return;
    // Field k+1 is not used. A missing field keeps the previous value; a field
    // that holds no number makes the report unusable.
    uint16_t power = m_TxPower_value;
    int32_t frequency = m_TxFrequency;
    if (fields.size() > k + 2 && !xNmea0183_Field::readInt<uint16_t>(fields[k + 2], 0, power))
        return;
    if (fields.size() > k + 4 && !xNmea0183_Field::readInt<int32_t>(fields[k + 4], 0, frequency))
        return;
    m_IsTxPwr = true;
    m_TxPower_value = power;
    if (fields.size() > k + 3)
        m_TxPower_mVolt = getTxPower_mV(fields[k + 3]);
    m_TxFrequency = frequency;
}

bool xData_ZARN::updateDBG(const std::vector<std::string>& fields)
{
    std::vector<xDebugPar> pairs;
    for (size_t i = 1; i + 1 < fields.size() && i <= 7; i += 2) {
        int32_t id = 0, value = 0;
        if (!xNmea0183_Field::readInt<int32_t>(fields[i], 0, id)
            || !xNmea0183_Field::readInt<int32_t>(fields[i + 1], 0, value))
            return false;
        if (id != 0)
            pairs.emplace_back(id, value);
    }
    m_DebugPar.insert(m_DebugPar.end(), pairs.begin(), pairs.end());
    return true;
}

xDebugPar xData_ZARN::getDebugPar()
{
    xDebugPar oldest(0, 0);
    takeDebugPar(oldest);
    return oldest;
}

bool xData_ZARN::takeDebugPar(xDebugPar& out)
{
    Lock lock;
    if (m_DebugPar.empty())
        return false;
    out = m_DebugPar.front();
    m_DebugPar.pop_front();
    return true;
}

bool xData_ZARN::hasDebugPar()
{
    Lock lock;
    return !m_DebugPar.empty();
}

bool xData_ZARN::isPzrnGroup(std::string_view group)
{
    return contains(m_PZRN_Fmt, group);
}

bool xData_ZARN::isOldFormatter(std::string_view formatter)
{
    return contains(m_ZARN_OldFmt, formatter);
}

bool xData_ZARN::convertToInt(std::string_view text, int64_t& out)
{
    if (text.substr(0, 1) == "x")
        return parseHex64(text.substr(1), out);
    if (text.substr(0, 2) == "0x")
        return parseHex64(text.substr(2), out);
    return xNmea0183_ex::parseInt64(text, out);
}

uint16_t xData_ZARN::getTxPower_mV(std::string_view text)
{
    int64_t mv = 0;
    const size_t unit = text.find("-mV");
    if (unit != std::string_view::npos) {
        if (!xNmea0183_ex::parseInt64(text.substr(0, unit), mv))
            return 0;
    } else if (text.find('.') != std::string_view::npos) {
        // Volts with the fraction beyond millivolts dropped, not rounded.
        const size_t point = text.find('.');
        if (!xNmea0183_ex::parseFixed(text.substr(0, point + 4), 3, mv))
            return 0;
    }
    return mv >= 0 && mv <= 0xFFFF ? static_cast<uint16_t>(mv) : 0;
}
