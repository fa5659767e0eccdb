#include "core/xReplyOrder.h"

#include "core/xqWireGuard.h"

#include "device/xZarnProductTable.h"

#include <algorithm>
#include <charconv>

namespace {
// The static-data block's query ("$PTST,,,,,16"), as the key its lines answer.
constexpr const char* kStaticData = "PTST";

// A number field as a key: "00" and "0" name the same message id.
std::string_view number(std::string_view field)
{
    while (field.size() > 1 && field.front() == '0')
        field.remove_prefix(1);
    return field;
}

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (const std::string_view part : parts) {
        if (!out.empty())
            out += ',';
        out += part;
    }
    return out;
}

// The sentence's formatter when its address is "$ttFFF" (or "!ttFFF").
std::string_view formatterOf(std::string_view address)
{
    return address.size() == 6 && (address[0] == '$' || address[0] == '!') ? address.substr(3) : std::string_view();
}

bool isSchedule(std::string_view formatter)
{
    return formatter == "CBR" || formatter == "AAR";
}

// A station's configuration, one line a station, its status last.
bool isStation(std::string_view formatter)
{
    return formatter == "ACF" || formatter == "ACG" || formatter == "ACE";
}

bool isOwnShip(std::string_view formatter)
{
    return formatter == "SSD" || formatter == "VSD";
}

// The output selection: one setting, its status last.
bool isOutputSelection(std::string_view formatter)
{
    return formatter == "SPO";
}

// The TAG-block settings, their status third; one query ("$--TBR,<id>,S")
// asks for both.
bool isTagBlock(std::string_view formatter)
{
    return formatter == "CPC" || formatter == "CPS";
}
constexpr const char* kTagBlock = "TBR";

// A sentence of a setting tracked besides the parameters and the static data.
bool isTracked(std::string_view formatter)
{
    return isOwnShip(formatter) || isSchedule(formatter) || isStation(formatter) || isOutputSelection(formatter)
           || isTagBlock(formatter);
}
} // namespace

void xReplyOrder::reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Asked.clear();
    m_Answered.clear();
    m_Pinned.clear();
    m_Handed.clear();
    m_Overdue.clear();
    m_Settled.clear();
    m_Imported.clear();
}

bool xReplyOrder::settingOf(const std::vector<std::string_view>& fields, char status, Setting& setting)
{
    const std::string_view address = fields.empty() ? std::string_view() : fields[0];
    // A "$PDBG" command sets what the static-data block lists; the device's
    // own "$PDBG" lines are no answer to that block's query.
    if (address == "$PDBG") {
        if (status != 'C' || fields.size() < 3 || fields[1].empty())
            return false;
        setting.function = kStaticData;
        setting.row = joined({"PDBG", number(fields[1])});
        return true;
    }
    if (address == "$PZRN") {
        if (fields.size() < 5 || fields[1].size() != 1 || fields[1][0] != status)
            return false;
        // A firmware transfer's and a test mode's exchanges set no setting.
        if (fields[2] == "DFU" || fields[2] == "TST")
            return false;
        setting.function = joined({"PZRN", fields[2], number(fields[3])});
        setting.row = joined({setting.function, number(fields[4])});
        return true;
    }
    const std::string_view formatter = formatterOf(address);
    if (isOwnShip(formatter)) {
        setting.row = std::string(formatter);
        setting.function.clear();
        return status == 'R' || status == 'C'; // SSD and VSD carry no status
    }
    if (isOutputSelection(formatter) && fields.size() > 2 && fields.back().size() == 1 && fields.back()[0] == status) {
        setting.row = std::string(formatter);
        setting.function.clear();
        return true;
    }
    if (isTagBlock(formatter) && fields.size() > 2 && fields[2].size() == 1 && fields[2][0] == status) {
        setting.row = std::string(formatter);
        setting.function = kTagBlock;
        return true;
    }
    // A schedule carries its status last.
    if (isSchedule(formatter) && fields.size() > 4 && fields.back().size() == 1 && fields.back()[0] == status) {
        setting.function = std::string(formatter);
        setting.row = joined({formatter, number(fields[1]), number(fields[2]), number(fields[3])});
        return true;
    }
    if (isStation(formatter) && fields.size() > 2 && fields.back().size() == 1 && fields.back()[0] == status) {
        setting.function = std::string(formatter);
        setting.row = joined({formatter, number(fields[1])});
        return true;
    }
    return false;
}

int xReplyOrder::countOf(const std::unordered_map<std::string, int>& counts, const Setting& setting)
{
    int count = 0;
    if (const auto it = counts.find(setting.row); it != counts.end())
        count += it->second;
    if (!setting.function.empty())
        if (const auto it = counts.find(setting.function); it != counts.end())
            count += it->second;
    return count;
}

int xReplyOrder::settled(const Setting& setting)
{
    return countOf(m_Settled, setting);
}

int xReplyOrder::asked(const Setting& setting)
{
    return countOf(m_Asked, setting);
}

// The fields of a line written, its checksum and line end aside; none when it
// is no sentence of a query or a setting tracked (told by its address alone).
static std::vector<std::string_view> sentFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    // Read as the device and the wire guard read it.
    line = xqWireGuard::sentenceOf(line);
    if (line.empty() || line[0] != '$')
        return fields;
    line = line.substr(0, std::min(line.find('*'), line.find_first_of("\r\n")));
    const std::string_view address = line.substr(0, line.find(','));
    const std::string_view formatter = formatterOf(address);
    if (address != "$PZRN" && address != "$PDBG" && address != "$PTST" && formatter != "AIQ" && formatter != kTagBlock
        && !isTracked(formatter))
        return fields;
    for (size_t at = 0;;) {
        const size_t comma = line.find(',', at);
        fields.push_back(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    return fields;
}

std::vector<xReplyOrder::Setting> xReplyOrder::commandSets(const std::vector<std::string_view>& fields)
{
    Setting setting;
    if (!settingOf(fields, 'C', setting))
        return {};
    std::vector<Setting> sets{setting};
    // A product may report some "$PDBG" settings under CFG 183 (no other
    // product programs those ids, nor holds those CFG 183 rows).
    int32_t id = 0;
    const std::string_view digits = fields[1];
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (fields[0] == "$PDBG" && error == std::errc() && end == digits.data() + digits.size())
        if (const int32_t sub = xZarnProductTable::cfgSubOfDebugId(id); sub != 0)
            sets.push_back({joined({"PZRN,CFG,183", std::to_string(sub)}), "PZRN,CFG,183"});
    // A unit keeps a station's ACG and ACE as one: a command sets both.
    if (const std::string_view formatter = formatterOf(fields[0]); formatter == "ACG" || formatter == "ACE") {
        const std::string_view other = formatter == "ACG" ? "ACE" : "ACG";
        sets.push_back({joined({other, number(fields[1])}), std::string(other)});
    }
    return sets;
}

void xReplyOrder::handed(std::string_view line)
{
    const std::vector<Setting> sets = commandSets(sentFields(line));
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Setting& setting : sets)
        ++m_Handed[setting.row];
}

void xReplyOrder::handedEnded()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handed.clear();
}

void xReplyOrder::writeOff()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Asked.clear();
    m_Answered.clear();
    m_Pinned.clear();
    m_Overdue.clear();
    m_Settled.clear();
}

void xReplyOrder::imported(const std::vector<std::string>& fields)
{
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    Setting setting;
    if (!settingOf(views, 'R', setting))
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Imported[setting.row].push_back(fields);
}

void xReplyOrder::overdue(const std::vector<std::string>& keys)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const std::string& key : keys)
        if (const auto it = m_Asked.find(key); it != m_Asked.end())
            m_Overdue[key] = it->second;
}

void xReplyOrder::written(std::string_view line)
{
    const std::vector<std::string_view> fields = sentFields(line);
    if (fields.empty())
        return;
    // A query: "$PZRN,Q,<group>,<function>,<sub id or empty>,..." or "$--AIQ,<formatter>".
    std::string key;
    if (fields[0] == "$PZRN" && fields.size() >= 5 && fields[1] == "Q") {
        // The device answers a query with every row of the function, whatever
        // its sub id field holds ("$PZRN,Q,USER,8117,0,0," as ",,,").
        key = joined({"PZRN", fields[2], number(fields[3])});
    } else if (formatterOf(fields[0]) == "AIQ" && fields.size() == 2
               && (isOwnShip(fields[1]) || isSchedule(fields[1]) || isStation(fields[1])
                   || isOutputSelection(fields[1]))) {
        key = std::string(fields[1]);
    } else if (formatterOf(fields[0]) == kTagBlock && fields.size() == 3 && fields[2] == "S") {
        key = kTagBlock;
    } else if (fields[0] == "$PTST" && fields.back() == "16") {
        key = kStaticData;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!key.empty()) {
        // Answers come in the order of their queries: the overdue ones would
        // have come before this one's, so none of them is waited for now.
        if (const auto it = m_Overdue.find(key); it != m_Overdue.end()) {
            int& settled = m_Settled[key];
            settled = std::max(settled, it->second);
            m_Overdue.erase(it);
        }
        ++m_Asked[key];
        return;
    }
    // A command: the answers due now for what it sets were given before it.
    for (const Setting& setting : commandSets(fields)) {
        m_Pinned[setting.row] = asked(setting);
        if (const auto it = m_Handed.find(setting.row); it != m_Handed.end() && it->second > 0)
            --it->second;
    }
}

bool xReplyOrder::current(const std::vector<std::string>& fields)
{
    if (fields.empty())
        return true;
    const std::string_view address = fields[0];
    const std::string_view formatter = formatterOf(address);
    if (address != "$PZRN" && !isTracked(formatter))
        return true;
    std::vector<std::string_view> views(fields.begin(), fields.end());
    Setting setting;
    if (!settingOf(views, 'R', setting))
        return true;
    {
        // The file's line answers no query: what it sets stands until the
        // unit reports the setting in answer to a query written after it.
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (const auto it = m_Imported.find(setting.row); it != m_Imported.end()) {
            const auto line = std::find(it->second.begin(), it->second.end(), fields);
            if (line != it->second.end()) {
                it->second.erase(line);
                if (it->second.empty())
                    m_Imported.erase(it);
                m_Pinned[setting.row] = asked(setting);
                // As a command's: the unit keeps the station's ACG and ACE as one.
                if (formatter == "ACG" || formatter == "ACE") {
                    const std::string_view other = formatter == "ACG" ? "ACE" : "ACG";
                    const Setting twin{joined({other, number(fields[1])}), std::string(other)};
                    m_Pinned[twin.row] = asked(twin);
                }
                return true;
            }
        }
    }
    return take(setting);
}

bool xReplyOrder::listed(int debugId)
{
    return take({joined({"PDBG", std::to_string(debugId)}), kStaticData});
}

bool xReplyOrder::take(const Setting& setting)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto handed = m_Handed.find(setting.row);
    // Older than a command handed for it that the device has not taken yet.
    const bool beforeCommand = handed != m_Handed.end() && handed->second > 0;
    // The rows of one answer come once each, in one run: a row of this
    // answer again begins the next answer, if a query is still owed one.
    Answers& answers = m_Answered[setting.function.empty() ? setting.row : setting.function];
    // Answers given up when a newer query went are waited for no longer, the
    // one under way among them: the next row begins an answer after them.
    if (const int given = settled(setting);
        answers.begun < given || (answers.begun == given && !answers.rows.empty())) {
        answers.begun = given;
        answers.rows.clear();
        answers.closed = true;
    }
    bool answersQuery = answers.begun > 0 && !answers.closed && answers.rows.count(setting.row) == 0;
    if (answersQuery) {
        answers.rows.insert(setting.row);
    } else if (answers.begun < asked(setting)) {
        ++answers.begun;
        answers.rows = {setting.row};
        answers.closed = false;
        answersQuery = true;
    }
    if (beforeCommand)
        return false;
    const auto pinned = m_Pinned.find(setting.row);
    if (pinned == m_Pinned.end())
        return true;
    // What the command set stands until the device reports the setting in
    // answer to a query written after it; an answer to an older query, or a
    // report that answers none (a reply repeated), tells the device's past.
    if (answersQuery && answers.begun > pinned->second) {
        m_Pinned.erase(pinned);
        return true;
    }
    return false;
}
