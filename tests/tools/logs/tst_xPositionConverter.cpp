/*
 * Checks the conversion of typed degrees, or of degrees, minutes and seconds, to a signed position
 * in 1/10000 minute, where one degree is 600000 units. Each data function lists texts with the
 * expected result and a locale; the test function of the same name makes that locale the default,
 * converts and compares. A refused input comes back as an empty optional, so rows with taken false
 * carry a position that is not compared. The default locale is process-wide, which makes it the
 * one state the rows share.
 */
#include "tools/logs/xPositionConverter.h"

#include <QtTest>

class tst_xPositionConverter : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after each data row, also after one that failed and returned early, so a
    // de_DE row cannot change how the next text is read.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void fromDegrees_data();
    void fromDegrees();
    void fromDms_data();
    void fromDms();
};

void tst_xPositionConverter::fromDegrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isLatitude");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("position"); // 1/10000 minute
    QTest::addColumn<QString>("locale");

    // 12.5 x 600000 is 7500000. South is negative, hence -20250000 for -33.75.
    QTest::newRow("12.5-is-12-30N") << "12.5" << true << true << 7500000 << "en_US";
    QTest::newRow("minus-33.75-is-33-45S") << "-33.75" << true << true << -20250000 << "en_US";
    QTest::newRow("exponent-1e1") << "1e1" << true << true << 6000000 << "en_US";
    QTest::newRow("plus-sign") << "+5" << true << true << 3000000 << "en_US";
    QTest::newRow("point-first") << ".5" << true << true << 300000 << "en_US";
    QTest::newRow("point-last") << "5." << true << true << 3000000 << "en_US";
    QTest::newRow("95-ignored") << "95" << true << false << 0 << "en_US";
    QTest::newRow("90-taken") << "90" << true << true << 54000000 << "en_US";
    QTest::newRow("just-past-90") << "90.00001" << true << false << 0 << "en_US";
    // 1e20 is a valid double far past the limit, while 1e400 does not fit a double at all. The
    // range has to be checked before narrowing to 32 bits, because converting such a double to an
    // integer is undefined.
    QTest::newRow("huge-exponent") << "1e20" << true << false << 0 << "en_US";
    QTest::newRow("no-conversion") << "1e400" << true << false << 0 << "en_US";
    QTest::newRow("letters") << "abc" << true << false << 0 << "en_US";
    // The locale's decimal mark is a decimal mark; another locale's is not.
    QTest::newRow("comma-under-point-locale") << "1,5" << true << false << 0 << "en_US";
    QTest::newRow("comma-decimal") << "1,5" << true << true << 900000 << "de_DE";
    QTest::newRow("comma-decimal-south") << "-33,75" << true << true << -20250000 << "de_DE";
    QTest::newRow("comma-first") << ",5" << true << true << 300000 << "de_DE";
    QTest::newRow("comma-with-exponent") << "1,5e1" << true << true << 9000000 << "de_DE";
    // In de_DE the point is the grouping mark, yet it is read as a decimal mark here: 1.5 degrees,
    // not 15.
    QTest::newRow("point-under-comma-locale") << "1.5" << true << true << 900000 << "de_DE";
    QTest::newRow("two-commas") << "1,,5" << true << false << 0 << "de_DE";
    QTest::newRow("comma-just-past-90") << "90,00001" << true << false << 0 << "de_DE";
    QTest::newRow("comma-longitude-180") << "180,0" << false << true << 108000000 << "de_DE";
    // A leading blank is refused here, although fromDms accepts " -26" as degrees.
    QTest::newRow("blank-before") << " 5" << true << false << 0 << "en_US";
    QTest::newRow("empty") << "" << true << false << 0 << "en_US";
    QTest::newRow("lone-sign") << "-" << true << false << 0 << "en_US";
    // The limit itself is still a position, 180 x 600000 = 108000000. The same text 95 is taken as
    // a longitude and refused as a latitude.
    QTest::newRow("longitude-180") << "180" << false << true << 108000000 << "en_US";
    QTest::newRow("longitude-95-taken") << "95" << false << true << 57000000 << "en_US";
    QTest::newRow("longitude-minus-180.5") << "-180.5" << false << false << 0 << "en_US";
}

void tst_xPositionConverter::fromDegrees()
{
    QFETCH(QString, text);
    QFETCH(bool, isLatitude);
    QFETCH(bool, taken);
    QFETCH(int, position);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const std::optional<int32_t> got = xPositionConverter::fromDegrees(
        text, isLatitude ? xPositionConverter::LatitudeLimit : xPositionConverter::LongitudeLimit);
    // Compared first because QCOMPARE leaves the function on a mismatch: the dereference below is
    // then reached only when there is a value.
    QCOMPARE(got.has_value(), taken);
    if (taken)
        QCOMPARE(*got, position);
}

void tst_xPositionConverter::fromDms_data()
{
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("locale");

    // 26 x 600000 + 59 x 10000 = 16190000. An empty field counts as 0, so the seconds may be left
    // out.
    QTest::newRow("59-minutes") << "26" << "59" << "" << true << 16190000 << "en_US";
    // 60 minutes and more are no minutes of a degree: refused, not wrapped
    // into another position than the one typed.
    QTest::newRow("60-minutes-refused") << "26" << "60" << "" << false << 0 << "en_US";
    QTest::newRow("75-minutes-refused") << "26" << "75" << "" << false << 0 << "en_US";
    // 60 seconds are the next minute, written as such, as 60 minutes are.
    QTest::newRow("60-seconds-refused") << "26" << "0" << "60" << false << 0 << "en_US";
    QTest::newRow("59-minutes-75-seconds-refused") << "26" << "59" << "75" << false << 0 << "en_US";
    // A second is 10000/60 units: 30 seconds give 5000, and 59.99 give 9998.33, cut to 9998.
    QTest::newRow("30-seconds-half-a-minute") << "26" << "0" << "30" << true << 15605000 << "en_US";
    QTest::newRow("59.99-seconds-truncated") << "0" << "0" << "59.99" << true << 9998 << "en_US";
    QTest::newRow("all-empty") << "" << "" << "" << true << 0 << "en_US";
    // Text that is no number is not read as 0.
    QTest::newRow("not-numbers-ignored") << "x" << "y" << "z" << false << 0 << "en_US";
    QTest::newRow("minutes-not-a-number-ignored") << "26" << "3O" << "" << false << 0 << "en_US";
    QTest::newRow("seconds-separator-ignored") << "26" << "0" << "5*9" << false << 0 << "en_US";
    QTest::newRow("seconds-comma-not-the-locale-mark") << "26" << "0" << "59,99" << false << 0 << "en_US";
    // The sign belongs to the whole position, written before the degrees.
    QTest::newRow("negative-is-south") << "-33" << "45" << "" << true << -20250000 << "en_US";
    // The sign is applied to the finished sum: -(15600000 + 300000) = -15900000. Adding the
    // minutes to signed degrees would give -15300000, which is 25 30 S.
    QTest::newRow("minus-26-30-is-26-30-south") << "-26" << "30" << "" << true << -15900000 << "en_US";
    QTest::newRow("minus-5-30-is-5-30-south") << "-5" << "30" << "" << true << -3300000 << "en_US";
    QTest::newRow("minus-26-30-30-seconds") << "-26" << "30" << "30" << true << -15905000 << "en_US";
    // The integer -0 equals 0, so the minus must be taken from the text or this becomes 30 minutes
    // north.
    QTest::newRow("minus-0-30-is-south") << "-0" << "30" << "" << true << -300000 << "en_US";
    QTest::newRow("plus-26-30") << "+26" << "30" << "" << true << 15900000 << "en_US";
    QTest::newRow("blank-before-minus") << " -26" << "30" << "" << true << -15900000 << "en_US";
    QTest::newRow("minus-on-minutes-refused") << "-33" << "-45" << "" << false << 0 << "en_US";
    QTest::newRow("minus-minutes-alone-refused") << "0" << "-30" << "" << false << 0 << "en_US";
    QTest::newRow("minus-seconds-refused") << "26" << "0" << "-30" << false << 0 << "en_US";
    QTest::newRow("decimal-degrees-not-an-integer") << "26.5" << "1" << "" << false << 0 << "en_US";
    // fromDms is bounded by int32_t and not by 90 or 180: 3579 x 600000 = 2147400000 still fits
    // under 2147483647, 3580 x 600000 = 2148000000 does not.
    QTest::newRow("largest-in-32-bits") << "3579" << "0" << "0" << true << 2147400000 << "en_US";
    QTest::newRow("past-32-bits-ignored") << "3580" << "0" << "0" << false << 0 << "en_US";
    QTest::newRow("seconds-comma-decimal") << "0" << "0" << "59,99" << true << 9998 << "de_DE";
    QTest::newRow("seconds-point-under-comma-locale") << "0" << "0" << "59.99" << true << 9998 << "de_DE";
    QTest::newRow("huge-seconds-ignored") << "0" << "0" << "1e300" << false << 0 << "en_US";
}

void tst_xPositionConverter::fromDms()
{
    QFETCH(QString, d);
    QFETCH(QString, m);
    QFETCH(QString, s);
    QFETCH(bool, taken);
    QFETCH(int, position);
    QFETCH(QString, locale);
    // Must precede the conversion, which takes its decimal mark from the default locale: 59,99 is
    // refused under en_US and read under de_DE.
    QLocale::setDefault(QLocale(locale));
    const std::optional<int32_t> got = xPositionConverter::fromDms(d, m, s);
    QCOMPARE(got.has_value(), taken);
    if (taken)
        QCOMPARE(*got, position);
}

// Runs the tests without an application object. The moc file included after it is needed because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_APPLESS_MAIN(tst_xPositionConverter)
#include "tst_xPositionConverter.moc"
