// The generated-state check over the T573 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_T573States : public QObject
{
    Q_OBJECT
    const xDeviceStates m_States{xSimDevice::T573, xCheckBudgets::T573States};
    const xDeviceStates m_KeyStates = tSettingsStates::keyStates(xSimDevice::T573, xCheckBudgets::T573Keys);
private slots:
    void states_data() { tSettingsStates::addSlices(m_States); }
    void states()
    {
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::T573, m_States);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // The encryption-key editor on the keys a device may hold.
    void keys_data() { tSettingsStates::addSlices(m_KeyStates); }
    void keys()
    {
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::T573, m_KeyStates);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_T573States)
#include "tst_T573States.moc"
