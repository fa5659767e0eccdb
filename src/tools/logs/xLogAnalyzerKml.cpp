// The two KML documents of the log analysis: every station's track and every
// station's last position, streamed station by station.

#include "xLogAnalyzer.h"

#include "xLogText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

using namespace xLogText;

namespace {

constexpr int LatLimit = 54000000;
constexpr int LonLimit = 108000000;

// A point a globe viewer can show; a not-available point has no coordinates
// at all (an empty coordinate would be read as 0 degrees).
bool counts(int32_t lon, int32_t lat)
{
    return lat > -LatLimit && lat < LatLimit && lon > -LonLimit && lon < LonLimit;
}

bool counts(const xLogAnalyzer::xTrackPoint& p)
{
    return counts(p.lon, p.lat);
}


// Two decimal digits of 0..99, looked up.
constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";

char* writePair(char* p, uint32_t v)
{
    std::memcpy(p, DigitPairs + 2 * v, 2);
    return p + 2;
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

// "lon,lat,0" of a point, at p; returns the end (at most 44 characters).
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
    // A line of n characters at text, which has room for one more.
    void addWithRoom(char* text, size_t n)
    {
        if (m_OneLine) {
            add(std::string_view(text, n));
            return;
        }
        text[n] = '\n';
        m_Text.append(text, n + 1);
        m_First = false;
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
    if (isTx) {
        m_LogData.m_OwnLon = target.m_Longitude;
        m_LogData.m_OwnLat = target.m_Latitude;
    }
    m_LogData.m_LastLon = target.m_Longitude;
    m_LogData.m_LastLat = target.m_Latitude;
    if (!m_KeepTracks)
        return;
    pushTrackPoint(s.track, {target.m_Longitude, target.m_Latitude, clockIndex()});
}

void xLogAnalyzer::pushTrackPoint(xTrack& track, const xTrackPoint& p)
{
    if (track.needsChunk()) {
        m_TrackChunks.push_back(std::make_unique<xTrack::xChunk>());
        track.addChunk(m_TrackChunks.back().get());
    }
    track.push_back(p);
}

std::vector<const xLogAnalyzer::xStation*> xLogAnalyzer::stationsWithTrack() const
{
    std::vector<const xStation*> list;
    for (const xStation& s : m_Stations)
        if (!s.track.empty())
            list.push_back(&s);
    std::sort(list.begin(), list.end(), [](const xStation* a, const xStation* b) { return a->mmsi < b->mmsi; });
    return list;
}

std::map<uint32_t, const xLogAnalyzer::xTrack*> xLogAnalyzer::kmlTracks() const
{
    std::map<uint32_t, const xTrack*> tracks;
    for (const xStation* s : stationsWithTrack())
        tracks.emplace(s->mmsi, &s->track);
    return tracks;
}

uint32_t xLogAnalyzer::clockIndex()
{
    const xData_DateTime& clock = m_LogData.m_Clock;
    if (m_Clocks.empty() || m_Clocks.back() != clock)
        m_Clocks.push_back(clock);
    return uint32_t(m_Clocks.size() - 1);
}

void xLogAnalyzer::appendBasePlacemark(xLines& lines) const
{
    appendPlacemark(lines, 0, m_LogData.m_LastLon, m_LogData.m_LastLat, xData_DateTime(), true);
}

void xLogAnalyzer::appendPlacemark(xLines& lines, uint32_t mmsi, const xTrackPoint& p) const
{
    appendPlacemark(lines, mmsi, p.lon, p.lat, m_Clocks[p.clock], false);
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

void xLogAnalyzer::appendStation(xLines& lines, uint32_t mmsi, const xTrack& points) const
{
    if (points.empty())
        return;
    if (counts(points.front()))
        appendPlacemark(lines, mmsi, points.front());
    if (points.size() > 1 && counts(points.back()))
        appendPlacemark(lines, mmsi, points.back());
    size_t counted = 0;
    for (const xTrackPoint& p : points)
        counted += counts(p) ? 1 : 0;
    if (counted < 2)
        return;
    lines.add("<Placemark>");
    std::string& t = lines.begin();
    t += "<name>";
    appendInt(t, mmsi);
    t += " track</name>";
    lines.end();
    lines.add("<LineString>");
    lines.add("<coordinates>");
    // A station can hold most of a log's points: its lines go out in pieces.
    char text[64];
    for (const xTrackPoint& p : points) {
        if (!counts(p))
            continue;
        lines.addWithRoom(text, size_t(writeCoordinates(text, p.lon, p.lat) - text));
        lines.spill();
    }
    lines.add("</coordinates>");
    lines.add("</LineString>");
    lines.add("</Placemark>");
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
    for (const xStation* s : stationsWithTrack()) {
        appendStation(lines, s->mmsi, s->track);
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
        appendPlacemark(lines, s->mmsi, s->track.back());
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

std::string xLogAnalyzer::getKML_Content_MMSI(uint32_t mmsi, const xTrack& points) const
{
    std::string text;
    xLines lines(text, false);
    appendStation(lines, mmsi, points);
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
