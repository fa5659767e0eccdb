// The generated-state check over the VELKO settings page (tSettingsStates.h):
// its three settings (two baud codes, the GPS output interval) over their
// whole domains, each of its two queries lost in turn. A hundred states draw
// each setting some eighty times, every list value and every kind of value
// beyond the lists among them.
#include "tSettingsStates.h"

class tst_VELKOStates : public QObject
{
    Q_OBJECT
    const xDeviceStates m_States{xSimDevice::VELKO, xCheckBudgets::VELKOStates};
private slots:
    void states_data() { tSettingsStates::addSlices(m_States); }
    void states()
    {
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::VELKO, m_States);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_VELKOStates)
#include "tst_VELKOStates.moc"
