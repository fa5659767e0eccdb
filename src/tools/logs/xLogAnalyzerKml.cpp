// The two KML documents of the log analysis: every station's track and every
// station's last position, streamed station by station.

#include "xLogAnalyzer.h"

#include "xLogText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

using namespace xLogText;

namespace {

constexpr int kKmlLatLimit = 54000000;
constexpr int kKmlLonLimit = 108000000;

// A point a globe viewer can show; a not-available point has no coordinates
// at all (an empty coordinate would be read as 0 degrees).
bool counts(int32_t lon, int32_t lat)
{
    return lat > -kKmlLatLimit && lat < kKmlLatLimit && lon > -kKmlLonLimit && lon < kKmlLonLimit;
}


// Decimal degrees with six decimals, "-" for west and south, written at p;
// returns the end. A position is a whole number of 1/600000 degree, so the
// exact value in millionths is magnitude x 5 / 3, never halfway between two:
// rounded in integers it is the "%f" text of the degrees, without a
// floating-point conversion per point.
char* writeDegrees(char* p, int32_t position)
{
    if (position < 0)
        *p++ = '-';
    const uint64_t magnitude = position < 0 ? uint64_t(-int64_t(position)) : uint64_t(position);
    const uint64_t millionths = (magnitude * 5 + 1) / 3;
    const uint64_t degrees = millionths / 1000000;
    if (degrees < 10) {
        *p++ = char('0' + degrees);
    } else if (degrees < 100) {
        p = writePair(p, uint32_t(degrees));
    } else if (degrees < 1000) {
        *p++ = char('0' + degrees / 100);
        p = writePair(p, uint32_t(degrees % 100));
    } else { // far outside the globe; written all the same
        p = std::to_chars(p, p + 20, degrees).ptr;
    }
    *p++ = '.';
    const uint32_t fraction = uint32_t(millionths % 1000000);
    p = writePair(p, fraction / 10000);
    p = writePair(p, fraction / 100 % 100);
    return writePair(p, fraction % 100);
}

// The most characters of writeCoordinates.
constexpr size_t CoordinatesMax = 44;

// "lon,lat,0" of a point, at p; returns the end (at most CoordinatesMax characters).
char* writeCoordinates(char* p, int32_t lon, int32_t lat)
{
    p = writeDegrees(p, lon);
    *p++ = ',';
    p = writeDegrees(p, lat);
    *p++ = ',';
    *p++ = '0';
    return p;
}

// "lon,lat,0" of a point, appended at once.
void appendCoordinates(std::string& out, int32_t lon, int32_t lat)
{
    char text[64];
    out.append(text, size_t(writeCoordinates(text, lon, lat) - text));
}

constexpr const char* StyleLines[] = {"<Style>", "<IconStyle>", "<Icon>", nullptr, "</Icon>", "</IconStyle>",
                                      "</Style>"};

} // namespace

// Lines of a document: each ended by a line feed, or, for the one-line
// ship-location document, separated by one blank.
class xLogAnalyzer::xLines
{
public:
    // out: where a long document goes in pieces (spill), else all in text.
    xLines(std::string& text, bool oneLine, xLogOutput* out = nullptr) : m_Text(text), m_OneLine(oneLine), m_Out(out)
    {
    }

    // Starts a line that the caller appends to text(); end() closes it.
    std::string& begin()
    {
        if (m_OneLine && !m_First)
            m_Text.push_back(' ');
        m_First = false;
        return m_Text;
    }
    void end()
    {
        if (!m_OneLine)
            m_Text.push_back('\n');
    }
    void add(std::string_view line)
    {
        begin().append(line);
        end();
    }
    // A line of at most `most` characters that write(p) writes at p,
    // returning its end. A long document's lines go straight into the
    // output's buffer, after the text before them: the bulk of a track is
    // copied once, not through text.
    template <typename Write>
    void addWritten(size_t most, Write&& write)
    {
        if (m_Out && !m_OneLine) {
            if (!m_Text.empty()) {
                m_Out->write(m_Text);
                m_Text.clear();
            }
            char* p = m_Out->room(most + 1);
            if (!p)
                return; // the output failed: nothing more goes to it
            p = write(p);
            *p++ = '\n';
            m_Out->commit(p);
            m_First = false;
            return;
        }
        char line[128];
        add(std::string_view(line, size_t(write(line) - line)));
    }
    // Hands a large text to the output, when there is one; between lines.
    void spill()
    {
        if (m_Out && m_Text.size() >= xLogOutput::FlushSize) {
            m_Out->write(m_Text);
            m_Text.clear();
        }
    }
    std::string& text() { return m_Text; }

private:
    std::string& m_Text;
    bool m_OneLine;
    xLogOutput* m_Out;
    bool m_First = true;
};

// Reads one run of track points back from the scratch store, station by
// station in ascending MMSI order, through a buffer of its own.
class xLogAnalyzer::xRunReader
{
public:
    xRunReader(xLogAnalysisScratch* store, const xRun& run, size_t bufferBytes)
        : m_Store(store), m_Pos(run.begin), m_End(run.end), m_Buffer(new char[bufferBytes]), m_Capacity(bufferBytes)
    {
    }

    // The number of the station's points in the run, which read() then
    // gives; the points of stations below it are passed over. 0 when the run
    // holds none, also when it could not be read (failed()).
    uint32_t seek(uint32_t mmsi)
    {
        for (;;) {
            if (m_HeadValid) {
                if (m_HeadMmsi >= mmsi)
                    return m_HeadMmsi == mmsi ? m_Left : 0;
                m_Pos += uint64_t(m_Left) * sizeof(xTrackPoint);
                m_HeadValid = false;
            }
            if (m_Pos >= m_End || m_Failed)
                return 0;
            uint32_t head[2];
            if (!take(reinterpret_cast<char*>(head), sizeof head))
                return 0;
            m_HeadMmsi = head[0];
            m_Left = head[1];
            m_HeadValid = true;
        }
    }
    // Up to max of the points seek() announced, in log order; 0 when none is
    // left or the run could not be read.
    size_t read(xTrackPoint* out, size_t max)
    {
        const size_t n = std::min<size_t>(max, m_Left);
        if (n == 0 || !take(reinterpret_cast<char*>(out), n * sizeof(xTrackPoint)))
            return 0;
        m_Left -= uint32_t(n);
        return n;
    }
    bool failed() const { return m_Failed; }

private:
    bool take(char* out, size_t size)
    {
        while (size > 0) {
            if (m_Pos < m_BufferAt || m_Pos >= m_BufferAt + m_BufferSize) {
                const size_t n = size_t(std::min<uint64_t>(m_Capacity, m_End - m_Pos));
                if (n == 0 || !m_Store || !m_Store->readAt(m_Pos, m_Buffer.get(), n)) {
                    m_Failed = true;
                    return false;
                }
                m_BufferAt = m_Pos;
                m_BufferSize = n;
            }
            const size_t offset = size_t(m_Pos - m_BufferAt);
            const size_t n = std::min(size, m_BufferSize - offset);
            std::memcpy(out, m_Buffer.get() + offset, n);
            out += n;
            size -= n;
            m_Pos += n;
        }
        return true;
    }

    xLogAnalysisScratch* m_Store;
    uint64_t m_Pos;
    uint64_t m_End;
    std::unique_ptr<char[]> m_Buffer; // not cleared first: only bytes read into it are read from it
    size_t m_Capacity;
    uint64_t m_BufferAt = 0;
    size_t m_BufferSize = 0;
    bool m_HeadValid = false;
    uint32_t m_HeadMmsi = 0;
    uint32_t m_Left = 0;
    bool m_Failed = false;
};

void xLogAnalyzer::setTrackRuns(xLogAnalysisScratch* scratch, size_t runPoints)
{
    m_Scratch = scratch;
    m_RunLimit = std::max<size_t>(1, runPoints);
}

void xLogAnalyzer::processGenKML(uint32_t mmsi, const xData_AisObject& target, bool isTx)
{
    processGenKML(station(mmsi), target, isTx);
}

void xLogAnalyzer::processGenKML(xStation& s, const xData_AisObject& target, bool isTx)
{
    switch (target.m_MsgId) {
    case 1: case 2: case 3: case 4: case 18: case 21:
        break;
    default:
        return;
    }
    const int32_t lon = target.m_Longitude, lat = target.m_Latitude;
    if (isTx) {
        m_LogData.m_OwnLon = lon;
        m_LogData.m_OwnLat = lat;
    }
    m_LogData.m_LastLon = lon;
    m_LogData.m_LastLat = lat;
    s.last.lon = lon;
    s.last.lat = lat;
    s.last.clock = m_LogData.m_Clock;
    if (s.reports++ == 0)
        m_FirstReports[indexOf(s)] = s.last;
    if (!counts(lon, lat))
        return;
    ++s.shown;
    if (m_KeepTracks)
        pushTrackPoint(s, {lon, lat});
}

void xLogAnalyzer::pushTrackPoint(xStation& s, const xTrackPoint& p)
{
    const uint32_t index = uint32_t(indexOf(s));
    m_RunPoints.push_back({index, p});
    if (s.runPoints++ == 0)
        m_RunStations.push_back(index);
    if (m_RunPoints.size() >= m_RunLimit && m_Scratch && !m_ScratchFailed)
        spillRun();
}

void xLogAnalyzer::groupRun(xGroupedRun& out) const
{
    // A counting sort by station: stable, so each station's points stay in
    // log order. Only the run's stations get a start; each start serves as
    // the station's cursor while the points are placed, and is set back.
    if (out.begin.size() < m_Stations.size())
        out.begin.resize(m_Stations.size());
    uint32_t sum = 0;
    for (const uint32_t i : m_RunStations) {
        out.begin[i] = sum;
        sum += m_Stations[i].runPoints;
    }
    if (out.points.size() < sum)
        out.points.resize(sum);
    for (const xRunPoint& p : m_RunPoints)
        out.points[out.begin[p.station]++] = p.point;
    for (const uint32_t i : m_RunStations)
        out.begin[i] -= m_Stations[i].runPoints;
}

void xLogAnalyzer::spillRun()
{
    groupRun(m_Grouped);
    std::sort(m_RunStations.begin(), m_RunStations.end(),
              [this](uint32_t a, uint32_t b) { return m_Stations[a].mmsi < m_Stations[b].mmsi; });
    std::string chunk;
    uint64_t at = m_ScratchEnd;
    bool ok = true;
    auto write = [&](const char* data, size_t size) {
        ok = ok && m_Scratch->writeAt(at, data, size);
        at += size;
    };
    for (const uint32_t i : m_RunStations) {
        const xStation* s = &m_Stations[i];
        const uint32_t head[2] = {s->mmsi, s->runPoints};
        chunk.append(reinterpret_cast<const char*>(head), sizeof head);
        const char* points = reinterpret_cast<const char*>(m_Grouped.points.data() + m_Grouped.begin[indexOf(*s)]);
        const size_t size = s->runPoints * sizeof(xTrackPoint);
        if (chunk.size() + size > xLogOutput::FlushSize) {
            write(chunk.data(), chunk.size());
            chunk.clear();
            write(points, size);
        } else {
            chunk.append(points, size);
        }
    }
    write(chunk.data(), chunk.size());
    if (!ok) {
        m_ScratchFailed = true; // the points stay here; the runs written before still count
        return;
    }
    m_Runs.push_back({m_ScratchEnd, at});
    m_ScratchEnd = at;
    m_RunPoints.clear();
    for (const uint32_t i : m_RunStations)
        m_Stations[i].runPoints = 0;
    m_RunStations.clear();
}

std::vector<xLogAnalyzer::xRunReader> xLogAnalyzer::runReaders() const
{
    // The runs share a fixed amount of buffer between them.
    constexpr size_t Budget = 2 * 1024 * 1024, Least = 512, Most = 64 * 1024;
    const size_t each = m_Runs.empty() ? Most : std::clamp(Budget / m_Runs.size(), Least, Most) / 8 * 8;
    std::vector<xRunReader> readers;
    readers.reserve(m_Runs.size());
    for (const xRun& run : m_Runs)
        readers.emplace_back(m_Scratch, run, each);
    return readers;
}

std::vector<const xLogAnalyzer::xStation*> xLogAnalyzer::stationsWithTrack() const
{
    std::vector<const xStation*> list;
    for (const xStation& s : m_Stations)
        if (s.reports > 0)
            list.push_back(&s);
    std::sort(list.begin(), list.end(), [](const xStation* a, const xStation* b) { return a->mmsi < b->mmsi; });
    return list;
}

std::map<uint32_t, uint32_t> xLogAnalyzer::trackSizes() const
{
    std::map<uint32_t, uint32_t> sizes;
    for (const xStation* s : stationsWithTrack())
        sizes.emplace(s->mmsi, s->reports);
    return sizes;
}

void xLogAnalyzer::appendBasePlacemark(xLines& lines) const
{
    appendPlacemark(lines, 0, m_LogData.m_LastLon, m_LogData.m_LastLat, xData_DateTime(), true);
}

void xLogAnalyzer::appendPlacemark(xLines& lines, uint32_t mmsi, const xReport& r) const
{
    appendPlacemark(lines, mmsi, r.lon, r.lat, r.clock, false);
}

void xLogAnalyzer::appendPlacemark(xLines& lines, uint32_t mmsi, int32_t lon, int32_t lat, const xData_DateTime& clock,
                                   bool withStyle) const
{
    lines.add("<Placemark>");
    if (withStyle) {
        for (const char* s : StyleLines) {
            if (s) {
                lines.add(s);
                continue;
            }
            std::string& t = lines.begin();
            t += "<href>";
            appendXmlEscaped(t, IconUrl);
            t += "</href>";
            lines.end();
        }
    }
    xData_KML k;
    k.setDate(clock.m_Year, clock.m_Month, clock.m_Day);
    k.setHMS(clock.m_Hour, clock.m_Minute, clock.m_Second);
    std::string& t = lines.begin();
    t += "<name>";
    std::string name;
    appendInt(name, mmsi);
    name += ' ';
    name += k.strUtcDate();
    name += ' ';
    name += k.strUtcTime();
    appendXmlEscaped(t, name);
    t += "</name>";
    lines.end();
    if (counts(lon, lat)) {
        lines.add("<Point>");
        lines.add("<coordinates>");
        appendCoordinates(lines.begin(), lon, lat);
        lines.end();
        lines.add("</coordinates>");
        lines.add("</Point>");
    }
    lines.add("</Placemark>");
}

bool xLogAnalyzer::appendStation(xLines& lines, const xStation& s, std::vector<xRunReader>& runs,
                                 const xGroupedRun& gathered) const
{
    if (s.reports == 0)
        return true;
    const xReport& first = m_FirstReports[indexOf(s)];
    if (counts(first.lon, first.lat))
        appendPlacemark(lines, s.mmsi, first);
    if (s.reports > 1 && counts(s.last.lon, s.last.lat))
        appendPlacemark(lines, s.mmsi, s.last);
    auto readable = [&runs] {
        return std::none_of(runs.begin(), runs.end(), [](const xRunReader& r) { return r.failed(); });
    };
    if (s.shown < 2) {
        for (xRunReader& r : runs)
            r.seek(s.mmsi); // passes over this station's point
        return readable();
    }
    lines.add("<Placemark>");
    std::string& t = lines.begin();
    t += "<name>";
    appendInt(t, s.mmsi);
    t += " track</name>";
    lines.end();
    lines.add("<LineString>");
    lines.add("<coordinates>");
    // A station can hold most of a log's points: its lines go out in pieces.
    auto add = [&](const xTrackPoint* points, size_t n) {
        for (size_t k = 0; k < n; ++k) {
            const xTrackPoint point = points[k];
            lines.addWritten(CoordinatesMax, [point](char* p) { return writeCoordinates(p, point.lon, point.lat); });
            lines.spill();
        }
    };
    xTrackPoint piece[512];
    for (xRunReader& r : runs) {
        for (uint32_t left = r.seek(s.mmsi); left > 0;) {
            const size_t n = r.read(piece, std::size(piece));
            if (n == 0)
                return false;
            add(piece, n);
            left -= uint32_t(n);
        }
    }
    if (!readable())
        return false;
    if (s.runPoints > 0)
        add(gathered.points.data() + gathered.begin[indexOf(s)], s.runPoints);
    lines.add("</coordinates>");
    lines.add("</LineString>");
    lines.add("</Placemark>");
    return true;
}

void xLogAnalyzer::writeTrackDocument(xLogOutput& out) const
{
    std::string text;
    xLines lines(text, false, &out);
    lines.add(XmlDeclaration);
    lines.add(KmlStartTag);
    lines.add("<Document>");
    lines.add("<Folder>");
    lines.add("<name>Receiver Station</name>");
    appendBasePlacemark(lines);
    lines.add("</Folder>");
    lines.add("<Folder>");
    lines.add("<name>Rx AIS</name>");
    xGroupedRun gathered;
    groupRun(gathered);
    std::vector<xRunReader> runs = runReaders();
    for (const xStation* s : stationsWithTrack()) {
        if (!appendStation(lines, *s, runs, gathered)) {
            out.fail(); // a track is missing points
            return;
        }
        lines.spill();
    }
    lines.add("</Folder>");
    lines.add("</Document>");
    lines.add("</kml>");
    out.write(text);
}

void xLogAnalyzer::appendShipLocation(xLines& lines) const
{
    lines.add(XmlDeclaration);
    lines.add(KmlStartTag);
    lines.add("<Folder>");
    lines.add("<name>Ship location</name>");
    appendBasePlacemark(lines);
    for (const xStation* s : stationsWithTrack())
        appendPlacemark(lines, s->mmsi, s->last);
    lines.add("</Folder>");
    lines.add("</kml>");
}

void xLogAnalyzer::processShipLocation()
{
    xLogOutput& out = m_Out[Out_ShipLocation];
    if (!out.isOpen())
        return;
    std::string text;
    xLines lines(text, true);
    appendShipLocation(lines);
    out.write(text);
}

std::string xLogAnalyzer::getKML_Content() const
{
    // The same document as the one written to the file.
    class StringSink : public xLogAnalysisSink
    {
    public:
        bool write(const char* data, size_t size) override
        {
            text.append(data, size);
            return true;
        }
        std::string text;
    } sink;
    xLogOutput out;
    out.open(&sink);
    writeTrackDocument(out);
    out.close();
    return sink.text;
}

std::string xLogAnalyzer::getKML_Content_MMSI(uint32_t mmsi) const
{
    std::string text;
    xLines lines(text, false);
    for (const xStation* s : stationsWithTrack()) {
        if (s->mmsi != mmsi)
            continue;
        xGroupedRun gathered;
        groupRun(gathered);
        std::vector<xRunReader> runs = runReaders();
        if (!appendStation(lines, *s, runs, gathered))
            return {};
    }
    return text;
}

std::string xLogAnalyzer::getKML_Placemark_Base() const
{
    std::string text;
    xLines lines(text, false);
    appendBasePlacemark(lines);
    return text;
}

std::string xLogAnalyzer::genKML_Placemark(uint32_t mmsi, const xData_KML& point, const std::string& style) const
{
    std::string text;
    xLines lines(text, false);
    appendPlacemark(lines, mmsi, point.m_Longitude, point.m_Latitude, point.m_DateTime, false);
    if (!style.empty())
        text.insert(std::string("<Placemark>\n").size(), style);
    return text;
}
