// The ConJing module page over the whole road, judged by what the simulated
// module holds: each action changes the settings it is about and nothing
// else, whatever the module's mode and access-point security; what the page
// learnt of a module goes with its link.
#include "tModuleState.h"

namespace {
using S = xSimWiFiModule;
using Page = qwWiFi_ModulePage;
const QString kShort = QStringLiteral("Password must be at least 8 characters long.");
} // namespace

class tst_qwWiFi_Module_ConJing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_Suite.start(S::ConJing)); }
    void cleanupTestCase() { m_Suite.stop(); }
    void moduleState_data();
    void moduleState() { tModuleState::runRow(m_Suite.rig()); }
    void nextModuleStartsAfresh();

private:
    tModuleState::tSuite m_Suite;
};

void tst_qwWiFi_Module_ConJing::moduleState_data()
{
    tModuleState::addColumns();
    const QStringList none;
    const QStringList mode = {"dhcpcen", "dhcpden", "opmode"};
    const QStringList station = {"sta", "stasec", "stapsk"};
    const QString longestSsid(Page::MaxSsid, QLatin1Char('Q'));
    const QString longestPassphrase = QStringLiteral("Quay pass ").leftJustified(Page::MaxPassphrase, '9');

    // Read, then Program with nothing edited: the module is as it was.
    for (const auto& [name, security] : {std::pair{"open", S::Open}, {"wpa", S::WpaPsk}, {"wpa2", S::Wpa2Psk}})
        QTest::addRow("ap-%s-program-unedited", name)
            << true << security << "program" << "" << none << "" << "" << "" << false;
    // One field: a WPA-PSK access point stays WPA-PSK.
    QTest::newRow("ap-wpa-channel") << true << S::WpaPsk << "channel" << "" << QStringList{"apchan"} << "apsec"
                                    << "WPA-PSK" << "" << false;
    QTest::newRow("ap-ssid-two-blanks") << true << S::Wpa2Psk << "ssid" << "Quay  9" << QStringList{"apssid"}
                                        << "apssid" << "Quay  9" << "" << false;
    QTest::newRow("ap-ssid-longest") << true << S::Wpa2Psk << "ssid" << longestSsid << QStringList{"apssid"}
                                     << "apssid" << longestSsid << "" << false;
    QTest::newRow("ap-ssid-non-ascii-refused") << true << S::Wpa2Psk << "ssid" << QString::fromUtf8("Café")
                                               << QStringList{"apssid"} << "apssid" << "Caf"
                                               << Page::rejectedEntryText(Page::MaxSsid) << false;
    QTest::newRow("ap-ssid-empty-refused") << true << S::Wpa2Psk << "ssid" << "" << none << "apssid" << "RIZ-ErAz"
                                           << Page::emptySsidText() << true;
    // A passphrase: an open access point is secured with it, a secured one
    // keeps its security.
    QTest::newRow("ap-open-passphrase-two-blanks")
        << true << S::Open << "passphrase" << "Quay  pass 1" << QStringList{"apsec", "appsk"} << "appsk"
        << "Quay  pass 1" << "" << false;
    QTest::newRow("ap-wpa-passphrase-longest") << true << S::WpaPsk << "passphrase" << longestPassphrase
                                               << QStringList{"appsk"} << "appsk" << longestPassphrase << ""
                                               << false;
    // A key refused behind the password echo: what the field holds is not
    // what was typed, so nothing goes.
    QTest::newRow("ap-wpa2-passphrase-non-ascii-refused")
        << true << S::Wpa2Psk << "passphrase" << QString::fromUtf8("Quay pass 1ü") << none << "appsk"
        << "module pass 1" << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa-passphrase-64th-refused")
        << true << S::WpaPsk << "passphrase" << longestPassphrase + QLatin1Char('X') << none << "appsk"
        << "module pass 1" << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa2-passphrase-empty-refused") << true << S::Wpa2Psk << "passphrase" << "" << none
                                                      << "appsk" << "module pass 1" << kShort << true;
    // The mode, either way: the access point keeps its security, also when
    // the module was read in client mode.
    QTest::newRow("ap-wpa2-to-client") << true << S::Wpa2Psk << "mode" << "" << mode << "apsec" << "WPA2-PSK" << ""
                                       << false;
    QTest::newRow("client-open-to-ap") << false << S::Open << "mode" << "" << mode << "apsec" << "NONE" << ""
                                       << false;
    QTest::newRow("client-wpa-to-ap") << false << S::WpaPsk << "mode" << "" << mode << "apsec" << "WPA-PSK" << ""
                                      << false;
    QTest::newRow("client-wpa2-to-ap") << false << S::Wpa2Psk << "mode" << "" << mode << "apsec" << "WPA2-PSK"
                                       << "" << false;
    // Joining an access point of each security, and one whose SSID holds a comma.
    QTest::newRow("client-join-open") << false << S::Wpa2Psk << "join" << "Dock 7" << QStringList{"sta"} << "sta"
                                      << "Dock 7" << "" << false;
    QTest::newRow("client-join-wpa") << false << S::Wpa2Psk << "join" << "Quay Old" << station << "stasec"
                                     << "WPA-PSK" << "" << false;
    QTest::newRow("client-join-wpa2") << false << S::Wpa2Psk << "join" << "Harbour Net" << station << "stapsk"
                                      << "harbour2024" << "" << false;
    QTest::newRow("client-join-ssid-with-comma") << false << S::Wpa2Psk << "join" << "Cafe,Guest" << station
                                                 << "sta" << "Cafe,Guest" << "" << false;
    // The passphrase as typed, or refused before anything is sent.
    QTest::newRow("client-join-passphrase-two-blanks") << false << S::Wpa2Psk << "join" << "Blank Quay" << station
                                                       << "stapsk" << "two  blanks 1" << "" << false;
    QTest::newRow("client-join-passphrase-short-refused") << false << S::Wpa2Psk << "join" << "Short Quay" << none
                                                          << "" << "" << Page::passphraseLengthText() << true;
}

// A WPA2 module read and then unplugged: the next one, read in client mode,
// has its own access point's security (WPA), which switching it to access
// point leaves as it is.
void tst_qwWiFi_Module_ConJing::nextModuleStartsAfresh()
{
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tModuleState::tModuleRig& m = m_Suite.rig();
    QVERIFY(m.plugNext([](xSimWiFiModule& first) { first.setAccessPointSecurity(S::Wpa2Psk, "first pass 1"); }));
    QVERIFY(m.read());
    QVERIFY(!m.rig.conJing->noPasswordBox()->isChecked());

    xSimDevice::State before;
    QVERIFY(m.plugNext([&](xSimWiFiModule& next) {
        next.setAccessPointMode(false);
        next.setAccessPointSecurity(S::WpaPsk, "second pass 1");
        before = next.storedSettings();
    }));
    QVERIFY(m.read());
    m.rig.conJing->accessPointChoice()->click();
    QVERIFY(m.run());
    QCOMPARE(xSimDevice::differences(before, m.module().storedSettings()),
             QByteArrayList({"dhcpcen", "dhcpden", "opmode"}));
    QCOMPARE(m.module().storedSetting("apsec"), QByteArray("WPA-PSK"));
}

QTEST_MAIN(tst_qwWiFi_Module_ConJing)
#include "tst_qwWiFi_Module_ConJing.moc"
