/*
 * Compares the application version text with a fixed string, so the two have to be changed
 * together.
 */
#include "device/xData_AppVerison.h"

#include <QtTest>

class tst_xData_AppVerison : public QObject
{
    Q_OBJECT
private slots:
    void versionText();
};

void tst_xData_AppVerison::versionText()
{
    QCOMPARE(QString::fromStdString(xData_AppVerison::getAppVersion()), QString("3.74(260121-5.15.2)"));
}

QTEST_APPLESS_MAIN(tst_xData_AppVerison)
#include "tst_xData_AppVerison.moc"
