// The summary report of the log analysis: transmit power reports, the
// per-minute table and the report text.

#include "xLogAnalyzer.h"

#include "xLogText.h"

#include <charconv>
#include <climits>
#include <cmath>

using namespace xLogText;

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's
// days_from_civil); a month outside 1-12 carries into the year.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Division truncates toward zero, so months below 1 need their own branch to round down: month
    // 0 gives (0 - 12) / 12 = -1, December of the year before, and month 13 gives 12 / 12 = 1,
    // January of the next.
    y += (m - 1 >= 0 ? (m - 1) / 12 : (m - 12) / 12);
    m = ((m - 1) % 12 + 12) % 12 + 1;
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 0 for 1 March, (153 * 10 + 2) / 5 = 306 for 1 January. The day is added
    // without a range check, so day 0 is the last day of the previous month.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// A date and time as seconds since 1970, read as UTC.
int64_t utcSeconds(const xData_DateTime& t)
{
    return daysFromCivil(t.m_Year, t.m_Month, t.m_Day) * 86400 + int64_t(t.m_Hour) * 3600 + int64_t(t.m_Minute) * 60
           + t.m_Second;
}

// "yyyymmdd<between>hh:mm:ss".
void appendStamp(std::string& out, const xData_DateTime& t, std::string_view between)
{
    appendTriple(out, t.m_Year, 4, t.m_Month, t.m_Day, "");
    out += between;
    appendTriple(out, t.m_Hour, 2, t.m_Minute, t.m_Second, ":");
}

// One count per line, "<key in width digits>: <count>", then an empty line.
template <typename Map>
void appendCounts(std::string& out, const Map& counts, int width)
{
    for (const auto& [key, n] : counts) {
        appendZeroPadded(out, key, width);
        out += ": ";
        appendInt(out, n);
        out.push_back('\n');
    }
    out.push_back('\n');
}

// Adds no empty line before the title, so the section before must end with one.
void appendSection(std::string& out, const char* title)
{
    static const std::string Separator = std::string(63, '=') + '\n';
    out += Separator;
    out += title;
    out.push_back('\n');
    out += Separator;
}

} // namespace

// Takes the number between the last comma and the last star, or up to the end of the line when the
// star comes before that comma. A line lacking either character counts as neither good nor bad.
void xLogAnalyzer::processTxPowerCount(std::string_view line)
{
    const size_t comma = line.rfind(',');
    const size_t star = line.rfind('*');
    if (comma == std::string_view::npos || star == std::string_view::npos)
        return;
    std::string_view value = comma < star ? line.substr(comma + 1, star - comma - 1) : line.substr(comma + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    // from_chars takes a minus sign but neither a plus sign nor leading blanks, so both are
    // stripped first.
    if (!value.empty() && value.front() == '+')
        value.remove_prefix(1);
    double v = 0.0;
    // Parsing stops at the first character that does not fit, and text after the number is
    // ignored. "inf" and "nan" parse without an error, hence the isfinite test below.
    const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
    // A report without a readable number is neither good nor bad.
    if (r.ec != std::errc() || !std::isfinite(v))
        return;
    if (v >= 1.3)
        ++m_LogData.m_TxPowerOk;
    else
        ++m_LogData.m_TxPowerNg;
}

// Closes a row: the current clock with the counts gathered up to it. A row's counts therefore
// belong to the time before its clock, and the table takes them from the row after. The first call
// keeps the counters running: with 3 messages before it and 5 after, the second row holds 8.
void xLogAnalyzer::fillTxRxCountPerMin()
{
    xData_LogData& d = m_LogData;
    m_MinuteRows.push_back({d.m_Clock, {d.m_MinTxCountA, d.m_MinTxCountB, d.m_MinRxCountA, d.m_MinRxCountB}});
    d.m_MinuteChanged = 0;
    if (m_FirstMinuteRow == 1) {
        m_FirstMinuteRow = 0; // the messages before the first change go into the first row
        return;
    }
    d.m_MinTxCountA = d.m_MinTxCountB = d.m_MinRxCountA = d.m_MinRxCountB = 0;
}

// Call once, after the last line is counted: it adds rows to the minute table. With the output
// closed it changes nothing, and m_Duration stays unset too.
void xLogAnalyzer::processFileInfo()
{
    xLogOutput& out = m_Out[Out_LogInfo];
    if (!out.isOpen())
        return;
    xData_LogData& d = m_LogData;
    std::string t;

    appendSection(t, "Log Time");
    t += "Log Start Time: ";
    appendStamp(t, d.m_StartTime, " ");
    t += "\nLog End Time:   ";
    appendStamp(t, d.m_EndTime, " ");
    t.push_back('\n');
    // Both are UTC times of RMC sentences.
    const int64_t duration = utcSeconds(d.m_EndTime) - utcSeconds(d.m_StartTime);
    // Subtracted in 64 bits, then limited to the range of the 32-bit field.
    d.m_Duration = int32_t(duration > INT32_MAX ? INT32_MAX : duration < INT32_MIN ? INT32_MIN : duration);
    t += "The Duration:   ";
    // 93784 seconds print as 1 Day 2 Hour 3 Minute 4 Second. An end before the start gives
    // negative parts: -90 prints as 0, 0, -1 and -30.
    appendInt(t, d.m_Duration / 86400);
    t += " Day ";
    appendInt(t, d.m_Duration % 86400 / 3600);
    t += " Hour ";
    appendInt(t, d.m_Duration % 3600 / 60);
    t += " Minute ";
    appendInt(t, d.m_Duration % 60);
    t += " Second\n\n";

    appendSection(t, "Device Info");
    t += "The Serial Number: ";
    t += d.m_SerialNumber.empty() ? "(NONE)" : d.m_SerialNumber;
    t += "\nThe Firmware Number: ";
    t += d.m_FirmwareNumber.empty() ? "(NONE)" : d.m_FirmwareNumber;
    t += "\n\n";

    appendSection(t, "GPS Position");
    t += d.m_GpsFixed == 1 ? "GPS Position: Fixed\n\n" : "GPS Position: Not Fixed\n\n";

    appendSection(t, "Tx Power");
    t += "Tx Power OK: ";
    appendInt(t, d.m_TxPowerOk);
    t += " \nTx Power NG: ";
    appendInt(t, d.m_TxPowerNg);
    t += " \n\n";

    appendSection(t, "File Info");
    t += "File Size: ";
    appendInt(t, d.m_LogFileSize);
    t += " Bytes\nFile Sentence Count: ";
    appendInt(t, d.m_LineCount);
    t += "\n\n";

    appendSection(t, "Tx/Rx Count by Channel");
    const std::pair<const char*, int32_t> channels[] = {{"Tx ChA Count: ", d.m_TxCountA},
                                                        {"Tx ChB Count: ", d.m_TxCountB},
                                                        {"Rx ChA Count: ", d.m_RxCountA},
                                                        {"Rx ChB Count: ", d.m_RxCountB}};
    for (const auto& [label, n] : channels) {
        t += label;
        appendInt(t, n);
        t += " \n";
    }
    t.push_back('\n');

    // The braced list needs one element type, so both maps must be of the same type; pointers
    // avoid copying them.
    for (const auto& [title, header, counts] :
         {std::tuple{"Tx Count by Msg ID", "Msg ID: Tx Count\n", &d.m_TxCountByMsgId},
          std::tuple{"Rx Count by Msg ID", "Msg ID: Rx Count\n", &d.m_RxCountByMsgId}}) {
        appendSection(t, title);
        t += header;
        appendCounts(t, *counts, 2);
    }

    appendSection(t, "Rx Count by MMSI");
    t += "MMSI: Rx Count\n";
    appendCounts(t, d.m_RxCountByMmsi, 9);

    appendSection(t, "Tx/Rx Count by Time (One Minute)");
    // The first call closes the running minute. The second matters when no minute change was seen
    // and the first-row flag is still set: one row prints nothing, two give one line with all the
    // counts. Otherwise it adds a last line with the final clock and zero counts.
    fillTxRxCountPerMin();
    fillTxRxCountPerMin();
    t += "Date,     Time,     TxA Count, TxB Count, RxA Count, RxB Count,\n";
    // Each row pairs the moment a minute began with the counts of that minute.
    for (size_t i = 0; i + 1 < m_MinuteRows.size(); ++i) {
        appendStamp(t, m_MinuteRows[i].clock, ", ");
        t += ", ";
        // The counts come in the order fillTxRxCountPerMin stores them, which must match the
        // header; 9 is the width of "TxA Count".
        for (int32_t n : m_MinuteRows[i + 1].counts) {
            appendRightAligned(t, n, 9);
            t += ", ";
        }
        t.push_back('\n');
        if (t.size() >= xLogOutput::FlushSize) { // a long log has many minutes
            out.write(t);
            t.clear();
        }
    }
    t.push_back('\n');

    appendSection(t, "Distance between Own Ship and Other Ship");
    t += "MMSI: Distance(nm)";
    // The line break comes before each entry, so the report ends without one.
    for (const auto& [mmsi, text] : d.m_DistanceByMmsi) {
        t.push_back('\n');
        appendZeroPadded(t, mmsi, 9);
        t += ": ";
        t += text;
    }
    // Whatever followed the last write in the minute loop, or the whole report if that loop wrote
    // nothing.
    out.write(t);
}
