// The generated-state check over the R310 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_R310States : public QObject
{
    Q_OBJECT
    const xDeviceStates m_States{xSimDevice::R310, xCheckBudgets::R310States};
    const xDeviceStates m_KeyStates = tSettingsStates::keyStates(xSimDevice::R310, xCheckBudgets::R310Keys);
private slots:
    void states_data() { tSettingsStates::addSlices(m_States); }
    void states()
    {
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::R310, m_States);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // The encryption-key editor on the keys a device may hold.
    void keys_data() { tSettingsStates::addSlices(m_KeyStates); }
    void keys()
    {
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::R310, m_KeyStates);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_R310States)
#include "tst_R310States.moc"
