#include "xLogAnalyzer.h"

#include "xLogText.h"

#include "nmea/xNmea0183_ex.h"
#include "nmea/xWordScan.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>

using namespace xLogText;

namespace {

constexpr std::string_view TxPowerReport = "$PZRN,R,TXT,000,TX_PWR";
constexpr int LatLimit = 54000000;  // 90 degrees in 1/10000 minute
constexpr int LonLimit = 108000000; // 180 degrees

bool isBlank(char c)
{
    // Tab, LF, VT, FF, CR or blank; no branch, so that loops over a line vectorize.
    return (c == ' ') | (static_cast<unsigned char>(c - '\t') <= '\r' - '\t');
}

// What a scan of a line saw: whether it holds white space (most lines hold
// none, and need no copy), and whether a character's search can be left out
// (most lines hold one of '$' and '!' and no backslash).
struct xLineChars
{
    bool blank;
    bool dollar;
    bool backslash;
};

xLineChars scanLine(std::string_view in)
{
    const char* p = in.data();
    const char* const end = p + in.size();
    bool blank = false, dollar = false, backslash = false;
#ifdef XWORDSCAN_SSE2
    // Sixteen characters at a time: white space is tab..CR and blank.
    const __m128i space = _mm_set1_epi8(' '), belowTab = _mm_set1_epi8('\t' - 1), aboveCr = _mm_set1_epi8('\r' + 1);
    const __m128i dollars = _mm_set1_epi8('$'), backslashes = _mm_set1_epi8('\\');
    __m128i blanks = _mm_setzero_si128(), dollarHits = blanks, backslashHits = blanks;
    auto look = [&](const char* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Signed compares: bytes above 127 are negative, never tab..CR.
        const __m128i control = _mm_and_si128(_mm_cmpgt_epi8(v, belowTab), _mm_cmplt_epi8(v, aboveCr));
        blanks = _mm_or_si128(blanks, _mm_or_si128(control, _mm_cmpeq_epi8(v, space)));
        dollarHits = _mm_or_si128(dollarHits, _mm_cmpeq_epi8(v, dollars));
        backslashHits = _mm_or_si128(backslashHits, _mm_cmpeq_epi8(v, backslashes));
    };
    if (end - p >= 16) {
        for (; end - p >= 16; p += 16)
            look(p);
        // The last characters as the last sixteen: looking twice at some
        // changes nothing.
        if (p != end)
            look(end - 16);
        p = end;
    }
    blank = _mm_movemask_epi8(blanks) != 0;
    dollar = _mm_movemask_epi8(dollarHits) != 0;
    backslash = _mm_movemask_epi8(backslashHits) != 0;
    for (; p != end; ++p) {
        blank |= isBlank(*p);
        dollar |= *p == '$';
        backslash |= *p == '\\';
    }
    return {blank, dollar, backslash};
#else
    // Looked at eight characters at a time; white space is tab..CR and
    // blank, so a word without a character below '!' holds none.
    uint64_t low = 0, dollars = 0, backslashes = 0;
    if (xWordScan::LittleEndian) {
        using namespace xWordScan;
        for (; end - p >= 8; p += 8) {
            const uint64_t word = load(p);
            low |= anyByteBelow(word, '!');
            dollars |= bytesEqual(word, '$');
            backslashes |= bytesEqual(word, '\\');
        }
    }
    const size_t inWords = size_t(p - in.data());
    for (; p != end; ++p) {
        blank |= isBlank(*p);
        dollars |= uint64_t(*p == '$');
        backslashes |= uint64_t(*p == '\\');
    }
    if (low != 0) // a control character or a blank in one of the words: which?
        for (char c : in.substr(0, inWords))
            blank |= isBlank(c);
    dollar = dollars != 0;
    backslash = backslashes != 0;
    return {blank, dollar, backslash};
#endif
}

// The line with leading and trailing white space removed and every inner run
// of white space replaced by one blank, into out.
void simplifyInto(std::string_view in, bool blank, std::string& out)
{
    if (!blank) {
        out.assign(in.data(), in.size());
        return;
    }
    out.resize(in.size());
    char* const begin = out.data();
    char* o = begin;
    bool gap = false;
    for (char c : in) {
        if (isBlank(c)) {
            gap = o != begin;
            continue;
        }
        if (gap) {
            *o++ = ' ';
            gap = false;
        }
        *o++ = c;
    }
    out.resize(size_t(o - begin));
}

void simplify(std::string_view in, std::string& out)
{
    simplifyInto(in, scanLine(in).blank, out);
}

// The line without the white space at its ends.
std::string_view trimmedEnds(std::string_view in)
{
    size_t from = 0;
    size_t to = in.size();
    while (from < to && isBlank(in[from]))
        ++from;
    while (to > from && isBlank(in[to - 1]))
        --to;
    return in.substr(from, to - from);
}

bool isAvailable(int32_t lat, int32_t lon)
{
    return lat > -LatLimit && lat < LatLimit && lon > -LonLimit && lon < LonLimit;
}

bool sixDigits(std::string_view s)
{
    if (s.size() < 6)
        return false;
    for (size_t k = 0; k < 6; ++k)
        if (s[k] < '0' || s[k] > '9')
            return false;
    return true;
}

int twoDigits(std::string_view s, size_t at)
{
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// Writers of the CSV cells: each writes at p and returns the end. A row's
// cells before its text cells are written through one pointer, without a
// length check per piece (see FixedCellsMax).
// Out of line: a copy whose length the compiler can bound (the clock cells)
// would be expanded in place into a string move instruction, which costs
// several times the library's copy of a few dozen bytes.
[[gnu::noinline]] char* writeText(char* p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Three characters, copied as one piece of known length.
char* writeThree(char* p, const char* text)
{
    std::memcpy(p, text, 3);
    return p + 3;
}

// The "Class" cell: the class the message itself reports (position
// reports 1-3 Class A, 18 Class B, 4 and 11 a base station, 21 an AtoN);
// empty for every other message, 5, 19 and 24 included, which the record
// files under a class of their own. Copied as sixteen bytes of known length,
// the row going on after the name's own length.
char* writeCategory(char* p, uint8_t msgId)
{
    struct Name
    {
        char text[16];
        size_t size;
    };
    static constexpr Name Names[] = {{"", 0}, {"Class A", 7}, {"Class B", 7}, {"Base Station", 12}, {"AtoN", 4}};
    size_t k = 0;
    switch (msgId) {
    case 1:
    case 2:
    case 3: k = 1; break;
    case 18: k = 2; break;
    case 4:
    case 11: k = 3; break;
    case 21: k = 4; break;
    default: break;
    }
    std::memcpy(p, Names[k].text, sizeof Names[k].text);
    return p + Names[k].size;
}

template <typename T>
char* writeNumber(char* p, T value)
{
    if constexpr (std::is_unsigned_v<T> && sizeof(T) <= sizeof(uint32_t)) {
        return writeUnsigned(p, value);
    } else {
        if (value >= 0 && uint64_t(value) <= UINT32_MAX)
            return writeUnsigned(p, uint32_t(value));
        return std::to_chars(p, p + 24, value).ptr;
    }
}

// "ddmm.mmmm" of a position's magnitude; nothing when not available. At
// most 19 characters.
char* writeDegMin(char* p, int32_t position, int limit)
{
    if (position <= -limit || position >= limit)
        return p;
    // Below 180 degrees: the parts fit 32 bits.
    const uint32_t magnitude = position < 0 ? 0u - uint32_t(position) : uint32_t(position);
    const uint32_t degrees = magnitude / 600000;
    const uint32_t rest = magnitude - degrees * 600000;
    const uint32_t minutes = rest / 10000;
    const uint32_t fraction = rest - minutes * 10000;
    if (degrees >= 100) {
        *p++ = char('0' + degrees / 100);
        p = writePair(p, degrees % 100);
    } else if (degrees >= 10) {
        p = writePair(p, degrees);
    } else {
        *p++ = char('0' + degrees);
    }
    // Minutes "mm.mmmm": two digits, the point, four digits.
    p = writePair(p, minutes);
    *p++ = '.';
    p = writePair(p, fraction / 100);
    return writePair(p, fraction % 100);
}

template <typename Out>
void appendDegMin(Out& out, int32_t position, int limit)
{
    appendWritten<24>(out, [position, limit](char* p) { return writeDegMin(p, position, limit); });
}

// Tenths as "whole.tenth", or "N/A" for the not-available value.
char* writeTenths(char* p, uint16_t value, uint16_t notAvailable)
{
    if (value == notAvailable)
        return writeThree(p, "N/A");
    p = writeNumber(p, value / 10);
    *p++ = '.';
    *p++ = char('0' + value % 10);
    return p;
}

// A six-bit text as a CSV cell: up to its first '@' (the padding), white space
// simplified; one holding a separator, a quote or a line end is quoted. The
// text is any station's on the air: one that a spreadsheet would run as a
// formula (a leading '=', '+', '-' or '@') gets a leading "'" ("-1" is
// written "'-1"). Written at p (at most textCellMax of the text), returns the
// end.
char* writeTextCell(char* p, const std::string& text, std::string& scratch)
{
    if (text.empty())
        return p; // most messages carry no text
    const size_t at = text.find('@');
    simplify(std::string_view(text).substr(0, at), scratch);
    if (!scratch.empty() && std::strchr("=+-@\t\r", scratch.front()) != nullptr)
        scratch.insert(scratch.begin(), '\'');
    if (scratch.find_first_of(",\"\r\n") == std::string::npos)
        return writeText(p, scratch);
    *p++ = '"';
    for (char c : scratch) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    return p;
}

// The most a text cell of `text` takes: every character doubled (quotes),
// a leading "'" and the two quotes.
size_t textCellMax(const std::string& text)
{
    return 2 * (text.size() + 1) + 2;
}

void appendDate(xRow& out, const xData_DateTime& t)
{
    if (t.m_Year == 1900) {
        out += "0000-00-00";
        return;
    }
    appendTriple(out, t.m_Year, 4, t.m_Month, t.m_Day, "-");
}

void appendTime(xRow& out, const xData_DateTime& t)
{
    if (t.m_Hour == 24) {
        out += "24:00:00";
        return;
    }
    appendTriple(out, t.m_Hour, 2, t.m_Minute, t.m_Second, ":");
}

// "UnixTime,UtcDate,UtcTime" of the log clock.
void appendClockCells(xRow& out, const xData_LogData& log)
{
    appendInt(out, log.m_SecsSinceEpoch > 0 ? log.m_SecsSinceEpoch : int64_t(0));
    out.push_back(',');
    appendDate(out, log.m_Clock);
    out.push_back(',');
    appendTime(out, log.m_Clock);
}

// The row's cells up to its text cells: the clock cells (at most about 170
// characters, see appendClockCells) and a bounded text for each other cell.
constexpr size_t FixedCellsMax = 640;
constexpr size_t ClockCellsMax = 256;

// The most the row of a decoded message takes, its comma-ended text cells
// included.
size_t rowMax(xAisMsg& msg)
{
    const xData_AisObject& o = *msg.aisObject();
    const std::string& name = msg.getMessageId() == 21 ? o.m_AtoNName : o.m_ShipName;
    return FixedCellsMax + textCellMax(name) + textCellMax(o.m_CallSign) + 2;
}

// The row of one decoded message (see genCSVRecord), written at p (rowMax
// of room) without line end; returns its end. clockCells: of the log clock;
// distance: from the last position, null when not available.
char* writeRow(char* p, uint32_t number, xAisMsg& msg, std::string_view clockCells, const double* distance,
               std::string& scratch)
{
    const xData_AisObject& o = *msg.aisObject();
    const uint32_t mmsi = msg.userId();
    const uint8_t id = msg.getMessageId();
    p = writeNumber(p, number);
    *p++ = ',';
    p = writeText(p, clockCells.substr(0, ClockCellsMax));
    *p++ = ',';
    if (msg.isTx())
        *p++ = 'T';
    else if (msg.isRx())
        *p++ = 'R';
    *p++ = ',';
    if (msg.aisChannelIdx() == 0)
        *p++ = 'A';
    else if (msg.aisChannelIdx() == 1)
        *p++ = 'B';
    *p++ = ',';
    p = writeCategory(p, id);
    *p++ = ',';
    p = writeNumber(p, mmsi);
    *p++ = ',';
    p = writeNumber(p, id);
    *p++ = ',';
    p = writeDegMin(p, o.m_Longitude, LonLimit);
    p = writeThree(p, o.m_Longitude < 0 ? ",W," : ",E,");
    p = writeDegMin(p, o.m_Latitude, LatLimit);
    p = writeThree(p, o.m_Latitude < 0 ? ",S," : ",N,");
    p = distance ? writeGeneral(p, *distance) : writeThree(p, "N/A");
    *p++ = ',';
    p = writeTenths(p, o.m_Cog, 3600);
    *p++ = ',';
    p = writeTenths(p, o.m_Sog, 1023);
    *p++ = ',';
    p = writeNumber(p, int(o.m_TimeStamp));
    *p++ = ',';
    p = writeNumber(p, int(o.m_NavStatus));
    *p++ = ',';
    p = writeNumber(p, o.m_ImoNumber);
    *p++ = ',';
    p = writeTextCell(p, id == 21 ? o.m_AtoNName : o.m_ShipName, scratch);
    *p++ = ',';
    p = writeTextCell(p, o.m_CallSign, scratch);
    *p++ = ',';
    return p;
}

constexpr const char* CsvHeader = "No,UnixTime,UtcDate,UtcTime,Tx/Rx,Channel,Class,MMSI,MsgID,Longitude,"
                                  "LongitudeDirection,Latitude,LatitudeDirection,Distance,COG,SOG,TimeStamp,"
                                  "NavigationalStatus,IMO,Name,CallSign,";

} // namespace

xLogAnalyzer::xLogAnalyzer()
{
    m_Codec.setSummaryOnly(true); // the outputs read nothing else (see freshTarget)
    analyzeFile_init();
}

void xLogAnalyzer::analyzeFile_init()
{
    m_LogData = xData_LogData();
    m_LogData.reset();
    m_LogData.m_OwnLat = xData_LogData::NotAvailableLat;
    m_LogData.m_OwnLon = xData_LogData::NotAvailableLon;
    m_LogData.m_GpsFixed = m_LogData.m_TxPowerOk = m_LogData.m_TxPowerNg = 0;
    m_MinuteRows.clear();
    // Every run carries the messages before the first change of minute into
    // the first row, so the same log always gives the same report.
    m_FirstMinuteRow = 1;
    m_Stations.clear();
    m_FirstReports.clear();
    m_DistanceMemos.clear();
    m_StationSlotBits = 10;
    m_StationSlots.assign(size_t(1) << m_StationSlotBits, 0);
    m_RunPoints.clear();
    m_RunStations.clear();
    m_Runs.clear();
    m_ScratchEnd = 0;
    m_ScratchFailed = false;
    m_TxByMsgId.fill(0);
    m_RxByMsgId.fill(0);
    m_Assembler = xData_AisMsgAssembler();
    m_Target = m_FreshTarget;
    m_Filter.reset();
    m_CsvRow = 1;
    m_Split.restart();
    m_BytesRead = 0;
    m_Lines = 0;
    m_Analysed = 0;
    m_Blank = 0;
    m_NextProgress = 0;
    m_Stopped = false;
    m_KeepTracks = true;
}

void xLogAnalyzer::begin(uint64_t logFileSize, const std::array<xLogAnalysisSink*, OutputCount>& sinks,
                         const std::array<std::string, xLogFilter::ListCount>& filterLists)
{
    for (int k = 0; k < xLogFilter::ListCount; ++k)
        m_Filter.setList(xLogFilter::List(k), filterLists[size_t(k)]);
    m_Filter.reset();
    m_Secrets.restart();
    for (size_t k = 0; k < OutputCount; ++k)
        m_Out[k].open(sinks[k]);
    m_LogData.m_LogFileSize = logFileSize;
    m_KeepTracks = m_Out[Out_KML].isOpen();
    // A run's points in one piece from the start, not copied as it grows:
    // memory only taken up where points are written.
    if (m_KeepTracks && m_Scratch)
        m_RunPoints.reserve(m_RunLimit);
    m_NextProgress = std::max<uint64_t>(1, logFileSize / 100);
    if (m_Out[Out_Analysis].isOpen()) {
        m_Out[Out_Analysis].write(genCSVRecord(nullptr));
        m_Out[Out_Analysis].put('\n');
    }
}

bool xLogAnalyzer::feed(const char* data, size_t size)
{
    const char* const end = data + size;
    for (const char* p = data; p < end && !m_Stopped;) {
        size_t taken = 0;
        std::string_view line;
        const xLineSplitter::xTake take = m_Split.take(p, size_t(end - p), taken, line);
        m_BytesRead += taken;
        p += taken;
        if (take == xLineSplitter::More)
            break;
        if (take == xLineSplitter::TooLong) {
            takeTooLong();
        } else {
            // A line that ends in CR LF where it was read is taken as it stands.
            const bool inData = line.data() >= data && line.data() < end;
            takeLine(line, inData && m_Split.lineEndBytes() == 2);
        }
        noteProgress();
        if (m_Stop && m_Stop->load(std::memory_order_relaxed))
            m_Stopped = true;
    }
    return !m_Stopped;
}

void xLogAnalyzer::endOfLog()
{
    if (m_Stopped)
        return;
    std::string_view line;
    const xLineSplitter::xTake take = m_Split.finish(line);
    if (take == xLineSplitter::More)
        return;
    if (take == xLineSplitter::TooLong)
        takeTooLong();
    else
        processLine(line);
    noteProgress();
}

void xLogAnalyzer::takeTooLong()
{
    ++m_Lines;
    // A blank line is no refusal, however long.
    if (m_Split.tooLongWasBlank())
        ++m_Blank;
}

void xLogAnalyzer::noteProgress()
{
    if (!m_Progress || m_BytesRead < m_NextProgress)
        return;
    const uint64_t total = m_LogData.m_LogFileSize;
    m_Progress(m_BytesRead, total);
    m_NextProgress = m_BytesRead + std::max<uint64_t>(1, total / 100);
}

void xLogAnalyzer::processLine(std::string_view rawLine)
{
    takeLine(rawLine, false);
}

void xLogAnalyzer::takeLine(std::string_view rawLine, bool crlfFollows)
{
    ++m_Lines;
    handleLine(rawLine, crlfFollows);
}

void xLogAnalyzer::handleLine(std::string_view raw, bool crlfFollows)
{
    // The line as it came but for the white space at its ends, with CR LF:
    // a checksum covers the blanks inside, and the filtered copy holds the
    // bytes that came. A line without white space at its ends that ends in
    // CR LF where it was read is that already: it is taken as it stands.
    const xLineChars seen = scanLine(raw);
    const std::string_view kept = trimmedEnds(raw);
    if (kept.empty()) {
        ++m_Blank;
        return;
    }
    std::string_view text;
    if (kept.size() == raw.size() && crlfFollows) {
        text = std::string_view(raw.data(), raw.size() + 2);
    } else {
        m_Line.assign(kept.data(), kept.size());
        m_Line += "\r\n";
        text = m_Line;
    }
    // The sentence, with a TAG block in front of it; whatever stands before
    // (time stamps, recording prefixes) is dropped.
    const size_t dollar = seen.dollar ? text.find('$') : std::string_view::npos;
    const size_t start = dollar != std::string_view::npos ? dollar : text.find('!');
    if (start == std::string_view::npos)
        return;
    const size_t tag = seen.backslash ? text.find('\\') : std::string_view::npos;
    const std::string_view line = text.substr(tag < start ? tag : start);
    if (line.size() < 12)
        return;
    if (dollar != std::string_view::npos && line.find(TxPowerReport) != std::string_view::npos)
        processTxPowerCount(line); // a line without '$' holds no such report

    m_Parser.processLineViews(line); // the fields are views into the line
    const xNmea0183_Data& parsed = m_Parser.data();
    if (parsed.m_TagBlockData.m_UnixTime > 0)
        takeTagTime(parsed.m_TagBlockData.m_UnixTime);
    const std::vector<std::string_view>& fields = m_Parser.fieldViews(); // none when refused
    filterLine(line, fields);
    if (fields.empty())
        return;
    ++m_Analysed;

    if (gnssFields(fields)) {
        if (m_LogData.m_MinuteChanged)
            fillTxRxCountPerMin();
        return;
    }
    const std::string_view formatter = xLogFilter::formatterOf(fields[0]);
    if (formatter == "VER") {
        if (fields.size() > 6)
            m_LogData.m_SerialNumber = fields[6];
        if (fields.size() > 8)
            m_LogData.m_FirmwareNumber = fields[8];
        return;
    }
    if (formatter == "VDM" || formatter == "VDO")
        txRxFields(fields);
}

void xLogAnalyzer::takeTagTime(int64_t unixTime)
{
    // Some recorders write milliseconds; no clock date lies past the year 9999.
    if (unixTime > MaxTagSeconds)
        unixTime /= 1000;
    if (unixTime > MaxTagSeconds)
        return;
    m_LogData.setSecsSinceEpoch(unixTime);
}

int xLogAnalyzer::parserGNSS(const std::vector<std::string>& fields)
{
    return gnssFields(fields);
}

template <typename Fields>
int xLogAnalyzer::gnssFields(const Fields& fields)
{
    if (fields.empty())
        return 0;
    const std::string_view formatter = xLogFilter::formatterOf(fields[0]);
    const int minuteBefore = m_LogData.m_Clock.m_Minute;
    if (formatter == "RMC") {
        if (fields.size() < 10)
            return 1; // too short to read: handled, nothing taken
        int hour = 0, minute = 0, second = 0;
        const int secs = xNmea0183_ex::getUtcTime_seconds(fields[1]);
        if (secs >= 0 && secs < 86400) {
            hour = secs / 3600;
            minute = secs / 60 % 60;
            second = secs % 60;
            m_LogData.setHMS(hour, minute, second);
        }
        m_LogData.m_GpsFixed = fields[2] == "A" ? 1 : 0;
        const int lat = !fields[3].empty() && !fields[4].empty() ? xNmea0183_ex::getPosition(fields[3], fields[4][0])
                                                                 : xData_LogData::NotAvailableLat;
        const int lon = !fields[5].empty() && !fields[6].empty() ? xNmea0183_ex::getPosition(fields[5], fields[6][0])
                                                                 : xData_LogData::NotAvailableLon;
        m_LogData.m_OwnLat = m_LogData.m_LastLat = lat;
        m_LogData.m_OwnLon = m_LogData.m_LastLon = lon;
        short year = 2000;
        int month = 1, day = 1;
        if (sixDigits(fields[9])) {
            day = twoDigits(fields[9], 0);
            month = twoDigits(fields[9], 2);
            year = short(2000 + twoDigits(fields[9], 4));
            m_LogData.setDate(year, month, day);
        }
        if (!m_LogData.m_StartSet) {
            m_LogData.setStartTime(year, month, day, hour, minute, second);
            m_LogData.m_StartSet = 1;
        }
        m_LogData.setEndTime(year, month, day, hour, minute, second);
    } else if (formatter == "VDO" && fields.size() > 4 && fields[4].empty()) {
        m_LogData.addSecond(); // the own position report, once a second
    } else {
        return 0;
    }
    if (m_LogData.m_Clock.m_Minute != minuteBefore)
        m_LogData.m_MinuteChanged = 1;
    return 1;
}

int xLogAnalyzer::parserTxRx(const std::vector<std::string>& fields)
{
    return txRxFields(std::vector<std::string_view>(fields.begin(), fields.end()));
}

int xLogAnalyzer::txRxFields(const std::vector<std::string_view>& fields)
{
    const std::string_view formatter = fields.empty() ? std::string_view() : xLogFilter::formatterOf(fields[0]);
    if (formatter == "VDM") {
        if (m_Assembler.updateByVDM(fields) == xAisAssembly::RxComplete)
            processAisMessage(m_Assembler.m_Vdm);
        return 1;
    }
    if (formatter == "VDO") {
        if (m_Assembler.updateByVDO(fields) == xAisAssembly::TxComplete)
            processAisMessage(m_Assembler.m_Vdo);
        return 1;
    }
    return 0;
}

void xLogAnalyzer::processAisMessage(const xData_AisMsgPacket& packet)
{
    // A payload too short for the message header (an empty VDM, say) carries
    // no message.
    if (packet.m_EncapData.size() * 6 < 38u + packet.m_FillBits)
        return;
    const bool isTx = packet.isTxMsg();
    if (isTx)
        m_Codec.setIsTx();
    else
        m_Codec.setIsRx();
    m_Codec.setAisChannelIdx(packet.channelIdx());
    freshTarget(); // each message on its own
    m_Codec.setEncapData(packet.m_EncapData, packet.m_FillBits);
    m_Codec.convertToBinData();
    m_Codec.setAisObject(&m_Target);
    m_Codec.m_Enable = true;
    // A message too short for its id is refused: counted, its row gives the
    // header only and it places nothing on the tracks.
    m_Codec.decode();

    const uint32_t mmsi = m_Codec.userId();
    xStation& s = station(mmsi);
    writeCsvRow(m_Codec, &m_DistanceMemos[indexOf(s)]);
    processGenKML(s, m_Target, isTx);

    const xData_LogData& log = m_LogData;
    if (isAvailable(m_Target.m_Latitude, m_Target.m_Longitude) && isAvailable(log.m_OwnLat, log.m_OwnLon)) {
        s.hasDistance = true;
        s.lat = m_Target.m_Latitude;
        s.lon = m_Target.m_Longitude;
        s.ownLat = log.m_OwnLat;
        s.ownLon = log.m_OwnLon;
    }

    const uint8_t id = m_Codec.getMessageId() & 63u;
    const char channel = packet.channel();
    if (isTx) {
        if (channel == 'A') {
            ++m_LogData.m_TxCountA;
            ++m_LogData.m_MinTxCountA;
        } else if (channel == 'B') {
            ++m_LogData.m_TxCountB;
            ++m_LogData.m_MinTxCountB;
        }
        ++m_TxByMsgId[id];
    } else {
        if (channel == 'A') {
            ++m_LogData.m_RxCountA;
            ++m_LogData.m_MinRxCountA;
        } else if (channel == 'B') {
            ++m_LogData.m_RxCountB;
            ++m_LogData.m_MinRxCountB;
        }
        ++m_RxByMsgId[id];
        ++s.rxCount;
    }
}

void xLogAnalyzer::freshTarget()
{
    // Only these members of the record are read by the outputs: the summary
    // members the codec decodes, the message id and the category. None of
    // them is read by the decoder before it writes it: setting them back to
    // their initial values is as good as a fresh record, without copying the
    // whole of it per message. A member read anywhere in this analysis must
    // be in this list (and decoded).
    const xData_AisObject& f = m_FreshTarget;
    xData_AisObject& t = m_Target;
    t.m_MsgId = f.m_MsgId;
    t.m_Category = f.m_Category;
    t.m_Latitude = f.m_Latitude;
    t.m_Longitude = f.m_Longitude;
    t.m_Cog = f.m_Cog;
    t.m_Sog = f.m_Sog;
    t.m_TimeStamp = f.m_TimeStamp;
    t.m_NavStatus = f.m_NavStatus;
    t.m_ImoNumber = f.m_ImoNumber;
    t.m_ShipName.clear();
    t.m_AtoNName.clear();
    t.m_CallSign.clear();
}

namespace {

size_t stationSlot(uint32_t mmsi, int bits)
{
    return size_t(uint32_t(mmsi * 0x9E3779B1u) >> (32 - bits));
}

} // namespace

xLogAnalyzer::xStation& xLogAnalyzer::station(uint32_t mmsi)
{
    const size_t mask = m_StationSlots.size() - 1;
    for (size_t k = stationSlot(mmsi, m_StationSlotBits);; k = (k + 1) & mask) {
        const uint64_t slot = m_StationSlots[k];
        if (slot == 0)
            break;
        if (uint32_t(slot >> 32) == mmsi)
            return m_Stations[uint32_t(slot) - 1];
    }
    return addStation(mmsi);
}

xLogAnalyzer::xStation& xLogAnalyzer::addStation(uint32_t mmsi)
{
    if ((m_Stations.size() + 1) * 2 > m_StationSlots.size()) {
        ++m_StationSlotBits;
        m_StationSlots.assign(size_t(1) << m_StationSlotBits, 0);
        for (size_t i = 0; i < m_Stations.size(); ++i) {
            size_t k = stationSlot(m_Stations[i].mmsi, m_StationSlotBits);
            while (m_StationSlots[k] != 0)
                k = (k + 1) & (m_StationSlots.size() - 1);
            m_StationSlots[k] = uint64_t(m_Stations[i].mmsi) << 32 | (i + 1);
        }
    }
    size_t k = stationSlot(mmsi, m_StationSlotBits);
    while (m_StationSlots[k] != 0)
        k = (k + 1) & (m_StationSlots.size() - 1);
    m_Stations.emplace_back();
    m_Stations.back().mmsi = mmsi;
    m_FirstReports.emplace_back();
    m_DistanceMemos.emplace_back();
    m_StationSlots[k] = uint64_t(mmsi) << 32 | m_Stations.size();
    return m_Stations.back();
}

void xLogAnalyzer::processFilter(std::string_view line, const std::vector<std::string>& fields)
{
    filterLine(line, std::vector<std::string_view>(fields.begin(), fields.end()));
}

void xLogAnalyzer::filterLine(std::string_view line, const std::vector<std::string_view>& fields)
{
    xLogOutput& out = m_Out[Out_Filter];
    if (!out.isOpen() || fields.empty() || !m_Filter.judge(fields))
        return;
    // The copy leaves the program: a secret in it goes masked, judged with
    // the copied lines before it (a key split over two sentences).
    if (m_Secrets.mask(line, m_Masked) != xSecretFields::None)
        line = m_Masked;
    char* p = out.room(line.size() + 1);
    if (!p)
        return;
    p = writeText(p, line);
    *p = '\n';
    out.commit(p + 1);
}

std::string xLogAnalyzer::genCSVRecord(xAisMsg* msg)
{
    if (!msg || !msg->aisObject()) {
        m_CsvRow = 1;
        return CsvHeader;
    }
    std::string row(rowMax(*msg), '\0');
    double nm = 0;
    const char* end = writeRow(row.data(), m_CsvRow++, *msg, clockCells(),
                               lastDistance(*msg->aisObject(), nm) ? &nm : nullptr, m_Cell);
    row.resize(size_t(end - row.data()));
    return row;
}

std::string_view xLogAnalyzer::clockCells()
{
    // The clock changes once a second at most: its cells are written then.
    const xData_LogData& log = m_LogData;
    if (!m_ClockCellsSet || log.m_SecsSinceEpoch != m_ClockCellsSecs || log.m_Clock != m_ClockCellsClock) {
        m_ClockCells.clear();
        appendClockCells(m_ClockCells, log);
        m_ClockCellsSet = true;
        m_ClockCellsSecs = log.m_SecsSinceEpoch;
        m_ClockCellsClock = log.m_Clock;
    }
    return m_ClockCells.view();
}

bool xLogAnalyzer::lastDistance(const xData_AisObject& o, double& nm, xDistanceMemo* memo)
{
    // From the last position before this message's own, when both are known.
    const int32_t lat = m_LogData.m_LastLat, lon = m_LogData.m_LastLon;
    if (!isAvailable(lat, lon) || !isAvailable(o.m_Latitude, o.m_Longitude))
        return false;
    if (lat == o.m_Latitude && lon == o.m_Longitude) {
        nm = 0.0;
        return true;
    }
    if (memo && memo->fromLat == lat && memo->fromLon == lon && memo->lat == o.m_Latitude
        && memo->lon == o.m_Longitude) {
        nm = memo->nm;
        return true;
    }
    const xData_AisObject::xLatitudeTrig from = latitudeTrig(lat);
    if (!memo) {
        nm = xData_AisObject::distanceFromTrig(from, lon, latitudeTrig(o.m_Latitude), o.m_Longitude);
        return true;
    }
    // The station's own latitude from its last distance, or a new one: a
    // moving station's would only miss in the shared lookup and push out
    // latitudes that come again. The next message measures from it.
    const xData_AisObject::xLatitudeTrig to =
        memo->lat == o.m_Latitude ? memo->trig : xData_AisObject::latitudeTrig(o.m_Latitude);
    m_LastLatitude = {true, o.m_Latitude, to};
    nm = xData_AisObject::distanceFromTrig(from, lon, to, o.m_Longitude);
    *memo = {lat, lon, o.m_Latitude, o.m_Longitude, nm, to};
    return true;
}

xData_AisObject::xLatitudeTrig xLogAnalyzer::latitudeTrig(int32_t lat)
{
    // The position before a message (the last message's) was looked up just
    // before, as the message's own: it is kept aside. Multiplicative hashing
    // spreads neighbouring latitudes.
    if (m_LastLatitude.valid && m_LastLatitude.lat == lat)
        return m_LastLatitude.trig;
    xLatitude& slot = m_Latitudes[(uint32_t(lat) * 2654435769u) >> (32 - LatitudeSlotBits)];
    if (!slot.valid || slot.lat != lat)
        slot = {true, lat, xData_AisObject::latitudeTrig(lat)};
    m_LastLatitude = slot;
    return slot.trig;
}

void xLogAnalyzer::processGenCSV(xAisMsg& msg)
{
    writeCsvRow(msg, nullptr);
}

void xLogAnalyzer::writeCsvRow(xAisMsg& msg, xDistanceMemo* memo)
{
    xLogOutput& out = m_Out[Out_Analysis];
    if (!out.isOpen() || !msg.aisObject())
        return;
    // Written in place: rows are most of the analysis' output.
    double nm = 0;
    const double* distance = lastDistance(*msg.aisObject(), nm, memo) ? &nm : nullptr;
    char* p = out.room(rowMax(msg) + 1);
    if (!p)
        return;
    p = writeRow(p, m_CsvRow++, msg, clockCells(), distance, m_Cell);
    *p++ = '\n';
    out.commit(p);
}

std::vector<std::string> xLogAnalyzer::analyzeEncapsulate(const std::string& payload)
{
    if (payload.empty())
        return {"MMSI", "Msg ID", "Longitude(ddmm.mmmm)", "Direction_Longitude", "Latitude(ddmm.mmmm)",
                "Direction_Latitude", "Distance(nm)", "COG", "SOG", "Time Stamp"};
    xAisMsg codec;
    xData_AisObject target;
    // Whole bytes: the fill bits follow from the length (a length that is
    // no whole number of bytes is read without fill).
    uint8_t fill = uint8_t(payload.size() * 6 % 8);
    if (fill > 5)
        fill = 0;
    codec.setEncapData(payload, fill);
    codec.convertToBinData();
    codec.setAisObject(&target);
    codec.decode();
    auto number = [](int64_t v) {
        std::string s;
        appendInt(s, v);
        return s;
    };
    auto degMin = [](int32_t v, int limit) {
        std::string s;
        appendDegMin(s, v, limit);
        return s;
    };
    auto raw = [&number](uint16_t v, uint16_t notAvailable) { return v == notAvailable ? std::string("N/A") : number(v); };
    return {number(codec.userId()),
            number(codec.getMessageId()),
            degMin(target.m_Longitude, LonLimit),
            "E",
            degMin(target.m_Latitude, LatLimit),
            "N",
            "N/A", // no reference position is ever set for this builder
            raw(target.m_Cog, 3600),
            raw(target.m_Sog, 1023),
            number(target.m_TimeStamp)};
}

void xLogAnalyzer::settle()
{
    m_LogData.m_LineCount = int32_t(std::min<int64_t>(m_Lines, INT32_MAX));
    m_LogData.m_RxCountByMmsi.clear();
    m_LogData.m_DistanceByMmsi.clear();
    for (const xStation& s : m_Stations) {
        const uint32_t mmsi = s.mmsi;
        if (s.rxCount > 0)
            m_LogData.m_RxCountByMmsi[mmsi] = s.rxCount;
        if (s.hasDistance) {
            std::string text;
            appendFixed(text, xData_AisObject::Distance_GetDistance_nm(s.lat, s.lon, s.ownLat, s.ownLon), 4);
            m_LogData.m_DistanceByMmsi[mmsi] = text;
        }
    }
    m_LogData.m_TxCountByMsgId.clear();
    m_LogData.m_RxCountByMsgId.clear();
    for (int id = 0; id < 64; ++id) {
        if (m_TxByMsgId[size_t(id)] > 0)
            m_LogData.m_TxCountByMsgId[id] = m_TxByMsgId[size_t(id)];
        if (m_RxByMsgId[size_t(id)] > 0)
            m_LogData.m_RxCountByMsgId[id] = m_RxByMsgId[size_t(id)];
    }
}

void xLogAnalyzer::finish()
{
    settle();
    processShipLocation();
    processFileInfo();
    if (m_Out[Out_KML].isOpen()) {
        writeTrackDocument(m_Out[Out_KML]);
        m_Out[Out_KML].put('\n');
    }
}

bool xLogAnalyzer::closeOutputs()
{
    settle();
    bool ok = true;
    for (xLogOutput& out : m_Out)
        ok = out.close() && ok;
    return ok;
}
