// The NINA module page over the whole road, judged by what the simulated
// module holds: each action changes the settings it is about and nothing
// else, whatever the module's mode and access-point security; what the page
// learnt of a module goes with its link.
#include "tModuleState.h"

namespace {
using S = xSimWiFiModule;
using Page = qwWiFi_ModulePage;
const QString kMatch = QStringLiteral("Passwords match.");
const QString kShort = QStringLiteral("Password must be at least 8 characters long.");
} // namespace

class tst_qwWiFi_Module_NINA : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_Suite.start(S::NINA)); }
    void cleanupTestCase() { m_Suite.stop(); }
    void moduleState_data();
    void moduleState() { tModuleState::runRow(m_Suite.rig()); }
    void nextModuleStartsAfresh();

private:
    tModuleState::tSuite m_Suite;
};

void tst_qwWiFi_Module_NINA::moduleState_data()
{
    tModuleState::addColumns();
    const QStringList none;
    const QStringList mode = {"ap.0", "sta.0"};
    const QStringList station = {"sta.2", "sta.5", "sta.8"};
    const QString longestSsid(Page::MaxSsid, QLatin1Char('Q'));
    const QString longestPassphrase = QStringLiteral("Quay pass ").leftJustified(Page::MaxPassphrase, '9');

    // Read, then Program with nothing edited: the module is as it was.
    for (const auto& [name, security] : {std::pair{"open", S::Open}, {"wpa", S::WpaPsk}, {"wpa2", S::Wpa2Psk}})
        QTest::addRow("ap-%s-program-unedited", name)
            << true << security << "program" << "" << none << "" << "" << "" << false;
    // One field.
    QTest::newRow("ap-wpa-channel") << true << S::WpaPsk << "channel" << "" << QStringList{"ap.4"} << "ap.4" << "9"
                                    << "" << false;
    QTest::newRow("ap-ssid-two-blanks") << true << S::Wpa2Psk << "ssid" << "Quay  9" << QStringList{"ap.2"} << "ap.2"
                                        << "Quay  9" << "" << false;
    QTest::newRow("ap-ssid-longest") << true << S::Wpa2Psk << "ssid" << longestSsid << QStringList{"ap.2"} << "ap.2"
                                     << longestSsid << "" << false;
    // A character the field's rule refuses stays where it was typed, shown
    // as refused, also after the keys that follow it: nothing goes.
    const QString punctuation = QStringLiteral("Harbour~{|}`1");
    QTest::newRow("ap-ssid-non-ascii-refused") << true << S::Wpa2Psk << "ssid" << QString::fromUtf8("Café") << none
                                               << "ap.2" << "RIZ-ErAz" << Page::rejectedEntryText(Page::MaxSsid)
                                               << true;
    QTest::newRow("ap-ssid-punctuation-refused") << true << S::Wpa2Psk << "ssid" << punctuation << none << "ap.2"
                                                 << "RIZ-ErAz" << Page::rejectedEntryText(Page::MaxSsid) << true;
    QTest::newRow("ap-ssid-33rd-refused") << true << S::Wpa2Psk << "ssid" << longestSsid + QLatin1Char('Q') << none
                                          << "ap.2" << "RIZ-ErAz" << Page::rejectedEntryText(Page::MaxSsid)
                                          << true;
    QTest::newRow("ap-ssid-empty-refused") << true << S::Wpa2Psk << "ssid" << "" << none << "ap.2" << "RIZ-ErAz"
                                           << Page::emptySsidText() << true;
    // A passphrase: an open access point is secured with it, a secured one
    // keeps its security.
    QTest::newRow("ap-open-passphrase-two-blanks")
        << true << S::Open << "passphrase" << "Quay  pass 1" << QStringList{"ap.5", "ap.8"} << "ap.8"
        << "Quay  pass 1" << kMatch << false;
    QTest::newRow("ap-wpa-passphrase-longest") << true << S::WpaPsk << "passphrase" << longestPassphrase
                                               << QStringList{"ap.8"} << "ap.8" << longestPassphrase << kMatch
                                               << false;
    // Behind the password echo too: the refused text stays, and nothing goes.
    QTest::newRow("ap-wpa2-passphrase-non-ascii-refused")
        << true << S::Wpa2Psk << "passphrase" << QString::fromUtf8("Quay pass 1ü") << none << "ap.8"
        << "module pass 1" << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa2-passphrase-punctuation-refused")
        << true << S::Wpa2Psk << "passphrase" << punctuation << none << "ap.8" << "module pass 1"
        << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa-passphrase-64th-refused")
        << true << S::WpaPsk << "passphrase" << longestPassphrase + QLatin1Char('X') << none << "ap.8"
        << "module pass 1" << Page::rejectedEntryText(Page::MaxPassphrase) << true;
    QTest::newRow("ap-wpa2-passphrase-empty-refused") << true << S::Wpa2Psk << "passphrase" << "" << none << "ap.8"
                                                      << "module pass 1" << kShort << true;
    // Refused characters wiped out: the rest goes exactly as it stands.
    QTest::newRow("ap-wpa2-passphrase-corrected")
        << true << S::Wpa2Psk << "passphrase" << QStringLiteral("Harbour~{\b\b1!#[]^_@") << QStringList{"ap.8"}
        << "ap.8" << "Harbour1!#[]^_@" << kMatch << false;
    // The mode, either way: the access point keeps its security.
    QTest::newRow("ap-wpa2-to-client") << true << S::Wpa2Psk << "mode" << "" << mode << "ap.5" << "2,2" << ""
                                       << false;
    QTest::newRow("client-open-to-ap") << false << S::Open << "mode" << "" << mode << "ap.5" << "1,1" << ""
                                       << false;
    QTest::newRow("client-wpa-to-ap") << false << S::WpaPsk << "mode" << "" << mode << "ap.5" << "2,1" << ""
                                      << false;
    QTest::newRow("client-wpa2-to-ap") << false << S::Wpa2Psk << "mode" << "" << mode << "ap.5" << "2,2" << ""
                                       << false;
    // Joining an access point of each security, and one whose SSID holds a comma.
    QTest::newRow("client-join-open") << false << S::Wpa2Psk << "join" << "Dock 7" << QStringList{"sta.2"}
                                      << "sta.2" << "Dock 7" << "" << false;
    QTest::newRow("client-join-wpa") << false << S::Wpa2Psk << "join" << "Quay Old" << station << "sta.8"
                                     << "quay-wpa-1" << "" << false;
    QTest::newRow("client-join-wpa2") << false << S::Wpa2Psk << "join" << "Harbour Net" << station << "sta.8"
                                      << "harbour2024" << "" << false;
    QTest::newRow("client-join-ssid-with-comma") << false << S::Wpa2Psk << "join" << "Cafe,Guest" << station
                                                 << "sta.2" << "Cafe,Guest" << "" << false;
    // The passphrase as typed, or refused before anything is sent.
    QTest::newRow("client-join-passphrase-two-blanks") << false << S::Wpa2Psk << "join" << "Blank Quay" << station
                                                       << "sta.8" << "two  blanks 1" << "" << false;
    QTest::newRow("client-join-passphrase-short-refused") << false << S::Wpa2Psk << "join" << "Short Quay" << none
                                                          << "" << "" << Page::passphraseLengthText() << true;
}

// A module read and then unplugged: the next module, connected but not read
// yet, gets no factory reset made of the first one's MAC (its SSID and
// passphrase), and the page shows no MAC.
void tst_qwWiFi_Module_NINA::nextModuleStartsAfresh()
{
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tModuleState::tModuleRig& m = m_Suite.rig();
    QVERIFY(m.plugNext({}));
    QVERIFY(m.read());
    QCOMPARE(m.rig.nina->infoMac()->text(), QString("D4:CA:6E:12:34:56"));

    xSimDevice::State before;
    QVERIFY(m.plugNext([&](xSimWiFiModule& next) {
        next.setMac("D4CA6E654321");
        next.setSetting("ap.2", "Second AP");
        before = next.storedSettings();
    }));
    QCOMPARE(m.rig.nina->infoMac()->text(), QString());
    const int runs = timersOf(m.rig.nina).m_Runs;
    m.rig.nina->resetButton()->click();
    QCOMPARE(modal.m_Boxes.last(), QString("The module's MAC address is not known yet: read the module first."));
    QCOMPARE(timersOf(m.rig.nina).m_Runs, runs);
    QVERIFY(m.run());
    QCOMPARE(m.module().storedSettings(), before);
    QVERIFY(m.module().commands().isEmpty());
}

QTEST_MAIN(tst_qwWiFi_Module_NINA)
#include "tst_qwWiFi_Module_NINA.moc"
