// The generated-state check over the K765 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_K765States : public QObject
{
    Q_OBJECT
    const xDeviceStates m_States{xSimDevice::K765, xCheckBudgets::K765States};
private slots:
    void states_data() { tSettingsStates::addSlices(m_States); }
    void states()
    {
        // An empty result passes the row; other text becomes its failure message. The product here
        // repeats the one given to m_States, so change both together.
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::K765, m_States);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_K765States)
#include "tst_K765States.moc"
