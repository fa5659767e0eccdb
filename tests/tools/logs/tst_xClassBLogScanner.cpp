/*
 * Runs AIS log text through xClassBLogScanner and compares the stations it collects, with their
 * lines and positions, against expected ones. Synthetic logs are built with the tstAisLines
 * helpers, cut into chunks for feed() and closed with finish(), after which describe() flattens
 * the log into one string, so that a single compare covers station order, line lists and
 * positions. A recorded log is checked against a file of expected stations. The last test guards
 * state outside the scanner: the static assembly in xData_NmeaAisMsg must come through a scan
 * unchanged.
 */
#include "tools/logs/xClassBLogScanner.h"

#include "tstAisLines.h"

#include "ais/xData_NmeaAisMsg.h"
#include "nmea/xNmea0183.h"

#include <QFile>
#include <QtTest>

using namespace tstAisLines;

namespace {

// AIS positions count 1/10000 minute, so one degree is 600000 units: 26 * 600000 = 15600000.
constexpr int Lat = 15600000; // 26 degrees N
constexpr int Lon = 73200000; // 122 degrees E
// 91 and 181 degrees (91 * 600000 = 54600000), the values AIS sends for "not available".
constexpr int NaLat = 54600000;
constexpr int NaLon = 108600000;

// "mmsi:line,line:lat:lon" per station, "|" between stations; line numbers
// count from 0 in the fixture; a station without position ends in ":-".
QString describe(const xClassBLog& log, const QStringList& fixture)
{
    QStringList out;
    for (size_t i = 0; i < log.stationCount(); ++i) {
        const xClassBStation& s = log.station(i);
        QStringList lines;
        for (const xClassBLineRef& ref : s.m_Lines) {
            const QString text = QString::fromStdString(std::string(log.line(ref)));
            // indexOf() gives the first match, so a fixture holding the same line twice would show
            // the lower number for both. A line not kept exactly as read is found nowhere and
            // shows up as "?" with its text.
            const int at = fixture.indexOf(text);
            lines << (at < 0 ? "?" + text : QString::number(at));
        }
        out << QString("%1:%2:%3").arg(s.m_MMSI).arg(lines.join(','))
                   .arg(s.m_HasPosition ? QString("%1:%2").arg(s.m_Latitude).arg(s.m_Longitude) : QString("-"));
    }
    return out.join('|');
}

xClassBLog scan(const QByteArray& bytes, size_t chunk)
{
    xClassBLogScanner scanner;
    for (int at = 0; at < bytes.size(); at += int(chunk))
        scanner.feed(bytes.constData() + at, std::min<size_t>(chunk, size_t(bytes.size() - at)));
    // finish() has to come before takeLog(): a last line without a line end is only known to be
    // complete here.
    scanner.finish();
    return scanner.takeLog();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its columns with QFETCH.
class tst_xClassBLogScanner : public QObject
{
    Q_OBJECT
private slots:
    void stations_data();
    void stations();
    void chunksAndLineEnds_data();
    void chunksAndLineEnds();
    void overlongLinesSkipped();
    void realLogStations();
    void liveAssemblyUntouched();
};

void tst_xClassBLogScanner::stations_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("stations");

    const QString p18 = msg18(111111111, Lat, Lon);
    QTest::newRow("24-then-18-fills-position")
        << QStringList{vdm(msg24A(111111111, "ONE"), 2), vdm(p18)} << QString("111111111:0,1:%1:%2").arg(Lat).arg(Lon);
    QTest::newRow("later-unavailable-18-keeps-position")
        << QStringList{vdm(p18), vdm(msg18(111111111, NaLat, NaLon))}
        << QString("111111111:0,1:%1:%2").arg(Lat).arg(Lon);
    // 54000000 is exactly 90 * 600000. The station is still listed with its line, but without a
    // position.
    QTest::newRow("position-at-90-degrees-not-valid")
        << QStringList{vdm(msg18(111111111, 54000000, Lon))} << "111111111:0:-";
    QTest::newRow("south-west-position")
        << QStringList{vdm(msg18(111111111, -Lat, -Lon))} << QString("111111111:0:%1:%2").arg(-Lat).arg(-Lon);
    QTest::newRow("24A-and-24B-listed")
        << QStringList{vdm(msg24A(222222222, "TWO"), 2), vdm(msg24B(222222222, 37))} << "222222222:0,1:-";
    QTest::newRow("mmsi-0-skipped") << QStringList{vdm(msg18(0, Lat, Lon)), vdm(msg24A(0, "Z"), 2)} << "";
    QTest::newRow("class-A-skipped") << QStringList{vdm(msg1(333333333))} << "";
    // MMSI 5 comes before 4 since it is seen first; sorting by number would break this row. Its
    // second line, number 2, joins the existing entry.
    QTest::newRow("order-of-first-appearance")
        << QStringList{vdm(msg18(5, Lat, Lon)), vdm(msg24B(4, 1)), vdm(msg24A(5, "FIVE"), 2)}
        << QString("5:0,2:%1:%2|4:1:-").arg(Lat).arg(Lon);
    QTest::newRow("vdo-and-channel-B-taken")
        << QStringList{vdm(p18, 0, "B", 1, 1, "", "VDO")} << QString("111111111:0:%1:%2").arg(Lat).arg(Lon);
    // The expected numbers 0 and 1 also prove that the text before the sentence stays in the
    // stored line, as describe() looks up the whole line.
    QTest::newRow("tag-block-and-text-before-kept-as-read")
        << QStringList{"\\s:base,c:1700000000*05\\" + vdm(p18), "12:00:00.123 " + vdm(msg24B(111111111, 2))}
        << QString("111111111:0,1:%1:%2").arg(Lat).arg(Lon);
    QTest::newRow("blanks-around-simplified-line-kept-as-read")
        << QStringList{"  \t" + vdm(p18) + " \t "} << QString("111111111:0:%1:%2").arg(Lat).arg(Lon);
    QTest::newRow("bad-checksum-skipped") << QStringList{vdm(p18).chopped(2) + "00"} << "";
    QTest::newRow("other-sentences-skipped")
        << QStringList{"$GPRMC,120000,A,2600.0000,N,12200.0000,E,0.0,0.0,010124,,*1A", "# VDM comment", ""} << "";
    // 14 characters carry bits 0 to 83, while the longitude takes bits 57 to 84. Its last bit is
    // in the second sentence, so the position comes out right only when both payloads are joined.
    QTest::newRow("two-sentence-18-keeps-both-lines")
        << QStringList{vdm(p18.left(14), 0, "A", 2, 1, "3"), vdm(p18.mid(14), 0, "A", 2, 2, "3")}
        << QString("111111111:0,1:%1:%2").arg(Lat).arg(Lon);
    // A message counts once, by the sentence completing it: a stray later
    // fragment after it is no second copy of it.
    QTest::newRow("stray-fragment-after-a-message")
        << QStringList{vdm(p18), vdm(p18.mid(14), 0, "A", 2, 2, "3")} << QString("111111111:0:%1:%2").arg(Lat).arg(Lon);
    QTest::newRow("first-fragment-alone-gives-nothing") << QStringList{vdm(p18.left(14), 0, "A", 2, 1, "3")} << "";
    // Cut short, it would read its missing fields as 0: no sighting at all.
    QTest::newRow("short-18-refused") << QStringList{vdm(p18.left(12))} << "";
    // The payload starts as a complete message 18, so only its length can be the reason to skip
    // it.
    QTest::newRow("oversized-payload-skipped") << QStringList{vdm(p18 + QString(1400, '0'))} << "";
}

void tst_xClassBLogScanner::stations()
{
    QFETCH(QStringList, fixture);
    QFETCH(QString, stations);
    const xClassBLog log = scan((fixture.join("\r\n") + "\r\n").toLatin1(), 1 << 20);
    QCOMPARE(describe(log, fixture), stations);
}

void tst_xClassBLogScanner::chunksAndLineEnds_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("lastLineEnded");
    QTest::addColumn<int>("chunk");

    QTest::newRow("crlf-whole") << "\r\n" << true << (1 << 20);
    QTest::newRow("lf-whole") << "\n" << true << (1 << 20);
    // With one byte a feed, CR and LF arrive in separate calls and must still count as one line
    // end.
    QTest::newRow("crlf-byte-by-byte") << "\r\n" << true << 1;
    QTest::newRow("crlf-chunks-of-7") << "\r\n" << true << 7;
    QTest::newRow("last-line-without-end") << "\r\n" << false << (1 << 20);
    QTest::newRow("last-line-without-end-split") << "\n" << false << 5;
    // CR-only ends, as every other log reader takes them.
    QTest::newRow("cr-whole") << "\r" << true << (1 << 20);
    QTest::newRow("cr-chunks-of-7") << "\r" << true << 7;
}

void tst_xClassBLogScanner::chunksAndLineEnds()
{
    QFETCH(QString, separator);
    QFETCH(bool, lastLineEnded);
    QFETCH(int, chunk);
    // Station 7 appears first through a 24A without position and gets one from its second line,
    // after station 8 has been seen.
    const QStringList fixture{vdm(msg24A(7, "SEVEN"), 2), vdm(msg18(8, Lat, Lon)), vdm(msg18(7, -Lat, Lon))};
    const QByteArray bytes = (fixture.join(separator) + (lastLineEnded ? separator : QString())).toLatin1();
    xClassBLogScanner scanner;
    for (int at = 0; at < bytes.size(); at += chunk)
        scanner.feed(bytes.constData() + at, std::min<size_t>(size_t(chunk), size_t(bytes.size() - at)));
    scanner.finish();
    QCOMPARE(scanner.lineCount(), 3ull);
    // %2 stands in both entries, and one arg() call replaces both: %1 is -Lat, %2 is Lon, %3 is
    // Lat.
    QCOMPARE(describe(scanner.log(), fixture), QString("7:0,2:%1:%2|8:1:%3:%2").arg(-Lat).arg(Lon).arg(Lat));
}

void tst_xClassBLogScanner::overlongLinesSkipped()
{
    const QString good = vdm(msg18(9, Lat, Lon));
    // A sentence behind 70 KiB of text: the line is over the cap and skipped whole.
    const QString longLine = QString(70 * 1024, 'x') + vdm(msg18(10, Lat, Lon));
    // Padded with blanks to exactly MaxLineBytes: the longest line that must still be taken.
    const QString atCap = QString(xClassBLogScanner::MaxLineBytes - good.size(), ' ') + good;
    // join() puts no line end after the last element, so the second overlong line is closed by
    // finish() alone.
    const QByteArray bytes = (QStringList{longLine, good, atCap, longLine}.join("\r\n")).toLatin1();
    // With 1 MiB the log arrives in one feed; with 4096 and 1 an overlong line spans many feeds,
    // and its tail must not be taken for a new line.
    for (size_t chunk : {size_t(1) << 20, size_t(4096), size_t(1)}) {
        const xClassBLog log = scan(bytes, chunk);
        QCOMPARE(log.stationCount(), size_t(1));
        QCOMPARE(log.station(0).m_MMSI, 9u);
        QCOMPARE(log.station(0).m_Lines.size(), size_t(2));
        QCOMPARE(log.line(log.station(0).m_Lines[1]).size(), size_t(xClassBLogScanner::MaxLineBytes));
    }
    xClassBLogScanner scanner;
    scanner.feed(bytes.constData(), size_t(bytes.size()));
    scanner.finish();
    // Skipped lines are part of the line count: four lines, two of them skipped.
    QCOMPARE(scanner.lineCount(), 4ull);
    QCOMPARE(scanner.skippedLines(), 2ull);
}

void tst_xClassBLogScanner::realLogStations()
{
    QFile expected(QFINDTESTDATA("expected/classb-msg18-24-27.stations"));
    QVERIFY(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList want;
    for (const QByteArray& line : expected.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            want << QString::fromLatin1(line.trimmed());

    QFile log(ZARN_TEST_DATA_DIR "/nmea/classb-msg18-24-27.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const xClassBLog got = scan(log.readAll(), 4096);
    QStringList have;
    for (size_t i = 0; i < got.stationCount(); ++i) {
        const xClassBStation& s = got.station(i);
        // Must match the format of the expected file: MMSI, number of lines, latitude and
        // longitude, or "- -" without a position.
        have << (s.m_HasPosition ? QString("%1 %2 %3 %4").arg(s.m_MMSI).arg(s.m_Lines.size()).arg(s.m_Latitude).arg(s.m_Longitude)
                                 : QString("%1 %2 - -").arg(s.m_MMSI).arg(s.m_Lines.size()));
    }
    // Compares whole lists, so the order of the stations counts too.
    QCOMPARE(have, want);
    QCOMPARE(got.lineCount(), 207ull);
}

void tst_xClassBLogScanner::liveAssemblyUntouched()
{
    // The live assembly holds the first half of a two-sentence message.
    const QString p18 = msg18(123, Lat, Lon);
    xNmea0183 parser;
    parser.processLineData((vdm(p18.left(10), 0, "A", 2, 1, "4") + "\r\n").toStdString());
    QVERIFY(xData_NmeaAisMsg::updateByNmea0183(parser.getFields()) == xAisAssembly::Fragment);
    const int32_t liveIndex = xData_NmeaAisMsg::getVdm().m_MsgIndex;

    // A log with a half message of its own and a whole one on the same channel.
    const QStringList fixture{vdm(p18.left(5), 0, "A", 2, 1, "4"), vdm(msg18(456, Lat, Lon))};
    // The scanned half message has the same channel and sequence number as the live one, so a
    // shared assembly would mix the two.
    const xClassBLog log = scan((fixture.join("\n")).toLatin1(), 64);
    QCOMPARE(describe(log, fixture), QString("456:1:%1:%2").arg(Lat).arg(Lon));

    QCOMPARE(xData_NmeaAisMsg::getVdm().m_MsgIndex, liveIndex);
    // The second half completes the live message only if the scan left the first ten characters in
    // place.
    parser.processLineData((vdm(p18.mid(10), 0, "A", 2, 2, "4") + "\r\n").toStdString());
    QVERIFY(xData_NmeaAisMsg::updateByNmea0183(parser.getFields()) == xAisAssembly::RxComplete);
    QCOMPARE(QString::fromStdString(xData_NmeaAisMsg::getVdm().m_EncapData), p18);
}

// Runs the tests without an application object. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_xClassBLogScanner)
#include "tst_xClassBLogScanner.moc"
