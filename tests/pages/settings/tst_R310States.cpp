// The generated-state check over the R310 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_R310States : public QObject
{
    Q_OBJECT
private slots:
    void states()
    {
        const xDeviceStates states(xSimDevice::R310, 60);
        const QString wrong = states.check(
            [](const xDeviceState& state) { return tSettingsStates::settingsStateCheck(xSimDevice::R310, state); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_R310States)
#include "tst_R310States.moc"
