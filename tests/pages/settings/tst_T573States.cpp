// The generated-state check over the T573 settings page (tSettingsStates.h).
#include "tSettingsStates.h"

class tst_T573States : public QObject
{
    Q_OBJECT
private slots:
    void states()
    {
        const xDeviceStates states(xSimDevice::T573, 50);
        const QString wrong = states.check(
            [](const xDeviceState& state) { return tSettingsStates::settingsStateCheck(xSimDevice::T573, state); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_T573States)
#include "tst_T573States.moc"
