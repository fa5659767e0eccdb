/*
 * Fills an xGnssSimValues, hands it to one generator per NMEA formatter and compares the returned
 * sentence character by character. Each case starts from the default values and changes one thing,
 * so the expected text shows exactly which fields depend on it. Two sentences are written out with
 * checksum and line end; the others are given as a body that tstSentence::withChecksum completes.
 * A last test covers the check for characters that cannot go into a sentence, which is a separate
 * call and not part of the generators.
 */
#include "tools/engineering/xGnssSentenceGen.h"

#include "tstSentence.h"

#include <QtTest>

namespace {

using Gen = QString (*)(const xGnssSimValues&);
// Lets a table row name its generator by text. An unknown name would give a null pointer that
// sentences() then calls, so a new formatter in the rows needs an entry here first.
const QHash<QString, Gen>& generators()
{
    static const QHash<QString, Gen> g{
        {"RMC", &xGnssSentenceGen::genRMC}, {"GGA", &xGnssSentenceGen::genGGA}, {"GLL", &xGnssSentenceGen::genGLL},
        {"GNS", &xGnssSentenceGen::genGNS}, {"GSA", &xGnssSentenceGen::genGSA}, {"VTG", &xGnssSentenceGen::genVTG},
        {"DTM", &xGnssSentenceGen::genDTM}, {"GBS", &xGnssSentenceGen::genGBS}, {"HDG", &xGnssSentenceGen::genHDG},
        {"HDT", &xGnssSentenceGen::genHDT}, {"THS", &xGnssSentenceGen::genTHS},
    };
    return g;
}

} // namespace

// The _data slots fill the tables for the slots they are named after, and startValues runs without
// one. Changing a default in xGnssSimValues changes the expected text of nearly every row.
class tst_xGnssSentenceGen : public QObject
{
    Q_OBJECT

private slots:
    void startValues();
    void sentences_data();
    void sentences();
    void fieldsInError_data();
    void fieldsInError();
};

// The two sentences as a receiver would check them, from the page's start values.
void tst_xGnssSentenceGen::startValues()
{
    // The checksum and CR LF are literal here, so these two sentences do not depend on the helper
    // that completes the other cases.
    const xGnssSimValues v;
    QCOMPARE(xGnssSentenceGen::genRMC(v),
             QStringLiteral("$GPRMC,000000.00,A,2535.3020,N,12138.0849,E,12.34,123.4,010100,,,A,S*2D\r\n"));
    // The speed in km/h is derived from the knots: 12.34 x 1.852 = 22.85368, written with six
    // significant digits as 22.8537.
    QCOMPARE(xGnssSentenceGen::genVTG(v), QStringLiteral("$GPVTG,123.4,T,123.4,M,12.34,N,22.8537,K,A*2E\r\n"));
}

void tst_xGnssSentenceGen::sentences_data()
{
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("field"); // the one value changed from the start values
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("body");

    // An invalid QVariant marks rows that carry no value: the start values as they are, or a named
    // set of changes in sentences().
    const QVariant none;
    QTest::newRow("gga") << "GGA" << "" << none << "$GPGGA,000000.00,2535.3020,N,12138.0849,E,1,05,3.24,52.7,M,17.2,M,,";
    QTest::newRow("gll") << "GLL" << "" << none << "$GPGLL,2535.3020,N,12138.0849,E,000000.00,A,A";
    QTest::newRow("gns") << "GNS" << "" << none << "$GPGNS,000000.00,2535.3020,N,12138.0849,E,A,14,3.24,52.7,6.5,,,S";
    QTest::newRow("gsa") << "GSA" << "" << none << "$GPGSA,M,3,00,01,02,03,04,05,06,07,08,09,10,11,4.35,3.24,2.91,0";
    QTest::newRow("dtm") << "DTM" << "" << none << "$GPDTM,W84,,,,,,,P90";
    // The minus sign is passed on as typed, so an error estimate is treated as text and not
    // checked for its range.
    QTest::newRow("gbs-negative-error-unchanged")
        << "GBS" << "" << none << "$GPGBS,000000.00,-3.2,5.09,0.0,0,0.0,0.0,0.0,,";
    QTest::newRow("hdg") << "HDG" << "" << none << "$GPHDG,123.4,,,,";
    QTest::newRow("hdt") << "HDT" << "" << none << "$GPHDT,123.4,T";
    QTest::newRow("ths") << "THS" << "" << none << "$GPTHS,123.4,S";

    // Without a talker the formatter follows the dollar sign directly, with no blank or filler.
    // One and two letters go out unchanged as well.
    QTest::newRow("talker-none") << "RMC" << "talker" << QVariant("")
                                 << "$RMC,000000.00,A,2535.3020,N,12138.0849,E,12.34,123.4,010100,,,A,S";
    QTest::newRow("talker-one") << "HDT" << "talker" << QVariant("G") << "$GHDT,123.4,T";
    QTest::newRow("talker-two") << "HDT" << "talker" << QVariant("GN") << "$GNHDT,123.4,T";
    QTest::newRow("vtg-sog-0") << "VTG" << "sog" << QVariant("0") << "$GPVTG,123.4,T,123.4,M,0,N,0,K,A";
    // 102.4 x 1.852 = 189.6448, which six significant digits turn into 189.645: the number of
    // decimals shrinks as the speed grows.
    QTest::newRow("vtg-sog-102.4") << "VTG" << "sog" << QVariant("102.4")
                                   << "$GPVTG,123.4,T,123.4,M,102.4,N,189.645,K,A";
    // The typed text still goes into the knots field; only the calculated km/h falls back to 0.
    QTest::newRow("vtg-sog-unreadable-as-0") << "VTG" << "sog" << QVariant("x")
                                             << "$GPVTG,123.4,T,123.4,M,x,N,0,K,A";
    // The satellites and the three dilution values stay as they were: choosing a 2D fix does not
    // drop the satellites that a real one might lack.
    QTest::newRow("gsa-2d-second-field-only")
        << "GSA" << "fix" << QVariant(2) << "$GPGSA,M,2,00,01,02,03,04,05,06,07,08,09,10,11,4.35,3.24,2.91,0";
    QTest::newRow("rmc-navstatus-V") << "RMC" << "nav" << QVariant('V')
                                     << "$GPRMC,000000.00,A,2535.3020,N,12138.0849,E,12.34,123.4,010100,,,A,V";
    // RMC takes its last field from this value, but GNS does not. The GNS field changes only with
    // the position, as the case without one shows.
    QTest::newRow("gns-keeps-S-whatever-navstatus")
        << "GNS" << "nav" << QVariant('V') << "$GPGNS,000000.00,2535.3020,N,12138.0849,E,A,14,3.24,52.7,6.5,,,S";
    QTest::newRow("rmc-status-V") << "RMC" << "status" << QVariant('V')
                                  << "$GPRMC,000000.00,V,2535.3020,N,12138.0849,E,12.34,123.4,010100,,,A,S";
    // The sign becomes the hemisphere letter and the digits are those of the absolute value.
    // Degrees keep their leading zeros, two for latitude and three for longitude, so half a minute
    // west is 00000.5000.
    QTest::newRow("gll-south-west") << "GLL" << "southwest" << QVariant()
                                    << "$GPGLL,0100.0001,S,00000.5000,W,000000.00,A,A";
    // The position editor's "not available" goes as empty fields, an axis
    // at a time, and as no fix (status V, mode N, GGA quality 0), whatever
    // the page selects; 90 degrees is a position.
    QTest::newRow("rmc-latitude-not-available") << "RMC" << "latitude" << QVariant(54600000)
                                                << "$GPRMC,000000.00,V,,,12138.0849,E,12.34,123.4,010100,,,N,V";
    // 108600000 is 181 degrees and the latitude marker above is 91, each just past the valid
    // range. One missing axis is enough to report no fix, while the other axis is still sent.
    QTest::newRow("gga-longitude-not-available")
        << "GGA" << "longitude" << QVariant(108600000) << "$GPGGA,000000.00,2535.3020,N,,,0,05,3.24,52.7,M,17.2,M,,";
    QTest::newRow("rmc-not-available") << "RMC" << "none" << QVariant()
                                       << "$GPRMC,000000.00,V,,,,,12.34,123.4,010100,,,N,V";
    QTest::newRow("gga-not-available") << "GGA" << "none" << QVariant()
                                       << "$GPGGA,000000.00,,,,,0,05,3.24,52.7,M,17.2,M,,";
    QTest::newRow("gll-not-available") << "GLL" << "none" << QVariant() << "$GPGLL,,,,,000000.00,V,N";
    QTest::newRow("gns-not-available") << "GNS" << "none" << QVariant()
                                       << "$GPGNS,000000.00,,,,,N,14,3.24,52.7,6.5,,,V";
    // This sentence has no position fields, yet its mode turns to N. Course and speed are still
    // sent.
    QTest::newRow("vtg-not-available") << "VTG" << "none" << QVariant() << "$GPVTG,123.4,T,123.4,M,12.34,N,22.8537,K,N";
    // 90 x 600000 = 54000000 is the largest real latitude, so the test for a missing position must
    // not treat the limit itself as missing.
    QTest::newRow("gll-latitude-90") << "GLL" << "latitude" << QVariant(54000000)
                                     << "$GPGLL,9000.0000,N,12138.0849,E,000000.00,A,A";
    QTest::newRow("gll-longitude-180-west") << "GLL" << "longitude" << QVariant(-108000000)
                                            << "$GPGLL,2535.3020,N,18000.0000,W,000000.00,A,A";
    // Each part of the date and time is at its upper end, and the order day, month, year can be
    // told from 311299, which 010100 cannot show.
    QTest::newRow("rmc-last-second-of-99") << "RMC" << "late" << QVariant()
                                           << "$GPRMC,235959.00,A,2535.3020,N,12138.0849,E,12.34,123.4,311299,,,A,S";
}

void tst_xGnssSentenceGen::sentences()
{
    QFETCH(QString, formatter);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, body);

    xGnssSimValues v;
    // An empty or unknown name matches no branch and leaves the start values, so a misspelt field
    // shows up only as a difference in the sentence.
    if (field == "talker")
        v.talker = value.toString();
    else if (field == "sog")
        v.sog = value.toString();
    else if (field == "fix")
        v.fixMode = value.toInt();
    else if (field == "nav")
        v.navigationalStatus = value.toChar().toLatin1();
    else if (field == "status")
        v.status = value.toChar().toLatin1();
    else if (field == "latitude")
        v.latitude = value.toInt();
    else if (field == "longitude")
        v.longitude = value.toInt();
    else if (field == "none") {
        // Both markers are set together here; the latitude and longitude rows cover one axis at a
        // time.
        v.latitude = xGnssSimValues::LatitudeNotAvailable;
        v.longitude = xGnssSimValues::LongitudeNotAvailable;
    } else if (field == "southwest") {
        v.latitude = -600001; // 1 degree 0.0001 minute S
        v.longitude = -5000;  // 0.5 minute W
    } else if (field == "late") {
        v.year = 99;
        v.month = 12;
        v.day = 31;
        v.hour = 23;
        v.minute = 59;
        v.second = 59;
    }
    QCOMPARE(generators().value(formatter)(v), tstSentence::withChecksum(body));
}

void tst_xGnssSentenceGen::fieldsInError_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inError");

    // The enum goes through the table as an int and is cast back in the test, so the column needs
    // no registered type of its own.
    QTest::newRow("talker-clean") << int(xGnssSimValues::Talker) << "GN" << false;
    QTest::newRow("talker-comma") << int(xGnssSimValues::Talker) << "G," << true;
    QTest::newRow("sog-star") << int(xGnssSimValues::Sog) << "1*2" << true;
    QTest::newRow("cog-dollar") << int(xGnssSimValues::Cog) << "$1" << true;
    // A line end inside a field would cut the sentence short for a reader, just as a comma would
    // add a field and a star would start the checksum early.
    QTest::newRow("heading-line-end") << int(xGnssSimValues::Heading) << "12\r\n" << true;
    QTest::newRow("altitude-tilde") << int(xGnssSimValues::Altitude) << "5~" << true;
    QTest::newRow("vdop-one-blank-is-fine") << int(xGnssSimValues::Vdop) << "2 9" << false;
    QTest::newRow("pdop-two-blanks-go-as-typed") << int(xGnssSimValues::Pdop) << "2  9" << false;
    // The degree sign is outside ASCII, and a sentence carries one byte per character.
    QTest::newRow("sog-non-ascii") << int(xGnssSimValues::Sog) << QString::fromUtf8("12°") << true;
    QTest::newRow("hdop-empty-is-fine") << int(xGnssSimValues::Hdop) << "" << false;
    QTest::newRow("error-longitude-backslash") << int(xGnssSimValues::ExpErrorLongitude) << "1\\" << true;
    QTest::newRow("error-latitude-minus") << int(xGnssSimValues::ExpErrorLatitude) << "-3.2" << false;
}

void tst_xGnssSentenceGen::fieldsInError()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, inError);

    xGnssSimValues v;
    // The start values must be clean, otherwise the list below could name a field that the row did
    // not touch.
    QVERIFY(v.fieldsInError().isEmpty());
    // text() returns a reference to the stored string, so this assignment changes v itself.
    v.text(xGnssSimValues::Field(field)) = text;
    const QList<xGnssSimValues::Field> expected =
        inError ? QList<xGnssSimValues::Field>{xGnssSimValues::Field(field)} : QList<xGnssSimValues::Field>{};
    // The whole list is compared, so the changed field must be reported once and no other field
    // with it.
    QCOMPARE(v.fieldsInError(), expected);
}

QTEST_APPLESS_MAIN(tst_xGnssSentenceGen)
#include "tst_xGnssSentenceGen.moc"
