#include "tools/logs/xPositionConverter.h"

#include <QtTest>

class tst_xPositionConverter : public QObject
{
    Q_OBJECT
private slots:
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

    QTest::newRow("12.5-is-12-30N") << "12.5" << true << true << 7500000;
    QTest::newRow("minus-33.75-is-33-45S") << "-33.75" << true << true << -20250000;
    QTest::newRow("exponent-1e1") << "1e1" << true << true << 6000000;
    QTest::newRow("plus-sign") << "+5" << true << true << 3000000;
    QTest::newRow("point-first") << ".5" << true << true << 300000;
    QTest::newRow("point-last") << "5." << true << true << 3000000;
    QTest::newRow("95-ignored") << "95" << true << false << 0;
    QTest::newRow("90-taken") << "90" << true << true << 54000000;
    QTest::newRow("just-past-90") << "90.00001" << true << false << 0;
    QTest::newRow("huge-exponent") << "1e20" << true << false << 0;
    QTest::newRow("no-conversion") << "1e400" << true << false << 0;
    QTest::newRow("letters") << "abc" << true << false << 0;
    QTest::newRow("comma-decimal") << "1,5" << true << false << 0;
    QTest::newRow("blank-before") << " 5" << true << false << 0;
    QTest::newRow("empty") << "" << true << false << 0;
    QTest::newRow("lone-sign") << "-" << true << false << 0;
    QTest::newRow("longitude-180") << "180" << false << true << 108000000;
    QTest::newRow("longitude-95-taken") << "95" << false << true << 57000000;
    QTest::newRow("longitude-minus-180.5") << "-180.5" << false << false << 0;
}

void tst_xPositionConverter::fromDegrees()
{
    QFETCH(QString, text);
    QFETCH(bool, isLatitude);
    QFETCH(bool, taken);
    QFETCH(int, position);
    const std::optional<int32_t> got = xPositionConverter::fromDegrees(
        text, isLatitude ? xPositionConverter::LatitudeLimit : xPositionConverter::LongitudeLimit);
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

    QTest::newRow("75-minutes-wrap-to-15") << "26" << "75" << "" << true << 15750000;
    QTest::newRow("30-seconds-half-a-minute") << "26" << "0" << "30" << true << 15605000;
    QTest::newRow("59.99-seconds-truncated") << "0" << "0" << "59.99" << true << 9998;
    QTest::newRow("all-empty") << "" << "" << "" << true << 0;
    QTest::newRow("not-numbers-count-0") << "x" << "y" << "z" << true << 0;
    QTest::newRow("negative-is-south") << "-33" << "-45" << "" << true << -20250000;
    QTest::newRow("remainder-keeps-sign") << "0" << "-75" << "" << true << -150000;
    QTest::newRow("decimal-degrees-not-an-integer") << "26.5" << "1" << "" << true << 10000;
    QTest::newRow("largest-in-32-bits") << "3579" << "0" << "0" << true << 2147400000;
    QTest::newRow("past-32-bits-ignored") << "3580" << "0" << "0" << false << 0;
    QTest::newRow("huge-seconds-ignored") << "0" << "0" << "1e300" << false << 0;
}

void tst_xPositionConverter::fromDms()
{
    QFETCH(QString, d);
    QFETCH(QString, m);
    QFETCH(QString, s);
    QFETCH(bool, taken);
    QFETCH(int, position);
    const std::optional<int32_t> got = xPositionConverter::fromDms(d, m, s);
    QCOMPARE(got.has_value(), taken);
    if (taken)
        QCOMPARE(*got, position);
}

QTEST_APPLESS_MAIN(tst_xPositionConverter)
#include "tst_xPositionConverter.moc"
