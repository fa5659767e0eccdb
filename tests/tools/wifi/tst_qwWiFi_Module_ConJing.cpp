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
    void refusedPassphraseStaysOffTheModeSwitch();
    void markedScanRows();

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
    // A character the field's rule refuses stays where it was typed, shown
    // as refused, also after the keys that follow it: nothing goes.
    const QString punctuation = QStringLiteral("Harbour~{|}`1");
    QTest::newRow("ap-ssid-non-ascii-refused") << true << S::Wpa2Psk << "ssid" << QString::fromUtf8("Café") << none
                                               << "apssid" << "RIZ-ErAz" << Page::rejectedEntryText(Page::MaxSsid)
                                               << true;
    QTest::newRow("ap-ssid-punctuation-refused") << true << S::Wpa2Psk << "ssid" << punctuation << none << "apssid"
                                                 << "RIZ-ErAz" << Page::rejectedEntryText(Page::MaxSsid) << true;
    QTest::newRow("ap-ssid-33rd-refused") << true << S::Wpa2Psk << "ssid" << longestSsid + QLatin1Char('Q') << none
                                          << "apssid" << "RIZ-ErAz" << Page::rejectedEntryText(Page::MaxSsid)
                                          << true;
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
    // Behind the password echo too: the refused text stays, and nothing goes.
    QTest::newRow("ap-wpa2-passphrase-non-ascii-refused")
        << true << S::Wpa2Psk << "passphrase" << QString::fromUtf8("Quay pass 1ü") << none << "appsk"
        << "module pass 1" << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa2-passphrase-punctuation-refused")
        << true << S::Wpa2Psk << "passphrase" << punctuation << none << "appsk" << "module pass 1"
        << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa-passphrase-64th-refused")
        << true << S::WpaPsk << "passphrase" << longestPassphrase + QLatin1Char('X') << none << "appsk"
        << "module pass 1" << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa2-passphrase-empty-refused") << true << S::Wpa2Psk << "passphrase" << "" << none
                                                      << "appsk" << "module pass 1" << kShort << true;
    // Refused characters wiped out: the rest goes exactly as it stands.
    QTest::newRow("ap-wpa2-passphrase-corrected")
        << true << S::Wpa2Psk << "passphrase" << QStringLiteral("Harbour~{\b\b1!#[]^_@") << QStringList{"appsk"}
        << "appsk" << "Harbour1!#[]^_@" << "" << false;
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

// A refused passphrase left in the field while the module goes to client
// mode and back: the switch to access point is refused with its reason, and
// the module keeps its own passphrase.
void tst_qwWiFi_Module_ConJing::refusedPassphraseStaysOffTheModeSwitch()
{
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tModuleState::tModuleRig& m = m_Suite.rig();
    QVERIFY(m.plugNext([](xSimWiFiModule& next) { next.setAccessPointSecurity(S::Wpa2Psk, "module pass 1"); }));
    QVERIFY(m.read());
    tModuleState::enter(m, "passphrase", QStringLiteral("Harbour~{|}`1"));
    QVERIFY(!m.rig.conJing->programButton()->isEnabled());
    m.rig.conJing->clientChoice()->click();
    QVERIFY(m.run());
    QCOMPARE(m.module().storedSetting("opmode"), QByteArray("1")); // client
    modal.m_Boxes.clear();
    const int runs = timersOf(m.rig.conJing).m_Runs;
    m.rig.conJing->accessPointChoice()->click();
    QVERIFY(m.run());
    QCOMPARE(m.module().storedSetting("appsk"), QByteArray("module pass 1"));
    QCOMPARE(timersOf(m.rig.conJing).m_Runs, runs);
    // Asked first, then told why not.
    QCOMPARE(modal.m_Boxes.size(), 2);
    QCOMPARE(modal.m_Boxes.last(), Page::rejectedEntryText(Page::MaxPassphrase));
}

// A scan whose SSIDs hold '$', '<', "+ok", "+ERR" and commas, read through
// the Wi-Fi page: every network is listed as the module sent it, and the
// bridge is off right afterwards; the mode switch after it changes the mode
// alone and switches the bridge off again.
void tst_qwWiFi_Module_ConJing::markedScanRows()
{
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tModuleState::tModuleRig& m = m_Suite.rig();
    const QList<S::AccessPoint> points = S::markedAccessPoints();
    QVERIFY(m.plugNext([&](xSimWiFiModule& next) {
        next.setAccessPointMode(false);
        next.setAccessPoints(points);
    }));
    QVERIFY(m.read());
    QVERIFY(!m.rig.device.isBridged());
    QStringList sent;
    for (const S::AccessPoint& p : points)
        sent << QString::fromLatin1(p.ssid);
    QStringList listed;
    QStandardItemModel* table = m.rig.conJing->scanModel();
    for (int row = 0; row < table->rowCount(); ++row)
        listed << table->item(row, 2)->text();
    QCOMPARE(listed, sent);

    xDeviceCheck check(m.rig.device);
    check.mark();
    m.rig.conJing->accessPointChoice()->click();
    QVERIFY(m.run());
    xSimDevice::State expected;
    for (const char* name : {"dhcpcen", "dhcpden", "opmode"}) {
        expected.insert(QByteArray("WIFI ") + name, QByteArray());
        expected.insert(QByteArray("WIFI stored ") + name, QByteArray());
    }
    const QString wrong = check.verdict(expected, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(m.module().storedSetting("opmode"), QByteArray("0"));
    QVERIFY(!m.rig.device.isBridged());
}

QTEST_MAIN(tst_qwWiFi_Module_ConJing)
#include "tst_qwWiFi_Module_ConJing.moc"
