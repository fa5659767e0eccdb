// The generated-state check over the K740 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_K740States : public QObject
{
    Q_OBJECT
    const xDeviceStates m_States{xSimDevice::K740, xCheckBudgets::K740States};
private slots:
    // Qt Test calls this before states(), then runs states() once for each row added here, so both
    // have to work from the same m_States.
    void states_data() { tSettingsStates::addSlices(m_States); }
    void states()
    {
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::K740, m_States);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_K740States)
#include "tst_K740States.moc"
