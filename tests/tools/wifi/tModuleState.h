#pragma once
// What a Wi-Fi module holds after an action of its page, over the whole road:
// the module page in an engineering window, the connection, engine and agent,
// the simulated device with its module behind the AT bridge. The shared
// differential check (xDeviceCheck) compares the device's state, the module's
// settings (as it holds them and as it keeps them over a restart) included,
// before and after the action, never the lines sent; the device drops nothing.
//
// A row starts the module in a mode and an access-point security, connects,
// reads it through the page, acts, and names the settings that must differ
// afterwards; every other setting must be as before. A text the page refuses
// (a character, or the whole entry) is refused with the reason beside the
// fields, and a refused entry leaves the module untouched; a text it takes
// arrives as it stands in the field.

#include "tWiFiRig.h"

#include "support/xDeviceCheck.h"

#include "core/xZarnAppConfig.h"
#include "support/xModalAnswers.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqTableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(xSimWiFiModule::Security)

namespace tModuleState {

// Among the access points every scan reports: one whose SSID holds a comma,
// one whose passphrase holds two blanks.
inline QList<xSimWiFiModule::AccessPoint> accessPoints()
{
    QList<xSimWiFiModule::AccessPoint> points = xSimWiFiModule::defaultAccessPoints();
    points.append({"D4CA6E000001", "Cafe,Guest", 9, -50, xSimWiFiModule::Wpa2Psk, "cafe-guest-1"});
    points.append({"D4CA6E000002", "Blank Quay", 4, -58, xSimWiFiModule::Wpa2Psk, "two  blanks 1"});
    // What a person types for it is refused before anything is sent.
    points.append({"D4CA6E000003", "Short Quay", 5, -66, xSimWiFiModule::WpaPsk, "short1"});
    return points;
}

// One engineering window, kept for every row (building one costs more than
// a row), connected to a simulated K765; each row plugs a fresh module of the
// kind into it and connects again.
struct tModuleRig
{
    explicit tModuleRig(xSimWiFiModule::Kind kind) : m_Kind(kind) { rig.m_FastAgent = true; }
    xSimWiFiModule& module() { return *rig.device.wifiModule(); }
    qwWiFi_ModulePage* page() const { return rig.active; }
    int kindValue() const { return m_Kind == xSimWiFiModule::NINA ? 2 : 1; }

    bool start()
    {
        if (!rig.connect(xSimDevice::LinkTcp) || !rig.linkQuiet())
            return false;
        rig.active = m_Kind == xSimWiFiModule::NINA ? static_cast<qwWiFi_ModulePage*>(rig.nina)
                                                    : static_cast<qwWiFi_ModulePage*>(rig.conJing);
        // The page handles a message before this counts it.
        QObject::connect(rig.active, &xqWidget::signalMsgToChild, rig.active,
                         [this](int msg, const QVariant&) { m_Ends += msg == xMsg::Session_Disconnected; });
        rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);
        return true;
    }
    // The device loses its link, a fresh module of the kind is fitted (set up
    // by the caller) and the link comes back, the module not read yet.
    bool plugNext(const std::function<void(xSimWiFiModule&)>& setup)
    {
        const int ends = m_Ends;
        rig.device.dropLink();
        // The module page has met the end of the session.
        if (!tWiFiRig::waitUntil([&] { return m_Ends > ends; }, 60000))
            return false;
        rig.device.fitWiFiModule(m_Kind);
        module().setRestartMs(0);
        module().setAccessPoints(accessPoints());
        if (setup)
            setup(module());
        return reconnect();
    }
    // Connects again after the link was dropped, as the user does, until the
    // agent's queries are over.
    bool reconnect()
    {
        const auto batchesEnded = [&] {
            int n = 0;
            for (const QVariant& v : rig.bus->payloads(xMsg::Update_ProgressBar))
                n += !v.value<QList<int>>().isEmpty() && v.value<QList<int>>().first() == -1;
            return n;
        };
        const int ended = batchesEnded();
        tConnectBar(*rig.window->sessionConnection(), rig.device, xSimDevice::LinkTcp);
        // The batch ends once its queries went; the read, once every answer came.
        return tWiFiRig::waitUntil([&] { return batchesEnded() > ended && !rig.window->agent()->isReadingSettings(); },
                                   60000)
               && rig.linkQuiet();
    }
    // The settings page announces the module; the open Wi-Fi page reads it.
    bool read()
    {
        const int runs = timersOf(page()).m_Runs;
        rig.begin();
        rig.window->messageCenter()->handleMsg(xMsg::Update_WiFi_Tab, kindValue());
        return tWiFiRig::waitUntil([&] { return timersOf(page()).m_Runs == runs + 1; }, 10000) && rig.run();
    }
    // The page's runs from now on, to their end (read-backs included).
    bool run()
    {
        rig.begin();
        return rig.run();
    }

    xSimWiFiModule::Kind m_Kind;
    tWiFiRig rig;
    int m_Ends = 0; // Session_Disconnected the module page has handled
};

// What a test program of these rows keeps from its first row to its last:
// its own working folder and one rig.
class tSuite
{
public:
    bool start(xSimWiFiModule::Kind kind)
    {
        if (!m_Dir.isValid())
            return false;
        m_PreviousDir = QDir::currentPath();
        QDir::setCurrent(m_Dir.path());
        m_Rig = std::make_unique<tModuleRig>(kind);
        return m_Rig->start();
    }
    void stop()
    {
        m_Rig.reset();
        QDir::setCurrent(m_PreviousDir);
    }
    tModuleRig& rig() { return *m_Rig; }

private:
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
    std::unique_ptr<tModuleRig> m_Rig;
};

inline void addColumns()
{
    QTest::addColumn<bool>("accessPoint");              // the mode the module starts in
    QTest::addColumn<xSimWiFiModule::Security>("security"); // its access point's security
    QTest::addColumn<QString>("action");   // program, channel, ssid, passphrase, mode, join
    QTest::addColumn<QString>("text");     // what is typed, or the SSID joined
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("field");    // a setting that must then hold `value`, or empty
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");  // beside the fields after the entry (join: the box)
    QTest::addColumn<bool>("refused");     // Program is refused: nothing is sent
}

// Types the text as a person does, key by key, any character included; a
// '\b' is the Backspace key.
inline void type(QWidget* editor, const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(editor, Qt::Key_Backspace);
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    }
}

// The page's entry for the row's action, up to (not including) Program.
inline void enter(tModuleRig& m, const QString& action, const QString& text)
{
    qwWiFi_ModulePage* page = m.rig.active;
    auto* nina = qobject_cast<qwWiFi_Module_NINA*>(page);
    auto* conJing = qobject_cast<qwWiFi_Module_ConJing*>(page);
    if (action == "channel") {
        page->channelSelector()->setCurrentText(QStringLiteral("9"));
    } else if (action == "ssid") {
        page->ssidEditor()->selectAll();
        QTest::keyClick(page->ssidEditor(), Qt::Key_Backspace);
        type(page->ssidEditor(), text);
    } else if (action == "passphrase" && nina) {
        nina->changePasswordBox()->setChecked(true);
        for (xqLineEdit* editor : {nina->passphraseEditor(), nina->confirmationEditor()}) {
            editor->clear();
            type(editor, text);
        }
    } else if (action == "passphrase") {
        if (conJing->noPasswordBox()->isChecked())
            conJing->noPasswordBox()->click();
        // Typed and wiped: an empty passphrase a person entered.
        type(conJing->passphraseEditor(), text.isEmpty() ? QStringLiteral("x") : text);
        if (text.isEmpty())
            QTest::keyClick(conJing->passphraseEditor(), Qt::Key_Backspace);
    }
}

// The field the row's entry was typed into (NINA: the passphrase, typed in
// its confirmation too).
inline xqLineEdit* edited(tModuleRig& m, const QString& action)
{
    qwWiFi_ModulePage* page = m.rig.active;
    if (action == "ssid")
        return page->ssidEditor();
    if (auto* nina = qobject_cast<qwWiFi_Module_NINA*>(page))
        return nina->passphraseEditor();
    return qobject_cast<qwWiFi_Module_ConJing*>(page)->passphraseEditor();
}

// Runs the row of the current data tag.
inline void runRow(tModuleRig& m)
{
    QFETCH(bool, accessPoint);
    QFETCH(xSimWiFiModule::Security, security);
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QStringList, changed);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(bool, refused);

    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    QVERIFY(m.plugNext([&](xSimWiFiModule& next) {
        next.setAccessPointMode(accessPoint);
        next.setAccessPointSecurity(security, security == xSimWiFiModule::Open ? QByteArray() : "module pass 1");
    }));
    QVERIFY(m.read());
    xSimWiFiModule& module = m.module();
    qwWiFi_ModulePage* page = m.page();
    xDeviceCheck check(m.rig.device);
    check.mark();
    int runs = timersOf(page).m_Runs; // before the action's own run

    if (action == "mode") {
        (accessPoint ? page->clientChoice() : page->accessPointChoice())->click();
    } else if (action == "join") {
        page->refreshButton()->click();
        QVERIFY(m.run());
        QStandardItemModel* table = page->scanModel();
        int row = -1;
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString shown = table->item(r, 2)->text();
            if (shown == text || shown == '"' + text + '"')
                row = r;
        }
        QVERIFY2(row >= 0, qPrintable(text));
        QByteArray passphrase;
        for (const xSimWiFiModule::AccessPoint& p : accessPoints())
            if (p.ssid == text.toUtf8())
                passphrase = p.passphrase;
        xqInputDialog::setAnswerer([passphrase](xqInputDialog&) { return std::optional<QString>(passphrase); });
        page->scanTable()->selectRow(row);
        modal.m_Boxes.clear();
        runs = timersOf(page).m_Runs;
        page->connectButton()->click();
        // A refused passphrase says why in a box.
        QCOMPARE(modal.m_Boxes, message.isEmpty() ? QStringList() : QStringList{message});
    } else {
        enter(m, action, text);
        // What was typed stays in the field, refused ones included.
        if (action == "ssid" || action == "passphrase") {
            const xqLineEdit* editor = edited(m, action);
            QString kept;
            for (const QChar c : text) {
                if (c == QLatin1Char('\b'))
                    kept.chop(1);
                else
                    kept.append(c);
            }
            QCOMPARE(editor->text(), kept);
            // A text the field's rule refuses shows the error look.
            const bool breaksRule = message == qwWiFi_ModulePage::refusedEntryText()
                                    || message == qwWiFi_ModulePage::promptMarkText()
                                    || message == qwWiFi_ModulePage::rejectedEntryText(qwWiFi_ModulePage::MaxSsid)
                                    || message == qwWiFi_ModulePage::rejectedEntryText(qwWiFi_ModulePage::MaxPassphrase);
            QCOMPARE(editor->isError(), breaksRule);
        }
        QCOMPARE(page->programButton()->isEnabled(), !refused);
        page->programButton()->click();
        // A reason beside the fields, where the user sees it.
        QCOMPARE(page->entryMessage()->text(), message);
        QVERIFY(message.isEmpty() || page->entryMessage()->isVisibleTo(page));
    }
    if (refused)
        QCOMPARE(timersOf(page).m_Runs, runs);
    QVERIFY(m.run());
    xqInputDialog::setAnswerer({});

    // The named settings change, as the module holds them and as it keeps
    // them; nothing else on the device does.
    xSimDevice::State expected;
    for (const QString& name : changed) {
        expected.insert("WIFI " + name.toLatin1(), QByteArray());
        expected.insert("WIFI stored " + name.toLatin1(), QByteArray());
    }
    const QString wrong = check.verdict(expected, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (!field.isEmpty())
        QCOMPARE(QString::fromUtf8(module.storedSetting(field.toLatin1())), value);
    if (action == "join")
        QCOMPARE(module.isJoined(), !refused);
    QVERIFY(!m.rig.device.isBridged());
}

} // namespace tModuleState
