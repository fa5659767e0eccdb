// The generated-state check over the K740 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_K740States : public QObject
{
    Q_OBJECT
private slots:
    void states()
    {
        const xDeviceStates states(xSimDevice::K740, 60);
        const QString wrong = states.check(
            [](const xDeviceState& state) { return tSettingsStates::settingsStateCheck(xSimDevice::K740, state); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_K740States)
#include "tst_K740States.moc"
