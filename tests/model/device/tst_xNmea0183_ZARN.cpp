/*
 * Checks the sentences that xNmea0183_ZARN composes, character by character, from the dollar sign
 * to the checksum and line end. The composers already run while the data table is filled, so the
 * test slot only compares two finished strings per row.
 */
#include "device/xNmea0183_ZARN.h"

#include <QtTest>

class tst_xNmea0183_ZARN : public QObject
{
    Q_OBJECT
private slots:
    void composers_data();
    void composers();
};

void tst_xNmea0183_ZARN::composers_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pdbg-bridge-off") << QString::fromStdString(xNmea0183_ZARN::composePDBG(163, 0))
                                     << "$PDBG,163,0,,,,,,*15\r\n";
    QTest::newRow("pzrn-dfu-empty-text") << QString::fromStdString(xNmea0183_ZARN::composePZRN(1, 103, 1, ""))
                                         << "$PZRN,C,DFU,1,103,1,*30\r\n";
    QTest::newRow("ptps-checksum-text") << QString::fromStdString(xNmea0183_ZARN::composePTPS(40, "0a1b2c3d"))
                                        << "$PTPS,40,0a1b2c3d*07\r\n";
    // A text must not add fields or end the sentence early.
    QTest::newRow("ptps-reserved-never-raw") << QString::fromStdString(xNmea0183_ZARN::composePTPS(40, "A,*\r\nB"))
                                             << "$PTPS,40,AB*00\r\n";
    // All four characters are dropped, so the result equals that of the row with an empty text:
    // the last field stays empty and the checksum stays 30.
    QTest::newRow("pzrn-dfu-reserved-never-raw")
        << QString::fromStdString(xNmea0183_ZARN::composePZRN(1, 103, 1, "!\\^~")) << "$PZRN,C,DFU,1,103,1,*30\r\n";
}

void tst_xNmea0183_ZARN::composers()
{
    QFETCH(QString, sentence);
    QFETCH(QString, expected);
    QCOMPARE(sentence, expected);
}

QTEST_APPLESS_MAIN(tst_xNmea0183_ZARN)
#include "tst_xNmea0183_ZARN.moc"
