/*
 * Keeps, for each settings row, the value and text it was composed with beside the field text the
 * device sent, and decides from that pair what goes back to the device. Replies come in through
 * note() and noteField(), user edits through noteEdits(); compose(), composeDebug() and sentence()
 * then compare the rows of the moment with the kept entries. Rows are matched by function id and
 * sub id, so the callers must build them the same way each time. reset() has to run first, because
 * noteEdits() marks only rows that already have an entry.
 */
#include "xZarnProduct.h"

#include "device/xData_ZARN.h"
#include "nmea/xData_LinkSession.h"
#include "nmea/xNmea0183_ex.h"

#include <limits>

bool xZarnProduct::valueOf(const xPZRNPar& par, int32_t& low32)
{
    if (par.value() == xPZRNPar::NoValue)
        return false;
    // Going through unsigned keeps the bit pattern: 4294967295 is stored as -1. Without a value,
    // low32 is left untouched.
    low32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(par.value())));
    return true;
}

bool xZarnProduct::holdsValue(std::string_view valueField)
{
    int64_t value = 0;
    if (valueField.empty() || !xData_ZARN::convertToInt(valueField, value))
        return true;
    // The range joins signed and unsigned 32 bits: -2147483648 and 4294967295 pass, 4294967296
    // does not.
    return value >= std::numeric_limits<int32_t>::min() && value <= int64_t(std::numeric_limits<uint32_t>::max());
}

std::vector<std::string> xZarnProduct::composeRows(char ssf, std::string_view group, const std::vector<ParRow>& rows)
{
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const ParRow& row : rows)
        out.push_back(xPZRNPar::genSentence(ssf, group, row.functionId, row.subId, row.value, row.text));
    return out;
}

std::string xZarnProduct::query(std::string_view text, bool withCrLf)
{
    return xNmea0183_ex::appendChecksum(std::string(text), withCrLf);
}

void xZarnProduct::Reported::reset(const std::vector<ParRow>& rows)
{
    m_Rows.clear();
    m_Functions.clear();
    // The omitted last member, set, falls back to false, so a reset also forgets the user's edits.
    for (const ParRow& row : rows)
        m_Rows[{row.functionId, row.subId}] = Entry{row.value, row.text, false, {}, {}};
}

bool xZarnProduct::Reported::live() const
{
    return m_Session == xData_LinkSession::session();
}

void xZarnProduct::Reported::enterSession()
{
    if (live())
        return;
    m_Session = xData_LinkSession::session();
    m_Functions.clear();
    // The set mark survives: a row edited in the ended session is still sent in the new one, while
    // an unedited row stays silent until it is reported or changed.
    for (auto& row : m_Rows)
        row.second.reported = false;
}

void xZarnProduct::Reported::note(const xPZRNPar& par, const std::vector<ParRow>& rows)
{
    // Must come before the insert, since entering a new session clears the set of functions read.
    enterSession();
    m_Functions.insert(par.functionId());
    for (const ParRow& row : rows) {
        if (row.functionId != par.functionId() || row.subId != par.subId())
            continue;
        // A reply without a value leaves the device's value unknown: the
        // row goes as the model holds it. A row that holds no value (a text
        // alone) is whole without one.
        if (par.value() == xPZRNPar::NoValue && row.value != xPZRNPar::NoValue)
            return;
        const std::string valueField = !par.reportedValue().empty() ? par.reportedValue()
                                       : par.value() == xPZRNPar::NoValue ? std::string()
                                                                          : std::to_string(par.value());
        // Replacing the whole entry also clears the set mark. The composed value is kept apart
        // from the field text because the two can differ, as with 4294967295 stored as -1.
        m_Rows[{row.functionId, row.subId}] = Entry{row.value, row.text, true, valueField, par.text()};
        return;
    }
}

void xZarnProduct::Reported::noteField(int32_t functionId, int32_t subId, const std::vector<ParRow>& rows,
                                       const std::string& field)
{
    enterSession();
    m_Functions.insert(functionId);
    for (const ParRow& row : rows)
        if (row.functionId == functionId && row.subId == subId)
            m_Rows[{functionId, subId}] = Entry{row.value, row.text, !field.empty(), field, {}};
}

void xZarnProduct::Reported::noteEdits(const std::vector<ParRow>& rows)
{
    // The kept value is not updated. A row reset at 5, edited to 6 and back to 5 keeps its mark:
    // never reported, it is sent as composed; reported in this session, it matches again and goes
    // with the device's own field.
    for (const ParRow& row : rows)
        if (const auto it = m_Rows.find({row.functionId, row.subId});
            it != m_Rows.end() && (it->second.value != row.value || it->second.text != row.text))
            it->second.set = true;
}

std::vector<std::string> xZarnProduct::Reported::composeDebug(const std::vector<ParRow>& rows) const
{
    std::vector<std::string> out;
    for (const ParRow& row : rows) {
        const auto it = m_Rows.find({row.functionId, row.subId});
        // Text is not compared here, as the sentence carries only the sub id and the value.
        const bool unchanged = it != m_Rows.end() && it->second.value == row.value
                               && (reportedNow(it->second) || !it->second.set);
        if (unchanged && !reportedNow(it->second))
            continue;
        const std::string value = unchanged ? it->second.valueField : std::to_string(row.value);
        out.push_back(xNmea0183_ex::appendChecksum("$PDBG," + std::to_string(row.subId) + "," + value + ",,,,,,", true));
    }
    return out;
}

bool xZarnProduct::Reported::rowReported(int32_t functionId, int32_t subId) const
{
    const auto it = m_Rows.find({functionId, subId});
    return it != m_Rows.end() && reportedNow(it->second);
}

bool xZarnProduct::Reported::unchanged(const ParRow& row) const
{
    const auto it = m_Rows.find({row.functionId, row.subId});
    return it != m_Rows.end() && same(it->second, row);
}

std::optional<std::string> xZarnProduct::Reported::reportedValue(const ParRow& row) const
{
    // Both tests are needed: a row still at its reset value is unchanged too, but has no reported
    // field.
    if (!unchanged(row) || !rowReported(row.functionId, row.subId))
        return std::nullopt;
    return m_Rows.at({row.functionId, row.subId}).valueField;
}

// Unlike compose(), this yields a sentence even for a row neither reported nor changed.
std::string xZarnProduct::Reported::sentence(char ssf, std::string_view group, const ParRow& row) const
{
    const auto it = m_Rows.find({row.functionId, row.subId});
    if (it != m_Rows.end() && reportedNow(it->second) && unchanged(row))
        return xPZRNPar::reportedSentence(ssf, group, row.functionId, row.subId, it->second.valueField,
                                          it->second.textField);
    return xPZRNPar::genSentence(ssf, group, row.functionId, row.subId, row.value, row.text);
}

std::vector<std::string> xZarnProduct::Reported::compose(char ssf, std::string_view group,
                                                         const std::vector<ParRow>& rows) const
{
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const ParRow& row : rows) {
        const auto it = m_Rows.find({row.functionId, row.subId});
        // A row without an entry counts as changed and is sent as composed.
        const bool unchanged = it != m_Rows.end() && same(it->second, row);
        if (unchanged && reportedNow(it->second))
            out.push_back(xPZRNPar::reportedSentence(ssf, group, row.functionId, row.subId, it->second.valueField,
                                                     it->second.textField));
        else if (!unchanged)
            out.push_back(xPZRNPar::genSentence(ssf, group, row.functionId, row.subId, row.value, row.text));
    }
    return out;
}

std::vector<std::string> xZarnProduct::unreadFunctions(const Reported& reported, std::string_view group,
                                                       const std::vector<int32_t>& wanted)
{
    std::vector<std::string> out;
    // Once the link session ends, each wanted function is listed again.
    for (int32_t f : wanted)
        if (!reported.functionRead(f))
            out.push_back(std::string(group) + " " + std::to_string(f));
    return out;
}
