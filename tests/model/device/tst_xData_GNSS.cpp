/*
 * Checks the static xData_GNSS store by feeding it RMC, GGA, GSA and GSV sentences and comparing
 * what its getters report. Most tests pass ready-split fields straight to updateByNmea0183; the
 * full cycle and the recorded log go through xNmea0183 first. A cycle is written as RMC, one GSA
 * per satellite system, then the GSV groups, and order matters because the n-th completed group
 * takes the satellites in use and the fix mode of the n-th GSA. All tests share the one store, so
 * init() resets it before each of them.
 */
#include "device/xData_GNSS.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_Formatters.h"

#include "tstSentence.h"

#include <QFile>
#include <QtTest>

namespace {

// Bypasses xNmea0183, so the bodies carry no checksum and malformed or short sentences reach the
// store as they are. State builds up from one body to the next and from one call to the next
// within a test.
void feed(const QStringList& bodies)
{
    for (const QString& body : bodies)
        xData_GNSS::updateByNmea0183(tstSentence::fields(body));
}

// Through the real parser, as the router hands GNSS sentences over.
void feedLine(xNmea0183& parser, const QByteArray& line)
{
    parser.processLineData(line.toStdString());
    // The data type is read only after isValid(), so a rejected line or a sentence of another type
    // leaves the store untouched.
    if (parser.isValid() && parser.data().m_DataType == xNmeaFmt::DT_Gnss)
        xData_GNSS::updateByNmea0183(parser.data().m_Fields);
}

// Keeps the stored order and does not sort, so comparisons with the resulting text also check
// order. QString::number sees the uint8_t promoted to int and therefore prints digits, not a
// character.
QString idsOf(const std::vector<uint8_t>& ids)
{
    QStringList out;
    for (uint8_t id : ids)
        out << QString::number(id);
    return out.join(',');
}

QString idsOf(const std::vector<xData_Satellite>& sats)
{
    QStringList out;
    for (const auto& s : sats)
        out << QString::number(s.m_SatelliteId);
    return out.join(',');
}

// These four make one complete GPS cycle. The GSA has an empty slot between 05 and 09, and its
// satellites 4, 5 and 9 are the same three that the GSV describes.
const QString kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
const QString kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const QString kGsa = "$GPGSA,A,3,04,05,,09,,,,,,,,,2.5,1.3,2.1";
const QString kGsv = "$GPGSV,1,1,03,04,40,083,46,05,17,308,41,09,07,344,39";

// "$GPRMC,time,A,lat,N,lon,E,sog,cog,date,,"
QString rmc(const QString& time, const QString& lat, const QString& lon, const QString& sog, const QString& cog,
            const QString& date)
{
    // The two trailing commas bring the sentence to 12 fields; with 11 the store ignores it, as
    // shortSentencesChangeNothing shows. An empty lat or lon also drops its hemisphere letter but
    // keeps both commas, so later fields do not shift.
    return QString("$GPRMC,%1,A,%2,%3,%4,%5,,").arg(time, lat + "," + (lat.isEmpty() ? "" : "N"),
                                                lon + "," + (lon.isEmpty() ? "" : "E"), sog + "," + cog, date);
}

// Talker GN names no particular system, so a GSA built here can be tied to one only by its place
// among the GSAs of the cycle.
QString gsa(char fix, const QString& sats, const QString& dops = "1.0,1.0,1.0")
{
    // Pads to the 12 satellite slots of a GSA: 3 leading fields + 12 slots + 3 dilutions = 18
    // fields. One field fewer and the sentence is ignored.
    QStringList list = sats.split(',');
    while (list.size() < 12)
        list << "";
    return QString("$GNGSA,A,%1,%2,%3").arg(QChar(fix)).arg(list.join(','), dops);
}

} // namespace

// QtTest runs the private slots as tests, except init() and those ending in _data, which supply
// rows to the slot of the same name. Q_OBJECT in a .cpp file needs the generated .moc included
// after the class, as the last line does.
class tst_xData_GNSS : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void fullCycle();
    void decimalFields_data();
    void decimalFields();
    void rmcFields_data();
    void rmcFields();
    void shortSentencesChangeNothing();
    void gsaMatchedWithGsvByOrder();
    void gsvGroups_data();
    void gsvGroups();
    void fixMode_data();
    void fixMode();
    void countsOverFourSystems();
    void talkerTable();
    void systemIdsNeverIndexOutside();
    void resetAndConstructor();
    void realTransponderLog();
};

// Every test starts from a reset store, which has no dilutions of precision.
void tst_xData_GNSS::init()
{
    // QtTest calls init() before each test function and again before each data row, so no row sees
    // values left by the one before it.
    xData_GNSS::reset();
}

void tst_xData_GNSS::fullCycle()
{
    // One parser serves the whole cycle. withChecksum completes each body first, since feedLine
    // drops lines that the parser does not accept.
    xNmea0183 parser;
    for (const QString& body : {kRmc, kGga, kGsa})
        feedLine(parser, tstSentence::withChecksum(body).toLatin1());
    QVERIFY(!xData_GNSS::isGsvDone()); // one GSA, no GSV group yet
    feedLine(parser, tstSentence::withChecksum(kGsv).toLatin1());
    QVERIFY(xData_GNSS::isGsvDone());

    QCOMPARE(QString::fromStdString(xData_GNSS::timeText()), QString("12:35:19"));
    // The two-digit year is read as 20yy, so 230394 becomes 2094 and not 1994.
    QCOMPARE(QString::fromStdString(xData_GNSS::dateText()), QString("2094/03/23"));
    // QCOMPARE needs both sides to have the same type, hence the int() casts. Positions are in
    // 1/10000 minute: 4807.038 is 48 * 60 + 7.038 = 2887.038 minutes, giving 28870380, and
    // 01131.000 is 691 minutes, giving 6910000.
    QCOMPARE(int(xData_GNSS::latitude()), 28870380);
    QCOMPARE(int(xData_GNSS::longitude()), 6910000);
    // Speed, course and dilutions are stored times 100, altitude times 10: 022.4 gives 2240 and
    // 545.4 gives 5454.
    QCOMPARE(int(xData_GNSS::sogKnots()), 2240);
    QCOMPARE(int(xData_GNSS::cogDegreeTrue()), 8440);
    QCOMPARE(int(xData_GNSS::altitude()), 5454);
    QCOMPARE(int(xData_GNSS::pdop()), 250);
    QCOMPARE(int(xData_GNSS::hdop()), 130);
    QCOMPARE(int(xData_GNSS::vdop()), 210);
    QCOMPARE(xData_GNSS::fixMode(), 3);

    const xData_GnssSystemData gps = xData_GNSS::systemData(GNSS_SYS_GPS);
    QCOMPARE(gps.m_SystemId, int(GNSS_SYS_GPS));
    QCOMPARE(gps.m_FixMode, 3);
    QCOMPARE(idsOf(gps.m_SatelliteIdInUse), QString("4,5,9"));
    QCOMPARE(idsOf(gps.m_SatelliteInfo), QString("4,5,9"));
    const xData_Satellite& first = gps.m_SatelliteInfo.at(0);
    QCOMPARE(int(first.m_Elevation), 40);
    QCOMPARE(int(first.m_Azimuth), 83);
    QCOMPARE(int(first.m_SNR), 46);
    QCOMPARE(first.m_SystemId, int(GNSS_SYS_GPS));
    QCOMPARE(QString::fromStdString(first.m_TalkerId), QString("GP"));
    QVERIFY(xData_GNSS::isSatelliteInUse(GNSS_SYS_GPS, 9));
    // The same number under another system must not match: a satellite is identified by system and
    // id together.
    QVERIFY(!xData_GNSS::isSatelliteInUse(GNSS_SYS_GLONASS, 9));
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 3);
    QCOMPARE(xData_GNSS::getSatelliteInUse_count(), 3);
    QCOMPARE(xData_GNSS::getSatelliteInTrack_count(), 3);
}

void tst_xData_GNSS::decimalFields_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("expected");
    // Each lambda varies one field (dops all three dilutions) and keeps the rest valid, so a wrong
    // result points at the conversion of that field.
    auto sog = [](const QString& v) { return rmc("123519", "4807.038", "01131.000", v, "084.4", "230394"); };
    auto cog = [](const QString& v) { return rmc("123519", "4807.038", "01131.000", "022.4", v, "230394"); };
    auto alt = [](const QString& v) { return "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9," + v + ",M,46.9,M,,"; };
    auto dops = [](const QString& p, const QString& h, const QString& v) {
        return gsa('3', "04", p + "," + h + "," + v);
    };
    // 0.29 has no exact binary form, and times 100 it can land just below 29; cutting off the
    // fraction would then give 28, so the store has to round.
    QTest::newRow("sog-0.29-is-29-not-28") << sog("0.29") << "sog" << 29;
    QTest::newRow("sog-leading-zeros") << sog("022.4") << "sog" << 2240;
    QTest::newRow("sog-third-decimal-rounds") << sog("0.295") << "sog" << 30;
    // 10230 is the "not available" speed. Empty, negative and too large values all give it, while
    // unreadable text gives 0.
    QTest::newRow("sog-empty-not-available") << sog("") << "sog" << 10230;
    QTest::newRow("sog-not-a-number-reads-0") << sog("abc") << "sog" << 0;
    QTest::newRow("sog-negative-not-available") << sog("-0.5") << "sog" << 10230;
    QTest::newRow("sog-largest-16-bit") << sog("655.35") << "sog" << 65535;
    // 655.36 * 100 = 65536, one more than 16 bits hold. Without a range check it would wrap to 0
    // and look like a ship at rest.
    QTest::newRow("sog-beyond-16-bit-not-available") << sog("655.36") << "sog" << 10230;
    QTest::newRow("cog-84.4") << cog("84.4") << "cog" << 8440;
    QTest::newRow("cog-359.99") << cog("359.99") << "cog" << 35999;
    // 36000, a full 360.00 degrees, marks a missing course; 359.99 in the row above is still a
    // real one.
    QTest::newRow("cog-empty-not-available") << cog("") << "cog" << 36000;
    QTest::newRow("alt-545.4") << alt("545.4") << "alt" << 5454;
    QTest::newRow("alt-negative") << alt("-6.0") << "alt" << -60;
    // 0.29 * 10 = 2.9, which rounds to 3; cutting off would give 2. Altitude is signed, so -6.0
    // stays -60.
    QTest::newRow("alt-0.29-rounds") << alt("0.29") << "alt" << 3;
    QTest::newRow("alt-not-a-number-reads-0") << alt("x") << "alt" << 0;
    QTest::newRow("pdop-2.5") << dops("2.5", "1.3", "2.1") << "pdop" << 250;
    QTest::newRow("hdop-1.3") << dops("2.5", "1.3", "2.1") << "hdop" << 130;
    QTest::newRow("vdop-2.1-is-210-not-209") << dops("2.5", "1.3", "2.1") << "vdop" << 210;
    // Dilutions use 0 for every unusable value, be it empty, unreadable or too large.
    QTest::newRow("vdop-empty-0") << dops("2.5", "1.3", "") << "vdop" << 0;
    QTest::newRow("pdop-unreadable-0") << dops("x", "1.3", "2.1") << "pdop" << 0;
    QTest::newRow("hdop-99.99") << dops("2.5", "99.99", "2.1") << "hdop" << 9999;
    // 1000 * 100 = 100000 does not fit in 16 bits, so the dilution reads 0 and not a wrapped
    // remainder.
    QTest::newRow("hdop-beyond-16-bit-0") << dops("2.5", "1000", "2.1") << "hdop" << 0;
}

void tst_xData_GNSS::decimalFields()
{
    QFETCH(QString, sentence);
    QFETCH(QString, member);
    QFETCH(int, expected);
    feed({sentence});
    // A member name not listed here falls through to vdop, so a new kind of row needs its own
    // branch.
    const int got = member == "sog"    ? int(xData_GNSS::sogKnots())
                    : member == "cog"  ? int(xData_GNSS::cogDegreeTrue())
                    : member == "alt"  ? int(xData_GNSS::altitude())
                    : member == "pdop" ? int(xData_GNSS::pdop())
                    : member == "hdop" ? int(xData_GNSS::hdop())
                                       : int(xData_GNSS::vdop());
    QCOMPARE(got, expected);
}

void tst_xData_GNSS::rmcFields_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    QTest::newRow("well-known-rmc-example") << kRmc << "12:35:19" << "2094/03/23" << 28870380 << 6910000;
    // 54600000 is 91 degrees and 108600000 is 181 degrees in 1/10000 minute (91 * 600000 and 181 *
    // 600000), values just outside the real ranges that stand for "not available".
    QTest::newRow("empty-position-not-available")
        << rmc("123519", "", "", "1.0", "1.0", "230394") << "12:35:19" << "2094/03/23" << 54600000 << 108600000;
    QTest::newRow("empty-time") << rmc("", "4807.038", "01131.000", "1", "1", "230394") << "--:--:--"
                                << "2094/03/23" << 28870380 << 6910000;
    // 23:59:60 is 23 * 3600 + 59 * 60 + 60 = 86400 seconds, one past the last second of a day.
    // Only the time is lost; date and position from the same sentence are still taken.
    QTest::newRow("time-86400-not-available") << rmc("235960", "4807.038", "01131.000", "1", "1", "010100")
                                              << "--:--:--" << "2000/01/01" << 28870380 << 6910000;
    QTest::newRow("time-unreadable") << rmc("12a519", "4807.038", "01131.000", "1", "1", "230394") << "--:--:--"
                                     << "2094/03/23" << 28870380 << 6910000;
    // The fraction .99 is dropped, not rounded; rounding would carry the time into the next day.
    QTest::newRow("time-last-second") << rmc("235959.99", "4807.038", "01131.000", "1", "1", "311299")
                                      << "23:59:59" << "2099/12/31" << 28870380 << 6910000;
    // Seven digits are not a date, so the one from the preceding kRmc remains. Time differs: an
    // unreadable time replaces the old one with "not available".
    QTest::newRow("date-other-length-kept") << rmc("000000", "4807.038", "01131.000", "1", "1", "0101000")
                                            << "00:00:00" << "2094/03/23" << 28870380 << 6910000;
    QTest::newRow("date-letters-kept") << rmc("000000", "4807.038", "01131.000", "1", "1", "01a100") << "00:00:00"
                                       << "2094/03/23" << 28870380 << 6910000;
    // Six digits pass the check that keeps the old date in the two rows above, so 011300 does
    // replace it; month 13 is then caught when the text is made, which shows dashes.
    QTest::newRow("date-month-13-not-shown") << rmc("000000", "4807.038", "01131.000", "1", "1", "011300")
                                             << "00:00:00" << "----/--/--" << 28870380 << 6910000;
    QTest::newRow("south-west") << "$GPRMC,123519,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W"
                                << "12:35:19" << "2094/03/23" << -28870380 << -6910000;
}

void tst_xData_GNSS::rmcFields()
{
    QFETCH(QString, sentence);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    // kRmc goes first so that the store holds a known date and position. A row can then tell "old
    // value kept" from "set to not available", which look alike after a bare reset.
    feed({kRmc, sentence});
    QCOMPARE(QString::fromStdString(xData_GNSS::timeText()), time);
    QCOMPARE(QString::fromStdString(xData_GNSS::dateText()), date);
    QCOMPARE(int(xData_GNSS::latitude()), latitude);
    QCOMPARE(int(xData_GNSS::longitude()), longitude);
}

void tst_xData_GNSS::shortSentencesChangeNothing()
{
    feed({kRmc, kGga, kGsa, kGsv});
    QVERIFY(xData_GNSS::isGsvDone());
    const QString before = QString::fromStdString(xData_GNSS::timeText() + xData_GNSS::dateText());
    // Each sentence is cut one or more fields short and carries values unlike the stored ones,
    // such as time 000000 and position 0, so that a partial update would show in the checks below.
    feed({"$GPRMC,000000,A,0000.000,N,00000.000,E,1.0,1.0,010100,003.1", // 11 fields
          "$GPGGA,000000,0000.000,N,00000.000,E,1,08,0.9",               // 9 fields
          "$GPGSA,A,1,01,02,,,,,,,,,,,1.0,1.0",                          // 17 fields
          "$GPGSV,1,1,01,07,10,100"});                                   // 7 fields
    // Had it counted, two GSAs would stand against one completed group and isGsvDone() would turn
    // false.
    QVERIFY(xData_GNSS::isGsvDone()); // the short GSA was not counted
    QCOMPARE(QString::fromStdString(xData_GNSS::timeText() + xData_GNSS::dateText()), before);
    QCOMPARE(int(xData_GNSS::latitude()), 28870380);
    QCOMPARE(int(xData_GNSS::sogKnots()), 2240);
    QCOMPARE(int(xData_GNSS::altitude()), 5454);
    QCOMPARE(int(xData_GNSS::vdop()), 210);
    QCOMPARE(idsOf(xData_GNSS::systemData(GNSS_SYS_GPS).m_SatelliteInfo), QString("4,5,9"));
    QCOMPARE(xData_GNSS::fixMode(), 3);

    // A GGA with an empty altitude keeps the altitude.
    feed({"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,46.9,M,,"});
    // Only an empty altitude is skipped. An unreadable one is stored as 0, as the row
    // alt-not-a-number-reads-0 checks.
    QCOMPARE(int(xData_GNSS::altitude()), 5454);
}

void tst_xData_GNSS::gsaMatchedWithGsvByOrder()
{
    // The GSAs carry different satellites and fix modes, so a mix-up between systems would show.
    // The five GPS satellites span two sentences, 4 + 1, which must count as one group.
    feed({kRmc, gsa('3', "04,05"), gsa('2', "65,66,67"), "$GPGSV,2,1,05,04,40,083,46,05,17,308,41,07,10,100,0,09,1,2,3",
          "$GPGSV,2,2,05,10,20,200,30"});
    const xData_GnssSystemData gps = xData_GNSS::systemData(GNSS_SYS_GPS);
    QCOMPARE(idsOf(gps.m_SatelliteInfo), QString("4,5,7,9,10"));
    QCOMPARE(idsOf(gps.m_SatelliteIdInUse), QString("4,5"));
    QCOMPARE(gps.m_FixMode, 3);
    // One group is complete but two GSAs were counted, so the cycle is still open.
    QVERIFY(!xData_GNSS::isGsvDone());

    feed({"$GLGSV,1,1,03,65,10,10,20,66,20,20,0,67,30,30,25"});
    const xData_GnssSystemData glo = xData_GNSS::systemData(GNSS_SYS_GLONASS);
    QCOMPARE(idsOf(glo.m_SatelliteInfo), QString("65,66,67"));
    // In use comes from the GSA and not from signal strength: 66 has SNR 0 and is still listed.
    QCOMPARE(idsOf(glo.m_SatelliteIdInUse), QString("65,66,67"));
    QCOMPARE(glo.m_FixMode, 2);
    QVERIFY(xData_GNSS::isGsvDone());

    // A GPS group padded with empty blocks completes, so GLONASS keeps its
    // own satellites in use.
    feed({kRmc, gsa('3', "04,05"), gsa('2', "65,66"), "$GPGSV,1,1,02,04,40,083,46,05,17,308,41,,,,,,,,",
          "$GLGSV,1,1,02,65,10,10,20,66,20,20,0"});
    QCOMPARE(idsOf(xData_GNSS::systemData(GNSS_SYS_GPS).m_SatelliteIdInUse), QString("4,5"));
    QCOMPARE(idsOf(xData_GNSS::systemData(GNSS_SYS_GLONASS).m_SatelliteIdInUse), QString("65,66"));
    QVERIFY(xData_GNSS::isGsvDone());

    // The next cycle starts afresh: its first group clears every system.
    feed({kRmc, gsa('3', "04"), "$GPGSV,1,1,01,04,40,083,46"});
    // This cycle has no GLONASS group. Without the clearing, satellites 65 and 66 and fix mode 2
    // from the cycle before would still be shown.
    QCOMPARE(idsOf(xData_GNSS::systemData(GNSS_SYS_GLONASS).m_SatelliteInfo), QString());
    QCOMPARE(xData_GNSS::systemData(GNSS_SYS_GLONASS).m_FixMode, 1);
    QCOMPARE(idsOf(xData_GNSS::systemData(GNSS_SYS_GPS).m_SatelliteIdInUse), QString("4"));
}

void tst_xData_GNSS::gsvGroups_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("satellites");
    QTest::addColumn<bool>("gsvDone");
    // A GN group names no system, so the field left over after the blocks of four (4 + 2 * 4 = 12
    // fields, plus 1) decides: signal 1 files it under GPS.
    QTest::newRow("gn-signal-1-files-under-gps")
        << QStringList{"$GNGSV,1,1,02,04,40,083,46,05,17,308,41,1"} << int(GNSS_SYS_GPS) << "4,5" << true;
    QTest::newRow("gn-signal-hex-4-beidou")
        << QStringList{"$GNGSV,1,1,01,04,40,083,46,4"} << int(GNSS_SYS_BEIDOU) << "4" << true;
    // Signal values that lead to no system leave the group under GNSS_SYS_NONE, the combined
    // entry, and it still completes. The rows for F, -1 and a value wider than 32 bits check that
    // none of them is used as an index.
    QTest::newRow("gn-signal-7-outside-table-stays-combined")
        << QStringList{"$GNGSV,1,1,01,04,40,083,46,7"} << int(GNSS_SYS_NONE) << "4" << true;
    QTest::newRow("gn-signal-F-outside-table-stays-combined")
        << QStringList{"$GNGSV,1,1,01,04,40,083,46,F"} << int(GNSS_SYS_NONE) << "4" << true;
    QTest::newRow("gn-signal-negative-stays-combined")
        << QStringList{"$GNGSV,1,1,01,04,40,083,46,-1"} << int(GNSS_SYS_NONE) << "4" << true;
    QTest::newRow("gn-signal-huge-stays-combined")
        << QStringList{"$GNGSV,1,1,01,04,40,083,46,FFFFFFFFFFFF"} << int(GNSS_SYS_NONE) << "4" << true;
    // Signal 1 would mean GPS for talker GN, but GA already names Galileo, and the talker wins.
    QTest::newRow("named-talker-ignores-signal")
        << QStringList{"$GAGSV,1,1,01,04,40,083,46,1"} << int(GNSS_SYS_GALILEO) << "4" << true;
    // Empty satellite blocks pad a group's last sentence to four blocks.
    QTest::newRow("empty-trailing-blocks-complete")
        << QStringList{"$GPGSV,2,1,05,04,40,083,46,05,17,308,41,07,10,100,0,09,1,2,3", "$GPGSV,2,2,05,10,20,300,30,,,,"}
        << int(GNSS_SYS_GPS) << "4,5,7,9,10" << true;
    QTest::newRow("empty-blocks-before-signal-complete")
        << QStringList{"$GNGSV,1,1,02,04,40,083,46,05,17,308,41,,,,,,,,,1"} << int(GNSS_SYS_GPS) << "4,5" << true;
    // An empty id in the first block ends the reading even though a valid 05 follows, and the
    // group is not published.
    QTest::newRow("empty-first-satellite-adds-nothing-no-completion")
        << QStringList{"$GPGSV,1,1,02,,40,083,46,05,17,308,41"} << int(GNSS_SYS_GPS) << "" << false;
    // Satellite 4 was read before the bad id, yet the expected list is empty: satellites become
    // visible only when their whole group completes.
    QTest::newRow("zero-satellite-stops-no-completion")
        << QStringList{"$GPGSV,1,1,02,04,40,083,46,0,17,308,41"} << int(GNSS_SYS_GPS) << "" << false;
    QTest::newRow("unreadable-satellite-stops-no-completion")
        << QStringList{"$GPGSV,1,1,02,04,40,083,46,x5,17,308,41"} << int(GNSS_SYS_GPS) << "" << false;
    QTest::newRow("two-sentences-complete-at-last")
        << QStringList{"$GPGSV,2,1,02,04,40,083,46", "$GPGSV,2,2,02,05,17,308,41"} << int(GNSS_SYS_GPS) << "4,5"
        << true;
    // Sentence number 1 drops what was collected so far. Without that, satellite 4 from the
    // abandoned group would stay and the list would read 4,6,5.
    QTest::newRow("number-1-restarts-collection")
        << QStringList{"$GPGSV,2,1,02,04,40,083,46", "$GPGSV,2,1,02,06,40,083,46", "$GPGSV,2,2,02,05,17,308,41"}
        << int(GNSS_SYS_GPS) << "6,5" << true;
    QTest::newRow("number-not-a-digit-ignored")
        << QStringList{"$GPGSV,1,x,01,04,40,083,46"} << int(GNSS_SYS_GPS) << "" << false;
    QTest::newRow("total-empty-ignored") << QStringList{"$GPGSV,,,01,04,40,083,46"} << int(GNSS_SYS_GPS) << ""
                                         << false;
    QTest::newRow("short-ignored") << QStringList{"$GPGSV,1,1,01,04,40,083"} << int(GNSS_SYS_GPS) << "" << false;
    // A talker outside the table is not discarded; its satellites go to the combined entry, like
    // those of GN without a usable signal.
    QTest::newRow("unknown-talker-combined")
        << QStringList{"$XXGSV,1,1,01,04,40,083,46"} << int(GNSS_SYS_NONE) << "4" << true;
}

void tst_xData_GNSS::gsvGroups()
{
    QFETCH(QStringList, sentences);
    QFETCH(int, system);
    QFETCH(QString, satellites);
    QFETCH(bool, gsvDone);
    // Exactly one GSA precedes the row's sentences, so isGsvDone() turns true as soon as one group
    // completes and stays false if none does.
    feed(QStringList{kRmc, gsa('3', "04,05")} + sentences);
    QCOMPARE(idsOf(xData_GNSS::satellitesInfo(system)), satellites);
    QCOMPARE(xData_GNSS::isGsvDone(), gsvDone);
    // The single GSA must land in whichever system the group was filed under, including the
    // combined one. Without a completed group there is nothing to pair it with.
    if (gsvDone) {
        QCOMPARE(idsOf(xData_GNSS::systemData(system).m_SatelliteIdInUse), QString("4,5"));
        QCOMPARE(xData_GNSS::systemData(system).m_FixMode, 3);
    }
}

void tst_xData_GNSS::fixMode_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<int>("expected");
    // With no sentences at all, the reset store reports 1, which is also the mode of a system
    // without a fix.
    QTest::newRow("nothing-yet-is-1") << QStringList{} << 1;
    // The best mode wins. With 1, 3 and 2 in this order the first would give 1, the last 2 and the
    // mean 2, so only the maximum passes.
    QTest::newRow("gps-1-glonass-3-galileo-2")
        << QStringList{kRmc, gsa('1', "1"), gsa('3', "65"), gsa('2', "31"), "$GPGSV,1,1,01,01,1,1,1",
                       "$GLGSV,1,1,01,65,1,1,1", "$GAGSV,1,1,01,31,1,1,1"}
        << 3;
    // QZSS has mode 3 here, but the overall mode leaves that system out and stays at 1.
    QTest::newRow("qzss-alone-does-not-count")
        << QStringList{kRmc, gsa('3', "193"), "$GQGSV,1,1,01,193,1,1,1"} << 1;
    QTest::newRow("combined-talker-counts")
        << QStringList{kRmc, gsa('2', "1"), "$GNGSV,1,1,01,01,1,1,1"} << 2;
}

void tst_xData_GNSS::fixMode()
{
    QFETCH(QStringList, sentences);
    QFETCH(int, expected);
    feed(sentences);
    QCOMPARE(xData_GNSS::fixMode(), expected);
}

void tst_xData_GNSS::countsOverFourSystems()
{
    // Six GSAs pair by position with six groups: GPS, GLONASS, Galileo, BeiDou, QZSS and combined.
    // The counters add up only the first four; with the other two the view count would be 8 and
    // not 6.
    feed({kRmc, gsa('3', "1,2"), gsa('3', "65"), gsa('3', "31"), gsa('3', "41"), gsa('3', "193"), gsa('3', "9"),
          "$GPGSV,1,1,02,01,1,1,30,02,1,1,0", "$GLGSV,1,1,02,65,1,1,30,66,1,1,30", "$GAGSV,1,1,01,31,1,1,30",
          "$GBGSV,1,1,01,41,1,1,0", "$GQGSV,1,1,01,193,1,1,30", "$GNGSV,1,1,01,09,1,1,30"});
    QVERIFY(xData_GNSS::isGsvDone());
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 6);  // 2 + 2 + 1 + 1
    // GLONASS has two satellites in view but only 65 in its GSA, so it adds 1 here.
    QCOMPARE(xData_GNSS::getSatelliteInUse_count(), 5);   // 2 + 1 + 1 + 1
    // GPS adds 1 because satellite 2 has SNR 0, GLONASS 2, Galileo 1, and BeiDou nothing because
    // its only satellite has SNR 0.
    QCOMPARE(xData_GNSS::getSatelliteInTrack_count(), 4); // SNR above 0
    QVERIFY(xData_GNSS::isSatelliteInUse(GNSS_SYS_QZSS, 193));
    QVERIFY(xData_GNSS::isSatelliteInUse(GNSS_SYS_NONE, 9));
}

void tst_xData_GNSS::talkerTable()
{
    // The position in the list is the system id. Ids 0 and 7 both give GN, so the way back from GN
    // can only yield 0, which the loop allows for.
    const QStringList talkers = {"GN", "GP", "GL", "GA", "GB", "GQ", "GI", "GN"};
    for (int id = 0; id < talkers.size(); ++id) {
        QCOMPARE(QString::fromStdString(xData_GNSS::getTalkerId(id)), talkers[id]);
        QCOMPARE(xData_GNSS::getSystemId(talkers[id].toStdString()), id == 7 ? 0 : id);
    }
    QCOMPARE(QString::fromStdString(xData_GNSS::getTalkerId(-1)), QString("GN"));
    // The lookup is case-sensitive, and any text it does not find falls back to 0, the combined
    // entry.
    QCOMPARE(xData_GNSS::getSystemId("gp"), 0);
    QCOMPARE(xData_GNSS::getSystemId(""), 0);
    QCOMPARE(xData_GNSS::m_Gnss_Fmt, (std::vector<std::string>{"RMC", "GGA", "GSA", "GSV", "GLL"}));
}

void tst_xData_GNSS::systemIdsNeverIndexOutside()
{
    feed({kRmc, gsa('3', "200"), "$GIGSV,1,1,01,200,1,1,1"});
    // Ids outside the table wrap around its 7 entries: -1, 13 and -8 all land on 6, NavIC. A plain
    // % would leave -1 negative in C++, so negative ids need an extra step.
    QCOMPARE(xData_GNSS::systemData(-1).m_SystemId, int(GNSS_SYS_NAVIC));
    QCOMPARE(xData_GNSS::systemData(13).m_SystemId, int(GNSS_SYS_NAVIC));
    QCOMPARE(idsOf(xData_GNSS::satellitesInfo(-8)), QString("200"));
    QVERIFY(xData_GNSS::isSatelliteInUse(GNSS_SYS_NAVIC, 200));
    // This query does not wrap. Wrapped, -1 would reach NavIC, where satellite 200 is in use, and
    // the answer would be true.
    QVERIFY(!xData_GNSS::isSatelliteInUse(-1, 200));
    QVERIFY(!xData_GNSS::isSatelliteInUse(7, 200));
}

void tst_xData_GNSS::resetAndConstructor()
{
    feed({kRmc, kGga, kGsa, kGsv});
    xData_GNSS::reset();
    // After a reset each value reads as "not available" in its own way: dashes for the texts,
    // out-of-range numbers for position, speed and course, and 0 for altitude.
    QCOMPARE(QString::fromStdString(xData_GNSS::timeText()), QString("--:--:--"));
    QCOMPARE(QString::fromStdString(xData_GNSS::dateText()), QString("----/--/--"));
    QCOMPARE(int(xData_GNSS::latitude()), 54600000);
    QCOMPARE(int(xData_GNSS::longitude()), 108600000);
    QCOMPARE(int(xData_GNSS::sogKnots()), 10230);
    QCOMPARE(int(xData_GNSS::cogDegreeTrue()), 36000);
    QCOMPARE(int(xData_GNSS::altitude()), 0);
    // The dilutions go with the receiver.
    QCOMPARE(int(xData_GNSS::pdop()), 0);
    QCOMPARE(int(xData_GNSS::hdop()), 0);
    QCOMPARE(int(xData_GNSS::vdop()), 0);
    QCOMPARE(xData_GNSS::fixMode(), 1);    // no fix shown once the receiver is gone
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 0);
    QCOMPARE(xData_GNSS::getSatelliteInUse_count(), 0);
    // The reset must leave each entry its own system id, since systemData() hands it out with the
    // entry.
    for (int id = 1; id < xData_GNSS::SystemCount; ++id)
        QCOMPARE(xData_GNSS::systemData(id).m_SystemId, id);

    feed({kRmc, kGsa, kGsv});
    {
        // The data is static, so constructing any xData_GNSS object, even one never used, wipes
        // what the whole program sees. Code that only wants to read should call the static
        // getters.
        const xData_GNSS handle; // a page's handle resets the store
        Q_UNUSED(handle);
    }
    QCOMPARE(int(xData_GNSS::latitude()), 54600000);
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 0);

    // A GSV group after a reset, without a new RMC, still completes.
    feed({"$GPGSV,1,1,01,04,40,083,46"});
    // No GSA has come since the reset, so this group has no partner; its satellites must be
    // published all the same.
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 1);
}

void tst_xData_GNSS::realTransponderLog()
{
    // The last cycle of the log (expected values worked out by hand from its
    // final RMC, GGA, GSA and three GSV sentences).
    QFile file(QStringLiteral(ZARN_TEST_DATA_DIR "/nmea/transponder-ais-gnss.log"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    xNmea0183 parser;
    int gsvAnnouncements = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Strips whatever line ending the log has, so that feedLine gets exactly one CR LF for
        // each line.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        feedLine(parser, line + "\r\n");
        // Tested after each GSV only. The state stays true after the last group, so counting on
        // other sentences too would count one cycle several times.
        if (parser.isValid() && parser.data().m_FormatterText == "GSV" && xData_GNSS::isGsvDone())
            ++gsvAnnouncements;
    }
    QCOMPARE(QString::fromStdString(xData_GNSS::timeText()), QString("21:42:33"));
    QCOMPARE(QString::fromStdString(xData_GNSS::dateText()), QString("2020/04/07"));
    // 31705376 is 3170.5376 minutes, or 52 degrees 50.5376 minutes; the speed of 24 below is 0.24
    // knots, and course 36000 is "not available".
    QCOMPARE(int(xData_GNSS::latitude()), 31705376);
    QCOMPARE(int(xData_GNSS::longitude()), 3423499);
    QCOMPARE(int(xData_GNSS::sogKnots()), 24);
    QCOMPARE(int(xData_GNSS::cogDegreeTrue()), 36000);
    QCOMPARE(int(xData_GNSS::altitude()), 1);
    QCOMPARE(int(xData_GNSS::pdop()), 196);
    QCOMPARE(int(xData_GNSS::hdop()), 101);
    QCOMPARE(int(xData_GNSS::vdop()), 168);
    QCOMPARE(xData_GNSS::fixMode(), 3);
    QVERIFY(xData_GNSS::isGsvDone());
    const xData_GnssSystemData gps = xData_GNSS::systemData(GNSS_SYS_GPS);
    // In use keeps the order of the GSA slots, while the satellite list keeps the order of the GSV
    // blocks, so the two are not sorted alike.
    QCOMPARE(idsOf(gps.m_SatelliteIdInUse), QString("11,32,14,28,22,3,10,8,17"));
    QCOMPARE(idsOf(gps.m_SatelliteInfo), QString("1,3,8,10,11,14,17,22,27,28,32"));
    QCOMPARE(int(gps.m_SatelliteInfo.at(0).m_Elevation), 0); // "01,,,29": no elevation or azimuth
    QCOMPARE(int(gps.m_SatelliteInfo.at(0).m_SNR), 29);
    QCOMPARE(xData_GNSS::getSatelliteInTrack_count(), 11);
    QVERIFY(gsvAnnouncements > 100); // one per complete cycle, never per sentence
}

QTEST_APPLESS_MAIN(tst_xData_GNSS)
#include "tst_xData_GNSS.moc"
