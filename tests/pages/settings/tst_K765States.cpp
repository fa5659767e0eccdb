// The generated-state check over the K765 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_K765States : public QObject
{
    Q_OBJECT
private slots:
    void states()
    {
        const xDeviceStates states(xSimDevice::K765, 60);
        const QString wrong = states.check(
            [](const xDeviceState& state) { return tSettingsStates::settingsStateCheck(xSimDevice::K765, state); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_K765States)
#include "tst_K765States.moc"
