// The two KML documents of the log analysis: every station's track and every
// station's last position, streamed station by station.

#include "xLogAnalyzer.h"

#include "xLogText.h"

using namespace xLogText;

namespace {

constexpr int LatLimit = 54000000;
constexpr int LonLimit = 108000000;

// A point a globe viewer can show; a not-available point has no coordinates
// at all (an empty coordinate would be read as 0 degrees).
bool counts(const xLogAnalyzer::xTrackPoint& p)
{
    return p.lat > -LatLimit && p.lat < LatLimit && p.lon > -LonLimit && p.lon < LonLimit;
}

// Decimal degrees with six decimals, "-" for west and south. A position is
// a whole number of 1/600000 degree, so the exact value in millionths is
// magnitude x 5 / 3, never halfway between two: rounded in integers it is
// the "%f" text of the degrees, without a floating-point conversion per point.
void appendDegrees(std::string& out, int32_t position)
{
    if (position < 0)
        out.push_back('-');
    const uint64_t magnitude = position < 0 ? uint64_t(-int64_t(position)) : uint64_t(position);
    const uint64_t millionths = (magnitude * 5 + 1) / 3;
    appendInt(out, millionths / 1000000);
    out.push_back('.');
    appendZeroPadded(out, int64_t(millionths % 1000000), 6);
}

void appendCoordinates(std::string& out, const xLogAnalyzer::xTrackPoint& p)
{
    appendDegrees(out, p.lon);
    out.push_back(',');
    appendDegrees(out, p.lat);
    out += ",0";
}

constexpr const char* StyleLines[] = {"<Style>", "<IconStyle>", "<Icon>", nullptr, "</Icon>", "</IconStyle>",
                                      "</Style>"};

} // namespace

// Lines of a document: each ended by a line feed, or, for the one-line
// ship-location document, separated by one blank.
class xLogAnalyzer::xLines
{
public:
    xLines(std::string& text, bool oneLine) : m_Text(text), m_OneLine(oneLine) {}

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
    std::string& text() { return m_Text; }

private:
    std::string& m_Text;
    bool m_OneLine;
    bool m_First = true;
};

void xLogAnalyzer::processGenKML(uint32_t mmsi, const xData_AisObject& target, bool isTx)
{
    processGenKML(station(mmsi), mmsi, target, isTx);
}

void xLogAnalyzer::processGenKML(xStation& s, uint32_t mmsi, const xData_AisObject& target, bool isTx)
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
    if (!s.track)
        s.track = &m_KmlTracks[mmsi];
    s.track->push_back(clockPoint(target.m_Longitude, target.m_Latitude));
}

xLogAnalyzer::xTrackPoint xLogAnalyzer::clockPoint(int32_t lon, int32_t lat) const
{
    const xData_DateTime& c = m_LogData.m_Clock;
    return {lon, lat, c.m_Year, c.m_Month, c.m_Day, c.m_Hour, c.m_Minute, c.m_Second};
}

xLogAnalyzer::xTrackPoint xLogAnalyzer::basePoint() const
{
    xTrackPoint p = clockPoint(m_LogData.m_LastLon, m_LogData.m_LastLat);
    const xData_DateTime unset;
    p.year = unset.m_Year;
    p.month = unset.m_Month;
    p.day = unset.m_Day;
    p.hour = unset.m_Hour;
    p.minute = unset.m_Minute;
    p.second = unset.m_Second;
    return p;
}

void xLogAnalyzer::appendPlacemark(xLines& lines, uint32_t mmsi, const xTrackPoint& p, bool withStyle) const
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
    const xData_KML k = p.toKml();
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
    if (counts(p)) {
        lines.add("<Point>");
        lines.add("<coordinates>");
        appendCoordinates(lines.begin(), p);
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
        appendPlacemark(lines, mmsi, points.front(), false);
    if (points.size() > 1 && counts(points.back()))
        appendPlacemark(lines, mmsi, points.back(), false);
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
    for (const xTrackPoint& p : points) {
        if (!counts(p))
            continue;
        appendCoordinates(lines.begin(), p);
        lines.end();
    }
    lines.add("</coordinates>");
    lines.add("</LineString>");
    lines.add("</Placemark>");
}

void xLogAnalyzer::writeTrackDocument(xLogOutput& out) const
{
    std::string text;
    xLines lines(text, false);
    lines.add(XmlDeclaration);
    lines.add(KmlStartTag);
    lines.add("<Document>");
    lines.add("<Folder>");
    lines.add("<name>Receiver Station</name>");
    appendPlacemark(lines, 0, basePoint(), true);
    lines.add("</Folder>");
    lines.add("<Folder>");
    lines.add("<name>Rx AIS</name>");
    for (const auto& [mmsi, points] : m_KmlTracks) {
        appendStation(lines, mmsi, points);
        if (text.size() >= xLogOutput::FlushSize) {
            out.write(text);
            text.clear();
        }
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
    appendPlacemark(lines, 0, basePoint(), true);
    for (const auto& [mmsi, points] : m_KmlTracks)
        if (!points.empty())
            appendPlacemark(lines, mmsi, points.back(), false);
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
    appendPlacemark(lines, 0, basePoint(), true);
    return text;
}

std::string xLogAnalyzer::genKML_Placemark(uint32_t mmsi, const xData_KML& point, const std::string& style) const
{
    const xData_DateTime& d = point.m_DateTime;
    const xTrackPoint p{point.m_Longitude, point.m_Latitude, d.m_Year, d.m_Month, d.m_Day, d.m_Hour, d.m_Minute,
                        d.m_Second};
    std::string text;
    xLines lines(text, false);
    appendPlacemark(lines, mmsi, p, false);
    if (!style.empty())
        text.insert(std::string("<Placemark>\n").size(), style);
    return text;
}
