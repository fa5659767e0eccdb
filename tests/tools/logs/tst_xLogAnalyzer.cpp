#include "tools/logs/xLogAnalyzer.h"

#include "ais/xAisMsg.h"
#include "nmea/xNmea0183_ex.h"
#include "tstSentence.h"

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// An output held in memory; `refuseAfter` bytes accepted before it fails.
class MemorySink : public xLogAnalysisSink
{
public:
    bool write(const char* data, size_t size) override
    {
        if (text.size() + size > refuseAfter)
            return false;
        text.append(data, size);
        return true;
    }
    std::string text;
    size_t refuseAfter = SIZE_MAX;
};

// The track runs held in memory; a write or read can be made to fail.
class MemoryScratch : public xLogAnalysisScratch
{
public:
    bool writeAt(uint64_t offset, const char* data, size_t size) override
    {
        if (offset > bytes.size() || writes++ == refuseWrite)
            return false;
        bytes.resize(std::max<size_t>(bytes.size(), size_t(offset) + size));
        std::memcpy(&bytes[size_t(offset)], data, size);
        return true;
    }
    bool readAt(uint64_t offset, char* data, size_t size) override
    {
        if (failReads || offset + size > bytes.size())
            return false;
        std::memcpy(data, bytes.data() + offset, size);
        return true;
    }
    std::string bytes;
    int writes = 0;
    int refuseWrite = -1; // the index of the write refused
    bool failReads = false;
};

// The body with its checksum, without line end (the test joins the lines).
std::string withChecksum(const std::string& body)
{
    return tstSentence::withChecksum(QByteArray::fromStdString(body)).chopped(2).toStdString();
}

// The armored payload of a record encoded as its message id.
std::string payloadOf(const xData_AisObject& o)
{
    xAisMsg codec;
    xData_AisObject copy = o;
    codec.setAisObject(&copy);
    codec.encode();
    const xData_AisMsgCodec bits = codec.getAisMsgCodec();
    uint8_t fill = 0;
    return xNmea0183_ex::convertBinToEncap("", &fill, bits.getBinDatAddr(), uint16_t((bits.getBitLen() + 7) / 8));
}

xData_AisObject record(int id, uint32_t mmsi, int lat = xData_AisObject::NotAvailableLat,
                       int lon = xData_AisObject::NotAvailableLon)
{
    xData_AisObject o;
    o.m_MsgId = id;
    o.m_MMSI = mmsi;
    o.m_Latitude = lat;
    o.m_Longitude = lon;
    return o;
}

std::string vdm(const xData_AisObject& o, const char* channel = "A")
{
    return withChecksum(std::string("!AIVDM,1,1,,") + channel + "," + payloadOf(o) + ",0");
}

std::string rmc(const char* time, const char* date, const char* lat = "2503.0000", const char* lon = "12130.0000")
{
    return withChecksum(std::string("$GPRMC,") + time + ",A," + lat + ",N," + lon + ",E,0.0,0.0," + date + ",,,A");
}

struct Result
{
    std::array<std::string, xLogAnalyzer::OutputCount> out;
    std::unique_ptr<xLogAnalyzer> analyzer = std::make_unique<xLogAnalyzer>();
    const xData_LogData& log() const { return analyzer->logData(); }
    // The CSV without its header.
    QStringList rows() const
    {
        QStringList r = QString::fromStdString(out[xLogAnalyzer::Out_Analysis]).split('\n', Qt::SkipEmptyParts);
        r.removeFirst();
        return r;
    }
};

// Runs the lines (joined with CR LF) through a new analysis with every output
// on; the track points go to the scratch store in runs of runPoints when given.
Result analyze(const std::vector<std::string>& lines, const std::array<std::string, xLogFilter::ListCount>& lists = {},
               xLogAnalyzer* reuse = nullptr, xLogAnalysisScratch* scratch = nullptr, size_t runPoints = 0,
               const std::string& lineEnd = "\r\n")
{
    Result r;
    std::string log;
    for (const std::string& l : lines)
        log += l + lineEnd;
    std::array<MemorySink, xLogAnalyzer::OutputCount> sinks;
    std::array<xLogAnalysisSink*, xLogAnalyzer::OutputCount> ptrs{};
    for (size_t k = 0; k < sinks.size(); ++k)
        ptrs[k] = &sinks[k];
    xLogAnalyzer& a = reuse ? *reuse : *r.analyzer;
    if (scratch)
        a.setTrackRuns(scratch, runPoints);
    a.analyzeFile_init();
    a.begin(log.size(), ptrs, lists);
    // In small pieces, so lines cross the pieces.
    for (size_t at = 0; at < log.size(); at += 7)
        a.feed(log.data() + at, std::min<size_t>(7, log.size() - at));
    a.endOfLog();
    a.finish();
    a.closeOutputs();
    for (size_t k = 0; k < sinks.size(); ++k)
        r.out[k] = sinks[k].text;
    return r;
}

QString stamp(const xData_DateTime& t)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.m_Year, t.m_Month, t.m_Day, t.m_Hour, t.m_Minute,
                             t.m_Second);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<uint32_t>)

class tst_xLogAnalyzer : public QObject
{
    Q_OBJECT
private slots:
    void logClock_data();
    void logClock();
    void csvCells_data();
    void csvCells();
    void messagesAnalysedOnce_data();
    void messagesAnalysedOnce();
    void txPower_data();
    void txPower();
    void distances();
    void distanceOfEveryRow_data();
    void distanceOfEveryRow();
    void trackPoints();
    void shortPositionReportPlacesNothing();
    void tracksOfManyStations_data();
    void tracksOfManyStations();
    void tracksInRuns_data();
    void tracksInRuns();
    void lineEnds_data();
    void lineEnds();
    void whiteSpaceAroundSentences_data();
    void whiteSpaceAroundSentences();
    void filteredCopyMasksSecrets();
    void filteredCopyKeepsInnerBytes_data();
    void filteredCopyKeepsInnerBytes();
    void sentenceAfterAPrefix_data();
    void sentenceAfterAPrefix();
    void perMinuteTable();
    void sameReportEveryRun();
    void badInputNeverStops_data();
    void badInputNeverStops();
    void writeFailureClosesOneOutput();
    void coordinatesMatchThePositionFormatter();
    void unsignedTextMatchesPrintf_data();
    void unsignedTextMatchesPrintf();
    void distanceTextMatchesPrintf_data();
    void distanceTextMatchesPrintf();
};

void tst_xLogAnalyzer::logClock_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<qlonglong>("unixTime");

    const QString unset = QStringLiteral("1900-01-01 24:60:60");
    QTest::newRow("no-sentences") << std::vector<std::string>{} << unset << unset << unset << -1LL;
    QTest::newRow("own-vdo-before-rmc")
        << std::vector<std::string>{withChecksum("!AIVDO,1,1,,,13u?etPv2;0n:dDPwUM1U1Cb069D,0")}
        << "1900-01-02 00:00:00" << unset << unset << -1LL;
    QTest::newRow("rmc-empty-date") << std::vector<std::string>{rmc("123456", "")} << "1900-01-01 12:34:56"
                                    << "2000-01-01 12:34:56" << "2000-01-01 12:34:56" << -1LL;
    QTest::newRow("rmc-empty-time") << std::vector<std::string>{rmc("", "010524")} << "2024-05-01 24:60:60"
                                    << "2024-05-01 00:00:00" << "2024-05-01 00:00:00" << -1LL;
    QTest::newRow("rmc-short-date-and-bad-time")
        << std::vector<std::string>{rmc("12x456", "0105")} << unset << "2000-01-01 00:00:00"
        << "2000-01-01 00:00:00" << -1LL;
    QTest::newRow("rmc-too-few-fields") << std::vector<std::string>{withChecksum("$GPRMC,123456,A,2503.0,N")}
                                        << unset << unset << unset << -1LL;
    QTest::newRow("two-rmc") << std::vector<std::string>{rmc("235930", "311224"), rmc("000030", "010125")}
                             << "2025-01-01 00:00:30" << "2024-12-31 23:59:30" << "2025-01-01 00:00:30" << -1LL;
    const std::string vdmLine = withChecksum("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0");
    QTest::newRow("tag-seconds") << std::vector<std::string>{"\\c:1714566900*5D\\" + vdmLine}
                                 << "2024-05-01 12:35:00" << unset << unset << 1714566900LL;
    QTest::newRow("tag-milliseconds") << std::vector<std::string>{"\\c:1714566900123*5F\\" + vdmLine}
                                      << "2024-05-01 12:35:00" << unset << unset << 1714566900LL;
    QTest::newRow("tag-past-year-9999-even-as-ms")
        << std::vector<std::string>{"\\c:999999999999999999*5D\\" + vdmLine} << unset << unset << unset << -1LL;
}

void tst_xLogAnalyzer::logClock()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(QString, clock);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(qlonglong, unixTime);
    // TAG blocks get their checksum here.
    for (std::string& l : lines) {
        if (l.front() != '\\')
            continue;
        const size_t close = l.find('\\', 1);
        const std::string body = l.substr(1, l.find('*') - 1);
        const int cs = xNmea0183_ex::checksum(body);
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", cs);
        l = "\\" + body + "*" + hex + l.substr(close);
    }
    const Result r = analyze(lines);
    QCOMPARE(stamp(r.log().m_Clock), clock);
    QCOMPARE(stamp(r.log().m_StartTime), start);
    QCOMPARE(stamp(r.log().m_EndTime), end);
    QCOMPARE(qlonglong(r.log().m_SecsSinceEpoch), unixTime);
}

void tst_xLogAnalyzer::csvCells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("callSign");
    QTest::addColumn<QString>("cells"); // the last two cells of the row

    QTest::newRow("plain") << "EVER GIVEN" << "H3RC" << "EVER GIVEN,H3RC,";
    QTest::newRow("padding-and-blanks") << "AB  CD   @@@@" << "X@@@@@@" << "AB CD,X,";
    // Any station's text: one a spreadsheet would run as a formula is marked.
    QTest::newRow("formula-equals") << "=1+2" << "+CALL" << "'=1+2,'+CALL,";
    QTest::newRow("formula-minus") << "-NAME" << "" << "'-NAME,,";
    QTest::newRow("comma-quoted") << "A,B" << "C" << "\"A,B\",C,";
    QTest::newRow("quote-doubled") << "SAY \"HI\"" << "" << "\"SAY \"\"HI\"\"\",,";
    QTest::newRow("formula-and-comma") << "=A,B" << "" << "\"'=A,B\",,";
}

void tst_xLogAnalyzer::csvCells()
{
    QFETCH(QString, name);
    QFETCH(QString, callSign);
    QFETCH(QString, cells);
    xData_AisObject o = record(5, 412345678);
    o.m_ShipName = name.toStdString();
    o.m_CallSign = callSign.toStdString();
    const std::string payload = payloadOf(o);
    const Result r = analyze({withChecksum("!AIVDM,2,1,1,A," + payload.substr(0, 60) + ",0"),
                              withChecksum("!AIVDM,2,2,1,A," + payload.substr(60) + ",2")});
    QCOMPARE(r.rows().size(), 1);
    QVERIFY2(r.rows()[0].endsWith(cells), qPrintable(r.rows()[0]));
}

void tst_xLogAnalyzer::messagesAnalysedOnce_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rxA");

    const std::string p5 = payloadOf(record(5, 412345678));
    const std::string first = withChecksum("!AIVDM,2,1,1,A," + p5.substr(0, 60) + ",0");
    const std::string second = withChecksum("!AIVDM,2,2,1,A," + p5.substr(60) + ",2");
    const std::string single = vdm(record(1, 412345678, 15000000, 72000000));
    QTest::newRow("two-part-on-second") << std::vector<std::string>{first, second} << 1 << 1;
    QTest::newRow("repeated-second-fragment") << std::vector<std::string>{first, second, second} << 1 << 1;
    QTest::newRow("first-fragment-alone") << std::vector<std::string>{first} << 0 << 0;
    QTest::newRow("short-sentence-after-complete")
        << std::vector<std::string>{single, withChecksum("!AIVDM,1,1,,A")} << 1 << 1;
    QTest::newRow("empty-payload-is-no-message") << std::vector<std::string>{withChecksum("!AIVDM,1,1,,B,,0")} << 0 << 0;
    QTest::newRow("single-inside-two-part") << std::vector<std::string>{first, single, second} << 2 << 2;
}

void tst_xLogAnalyzer::messagesAnalysedOnce()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(int, rows);
    QFETCH(int, rxA);
    const Result r = analyze(lines);
    QCOMPARE(r.rows().size(), rows);
    QCOMPARE(r.log().m_RxCountA, rxA);
}

void tst_xLogAnalyzer::txPower_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("ok");
    QTest::addColumn<int>("ng");
    QTest::newRow("threshold") << "1.3" << 1 << 0;
    QTest::newRow("just-below") << "1.29" << 0 << 1;
    QTest::newRow("leading-blank") << " 2.5" << 1 << 0;
    QTest::newRow("number-then-text") << "1.5V" << 1 << 0;
    QTest::newRow("negative") << "-1" << 0 << 1;
    QTest::newRow("not-a-number") << "HIGH" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("infinite") << "inf" << 0 << 0;
    QTest::newRow("out-of-range") << "1e999" << 0 << 0;
}

void tst_xLogAnalyzer::txPower()
{
    QFETCH(QString, value);
    QFETCH(int, ok);
    QFETCH(int, ng);
    const Result r = analyze({withChecksum("$PZRN,R,TXT,000,TX_PWR," + value.toStdString())});
    QCOMPARE(r.log().m_TxPowerOk, ok);
    QCOMPARE(r.log().m_TxPowerNg, ng);
}

void tst_xLogAnalyzer::distances()
{
    // The summary's distance of a station comes from its own position only;
    // the CSV's needs the last position and this message's.
    const int ownLat = 15000000, ownLon = 72000000; // 25 N, 120 E
    const Result r = analyze({rmc("120000", "010524", "2500.0000", "12000.0000"),
                              vdm(record(1, 111, ownLat + 60000, ownLon)), // 6 nm north
                              vdm(record(5, 222)),                        // no position
                              vdm(record(1, 333)),                        // position not available
                              vdm(record(1, 444, ownLat, ownLon + 60000))});
    QCOMPARE(r.log().m_DistanceByMmsi.size(), size_t(2));
    QCOMPARE(r.log().m_DistanceByMmsi.at(111), std::string("6.0000"));
    QVERIFY(r.log().m_DistanceByMmsi.count(222) == 0);
    QVERIFY(r.log().m_DistanceByMmsi.count(333) == 0);
    QCOMPARE(QString::fromStdString(r.log().m_DistanceByMmsi.at(444)).left(4), QStringLiteral("5.43"));
    const QStringList rows = r.rows();
    QCOMPARE(rows[0].section(',', 13, 13), QStringLiteral("6"));
    QCOMPARE(rows[1].section(',', 13, 13), QStringLiteral("N/A"));
    QCOMPARE(rows[2].section(',', 13, 13), QStringLiteral("N/A"));
    QCOMPARE(rows[3].section(',', 13, 13), QStringLiteral("N/A")); // the last position was not available
}

void tst_xLogAnalyzer::distanceOfEveryRow_data()
{
    // How far the odd and the even stations move north and east with every
    // report: a distance kept from an earlier report must not be given for
    // one whose own position or whose neighbour's differs in either.
    QTest::addColumn<int>("oddLat");
    QTest::addColumn<int>("oddLon");
    QTest::addColumn<int>("evenLat");
    QTest::addColumn<int>("evenLon");
    QTest::newRow("odd-move-north") << 1 << 0 << 0 << 0;
    QTest::newRow("all-stay-put") << 0 << 0 << 0 << 0;
    QTest::newRow("odd-move-east") << 0 << 1 << 0 << 0;
    QTest::newRow("even-move-north") << 0 << 0 << 1 << 0;
    QTest::newRow("even-move-east") << 0 << 0 << 0 << 1;
}

void tst_xLogAnalyzer::distanceOfEveryRow()
{
    // Each row's distance runs from the position reported before it, over
    // more latitudes than any lookup keeps; the stations report in turn.
    QFETCH(int, oddLat);
    QFETCH(int, oddLon);
    QFETCH(int, evenLat);
    QFETCH(int, evenLon);
    std::vector<std::string> lines{rmc("120000", "010524")};
    std::vector<std::pair<int, int>> positions;
    for (int k = 0; k < 20000; ++k) {
        const int s = k % 50;
        const int lat = 15000000 + s * 600 + k * (s % 2 ? oddLat : evenLat);
        const int lon = 72000000 - s * 900 + k * (s % 2 ? oddLon : evenLon);
        lines.push_back(vdm(record(1, uint32_t(200000000 + s), lat, lon)));
        positions.emplace_back(lat, lon);
    }
    const QStringList rows = analyze(lines).rows();
    QCOMPARE(rows.size(), int(positions.size()));
    for (size_t k = 1; k < positions.size(); ++k) {
        const double nm = xData_AisObject::Distance_GetDistance_nm(positions[k - 1].first, positions[k - 1].second,
                                                                    positions[k].first, positions[k].second);
        QCOMPARE(rows[int(k)].section(',', 13, 13), QString::asprintf("%g", nm));
    }
}

void tst_xLogAnalyzer::trackPoints()
{
    const int lat = 15000000, lon = 72000000;
    xData_AisObject aton = record(21, 993000001, lat, lon);
    aton.m_AtoNName = "BUOY";
    const Result r = analyze({rmc("120000", "010524"), vdm(record(1, 100, lat, lon)), vdm(record(1, 100, lat + 1, lon)),
                              vdm(record(1, 100, lat + 2, lon)), vdm(record(4, 3669999, lat, lon)), vdm(aton),
                              vdm(record(5, 200)), vdm(record(19, 200, lat, lon)), vdm(record(24, 200)),
                              vdm(record(27, 200, lat, lon)), vdm(record(1, 300)), vdm(record(1, 300, lat, lon)),
                              vdm(record(1, 300))});
    const std::map<uint32_t, uint32_t> tracks = r.analyzer->trackSizes();
    QCOMPARE(tracks.size(), size_t(4)); // 100, 300, the base station and the AtoN; not 200
    QCOMPARE(tracks.at(100), 3u);
    QCOMPARE(tracks.at(300), 3u);
    const std::string kml = r.out[xLogAnalyzer::Out_KML];
    const std::string track100 = r.analyzer->getKML_Content_MMSI(100);
    QCOMPARE(QString::fromStdString(track100).count("<Placemark>"), 3); // first, last, track
    QVERIFY(kml.find(track100) != std::string::npos);
    // 300: not-available first and last point, one valid point: neither placemark nor track.
    QCOMPARE(r.analyzer->getKML_Content_MMSI(300), std::string());
    // The ship-location document lists 300 without coordinates.
    const QString ship = QString::fromStdString(r.out[xLogAnalyzer::Out_ShipLocation]);
    QVERIFY(ship.contains(QStringLiteral("<name>300 20240501 12:00:00</name> </Placemark>")));
    QVERIFY(!ship.contains(QStringLiteral(",,0")));
    QVERIFY(!QString::fromStdString(kml).contains(QStringLiteral(",,0")));
}

// A position report cut after its header is refused: no point at 0/0 on the
// station's track, no position in its row.
void tst_xLogAnalyzer::shortPositionReportPlacesNothing()
{
    const int lat = 28870380, lon = 6911800;
    const Result r = analyze({rmc("120000", "010524"), vdm(record(1, 244000001, lat, lon)),
                              withChecksum("!AIVDM,1,1,,A,13`dU0@,4")});
    QCOMPARE(r.analyzer->trackSizes().at(244000001), 1u);
    QCOMPARE(r.rows().size(), 2);
    // Longitude, latitude, distance, COG, SOG: none known.
    QCOMPARE(r.rows()[1].section(',', 9, 15), QStringLiteral(",E,,N,N/A,N/A,N/A"));
}

void tst_xLogAnalyzer::tracksOfManyStations_data()
{
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("points");
    QTest::newRow("one station, many points") << 1 << 300;
    QTest::newRow("more stations than the first table holds") << 700 << 3;
}

namespace {

// The coordinate line of a position, as a globe viewer reads it.
std::string coordinates(int lon, int lat)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f,%f,0", lon / 600000.0, lat / 600000.0);
    return text;
}

// Position reports of `stations` stations interleaved, as a busy receiver
// logs them, `points` each; every third station reports a position that is
// not available now and then.
std::vector<std::string> interleavedReports(int stations, int points)
{
    const int lat = 15000000, lon = 72000000;
    std::vector<std::string> lines{rmc("120000", "010524")};
    for (int p = 0; p < points; ++p) {
        for (int s = 0; s < stations; ++s) {
            const uint32_t mmsi = uint32_t(900000000 - s * 7919);
            lines.push_back(s % 3 == 2 && p % 4 == 1 ? vdm(record(1, mmsi)) : vdm(record(1, mmsi, lat + p, lon + s)));
        }
        lines.push_back(rmc(p % 2 ? "120001" : "120002", "010524")); // the clock moves between the reports
    }
    return lines;
}

} // namespace

void tst_xLogAnalyzer::tracksOfManyStations()
{
    // Every station keeps its own points in order, counted and written in
    // MMSI order.
    QFETCH(int, stations);
    QFETCH(int, points);
    const int lat = 15000000, lon = 72000000;
    const Result r = analyze(interleavedReports(stations, points));
    const std::map<uint32_t, uint32_t> tracks = r.analyzer->trackSizes();
    QCOMPARE(int(tracks.size()), stations);
    QCOMPARE(int(r.log().m_RxCountByMmsi.size()), stations);
    const std::string& kml = r.out[xLogAnalyzer::Out_KML];
    size_t at = 0;
    for (int s = stations - 1; s >= 0; --s) { // the last one has the lowest MMSI
        const uint32_t mmsi = uint32_t(900000000 - s * 7919);
        QCOMPARE(r.log().m_RxCountByMmsi.at(mmsi), points);
        QCOMPARE(int(tracks.at(mmsi)), points);
        std::string track = "<name>" + std::to_string(mmsi) + " track</name>\n<LineString>\n<coordinates>\n";
        for (int p = 0; p < points; ++p)
            if (!(s % 3 == 2 && p % 4 == 1))
                track += coordinates(lon + s, lat + p) + "\n";
        track += "</coordinates>\n";
        const size_t next = kml.find(track, at);
        QVERIFY2(next != std::string::npos && next >= at, qPrintable(QString::number(s)));
        at = next;
    }
}

void tst_xLogAnalyzer::tracksInRuns_data()
{
    // Track points gathered in runs of a few points each, put aside and
    // merged at the end: the documents come out as when every point is kept.
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("runPoints");
    QTest::addColumn<int>("refuseWrite"); // -1: every write taken
    QTest::addColumn<bool>("failReads");
    QTest::addColumn<int>("runs");        // runs put aside
    QTest::newRow("one point a run") << 5 << 9 << 1 << -1 << false << 43;
    QTest::newRow("runs across the stations") << 40 << 7 << 13 << -1 << false << 19;
    QTest::newRow("one station over many runs") << 1 << 300 << 64 << -1 << false << 4;
    QTest::newRow("the last run stays in memory") << 40 << 7 << 1000 << -1 << false << 0;
    QTest::newRow("the store refuses the third run") << 40 << 7 << 13 << 2 << false << 2;
    QTest::newRow("the runs cannot be read back") << 40 << 7 << 13 << -1 << true << 19;
}

void tst_xLogAnalyzer::tracksInRuns()
{
    QFETCH(int, stations);
    QFETCH(int, points);
    QFETCH(int, runPoints);
    QFETCH(int, refuseWrite);
    QFETCH(bool, failReads);
    QFETCH(int, runs);
    const std::vector<std::string> lines = interleavedReports(stations, points);
    const Result kept = analyze(lines);
    MemoryScratch scratch;
    scratch.refuseWrite = refuseWrite;
    scratch.failReads = failReads;
    const Result merged = analyze(lines, {}, nullptr, &scratch, size_t(runPoints));
    QCOMPARE(int(merged.analyzer->trackRuns()), runs);
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k) {
        if (failReads && k == xLogAnalyzer::Out_KML)
            continue;
        QCOMPARE(merged.out[size_t(k)], kept.out[size_t(k)]);
        QVERIFY(!merged.analyzer->outputFailed(xLogAnalyzer::Output(k)));
    }
    // A track that cannot be read back whole fails its output.
    QCOMPARE(merged.analyzer->outputFailed(xLogAnalyzer::Out_KML), failReads);
    if (!failReads)
        QCOMPARE(merged.analyzer->getKML_Content() + "\n", kept.out[xLogAnalyzer::Out_KML]);
}

void tst_xLogAnalyzer::lineEnds_data()
{
    QTest::addColumn<std::string>("lineEnd");
    QTest::newRow("cr-lf") << std::string("\r\n");
    QTest::newRow("lf") << std::string("\n");
    QTest::newRow("cr") << std::string("\r");
    // Blank lines between the sentences, of either end.
    QTest::newRow("lf-cr") << std::string("\n\r");
    QTest::newRow("cr-cr-lf") << std::string("\r\r\n");
}

// A log's lines end as their recorder ended them, read in pieces whatever
// falls between two pieces (a CR and its LF among them): every sentence is
// analysed once and copied as any other line is.
void tst_xLogAnalyzer::lineEnds()
{
    QFETCH(std::string, lineEnd);
    const std::vector<std::string> sentences{vdm(record(1, 100, 15000000, 72000000)),
                                             vdm(record(1, 200, 15000000, 72000000)),
                                             vdm(record(1, 300, 15000000, 72000000))};
    const Result r = analyze(sentences, {}, nullptr, nullptr, 0, lineEnd);
    QCOMPARE(r.rows().size(), 3);
    QCOMPARE(r.rows()[2].section(QLatin1Char(','), 4, 8), QStringLiteral("R,A,Class A,300,1"));
    QCOMPARE(r.out[xLogAnalyzer::Out_Filter],
             sentences[0] + "\r\n\n" + sentences[1] + "\r\n\n" + sentences[2] + "\r\n\n");
}

void tst_xLogAnalyzer::whiteSpaceAroundSentences_data()
{
    // White space of every kind and length before and after a sentence (so
    // that it falls within and after the blocks a line is looked at in),
    // inner runs of it, and characters that look alike but are none.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("inside"); // white space within the sentence: its checksum no longer holds
    QTest::newRow("none") << QByteArray() << QByteArray() << false;
    QTest::newRow("one blank before") << QByteArray(" ") << QByteArray() << false;
    QTest::newRow("tab..CR before, long") << QByteArray("\t\n\v\f\r \t\t\t") << QByteArray() << false;
    QTest::newRow("after, long") << QByteArray() << QByteArray(" \t\v\f   \t ") << false;
    QTest::newRow("prefix with inner runs") << QByteArray("2024-05-01 \t  12:00:00\t") << QByteArray() << false;
    QTest::newRow("control characters are no white space") << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08,")
                                                          << QByteArray() << false;
    QTest::newRow("inside the sentence") << QByteArray() << QByteArray() << true;
}

void tst_xLogAnalyzer::whiteSpaceAroundSentences()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, inside);
    std::string sentence = vdm(record(1, 100, 15000000, 72000000));
    if (inside)
        sentence.insert(20, "  \t ");
    const Result r = analyze({before.toStdString() + sentence + after.toStdString()});
    QCOMPARE(r.rows().size(), inside ? 0 : 1);
    if (inside)
        return;
    QCOMPARE(r.rows()[0].section(QLatin1Char(','), 4, 8), QStringLiteral("R,A,Class A,100,1"));
    // The filtered copy keeps the line from its sentence on.
    QCOMPARE(r.out[xLogAnalyzer::Out_Filter], sentence + "\r\n\n");
}

void tst_xLogAnalyzer::filteredCopyKeepsInnerBytes_data()
{
    QTest::addColumn<std::string>("sentence"); // its checksum over every byte
    QTest::newRow("run-of-blanks-in-a-text") << withChecksum("$GPTXT,01,01,02,AB  CD");
    QTest::newRow("blank-before-the-checksum") << withChecksum("$GPTXT,01,01,02,AB ");
    QTest::newRow("byte-above-0x7f") << withChecksum("$GPTXT,01,01,02,Bod\xF8");
}

// The filtered copy holds a line as it came but for the white space at its
// ends: a run of blanks inside counts for the checksum and stays.
void tst_xLogAnalyzer::filteredCopyKeepsInnerBytes()
{
    QFETCH(std::string, sentence);
    const Result r = analyze({" \t" + sentence + " \t"});
    QCOMPARE(r.out[xLogAnalyzer::Out_Filter], sentence + "\r\n\n");
}

void tst_xLogAnalyzer::sentenceAfterAPrefix_data()
{
    // A '$' sentence or a TAG block after a prefix holding a '!': the line is
    // read in blocks, so the prefix's length puts the characters that tell
    // where the sentence begins in the first block, across two, or in the
    // characters after the last whole block.
    QTest::addColumn<int>("prefix");
    QTest::addColumn<bool>("tagged");
    for (const int n : {0, 1, 6, 7, 8, 14, 15, 16, 17, 31, 47})
        for (const bool tagged : {false, true})
            QTest::addRow("prefix-%d%s", n, tagged ? "-tag-block" : "") << n << tagged;
}

void tst_xLogAnalyzer::sentenceAfterAPrefix()
{
    QFETCH(int, prefix);
    QFETCH(bool, tagged);
    const std::string sentence =
        (tagged ? std::string("\\c:1714566900*5D\\") : std::string()) + withChecksum("$GPTXT,01,01,02,AB");
    const Result r = analyze({"!" + std::string(size_t(prefix), 'x') + sentence});
    QCOMPARE(r.out[xLogAnalyzer::Out_Filter], sentence + "\r\n\n");
    // A '$' among the last characters, after a whole message: the line is
    // what follows it, too short for a sentence.
    const Result tail = analyze({vdm(record(1, 100, 15000000, 72000000)) + std::string(size_t(prefix), 'x') + "$GPTXT*00"});
    QCOMPARE(tail.rows().size(), 0);
    QCOMPARE(tail.out[xLogAnalyzer::Out_Filter], std::string());
}

// With its lists empty the filtered copy takes every sentence: a secret in
// one goes masked (a VDL key's second fragment judged by the first), the
// others byte for byte, each followed by its empty line.
void tst_xLogAnalyzer::filteredCopyMasksSecrets()
{
    const std::string position = vdm(record(1, 100, 15000000, 72000000));
    const Result r = analyze({rmc("123456", "010524"), withChecksum("$AICEK,1,1,,U,30313233343536373839,R"),
                              withChecksum("$PZRN,C,USER,183,918273645,1,"), withChecksum("$AISPW,EPV,UNIT01,2,Pass&1"),
                              withChecksum("!AIVDO,2,1,3,A,600000000000uq3oT>jQ,0"),
                              withChecksum("!AIVDO,2,2,3,A,MtP4SAFN9btog000,0"), position});
    QCOMPARE(r.out[xLogAnalyzer::Out_Filter],
             rmc("123456", "010524") + "\r\n\n" + "$AICEK,1,1,,U,[masked],R*--\r\n\n"
                 + "$PZRN,C,USER,183,[masked],1,*--\r\n\n" + "$AISPW,EPV,UNIT01,2,[masked]*--\r\n\n"
                 + "!AIVDO,2,1,3,A,[masked],0*--\r\n\n" + "!AIVDO,2,2,3,A,[masked],0*--\r\n\n" + position
                 + "\r\n\n");
}

void tst_xLogAnalyzer::perMinuteTable()
{
    // Thirty minutes of RMC sentences, one a second, with one message at the
    // start of every minute: a row per started minute, then a row of zeros.
    std::vector<std::string> lines;
    const std::string msg = vdm(record(1, 100, 15000000, 72000000), "B");
    for (int s = 0; s < 30 * 60; ++s) {
        char time[8];
        std::snprintf(time, sizeof time, "10%02d%02d", s / 60, s % 60);
        lines.push_back(rmc(time, "010524"));
        if (s % 60 == 0)
            lines.push_back(msg);
    }
    const Result r = analyze(lines);
    const QString info = QString::fromStdString(r.out[xLogAnalyzer::Out_LogInfo]);
    const QString table = info.section(QStringLiteral("RxB Count,\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    const QStringList rows = table.split('\n');
    QCOMPARE(rows.size(), 31);
    QCOMPARE(rows[0], QStringLiteral("20240501, 10:00:00,         0,         0,         0,         1, "));
    QCOMPARE(rows[29], QStringLiteral("20240501, 10:29:00,         0,         0,         0,         1, "));
    QCOMPARE(rows[30], QStringLiteral("20240501, 10:29:59,         0,         0,         0,         0, "));
    QVERIFY(info.contains(QStringLiteral("The Duration:   0 Day 0 Hour 29 Minute 59 Second\n")));
}

void tst_xLogAnalyzer::sameReportEveryRun()
{
    // Messages before the first change of minute land in the first row of
    // every run, not only of the first one.
    const std::vector<std::string> lines{vdm(record(1, 100, 15000000, 72000000)), rmc("120000", "010524"),
                                         rmc("120100", "010524")};
    xLogAnalyzer reused;
    const Result first = analyze(lines, {}, &reused);
    const Result second = analyze(lines, {}, &reused);
    QCOMPARE(first.out, second.out);
    QVERIFY(QString::fromStdString(first.out[xLogAnalyzer::Out_LogInfo])
                .contains(QStringLiteral("20240501, 12:00:00,         0,         0,         1,         0, ")));
}

void tst_xLogAnalyzer::badInputNeverStops_data()
{
    QTest::addColumn<std::string>("bad");
    const std::string p = payloadOf(record(1, 100, 15000000, 72000000));
    QTest::newRow("overlong-line") << std::string(200000, 'A') + withChecksum("!AIVDM,1,1,,A," + p + ",0");
    static const char nul[] = "!AIVDM,1,1,,A,\0\0\0,0*00";
    QTest::newRow("nul-bytes") << std::string(nul, sizeof nul - 1);
    QTest::newRow("invalid-utf8") << withChecksum("$GPTXT,01,01,02,\xff\xfe\xc3");
    QTest::newRow("oversized-payload") << withChecksum("!AIVDM,1,1,,A," + std::string(3000, 'w') + ",0");
    QTest::newRow("short-address") << withChecksum("$G,1,2");
    QTest::newRow("short-ver") << withChecksum("$AIVER,1,1");
    QTest::newRow("short-vdo") << withChecksum("!AIVDO,1");
    QTest::newRow("short-vdm-five-fields") << withChecksum("!AIVDM,1,1,,A");
    QTest::newRow("garbage-date") << rmc("999999", "9x9999");
    QTest::newRow("bare-cr-run") << std::string(5000, '\r');
}

void tst_xLogAnalyzer::badInputNeverStops()
{
    QFETCH(std::string, bad);
    const std::string good = vdm(record(1, 100, 15000000, 72000000));
    const Result r = analyze({bad, good}, {"", "", "", "", "", ""});
    // Each CR of a run of them ends a blank line.
    const bool crs = bad.find_first_not_of('\r') == std::string::npos;
    QCOMPARE(r.log().m_LineCount, crs ? int(bad.size()) + 2 : 2);
    QCOMPARE(r.rows().size(), 1);
    QVERIFY(r.rows()[0].contains(QStringLiteral(",100,1,")));
    // The good line is in the filtered copy; an overlong one is not.
    QVERIFY(QString::fromStdString(r.out[xLogAnalyzer::Out_Filter]).endsWith(QString::fromStdString(good) + "\r\n\n"));
}

void tst_xLogAnalyzer::writeFailureClosesOneOutput()
{
    MemorySink csv, summary;
    csv.refuseAfter = 10; // the header does not fit
    std::array<xLogAnalysisSink*, xLogAnalyzer::OutputCount> sinks{};
    sinks[xLogAnalyzer::Out_Analysis] = &csv;
    sinks[xLogAnalyzer::Out_LogInfo] = &summary;
    xLogAnalyzer a;
    a.begin(0, sinks, {});
    const std::string line = vdm(record(1, 100, 15000000, 72000000)) + "\n";
    for (int k = 0; k < 5000; ++k)
        a.feed(line.data(), line.size());
    a.finish();
    QVERIFY(!a.closeOutputs());
    QVERIFY(a.outputFailed(xLogAnalyzer::Out_Analysis));
    QVERIFY(!a.outputFailed(xLogAnalyzer::Out_LogInfo));
    QVERIFY(csv.text.empty());
    QVERIFY(QString::fromStdString(summary.text).contains(QStringLiteral("Rx ChA Count: 5000 ")));
}

void tst_xLogAnalyzer::coordinatesMatchThePositionFormatter()
{
    // The KML and CSV write positions with their own fast formatting; it must
    // give the text of the system's position formatter for every value.
    std::vector<int> values{0, 1, -1, 9999, 10000, 599999, 600000, -3075000, 53999999, -53999999, 107999999, -107999999};
    for (int v = -107999999; v < 107999999; v += 7919 * 13)
        values.push_back(v);
    for (int v : values) {
        const xData_AisObject o = record(1, 100, std::clamp(v / 2, -53999999, 53999999), v);
        const Result r = analyze({vdm(o)});
        const QStringList cells = r.rows().value(0).split(',');
        std::string lon = xNmea0183_ex::formatPos(o.m_Longitude, 4, 'E');
        std::string lat = xNmea0183_ex::formatPos(o.m_Latitude, 4, 'N');
        QCOMPARE(cells[9].toStdString() + " " + cells[10].toStdString(), lon);
        QCOMPARE(cells[11].toStdString() + " " + cells[12].toStdString(), lat);
        std::string kmlLon = xNmea0183_ex::formatPos(o.m_Longitude, 5, 'E');
        std::string kmlLat = xNmea0183_ex::formatPos(o.m_Latitude, 5, 'N');
        const std::string coords = (o.m_Longitude < 0 ? "-" : "") + kmlLon.substr(0, kmlLon.size() - 2) + ","
                                   + (o.m_Latitude < 0 ? "-" : "") + kmlLat.substr(0, kmlLat.size() - 2) + ",0";
        QVERIFY2(r.out[xLogAnalyzer::Out_KML].find("\n" + coords + "\n") != std::string::npos, coords.c_str());
    }
}

void tst_xLogAnalyzer::unsignedTextMatchesPrintf_data()
{
    // The CSV's numbers are written without printf: each length's first and
    // last value, where the digit count or the last odd digit could slip.
    QTest::addColumn<std::vector<uint32_t>>("values");
    std::vector<uint32_t> edges{0, UINT32_MAX, 4000000000u};
    for (uint64_t p = 10; p <= UINT32_MAX; p *= 10) {
        edges.push_back(uint32_t(p - 1));
        edges.push_back(uint32_t(p));
        edges.push_back(uint32_t(p + 1));
    }
    QTest::newRow("length-edges") << edges;
    QTest::newRow("mmsis-and-ids") << std::vector<uint32_t>{366053209, 992351000, 111234567, 970123456, 1, 5, 27, 511, 1023};
}

void tst_xLogAnalyzer::unsignedTextMatchesPrintf()
{
    QFETCH(std::vector<uint32_t>, values);
    for (uint32_t v : values) {
        char text[16];
        char* end = xLogText::writeUnsigned(text, v);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%u", v);
        QCOMPARE(std::string(text, size_t(end - text)), std::string(expected));
    }
}

void tst_xLogAnalyzer::distanceTextMatchesPrintf_data()
{
    // The CSV writes distances with its own "%g"; ties and values next to them
    // are where binary rounding could differ from printf's exact one.
    QTest::addColumn<std::vector<double>>("values");
    QTest::newRow("zero-and-signs") << std::vector<double>{0.0, -0.0, 1.0, -1.0, -0.5, -123.456};
    QTest::newRow("decade-edges") << std::vector<double>{1e-5, 9.99999e-5, 9.999995e-5, 1e-4, 0.001, 0.1, 1, 10, 99999.9,
                                                        100000, 999999, 999999.4, 999999.5, 1e6, 1.5e7};
    std::vector<double> ties, near;
    for (double m : {100000.5, 123456.5, 999999.5, 250000.5})
        for (double scale : {1e-9, 1e-6, 1e-3, 1.0, 1e-1}) {
            const double v = m * scale;
            ties.push_back(v);
            near.push_back(std::nextafter(v, 0.0));
            near.push_back(std::nextafter(v, 1e9));
        }
    QTest::newRow("halfway-ties") << ties;
    QTest::newRow("next-to-ties") << near;
    QTest::newRow("exponent-form") << std::vector<double>{1e-7, 3.25e-5, 2.5e6, 1.0e300, 5e-324,
                                                         std::numeric_limits<double>::infinity()};
    std::vector<double> distances;
    for (int k = 0; k < 20000; ++k) {
        const int lat = -53000000 + k * 5303, lon = 107000000 - k * 10607;
        distances.push_back(xData_AisObject::Distance_GetDistance_nm(lat, lon, lat + (k % 97) * 13, lon - (k % 89) * 7));
        distances.push_back(xData_AisObject::Distance_GetDistance_nm(lat, lon, -lat / 3, lon / 5));
    }
    QTest::newRow("distances-on-a-grid") << distances;
}

void tst_xLogAnalyzer::distanceTextMatchesPrintf()
{
    QFETCH(std::vector<double>, values);
    for (double v : values) {
        std::string text;
        xLogText::appendGeneral(text, v);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", v);
        QCOMPARE(text, std::string(expected));
    }
}

QTEST_GUILESS_MAIN(tst_xLogAnalyzer)
#include "tst_xLogAnalyzer.moc"
