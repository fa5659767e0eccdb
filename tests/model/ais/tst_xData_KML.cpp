/*
 * Checks that a KML record prints its time and date as fixed-width text, starts from not-set
 * values and returns to them through init().
 */
#include "ais/xData_KML.h"

#include <QtTest>

class tst_xData_KML : public QObject
{
    Q_OBJECT
private slots:
    void texts();
};

void tst_xData_KML::texts()
{
    xData_KML k;
    // Not set prints as 24:60:60 here, whereas xData_LogData prints 24:00:00.
    QCOMPARE(QString::fromStdString(k.strUtcTime()), QString("24:60:60"));
    QCOMPARE(QString::fromStdString(k.strUtcDate()), QString("19000101"));
    QCOMPARE(k.m_Latitude, 54600000);
    QCOMPARE(k.m_Longitude, 108600000);
    QCOMPARE(k.m_Value, 0);
    k.setDate(2024, 2, 9);
    k.setHMS(1, 2, 3);
    k.m_Latitude = 1;
    QCOMPARE(QString::fromStdString(k.strUtcTime()), QString("01:02:03"));
    QCOMPARE(QString::fromStdString(k.strUtcDate()), QString("20240209"));
    k.init();
    QCOMPARE(QString::fromStdString(k.strUtcDate()), QString("19000101"));
    QCOMPARE(k.m_Latitude, 54600000);
}

QTEST_APPLESS_MAIN(tst_xData_KML)
#include "tst_xData_KML.moc"
