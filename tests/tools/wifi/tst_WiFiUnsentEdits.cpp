// A module page's edits that the module was not told, over the whole road:
// the device's own settings read (as the Configuration page's Read runs it)
// refreshes the page while edits wait, and they must still wait afterwards,
// Program lit, and reach the module when it is pressed.
#include "tModuleState.h"

#include "core/xMsg.h"
#include "widgets/base/xqPushButtonBase.h"

namespace {
using S = xSimWiFiModule;

bool highlighted(const qwWiFi_ModulePage* page)
{
    return page->programButton()->property(xqPushButtonBase::m_PropertyName.toLatin1().constData()).toInt()
           == xqPushButtonBase::HighlightValue;
}

} // namespace

class tst_WiFiUnsentEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void editsOutliveTheDeviceRead_data();
    void editsOutliveTheDeviceRead();
    void editTakenBackIsNoEdit_data();
    void editTakenBackIsNoEdit();

private:
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
};

void tst_WiFiUnsentEdits::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_PreviousDir = QDir::currentPath();
    QDir::setCurrent(m_Dir.path());
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
}

void tst_WiFiUnsentEdits::cleanupTestCase()
{
    QDir::setCurrent(m_PreviousDir);
}

void tst_WiFiUnsentEdits::editsOutliveTheDeviceRead_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<QString>("ssid");    // typed after the read; empty: untouched
    QTest::addColumn<QString>("channel"); // chosen by key after the read; empty: untouched
    QTest::addColumn<QString>("passphrase"); // typed after the read; empty: untouched
    QTest::addColumn<QString>("message"); // beside the fields, before and after the device's read
    QTest::addColumn<bool>("refused");    // Program refuses the edits
    const QString refused = qwWiFi_ModulePage::rejectedEntryText(qwWiFi_ModulePage::MaxSsid);
    for (const S::Kind kind : {S::NINA, S::ConJing}) {
        const bool nina = kind == S::NINA;
        const char* name = nina ? "nina" : "conjing";
        QTest::addRow("%s-ssid-and-channel", name) << kind << "Typed SSID" << "9" << "" << "" << false;
        QTest::addRow("%s-ssid", name) << kind << "Typed SSID" << "" << "" << "" << false;
        QTest::addRow("%s-channel", name) << kind << "" << "9" << "" << "" << false;
        QTest::addRow("%s-passphrase", name) << kind << "" << "" << "Quay pass 7"
                                             << (nina ? "Passwords match." : "") << false;
        // Still a typed text after the refresh: judged as typed, never as
        // the module's own.
        QTest::addRow("%s-ssid-refused", name) << kind << QString::fromUtf8("Caf\xc3\xa9") << "9" << "" << refused
                                               << true;
    }
}

// Read the module, type the edits, then the device's settings read: its
// Update_UserData_K765 messages refresh the page, the edits stay shown and
// Program stays lit; Program then gives the module exactly the edits, and a
// field left alone shows the module's own value throughout.
void tst_WiFiUnsentEdits::editsOutliveTheDeviceRead()
{
    QFETCH(S::Kind, kind);
    QFETCH(QString, ssid);
    QFETCH(QString, channel);
    QFETCH(QString, passphrase);
    QFETCH(QString, message);
    QFETCH(bool, refused);
    const bool nina = kind == S::NINA;
    const QByteArray ssidName = nina ? "ap.2" : "apssid";
    const QByteArray channelName = nina ? "ap.4" : "apchan";
    const QByteArray passphraseName = nina ? "ap.8" : "appsk";
    xModalAnswers modal;
    tModuleState::tModuleRig m(kind);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) {
        module.setAccessPointMode(true);
        module.setAccessPointSecurity(S::Wpa2Psk, "module pass 1");
        module.setSetting(ssidName, "Harbour 2");
        module.setSetting(channelName, "6");
    }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    QCOMPARE(page->ssidEditor()->text(), QString("Harbour 2"));
    QCOMPARE(page->channelSelector()->currentText(), QString("6"));
    QVERIFY(!highlighted(page));
    const int runs = timersOf(page).m_Runs;

    if (!ssid.isEmpty()) {
        page->ssidEditor()->selectAll();
        QTest::keyClick(page->ssidEditor(), Qt::Key_Backspace);
        tModuleState::type(page->ssidEditor(), ssid);
    }
    if (!channel.isEmpty())
        QTest::keyClicks(page->channelSelector(), channel);
    if (!passphrase.isEmpty())
        tModuleState::enter(m, "passphrase", passphrase);
    const auto passphraseShown = [&] {
        auto* editor = nina ? qobject_cast<qwWiFi_Module_NINA*>(page)->passphraseEditor()
                            : qobject_cast<qwWiFi_Module_ConJing*>(page)->passphraseEditor();
        return editor->text();
    };
    QCOMPARE(passphraseShown(), passphrase);
    const QString shownSsid = ssid.isEmpty() ? QStringLiteral("Harbour 2") : ssid;
    const QString shownChannel = channel.isEmpty() ? QStringLiteral("6") : channel;
    QCOMPARE(page->ssidEditor()->text(), shownSsid);
    QCOMPARE(page->channelSelector()->currentText(), shownChannel);
    QVERIFY(highlighted(page));
    QCOMPARE(page->entryMessage()->text(), message);
    QCOMPARE(page->programButton()->isEnabled(), !refused);
    xDeviceCheck check(m.rig.device);
    check.mark();

    // The device's settings read, as the Configuration page's Read asks for
    // it, through to its last answer.
    const int updates = m.rig.bus->count(xMsg::Update_UserData_K765);
    qZarnAgent* agent = m.rig.window->agent();
    m.rig.window->messageCenter()->handleMsg(xMsg::Query_DeviceSetting, QVariant());
    QVERIFY(tWiFiRig::waitUntil([&] { return agent->isReadingSettings(); }, 10000));
    QVERIFY(tWiFiRig::waitUntil([&] { return !agent->isReadingSettings(); }, 60000));
    QVERIFY(m.rig.linkQuiet());
    QVERIFY(m.rig.settle());
    QVERIFY(m.rig.bus->count(xMsg::Update_UserData_K765) > updates); // the page was refreshed

    QCOMPARE(page->ssidEditor()->text(), shownSsid);
    QCOMPARE(page->channelSelector()->currentText(), shownChannel);
    QCOMPARE(passphraseShown(), passphrase);
    QVERIFY2(highlighted(page), "the edits no longer count as changed");
    QCOMPARE(page->entryMessage()->text(), message);
    QCOMPARE(page->programButton()->isEnabled(), !refused);
    QCOMPARE(timersOf(page).m_Runs, runs); // nothing went to the module yet
    if (refused) {
        page->programButton()->click();
        QCOMPARE(timersOf(page).m_Runs, runs);
        const QString wrong = check.verdict({}, message, page->entryMessage()->text());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        return;
    }

    page->programButton()->click();
    QVERIFY(m.run());
    QCOMPARE(timersOf(page).m_Runs, runs + 2); // Program and its read-back
    xSimDevice::State expected;
    for (const auto& [name, typed] : {std::pair{ssidName, ssid}, {channelName, channel}, {passphraseName, passphrase}})
        if (!typed.isEmpty()) {
            expected.insert("WIFI " + name, typed.toUtf8());
            expected.insert("WIFI stored " + name, typed.toUtf8());
        }
    const QString wrong = check.verdict(expected, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + " | " + m.module().commands().join('|')));
    QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));
    // Read back: the module's values, nothing left to send.
    QCOMPARE(page->ssidEditor()->text(), shownSsid);
    QCOMPARE(page->channelSelector()->currentText(), shownChannel);
    QVERIFY(!highlighted(page));
}

void tst_WiFiUnsentEdits::editTakenBackIsNoEdit_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::newRow("nina") << S::NINA;
    QTest::newRow("conjing") << S::ConJing;
}

// An SSID typed, kept over the device's settings read, then typed back to
// the module's own is no edit any more: Program is not lit, and the module
// keeps what it holds.
void tst_WiFiUnsentEdits::editTakenBackIsNoEdit()
{
    QFETCH(S::Kind, kind);
    const QByteArray ssidName = kind == S::NINA ? "ap.2" : "apssid";
    xModalAnswers modal;
    tModuleState::tModuleRig m(kind);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) {
        module.setAccessPointMode(true);
        module.setSetting(ssidName, "Harbour 2");
    }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    const auto typeSsid = [&](const QString& text) {
        page->ssidEditor()->selectAll();
        QTest::keyClick(page->ssidEditor(), Qt::Key_Backspace);
        tModuleState::type(page->ssidEditor(), text);
    };
    typeSsid(QStringLiteral("Typed SSID"));
    QVERIFY(highlighted(page));
    xDeviceCheck check(m.rig.device);
    check.mark();
    const int runs = timersOf(page).m_Runs;

    qZarnAgent* agent = m.rig.window->agent();
    m.rig.window->messageCenter()->handleMsg(xMsg::Query_DeviceSetting, QVariant());
    QVERIFY(tWiFiRig::waitUntil([&] { return agent->isReadingSettings(); }, 10000));
    QVERIFY(tWiFiRig::waitUntil([&] { return !agent->isReadingSettings(); }, 60000));
    QVERIFY(m.rig.linkQuiet());
    QVERIFY(m.rig.settle());
    QVERIFY(highlighted(page));
    typeSsid(QStringLiteral("Harbour 2"));

    QCOMPARE(page->ssidEditor()->text(), QString("Harbour 2"));
    QVERIFY2(!highlighted(page), "the module's own SSID counts as an edit");
    QCOMPARE(timersOf(page).m_Runs, runs);
    const QString wrong = check.verdict({}, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_WiFiUnsentEdits)
#include "tst_WiFiUnsentEdits.moc"
