// The NINA and ConJing module pages: editing, actions, scan lists and the
// keeping of passphrases, with the stage machine on the test's clock; and
// their main flows end to end in a main window over a socat pty pair and
// loopback TCP against the simulated device's module.
#include "tWiFiRig.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "support/tContrast.h"
#include "support/xLogCapture.h"
#include "support/xModalAnswers.h"
#include "tools/wifi/qwWiFi_Module_ConJing.h"
#include "tools/wifi/qwWiFi_Module_NINA.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTableView.h"
#include "wifi/xWiFiStageMachine.h"

#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
using M = xWiFiStageMachine;
using NINA = xWiFi_Module_NINA;
using CJ = xWiFi_Module_ConJing;
using Define = xWiFi_Module_Define;

// Brings the settings of both modules to a known start: access-point mode, default SSID, channel 6
// and a NINA module with a known MAC. init() calls it before each data row, and
// nextPageKnowsNothingOfTheLastModule() calls it again to stand in for a complete read.
void defaults()
{
    // The settings are reached through static members, so they belong to no page and outlive each
    // one. Without this, values set in one test would show in the pages of the next. The setters
    // follow the wipe, so that the values they give are the ones that remain.
    NINA::forgetModule();
    NINA::setApMacNumber("D4CA6E123456");
    NINA::setApMac("D4:CA:6E:12:34:56");
    NINA::setFirmwareVersion("NINA-W15X");
    CJ::forgetModule();
    // As after a read of every setting: Program may send them.
    NINA::noteReported(~0u);
    // All bits set means that every setting counts as reported. Program stays disabled while
    // settings are still unread, so without these two calls the tests that click it would start no
    // run.
    CJ::noteReported(~0u);
}

// Joins the lines of the machine's current or last run with newlines. serviceSwitch() compares the
// whole text and so checks order and completeness; the other tests look for one line in it. The
// text holds passphrases in clear, unlike the page's command buffer.
QString joined(const qwWiFi_ModulePage* page)
{
    QStringList lines;
    // The cast gives access to machine() through a const page; the loop just reads the lines and
    // changes nothing.
    for (const std::string& line : const_cast<qwWiFi_ModulePage*>(page)->machine().commands())
        lines << QString::fromStdString(line);
    return lines.join('\n');
}

// Builds one NINA scan report. SSID "Quay", BSSID "AA", strength -70 and auth 0 give
// +UWSCAN:AA,1,"Quay",6,-70,0,0,0 with a line end. The SSID is quoted here, and the page keeps
// those quotes in its table, as the row search in ninaEndToEnd() shows.
QString ninaScanLine(const QString& ssid, const QString& bssid, int rssi, int auth)
{
    // The two texts go in with one arg() call, BSSID first although the function takes the SSID
    // first. The two numbers then fill the lowest places left, the strength before the security
    // value.
    return QStringLiteral("+UWSCAN:%1,1,\"%2\",6,%3,%4,0,0\r\n").arg(bssid, ssid).arg(rssi).arg(auth);
}

// Scan lines as the page takes them: NINA lines in client mode outside a
// read, ConJing lines after the reply to "AT+SCAN".
void feedScan(qwWiFi_ModulePage* page, const QStringList& reports)
{
    // The two modules report in different ways. A NINA line carries its own prefix and can be fed
    // at once, while a ConJing row is bare text that counts as a scan row after a noted scan
    // command and its opening reply.
    if (auto* cj = qobject_cast<qwWiFi_Module_ConJing*>(page)) {
        // The page files a ConJing reply under the command noted last, so this call must come
        // before the reply. No closing result line is fed afterwards, which leaves the list open
        // for further rows; conJingLines() builds on that.
        cj->noteTypedCommand("AT+SCAN");
        cj->process_AT_Command("+ok=\r\n");
        for (const QString& r : reports) {
            // A report is cut at its blanks into SSID, BSSID, strength and security, so none of
            // the four may hold a blank here. "Quay AA -60 NONE" becomes the row
            // Quay,AA,6,-60,NONE.
            const QStringList v = r.split(' ');
            cj->process_AT_Command(QStringLiteral("%1,%2,6,%3,%4\r\n").arg(v[0], v[1], v[2], v[3]));
        }
        return;
    }
    for (const QString& r : reports) {
        const QStringList v = r.split(' ');
        // The security word becomes a number for NINA: "NONE" gives 0 for an open point, and any
        // other word gives 3, which the page shows as secured.
        page->process_AT_Command(ninaScanLine(v[0], v[1], v[2].toInt(), v[3] == "NONE" ? 0 : 3));
    }
}

std::unique_ptr<qwWiFi_ModulePage> makePage(const QString& kind)
{
    // Any kind other than "nina" gives the ConJing page, so a misspelt kind in a data row would
    // quietly test that page.
    if (kind == "nina")
        return std::make_unique<qwWiFi_Module_NINA>();
    return std::make_unique<qwWiFi_Module_ConJing>();
}

// Puts both models into client mode, whichever page is passed, so callers need not tell the kinds
// apart. The flags differ in type: 0 is client mode for NINA, false for ConJing. The page learns
// of the change through the refresh at the end, so this must run before scan lines are fed.
void toClientMode(qwWiFi_ModulePage* page)
{
    NINA::setStatusFlag(0);
    CJ::setStatusFlag(false);
    page->updateDispalyData();
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, and calls init() and cleanup()
// around every row that a _data slot adds. One object serves all tests, so what a test leaves in
// the static models, the theme or the input dialog's answerer would reach the next one.
class tst_qwWiFi_ModulePages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ninaPassphraseEntry_data();
    void ninaPassphraseEntry();
    void passwordEchoFollowsShowPassword_data();
    void passwordEchoFollowsShowPassword();
    void ninaInformation_data();
    void ninaInformation();
    void ninaFactoryReset();
    void programHighlightFollowsChanges_data();
    void programHighlightFollowsChanges();
    void entriesRefuseLineBreakers_data();
    void entriesRefuseLineBreakers();
    void refusedPassphraseKeyHoldsProgram_data();
    void refusedPassphraseKeyHoldsProgram();
    void rssiPictures_data();
    void rssiPictures();
    void scanKeepsTheStrongestReport_data();
    void scanKeepsTheStrongestReport();
    void scanRowsReadableInEitherTheme_data();
    void scanRowsReadableInEitherTheme();
    void conJingLines();
    void conJingTypedScanKeepsEveryRow_data();
    void conJingTypedScanKeepsEveryRow();
    void modeSwitch_data();
    void modeSwitch();
    void serviceSwitch_data();
    void serviceSwitch();
    void programTakesTheCheckedMode_data();
    void programTakesTheCheckedMode();
    void connectAsksForThePassphrase_data();
    void connectAsksForThePassphrase();
    void connectResultBoxes_data();
    void connectResultBoxes();
    void conJingModulePassphraseIsNeverSent_data();
    void conJingModulePassphraseIsNeverSent();
    void conJingProgramNeedsAFitPassphrase();
    void ninaReadNeverAsksForAPassphrase_data();
    void ninaReadNeverAsksForAPassphrase();
    void ninaPassphraseLineOnlyWhenEntered();
    void ninaPreviewsShownAfresh();
    void previewsStayWhileNothingChanged_data();
    void previewsStayWhileNothingChanged();
    void languageChange();
    void longReasonsWrap_data();
    void longReasonsWrap();
    void nextPageKnowsNothingOfTheLastModule_data();
    void nextPageKnowsNothingOfTheLastModule();
    void runOnARefusingLinkEndsOnce_data();
    void runOnARefusingLinkEndsOnce();
    void programOnARefusingLinkSaysHowFarItGot_data();
    void programOnARefusingLinkSaysHowFarItGot();

    void ninaEndToEnd_data();
    void ninaEndToEnd();
    void conJingEndToEnd_data();
    void conJingEndToEnd();

private:
    // One directory serves the whole test object and is removed with it. It is the working
    // directory during each test, so files written under relative paths land there and not where
    // the test was started.
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
    // Set up by init() before a test builds its page, so that timersOf() can find that page's
    // timers, count its runs and step them by hand. The end-to-end tests drop it first, because
    // the rig has timers of its own.
    std::unique_ptr<tManualTimers> m_Manual;
};

void tst_qwWiFi_ModulePages::init()
{
    // A failed check returns from init() here, before the working directory is changed.
    QVERIFY(m_Dir.isValid());
    m_PreviousDir = QDir::currentPath();
    QDir::setCurrent(m_Dir.path());
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
    defaults();
    m_Manual = std::make_unique<tManualTimers>();
}

void tst_qwWiFi_ModulePages::cleanup()
{
    // Qt Test calls cleanup() after a failed row too, so the things undone here need no care in
    // the tests themselves.
    m_Manual.reset();
    // The answerers set by the tests capture local variables by reference. Left in place, the next
    // input dialog would call one whose variables are gone.
    xqInputDialog::setAnswerer({});
    // Leaves the temporary directory, so that it is not the working directory when the test object
    // removes it.
    QDir::setCurrent(m_PreviousDir);
}

// --- editing ------------------------------------------------------------------------

void tst_qwWiFi_ModulePages::ninaPassphraseEntry_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("programEnabled");

    // "Harbour" has seven characters. Both fields agree, yet the message is about the length: that
    // rule comes before the comparison of the two fields.
    QTest::newRow("seven-characters") << "Harbour" << "Harbour" << "Password must be at least 8 characters long."
                                      << false;
    QTest::newRow("eight-matching") << "Harbour1" << "Harbour1" << "Passwords match." << true;
    QTest::newRow("eight-differing") << "Harbour1" << "Harbour2" << "Passwords do not match." << false;
    // Stars and blanks are ordinary characters of a passphrase. An entry with stars must not be
    // taken for a masked display and dropped.
    QTest::newRow("stars-and-blanks-kept") << "a*b *c*d" << "a*b *c*d" << "Passwords match." << true;
}

void tst_qwWiFi_ModulePages::ninaPassphraseEntry()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(bool, programEnabled);
    qwWiFi_Module_NINA page;
    page.changePasswordBox()->setChecked(true);
    // Key events take the same path as a user's typing, so the checks run after every character
    // and not just on the finished text.
    QTest::keyClicks(page.passphraseEditor(), first);
    QTest::keyClicks(page.confirmationEditor(), second);
    QCOMPARE(page.passphraseMessage()->text(), message);
    QCOMPARE(page.programButton()->isEnabled(), programEnabled);
    // The model follows the field even when the entry is too short or does not match its
    // confirmation. What holds such an entry back is the disabled Program button, not the model.
    QCOMPARE(QString::fromStdString(NINA::apPassphrase()), first);
    QCOMPARE(page.passphraseEditor()->text(), first);

    // Unchecking "Change Password" clears the message and lets Program go.
    page.changePasswordBox()->setChecked(false);
    QCOMPARE(page.passphraseMessage()->text(), QString());
    QVERIFY(!page.passphraseEditor()->isEnabled());
    QVERIFY(!page.showPasswordBox()->isEnabled());
    QVERIFY(page.programButton()->isEnabled());
}

void tst_qwWiFi_ModulePages::passwordEchoFollowsShowPassword_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nina") << "nina";
    QTest::newRow("conjing") << "conjing";
}

// Password echo until "Show Password" is checked; the editor holds the true
// text, so an inner edit keeps the rest; a read and a reset hide it again.
void tst_qwWiFi_ModulePages::passwordEchoFollowsShowPassword()
{
    QFETCH(QString, kind);
    xModalAnswers modal;
    auto page = makePage(kind);
    // Exactly one of the two casts succeeds. The pointer that is not null then selects the page's
    // own editor, check box and model in the rest of the test.
    auto* nina = qobject_cast<qwWiFi_Module_NINA*>(page.get());
    auto* cj = qobject_cast<qwWiFi_Module_ConJing*>(page.get());
    xqLineEdit* editor = nina ? nina->passphraseEditor() : cj->passphraseEditor();
    xqCheckBox* show = nina ? nina->showPasswordBox() : cj->showPasswordBox();
    // The check boxes work in opposite senses: NINA takes a passphrase once "Change Password" is
    // checked, ConJing once "No Password" is unchecked.
    if (nina)
        nina->changePasswordBox()->setChecked(true);
    else
        cj->noPasswordBox()->setChecked(false);
    QVERIFY(!show->isChecked());
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    QTest::keyClicks(editor, "Dock*7 pass");
    // Home and two steps to the right put the cursor behind "Do", so the "X" turns "Dock*7 pass"
    // into "DoXck*7 pass". An editor that held stars in place of the text would lose the
    // characters around the insertion.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClicks(editor, "X");
    const std::string model = nina ? NINA::apPassphrase() : CJ::apPassphrase();
    QCOMPARE(QString::fromStdString(model), QString("DoXck*7 pass"));
    show->setChecked(true);
    QCOMPARE(editor->echoMode(), QLineEdit::Normal);
    QCOMPARE(editor->text(), QString("DoXck*7 pass"));

    page->handle_btnRead();
    QVERIFY(!show->isChecked());
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    // Checked again so that reset() has something to undo; the read above has already cleared the
    // box.
    show->setChecked(true);
    page->reset();
    QVERIFY(!show->isChecked());
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
}

void tst_qwWiFi_ModulePages::ninaInformation_data()
{
    QTest::addColumn<int>("wifi");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("connected");
    QTest::addColumn<QString>("clientIp");
    QTest::addColumn<QStringList>("shown"); // SSID, address, version, MAC

    // The model holds an SSID, an address and a version in this row as well. With the service off
    // none of them may show, so all four fields read "N/A".
    QTest::newRow("service-off") << 0 << 1 << 2 << "10.0.0.9" << QStringList{"N/A", "N/A", "N/A", "N/A"};
    // Without a connection the SSID, the address and the MAC are hidden although the model knows
    // them; the firmware version stays, as it does not depend on a connection.
    QTest::newRow("client-not-connected") << 1 << 0 << 0 << "10.0.0.9"
                                          << QStringList{"N/A", "N/A", "NINA-W15X", "N/A"};
    QTest::newRow("client-without-address") << 1 << 0 << 2 << "0.0.0.0"
                                            << QStringList{"Quay", "N/A", "NINA-W15X", "D4:CA:6E:12:34:56"};
    QTest::newRow("client-connected") << 1 << 0 << 2 << "10.0.0.9"
                                      << QStringList{"Quay", "10.0.0.9", "NINA-W15X", "D4:CA:6E:12:34:56"};
    // In access-point mode the fields show the module's own SSID and its address together with the
    // port, and the client's connection state and address play no part.
    QTest::newRow("access-point") << 1 << 1 << 0 << "0.0.0.0"
                                  << QStringList{"RIZ-ErAz", "192.168.2.1 : 3333", "NINA-W15X", "D4:CA:6E:12:34:56"};
}

void tst_qwWiFi_ModulePages::ninaInformation()
{
    QFETCH(int, wifi);
    QFETCH(int, mode);
    QFETCH(int, connected);
    QFETCH(QString, clientIp);
    QFETCH(QStringList, shown);
    // The model is filled before the page is built, so the constructor alone has to bring these
    // values into the fields; no refresh follows.
    NINA::setEnableWiFiFlag(uint8_t(wifi));
    NINA::setStatusFlag(mode);
    NINA::setConnectStatus(uint8_t(connected));
    NINA::setConnectSsid("Quay");
    NINA::setClientIp(clientIp.toStdString());
    qwWiFi_Module_NINA page;
    // The extra parentheses keep the commas of the braced list from being read as separate
    // arguments of the macro.
    QCOMPARE((QStringList{page.infoSsid()->text(), page.infoAddress()->text(), page.infoVersion()->text(),
                          page.infoMac()->text()}),
             shown);
}

// Yes: the defaults, the MAC's SSID and passphrase, all programmed (the
// passphrase line included); No: nothing.
void tst_qwWiFi_ModulePages::ninaFactoryReset()
{
    xModalAnswers modal;
    // Yes is the standing answer from the start. If the missing MAC did not stop the reset, the
    // confirmation would be accepted and a run would start, which the checks below would notice.
    modal.m_Button = QMessageBox::Yes;
    // Channel 9 differs from the default 6, so the selector shows whether a reset took place: it
    // still reads 9 after the refusal and after No, and 6 after Yes.
    NINA::setApChannel(9);
    // Without the module's MAC the defaults are unknown: refused, with the reason.
    NINA::setApMacNumber({});
    qwWiFi_Module_NINA page;
    page.resetButton()->click();
    QCOMPARE(modal.m_Boxes, QStringList{"The module's MAC address is not known yet: read the module first."});
    QCOMPARE(timersOf(&page).m_Runs, 0);
    QCOMPARE(page.channelSelector()->currentText(), QString("9"));

    // The MAC goes straight into the model and the page is not refreshed, so the button has to
    // look at the model at the moment of the click.
    NINA::setApMacNumber("D4CA6E123456");
    modal.m_Button = QMessageBox::No;
    page.resetButton()->click();
    QCOMPARE(timersOf(&page).m_Runs, 0);
    QCOMPARE(page.channelSelector()->currentText(), QString("9"));

    modal.m_Button = QMessageBox::Yes;
    // An edit that was never programmed. The reset has to replace it in the field and in the
    // model, both of which read 3333 afterwards.
    page.portEditor()->setText("4000");
    page.resetButton()->click();
    QCOMPARE(modal.m_Boxes.last(), QString("You are about to reset to default.\r\nDo you want to continue?"));
    QCOMPARE(timersOf(&page).m_Runs, 1);
    QCOMPARE(page.channelSelector()->currentText(), QString("6"));
    QCOMPARE(page.addressEditor()->text(), QString("192.168.2.1"));
    QCOMPARE(page.maskEditor()->text(), QString("255.255.255.0"));
    QCOMPARE(page.portEditor()->text(), QString("3333"));
    QCOMPARE(NINA::port(), uint16_t(3333));
    QCOMPARE(NINA::apChannel(), uint8_t(6));
    // This name is derived from the MAC set above, so changing the MAC in this test changes the
    // expected text as well.
    QCOMPARE(QString::fromStdString(NINA::apSsid()), QString("AIS-XTNZFC"));
    QCOMPARE(NINA::apPassphrase().size(), size_t(8));
    QCOMPARE(page.passphraseEditor()->text(), QString::fromStdString(NINA::apPassphrase()));
    // The machine's own lines must carry the real passphrase, since these are what goes to the
    // module. Masking belongs to the display, which the checks on the command buffer below cover.
    QVERIFY(joined(&page).contains(QString("AT+UWAPC=0,8,\"%1\"").arg(QString::fromStdString(NINA::apPassphrase()))));
    QVERIFY(joined(&page).contains("AT+UWAPC=0,4,6"));
    // The command buffer shows the run without the passphrase.
    QVERIFY(!page.commandBuffer()->toPlainText().contains(QString::fromStdString(NINA::apPassphrase())));
    QVERIFY(page.commandBuffer()->toPlainText().contains("AT+UWAPC=0,8,[masked]"));
}

void tst_qwWiFi_ModulePages::programHighlightFollowsChanges_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nina") << "nina";
    QTest::newRow("conjing") << "conjing";
}

// An edit highlights "Program Wi-Fi Module"; typing the old value back, or a
// refresh, removes it.
void tst_qwWiFi_ModulePages::programHighlightFollowsChanges()
{
    QFETCH(QString, kind);
    auto page = makePage(kind);
    // Reads the button's style property anew at each call, so one lambda serves for the state
    // before and after every edit. The property's name comes from the button class, which keeps
    // the test in step with the style sheet's selector.
    auto highlighted = [&] {
        return page->programButton()->property(xqPushButtonBase::m_PropertyName.toLatin1().constData()).toInt()
               == xqPushButtonBase::HighlightValue;
    };
    QVERIFY(!highlighted());
    QTest::keyClicks(page->ssidEditor(), "X");
    QVERIFY(highlighted());
    QTest::keyClick(page->ssidEditor(), Qt::Key_Backspace);
    QVERIFY(!highlighted());
    page->channelSelector()->setCurrentText("11");
    QVERIFY(highlighted());
    page->updateDispalyData();
    QVERIFY(!highlighted());
}

void tst_qwWiFi_ModulePages::entriesRefuseLineBreakers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("before"); // typed first
    QTest::addColumn<QString>("entry");  // then typed key by key, or pasted whole
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("reason"); // beside the fields; empty: taken

    // The expected reasons are taken from the page class and not written out here, so a change of
    // their wording does not break the rows.
    const QString refused = qwWiFi_ModulePage::refusedEntryText();
    QTest::newRow("nina-ssid-quote") << "nina" << "ssid" << "Quay" << "\"" << false << refused;
    QTest::newRow("nina-ssid-comma-pasted") << "nina" << "ssid" << "Quay" << "9,9" << true << refused;
    QTest::newRow("nina-passphrase-comma") << "nina" << "passphrase" << "password" << "," << false << refused;
    QTest::newRow("nina-passphrase-quote-pasted") << "nina" << "passphrase" << "password" << "wo\"rd1" << true
                                                  << refused;
    QTest::newRow("conjing-ssid-comma") << "conjing" << "ssid" << "Dock" << "," << false << refused;
    QTest::newRow("conjing-passphrase-quote") << "conjing" << "passphrase" << "password" << "\"" << false
                                              << refused;
    QTest::newRow("conjing-passphrase-comma-pasted") << "conjing" << "passphrase" << "password" << "wo,rd1" << true
                                                     << refused;
    // The '<' is refused as well, but with a reason of its own, which tells it apart from the
    // quote and the comma.
    QTest::newRow("conjing-passphrase-angle") << "conjing" << "passphrase" << "password" << "<" << false
                                              << qwWiFi_ModulePage::promptMarkText();
    // The counterpart to the refusals: a blank, a digit and an exclamation mark pasted together
    // are taken. The empty reason makes the test stop after it has checked the text, the model and
    // the missing error look.
    QTest::newRow("fit-text-taken") << "conjing" << "ssid" << "Dock" << " 7!" << true << "";
}

// A '"' or ',' typed or pasted into an SSID or passphrase stays where it was
// put: the field shows the error look, the reason stands beside the fields
// and Program is refused, after the keys that follow too, until the user
// takes it out. The model holds what the field shows.
void tst_qwWiFi_ModulePages::entriesRefuseLineBreakers()
{
    QFETCH(QString, kind);
    QFETCH(QString, editor);
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(bool, pasted);
    QFETCH(QString, reason);
    auto page = makePage(kind);
    auto* nina = qobject_cast<qwWiFi_Module_NINA*>(page.get());
    auto* cj = qobject_cast<qwWiFi_Module_ConJing*>(page.get());
    if (nina)
        nina->changePasswordBox()->setChecked(true);
    else
        cj->noPasswordBox()->setChecked(false);
    // The field starts with the default SSID, and typed keys would be added to it. In the
    // passphrase rows this leaves the SSID empty, which is a reason of its own for holding
    // Program.
    page->ssidEditor()->clear();
    xqLineEdit* target = editor == "ssid" ? page->ssidEditor()
                         : nina          ? nina->passphraseEditor()
                                         : cj->passphraseEditor();
    QTest::keyClicks(target, before);
    // Pasting hands the whole entry to the field in one change, whereas typing brings it key by
    // key. The rule has to hold on both paths.
    if (pasted) {
        QApplication::clipboard()->setText(entry);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(target, entry);
    }
    QTest::keyClicks(target, "1"); // a key the rule takes, after it
    // For "Quay" with "9,9" pasted this is "Quay9,91": the comma is neither removed nor does it
    // stop the keys that follow.
    const QString typed = before + entry + "1";
    QCOMPARE(target->text(), typed);
    // Picks the model value that belongs to the field under test, by kind of module and by editor.
    const std::string model =
        editor == "ssid" ? (nina ? NINA::apSsid() : CJ::apSsid()) : (nina ? NINA::apPassphrase() : CJ::apPassphrase());
    QCOMPARE(QString::fromStdString(model), typed);
    QCOMPARE(target->isError(), !reason.isEmpty());
    if (reason.isEmpty())
        return;
    QCOMPARE(page->entryMessage()->text(), reason);
    QVERIFY(!page->programButton()->isEnabled());
    // Taken out, the text is the user's to send again.
    for (int i = 0; i < entry.size() + 1; ++i)
        QTest::keyClick(target, Qt::Key_Backspace);
    // One Backspace is sent for each character of the entry and one more for the trailing "1". For
    // "9,9" that makes four, which leaves "Quay".
    QCOMPARE(target->text(), before);
    QVERIFY(!target->isError());
    // Other reasons can still stand here, such as the emptied SSID in a passphrase row. The check
    // therefore asks that this reason is gone, not that Program is enabled.
    QVERIFY(page->entryMessage()->text() != reason);
}

void tst_qwWiFi_ModulePages::refusedPassphraseKeyHoldsProgram_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields"); // typed in this order; the first gets a 64th key
    // NINA has two fields for the passphrase, and either may be filled first. The two rows put the
    // overlong text into each of them in turn.
    QTest::newRow("nina-passphrase") << "nina" << QStringList{"passphrase", "confirmation"};
    QTest::newRow("nina-confirmation-first") << "nina" << QStringList{"confirmation", "passphrase"};
}

// Behind the password echo a key past the module's length stays in the
// field: Program holds, and the reason stays whatever else is typed (never
// "at least 8 characters"), until that key is taken out. Nothing is cut.
void tst_qwWiFi_ModulePages::refusedPassphraseKeyHoldsProgram()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    auto page = makePage(kind);
    auto* nina = qobject_cast<qwWiFi_Module_NINA*>(page.get());
    auto* cj = qobject_cast<qwWiFi_Module_ConJing*>(page.get());
    if (nina)
        nina->changePasswordBox()->setChecked(true);
    else
        cj->noPasswordBox()->setChecked(false);
    // Finds the editor by name. On the ConJing page the name does not matter, as that page has a
    // single passphrase field.
    const auto field = [&](const QString& name) {
        return !nina ? cj->passphraseEditor() : name == "passphrase" ? nina->passphraseEditor() : nina->confirmationEditor();
    };
    // "Quay pass " has 10 characters and is filled up with nines to the longest length allowed: 63
    // characters, of which 53 are nines. One more nine makes the 64th key.
    const QString longest = QStringLiteral("Quay pass ").leftJustified(qwWiFi_ModulePage::MaxPassphrase, '9');
    const QString rejected = qwWiFi_ModulePage::rejectedEntryText(qwWiFi_ModulePage::MaxPassphrase);
    // The first field gets 64 characters and the second 63, so in the second turn the fields also
    // differ. The reason must still be the length: a message about passwords that do not match
    // would hide what the user has to correct.
    for (int i = 0; i < fields.size(); ++i) {
        const QString typed = i == 0 ? longest + QLatin1Char('9') : longest;
        QTest::keyClicks(field(fields[i]), typed);
        QCOMPARE(field(fields[i])->text(), typed);
        QCOMPARE(page->entryMessage()->text(), rejected);
        QVERIFY(!page->programButton()->isEnabled());
    }
    // The 64th key taken out, the field holds a passphrase the module takes.
    QTest::keyClick(field(fields[0]), Qt::Key_Backspace);
    // Both fields now hold the same 63 characters, so nothing is left that holds Program.
    QVERIFY(page->entryMessage()->text() != rejected);
    QVERIFY(page->programButton()->isEnabled());
    const std::string model = nina ? NINA::apPassphrase() : CJ::apPassphrase();
    // Shows that the long text came through whole: the model holds all 63 characters, whichever
    // field was filled first.
    QCOMPARE(QString::fromStdString(model), longest);
}

// --- scan lists -----------------------------------------------------------------------

void tst_qwWiFi_ModulePages::rssiPictures_data()
{
    QTest::addColumn<QString>("strength");
    QTest::addColumn<QString>("picture");
    // The rows stand at the limits between pictures: -50 still has the fifth, -51 the fourth, -80
    // the second and -81 the first. At the ends, -99999 still has a picture, while -100000, 0 and
    // text that is no number have none.
    QTest::newRow("-1") << "-1" << ":/rssi5.png";
    QTest::newRow("-50") << "-50" << ":/rssi5.png";
    QTest::newRow("-51") << "-51" << ":/rssi4.png";
    QTest::newRow("-70") << "-70" << ":/rssi3.png";
    QTest::newRow("-80") << "-80" << ":/rssi2.png";
    QTest::newRow("-81") << "-81" << ":/rssi1.png";
    QTest::newRow("-99999") << "-99999" << ":/rssi1.png";
    QTest::newRow("-100000") << "-100000" << "";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("not-a-number") << "x" << "";
}

void tst_qwWiFi_ModulePages::rssiPictures()
{
    QFETCH(QString, strength);
    QFETCH(QString, picture);
    QCOMPARE(qwWiFi_ModulePage::rssiPicture(strength), picture);
}

// Reports "SSID BSSID strength security"; one row per SSID with the strongest
// report's picture and BSSID (NINA) or security (ConJing).
void tst_qwWiFi_ModulePages::scanKeepsTheStrongestReport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("security");
    QTest::addColumn<QString>("kept"); // NINA: the row's BSSID

    // The second report is stronger, -55 against -70, so the row takes over its picture, its
    // security and its BSSID together. A BSSID left from the weaker report would name another
    // access point than the one shown.
    QTest::newRow("nina-stronger-replaces") << "nina" << QStringList{"Quay AA -70 NONE", "Quay BB -55 WPA2"}
                                            << QStringList{":/rssi4.png"} << QStringList{":/security.png"} << "BB";
    QTest::newRow("nina-weaker-changes-nothing")
        << "nina" << QStringList{"Quay AA -70 NONE", "Quay BB -55 WPA2", "Quay CC -80 NONE"}
        << QStringList{":/rssi4.png"} << QStringList{":/security.png"} << "BB";
    // Different SSIDs get rows of their own in the order in which they arrived, not by strength.
    // The kept BSSID is the one of the first row.
    QTest::newRow("nina-two-ssids") << "nina" << QStringList{"Quay AA -50 NONE", "Dock BB -81 NONE"}
                                    << QStringList{":/rssi5.png", ":/rssi1.png"}
                                    << QStringList{":/empty.png", ":/empty.png"} << "AA";
    // The last report, -60, is stronger than the first but weaker than the second. It changes
    // nothing, so reports are compared with the strongest so far and not with the one just before.
    QTest::newRow("conjing-strongest-security")
        << "conjing" << QStringList{"Quay AA -70 NONE", "Quay BB -55 WPA2", "Quay CC -60 NONE"}
        << QStringList{":/rssi4.png"} << QStringList{":/security.png"} << QString();
    // A strength of 0 has no picture, yet the access point still gets its row.
    QTest::newRow("conjing-pictures") << "conjing" << QStringList{"Quay AA -51 NONE", "Dock BB 0 NONE"}
                                      << QStringList{":/rssi4.png", ""} << QStringList{":/empty.png", ":/empty.png"}
                                      << QString();
}

// The scan table's rows in the theme's stripes, their text readable on them
// (they were light grey and white with black text in the dark theme too),
// also after a theme switch.
void tst_qwWiFi_ModulePages::scanRowsReadableInEitherTheme_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("theme");
    // Makes four rows, from nina-light to conjing-dark. The plain character pointer fits the
    // QString column because Qt Test converts it when the row is filled.
    for (const char* kind : {"nina", "conjing"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1-light").arg(QLatin1String(kind))))
            << kind << int(xqStyleSheet::xTheme_Light);
        QTest::newRow(qPrintable(QStringLiteral("%1-dark").arg(QLatin1String(kind))))
            << kind << int(xqStyleSheet::xTheme_Dark);
    }
}

void tst_qwWiFi_ModulePages::scanRowsReadableInEitherTheme()
{
    QFETCH(QString, kind);
    QFETCH(int, theme);
    // Puts the old theme back when the test function is left, also when a failed check returns
    // early. The theme is shared by the whole program, and scanKeepsTheStrongestReport() compares
    // row colours with fixed values.
    struct ThemeBack {
        xqStyleSheet::xTheme theme;
        ~ThemeBack() { xqStyleSheet::setTheme(theme); }
    } back{xqStyleSheet::getTheme()};
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    auto page = makePage(kind);
    toClientMode(page.get());
    // Three different SSIDs give three rows, so both stripe colours occur and one of them occurs
    // twice.
    feedScan(page.get(), {"Quay AA -51 NONE", "Dock BB -60 NONE", "Pier CC -70 NONE"});
    QStandardItemModel* table = page->scanModel();
    QCOMPARE(table->rowCount(), 3);
    // A failed check inside the lambda returns from the lambda and not from the test. The row is
    // marked as failed, and the theme switch after it still runs.
    const auto check = [&](const char* when) {
        for (int row = 0; row < table->rowCount(); ++row) {
            // Column 2 holds the SSID, the text a user has to read.
            const QColor shown = table->item(row, 2)->background().color();
            QCOMPARE(shown, xqTableView::rowBackground(row % 2 == 0));
            const double ratio = contrast(table->item(row, 2)->foreground().color().rgb(), shown.rgb());
            // 4.5 to 1 is the usual minimum contrast for normal text in the web accessibility
            // guidelines. The message names the moment, the row and the ratio reached, which a
            // bare comparison would not show.
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1, row %2: %3:1").arg(QLatin1String(when)).arg(row).arg(ratio, 0, 'f', 2)));
        }
    };
    check("scanned");
    // The other theme chosen from the menu: the rows take its colours at once.
    xqStyleSheet::setTheme(theme == xqStyleSheet::xTheme_Dark ? xqStyleSheet::xTheme_Light : xqStyleSheet::xTheme_Dark);
    // The colours are stored in the table's items, so a new style sheet does not change them by
    // itself. The page has to write them again, and this message tells it to; a window would pass
    // it on, but here the page stands alone.
    page->handleMsg(xMsg::Update_StyleSheet, QVariant());
    check("theme switched");
}

void tst_qwWiFi_ModulePages::scanKeepsTheStrongestReport()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, security);
    QFETCH(QString, kept);
    auto page = makePage(kind);
    toClientMode(page.get());
    feedScan(page.get(), reports);
    QStandardItemModel* table = page->scanModel();
    QCOMPARE(table->rowCount(), pictures.size());
    for (int row = 0; row < pictures.size(); ++row) {
        // The items of the first two columns carry the path of their picture as user data. That
        // lets the test compare paths and not pixels.
        QCOMPARE(table->item(row, 0)->data(Qt::UserRole).toString(), pictures[row]);
        QCOMPARE(table->item(row, 1)->data(Qt::UserRole).toString(), security[row]);
        // These are fixed colours, grey for even rows and white for odd ones, so a theme left
        // switched by another test would make this check fail.
        QCOMPARE(table->item(row, 0)->background().color(), row % 2 ? QColor(Qt::white) : QColor(236, 236, 236));
    }
    // The BSSIDs are kept in a list beside the table, with index 0 for the first row. The list
    // must change together with the table, or a row would stand for the wrong access point.
    if (auto* nina = qobject_cast<qwWiFi_Module_NINA*>(page.get()))
        QCOMPARE(QString::fromStdString(nina->model().m_Scan_BSSID[0]), kept);
    // Access-point mode empties the table and its lists together.
    NINA::setStatusFlag(1);
    CJ::setStatusFlag(true);
    // Both flags are set because the page's kind does not matter here; the refresh is what makes
    // the page act on its own module's new mode.
    page->updateDispalyData();
    QCOMPARE(table->rowCount(), 0);
}

// Prompts are no replies; scan lines end at a result and are dropped while
// Wi-Fi is off; a late reply after a give-up files under nothing.
void tst_qwWiFi_ModulePages::conJingLines()
{
    qwWiFi_Module_ConJing page;
    toClientMode(&page);
    feedScan(&page, {"Quay AA -60 NONE"});
    // The prompt contains "+ok" and could be mistaken for the result that ends the list. The row
    // fed after it must still be taken, which makes two.
    page.process_AT_Command("<+ok>\r\n");
    page.process_AT_Command("Dock,BB,6,-50,NONE\r\n");
    QCOMPARE(page.scanModel()->rowCount(), 2);
    // This is the real result line. It closes the list, so the row after it belongs to no scan and
    // the count stays at two.
    page.process_AT_Command("+ok\r\n");
    page.process_AT_Command("Late,CC,6,-50,NONE\r\n");
    QCOMPARE(page.scanModel()->rowCount(), 2);

    page.updateDispalyData();
    CJ::setEnableWiFiFlag(0);
    // Two rows are in the table at this point. The count of 0 below therefore shows both that the
    // old rows are gone and that the row fed while Wi-Fi is off was not added.
    page.handle_btnRefresh();
    feedScan(&page, {"Quay AA -60 NONE"});
    QCOMPARE(page.scanModel()->rowCount(), 0);

    page.noteTypedCommand("AT+APSSID=?");
    // After this no command is waiting for a reply. The late value would otherwise be stored as
    // the SSID, and a value that comes after another command was sent could end up in the wrong
    // setting.
    page.model().noteCommandGivenUp();
    page.process_AT_Command("+ok=Late Quay\r\n");
    QCOMPARE(QString::fromStdString(CJ::apSsid()), QString("RIZ-ErAz"));
}

void tst_qwWiFi_ModulePages::conJingTypedScanKeepsEveryRow_data()
{
    QTest::addColumn<QString>("ssid");
    // Each SSID starts like something else on this link: "$" opens an NMEA sentence, and "<" opens
    // the module's own prompt. A filter that looked at the first character alone would drop such a
    // row.
    QTest::newRow("dollar-first") << "$GPS Quay";
    QTest::newRow("prompt-mark") << "<Harbour>";
}

// A scan typed in the console lists the same rows as the page's own: a row is
// known by its shape, whatever its SSID holds.
void tst_qwWiFi_ModulePages::conJingTypedScanKeepsEveryRow()
{
    QFETCH(QString, ssid);
    qwWiFi_Module_ConJing page;
    toClientMode(&page);
    page.noteTypedCommand("AT+SCAN");
    page.process_AT_Command("+ok=\r\n");
    page.process_AT_Command(ssid + ",04:F0:21:4D:5A:11,6,-60,WPA2\r\n");
    page.process_AT_Command("Dock,04:F0:21:4D:5A:22,6,-50,NONE\r\n");
    // The ordinary second row shows that the odd SSID did not end the list either.
    QCOMPARE(page.scanModel()->rowCount(), 2);
    // The ConJing table shows the SSID without quotes, just as the module's row gives it.
    QCOMPARE(page.scanModel()->item(0, 2)->text(), ssid);
}

// --- actions --------------------------------------------------------------------------

void tst_qwWiFi_ModulePages::modeSwitch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("clientShown");
    QTest::addColumn<QString>("sent"); // a line of the run, empty: no run

    // With No the choice has to jump back: the click has already moved the mark to client, but the
    // page must show access point again and start no run.
    QTest::newRow("nina-no") << "nina" << 1 << "client" << int(QMessageBox::No) << 1 << false << QString();
    QTest::newRow("nina-yes") << "nina" << 1 << "client" << int(QMessageBox::Yes) << 1 << true
                              << "AT+UWSC=0,0,1";
    // A click on the mode already in use is no change, so there is neither a question nor a run,
    // even though Yes would be the answer. The same holds for the last row.
    QTest::newRow("nina-client-in-client-mode") << "nina" << 0 << "client" << int(QMessageBox::Yes) << 0 << true
                                                << QString();
    QTest::newRow("conjing-no") << "conjing" << 0 << "ap" << int(QMessageBox::No) << 1 << true << QString();
    QTest::newRow("conjing-yes") << "conjing" << 1 << "client" << int(QMessageBox::Yes) << 1 << true
                                 << "AT+OPMODE=1";
    QTest::newRow("conjing-ap-in-ap-mode") << "conjing" << 1 << "ap" << int(QMessageBox::Yes) << 0 << false
                                           << QString();
}

void tst_qwWiFi_ModulePages::modeSwitch()
{
    QFETCH(QString, kind);
    QFETCH(int, current);
    QFETCH(QString, clicked);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, clientShown);
    QFETCH(QString, sent);
    xModalAnswers modal;
    modal.m_Button = answer;
    NINA::setStatusFlag(current);
    // The column counts 1 as access point for both modules, but the ConJing flag is a bool and
    // needs the comparison.
    CJ::setStatusFlag(current == 1);
    auto page = makePage(kind);
    (clicked == "client" ? page->clientChoice() : page->accessPointChoice())->click();
    QCOMPARE(modal.m_Boxes.size(), questions);
    QCOMPARE(page->clientChoice()->isChecked(), clientShown);
    QCOMPARE(page->accessPointChoice()->isChecked(), !clientShown);
    QCOMPARE(timersOf(page.get()).m_Runs, sent.isEmpty() ? 0 : 1);
    if (!sent.isEmpty())
        QVERIFY2(joined(page.get()).contains(sent), qPrintable(joined(page.get())));
    // The mode itself follows the module's replies only.
    QCOMPARE(NINA::statusFlag(), current);
}

void tst_qwWiFi_ModulePages::serviceSwitch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("title");

    // The rows give the complete run. NINA needs two lines in this order, and whether the service
    // goes on or off is in the last figure of the second one. ConJing does it with a single line.
    QTest::newRow("nina-off") << "nina" << true << "AT+UWSCA=0,4\nAT+UWCFG=0,0" << "Configure Wi-Fi to be disabled";
    QTest::newRow("nina-on") << "nina" << false << "AT+UWSCA=0,4\nAT+UWCFG=0,1" << "Configure Wi-Fi to be enabled";
    QTest::newRow("conjing-off") << "conjing" << true << "AT+WLANEN=0" << "Configure Wi-Fi to be disabled";
}

// A user's toggle empties the scan table and starts a write run.
void tst_qwWiFi_ModulePages::serviceSwitch()
{
    QFETCH(QString, kind);
    QFETCH(bool, before);
    QFETCH(QString, lines);
    QFETCH(QString, title);
    NINA::setEnableWiFiFlag(before);
    // Both flags are set before the page is built, so the switch starts in the old state and the
    // click turns it over.
    CJ::setEnableWiFiFlag(before);
    auto page = makePage(kind);
    toClientMode(page.get());
    feedScan(page.get(), {"Quay AA -60 NONE"});
    // A real mouse click is used because the run must come from a user's toggle. The page also
    // sets the switch itself when it shows the module's state, and that must not send anything.
    QTest::mouseClick(page->serviceSwitch(), Qt::LeftButton);
    QCOMPARE(page->scanModel()->rowCount(), 0);
    QCOMPARE(joined(page.get()), lines);
    QCOMPARE(QString::fromStdString(page->machine().progressTitle()),
             qwWiFi_ModulePage::runTitle(title));
    QCOMPARE(timersOf(page.get()).m_Runs, 1);
}

void tst_qwWiFi_ModulePages::programTakesTheCheckedMode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nina") << "nina";
    QTest::newRow("conjing") << "conjing";
}

// Program sends the access-point sequence whichever mode is checked, after
// setting the model's mode to it.
void tst_qwWiFi_ModulePages::programTakesTheCheckedMode()
{
    QFETCH(QString, kind);
    auto page = makePage(kind);
    // setChecked() marks the choice without a click, so the question and the run that modeSwitch()
    // tests do not occur. The page then differs from the model, which is the state wanted here.
    page->clientChoice()->setChecked(true);
    page->accessPointChoice()->setChecked(false);
    QVERIFY(page->programButton()->isEnabled());
    page->startToSendCommand();
    // defaults() leaves both models in access-point mode. The page moves its own module to client
    // mode and leaves the other alone: for "nina" the NINA flag becomes 0 and the ConJing flag
    // stays true, and for "conjing" it is the other way round.
    QCOMPARE(NINA::statusFlag(), kind == "nina" ? 0 : 1);
    QCOMPARE(CJ::statusFlag(), kind == "nina");
    QVERIFY(joined(page.get()).contains(kind == "nina" ? "AT+UWAPC=0,0,1" : "AT+OPMODE=0"));
    QCOMPARE(QString::fromStdString(page->machine().progressTitle()),
             qwWiFi_ModulePage::runTitle("Setup access point"));
}

void tst_qwWiFi_ModulePages::connectAsksForThePassphrase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("security");
    QTest::addColumn<QVariant>("answer"); // invalid: cancelled
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("sent");    // a line of the run, empty: no run
    QTest::addColumn<QString>("box");

    // An invalid variant stands for a cancelled dialog, which an empty text could not express.
    // Cancelling leads to no run and no message.
    QTest::newRow("nina-cancelled") << "nina" << "WPA2" << QVariant() << 1 << QString() << QString();
    QTest::newRow("nina-entered") << "nina" << "WPA2" << QVariant("Quay pass 1") << 1
                                  << "AT+UWSC=0,8,Quay pass 1" << QString();
    // An open point needs no passphrase, so no dialog appears. The invalid answer in this row
    // would cancel the connection if one did.
    QTest::newRow("nina-open") << "nina" << "NONE" << QVariant() << 0 << "AT+UWSC=0,2,\"Quay\"" << QString();
    // The dialog accepts the text and the page then checks it by the same rule as its own fields:
    // a box gives the reason, and nothing is sent.
    QTest::newRow("nina-comma-refused") << "nina" << "WPA2" << QVariant("Quay,pass") << 1 << QString()
                                        << qwWiFi_ModulePage::refusedEntryText();
    QTest::newRow("conjing-cancelled") << "conjing" << "WPA2" << QVariant() << 1 << QString() << QString();
    QTest::newRow("conjing-entered") << "conjing" << "WPA2" << QVariant("Quay pass 1") << 1
                                     << "AT+PSK=0,Quay pass 1" << QString();
    QTest::newRow("conjing-open") << "conjing" << "NONE" << QVariant() << 0 << "AT+STA=Quay" << QString();
}

void tst_qwWiFi_ModulePages::connectAsksForThePassphrase()
{
    QFETCH(QString, kind);
    QFETCH(QString, security);
    QFETCH(QVariant, answer);
    QFETCH(int, dialogs);
    QFETCH(QString, sent);
    QFETCH(QString, box);
    xModalAnswers modal;
    QList<QLineEdit::EchoMode> echoes;
    QStringList titles;
    // Stands in for the user in every input dialog. It notes the echo mode and the title before it
    // answers, and returning no value means Cancel.
    xqInputDialog::setAnswerer([&](xqInputDialog& dialog) -> std::optional<QString> {
        echoes << dialog.textEchoMode();
        titles << dialog.windowTitle();
        return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
    });
    auto page = makePage(kind);
    toClientMode(page.get());

    // No row is selected yet, so the click may do no more than explain what is missing.
    page->connectButton()->click();
    QCOMPARE(modal.m_Boxes, QStringList{"Please check Wi-Fi is in Client Mode.\r\nThen select a point to connect."});
    QCOMPARE(timersOf(page.get()).m_Runs, 0);
    // Emptied so that the comparison at the end sees just the boxes of the second click.
    modal.m_Boxes.clear();

    feedScan(page.get(), {"Quay AA -60 " + security});
    page->scanTable()->selectRow(0);
    page->connectButton()->click();
    QCOMPARE(echoes.size(), dialogs);
    for (const QLineEdit::EchoMode echo : echoes)
        QCOMPARE(echo, QLineEdit::Password);
    for (const QString& title : titles)
        QCOMPARE(title, QString("Please input the password."));
    QCOMPARE(timersOf(page.get()).m_Runs, sent.isEmpty() ? 0 : 1);
    if (!sent.isEmpty())
        QVERIFY2(joined(page.get()).contains(sent), qPrintable(joined(page.get())));
    QCOMPARE(modal.m_Boxes, box.isEmpty() ? QStringList() : QStringList{box});
    // The run's lines contain this passphrase in the "entered" rows, as the check above shows, so
    // its absence here proves that the display masks it.
    QVERIFY(!page->commandBuffer()->toPlainText().contains("Quay pass 1"));
}

void tst_qwWiFi_ModulePages::connectResultBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("grey");

    // The second figure of the status decides: 2 is connected and 0 is not, the same values that
    // ninaInformation() puts into the model.
    QTest::newRow("nina-connected") << "nina" << "+UWSSTAT:3,2\r\n" << "Succeed in connecting!" << true;
    QTest::newRow("nina-failed") << "nina" << "+UWSSTAT:3,0\r\n" << "Failed to connect" << false;
    // ConJing answers with the access point's address when it is joined and with "Not-Associated"
    // when it is not, both behind "+ok=".
    QTest::newRow("conjing-connected") << "conjing" << "+ok=D4:CA:6E:12:34:56,6\r\n" << "Succeed in connecting!"
                                       << true;
    QTest::newRow("conjing-failed") << "conjing" << "+ok=Not-Associated\r\n" << "Failed to connect" << false;
}

void tst_qwWiFi_ModulePages::connectResultBoxes()
{
    QFETCH(QString, kind);
    QFETCH(QString, reply);
    QFETCH(QString, box);
    QFETCH(bool, grey);
    xModalAnswers modal;
    auto page = makePage(kind);
    toClientMode(page.get());
    feedScan(page.get(), {"Quay AA -60 NONE"});
    page->scanTable()->selectRow(0);
    // The point is open, so the click starts the run without a dialog. It also opens the request
    // that the next status reply answers; a result box belongs to such a request.
    page->connectButton()->click();
    QCOMPARE(timersOf(page.get()).m_Runs, 1);
    // Names the access point the module is joined to, which tells the page the row to turn grey.
    // NINA finds it by BSSID and ConJing by SSID.
    NINA::setConnectBssid("AA");
    CJ::setConnectSsid("Quay");
    // A ConJing reply does not say which command it answers, so the query has to be noted first.
    // The NINA line carries its name in its prefix and needs no such step.
    if (auto* cj = qobject_cast<qwWiFi_Module_ConJing*>(page.get()))
        cj->noteTypedCommand("AT+STALINK");
    page->process_AT_Command(reply);
    QCOMPARE(modal.m_Boxes, QStringList{box});
    // Compares two truths: the row is grey exactly when the connection succeeded, so a failed
    // attempt must leave the row in its normal colour.
    QCOMPARE(page->scanModel()->item(0, 2)->background().color() == QColor(128, 128, 128), grey);
    // One box per request.
    page->process_AT_Command(reply);
    QCOMPARE(modal.m_Boxes.size(), 1);
}

// --- passphrases ----------------------------------------------------------------------

void tst_qwWiFi_ModulePages::conJingModulePassphraseIsNeverSent_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("program") << "program";
    QTest::newRow("mode-switch") << "mode";
    QTest::newRow("factory-reset") << "reset";
}

// The passphrase the module reported shows as a placeholder; no action sends
// it (nor the mask) back.
void tst_qwWiFi_ModulePages::conJingModulePassphraseIsNeverSent()
{
    QFETCH(QString, action);
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    CJ::setEnablePassphraseFlag(true);
    CJ::setApSecurityMode("WPA2-PSK");
    CJ::setApPassphrase("module secret");
    // The mode switch needs a module in client mode, as a click on the current mode does nothing.
    // The other two actions start in access-point mode.
    CJ::setStatusFlag(action != "mode");
    qwWiFi_Module_ConJing page;
    QCOMPARE(page.passphraseEditor()->text(), QString());
    QCOMPARE(page.passphraseEditor()->placeholderText(), QString("********"));
    // The reported value stays in the model while the field is empty. The two differ on purpose,
    // so the absence of an AT+PSK line below does not come from an empty model.
    QCOMPARE(QString::fromStdString(CJ::apPassphrase()), QString("module secret"));
    if (action == "program")
        page.programButton()->click();
    else if (action == "mode")
        page.accessPointChoice()->click();
    else
        page.resetButton()->click();
    QCOMPARE(timersOf(&page).m_Runs, 1);
    QVERIFY(!joined(&page).contains("AT+PSK"));
    // Program and the mode switch still send the security mode, so the module remains secured and
    // goes on with the passphrase it already has.
    if (action != "reset")
        QVERIFY(joined(&page).contains("AT+SECMODE=WPA2-PSK"));
}

void tst_qwWiFi_ModulePages::conJingProgramNeedsAFitPassphrase()
{
    CJ::setEnablePassphraseFlag(true);
    CJ::setApSecurityMode("WPA2-PSK");
    qwWiFi_Module_ConJing page;
    // "Quay 12" has seven characters, one too few. The "3" typed next makes "Quay 123", the
    // shortest length allowed, and both the message and the block on Program go away.
    QTest::keyClicks(page.passphraseEditor(), "Quay 12");
    QVERIFY(!page.programButton()->isEnabled());
    QCOMPARE(page.passphraseMessage()->text(), QString("Password must be at least 8 characters long."));
    QTest::keyClicks(page.passphraseEditor(), "3");
    QVERIFY(page.programButton()->isEnabled());
    QCOMPARE(page.passphraseMessage()->text(), QString());
    page.programButton()->click();
    // The entered passphrase is in the run itself, but the command buffer shows the mask in its
    // place and the preview does not contain it.
    QVERIFY(joined(&page).contains("AT+PSK=0,Quay 123"));
    QVERIFY(page.commandBuffer()->toPlainText().contains("AT+PSK=0,[masked]"));
    QVERIFY(!page.accessPointPreview()->toPlainText().contains("Quay 123"));
    // "No Password" wins over a short entry.
    page.noPasswordBox()->setChecked(true);
    // Five characters would normally hold Program back. With "No Password" checked no passphrase
    // is needed, so the entry is not judged.
    page.passphraseEditor()->setText("short");
    QVERIFY(page.programButton()->isEnabled());
}

void tst_qwWiFi_ModulePages::ninaReadNeverAsksForAPassphrase_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("key");
    QTest::newRow("mac-unknown") << "" << "";
    QTest::newRow("mac-known-without-key") << "D4CA6E123456" << "";
    QTest::newRow("mac-known-with-key") << "D4CA6E123456" << "test key";
}

// After a session's end the page holds the reset's defaults; the read of the
// next session shows the module and leaves Program usable.
void tst_qwWiFi_ModulePages::ninaReadNeverAsksForAPassphrase()
{
    QFETCH(QString, mac);
    QFETCH(QString, key);
    NINA::setApMacNumber(mac.toStdString());
    NINA::setPassphraseKey(key.toStdString());
    qwWiFi_Module_NINA page;
    // A reset followed by a read is the order of a session's end and the start of the next one.
    // The reset fills the fields with defaults, and the read must not leave them looking like a
    // passphrase the user still has to confirm.
    page.reset();
    page.handle_btnRead();
    QVERIFY(!page.changePasswordBox()->isChecked());
    QVERIFY(!page.passphraseEditor()->isEnabled());
    // Without a MAC nothing names the access point until the read does.
    QCOMPARE(page.passphraseMessage()->text(), mac.isEmpty() ? qwWiFi_ModulePage::emptySsidText() : QString());
    // Program depends on the MAC alone here. Whether a key is set makes no difference, which the
    // last two rows show.
    QCOMPARE(page.programButton()->isEnabled(), !mac.isEmpty());
    NINA::setPassphraseKey({});
}

// displayCommands shows the model's sequences as they are now, in place of
// what the previews held, whatever changed the model.
void tst_qwWiFi_ModulePages::ninaPreviewsShownAfresh()
{
    qwWiFi_Module_NINA page;
    const QString before = page.accessPointPreview()->toPlainText();
    QVERIFY(before.contains("RIZ-ErAz"));
    // Written straight into the model, past the page's fields, so the page has no event to react
    // to.
    NINA::setApSsid("Quay-7");
    QCOMPARE(page.accessPointPreview()->toPlainText(), before); // nothing told the page
    page.displayCommands();
    const QString after = page.accessPointPreview()->toPlainText();
    QVERIFY(after.contains("Quay-7"));
    QVERIFY(!after.contains("RIZ-ErAz"));
    // The same number of lines shows that the new sequence replaced the old one. Text added below
    // it would contain "Quay-7" as well.
    QCOMPARE(after.count('\n'), before.count('\n'));
}

// A reply from the module that leaves its settings as they were leaves the
// previews as the user has them: a selection made to copy a line stays.
void tst_qwWiFi_ModulePages::previewsStayWhileNothingChanged_data()
{
    QTest::addColumn<bool>("nina");
    QTest::newRow("NINA") << true;
    QTest::newRow("ConJing") << false;
}

void tst_qwWiFi_ModulePages::previewsStayWhileNothingChanged()
{
    QFETCH(bool, nina);
    std::unique_ptr<qwWiFi_ModulePage> page;
    if (nina)
        page = std::make_unique<qwWiFi_Module_NINA>();
    else
        page = std::make_unique<qwWiFi_Module_ConJing>();
    xqPlainTextEdit* preview = page->accessPointPreview();
    const QString before = preview->toPlainText();
    QVERIFY(!before.isEmpty());
    // The selection serves as a detector: setting the text of the preview again, even to the same
    // words, would clear it.
    preview->selectAll();
    page->updateDispalyData(); // as each reply of the module does
    QCOMPARE(preview->toPlainText(), before);
    // Compares lengths and not words, because Qt returns a selection with paragraph separators
    // where the plain text has newlines.
    QCOMPARE(preview->textCursor().selectedText().size(), before.size());
}

// A session's reset shows the MAC's defaults but arms nothing, and the read
// after it leaves the passphrase alone: neither a mode switch nor Program
// sends the passphrase line until a person typed and confirmed one.
void tst_qwWiFi_ModulePages::ninaPassphraseLineOnlyWhenEntered()
{
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    NINA::setPassphraseKey("test key");
    qwWiFi_Module_NINA page;
    page.reset();
    page.handle_btnRead();
    QVERIFY(!page.changePasswordBox()->isChecked());
    QVERIFY(page.passphraseEditor()->text().isEmpty());
    page.reset(); // the read's run ends without a module
    NINA::setStatusFlag(0);
    page.updateDispalyData();
    page.accessPointChoice()->click();
    // The counter covers the whole life of the page and the resets do not set it back, so the read
    // is still included.
    QCOMPARE(timersOf(&page).m_Runs, 2); // the read, the mode switch
    // The SSID line shows that the access-point sequence really was built; without this check the
    // missing passphrase line could also mean an empty run.
    QVERIFY(joined(&page).contains("AT+UWAPC=0,2,"));
    QVERIFY(!joined(&page).contains("AT+UWAPC=0,8"));

    page.reset();
    NINA::setStatusFlag(1);
    page.changePasswordBox()->setChecked(true);
    // Clearing the fields removes the defaults that the reset has put in. "Change Password" is
    // then checked with nothing entered, which must not produce a passphrase line.
    page.passphraseEditor()->clear();
    page.confirmationEditor()->clear();
    page.programButton()->click();
    QVERIFY(!joined(&page).contains("AT+UWAPC=0,8"));
    page.reset();
    // Emptied first, since the typed keys would otherwise be added to the defaults the reset has
    // filled in.
    page.passphraseEditor()->clear();
    page.confirmationEditor()->clear();
    QTest::keyClicks(page.passphraseEditor(), "Harbour 42");
    QTest::keyClicks(page.confirmationEditor(), "Harbour 42");
    page.programButton()->click();
    QVERIFY(joined(&page).contains("AT+UWAPC=0,8,\"Harbour 42\""));
    NINA::setPassphraseKey({});
}

// Update_Language retranslates both pages in the context "xqLanguist".
void tst_qwWiFi_ModulePages::languageChange()
{
    qwWiFi_Module_NINA nina;
    qwWiFi_Module_ConJing conJing;
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("wifi_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    nina.handleMsg(xMsg::Update_Language, QVariant());
    conJing.handleMsg(xMsg::Update_Language, QVariant());
    // The texts are set while the message is handled, so they stay Chinese after the translator is
    // gone. Removing it before the first check also means that a failed check cannot leave the
    // program in Chinese.
    QCoreApplication::removeTranslator(&chinese);
    QCOMPARE(nina.programButton()->text(), QString::fromUtf8("設定 Wi-Fi 模組"));
    QCOMPARE(nina.changePasswordBox()->text(), QString::fromUtf8("變更密碼"));
    QCOMPARE(nina.showPasswordBox()->text(), QString::fromUtf8("顯示密碼"));
    QCOMPARE(conJing.noPasswordBox()->text(), QString::fromUtf8("無密碼"));
    QCOMPARE(conJing.programButton()->text(), QString::fromUtf8("設定 Wi-Fi 模組"));
    // The label is searched for by its text among all the labels of the page.
    bool adrress = false;
    for (const xqLabel* label : conJing.findChildren<xqLabel*>())
        adrress = adrress || label->text() == QString::fromUtf8("IP 位址：");
    QVERIFY(adrress);
    // With no translator installed the same message brings back the English source texts, so the
    // page can be translated more than once.
    nina.handleMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(nina.programButton()->text(), QString("Program Wi-Fi Module"));
}

void tst_qwWiFi_ModulePages::longReasonsWrap_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nina") << "nina";
    QTest::newRow("conjing") << "conjing";
}

// What Program waits for can name every setting: the reason wraps beside the
// fields, and the page (with it the window) is no wider than without it.
void tst_qwWiFi_ModulePages::longReasonsWrap()
{
    QFETCH(QString, kind);
    auto page = makePage(kind);
    page->show();
    // The size hints are compared once the window is really shown, when the style and the layouts
    // have been applied.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const QString shortReason = page->entryMessage()->text();
    // Taken while the reason is short. It is the width that the long reason must not exceed.
    const int least = page->minimumSizeHint().width();
    // Clears the record of what the module has reported. handle_Change() then makes the page judge
    // its entries again, and the reason names the settings Program still waits for.
    NINA::clearReported();
    CJ::clearReported();
    page->handle_Change();
    // The layouts take the new text in their queued requests.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    // Makes sure that the text really grew by more than 60 characters; with a short text the equal
    // width below would prove nothing.
    QVERIFY2(page->entryMessage()->text().size() > shortReason.size() + 60,
             qPrintable(page->entryMessage()->text()));
    QCOMPARE(page->minimumSizeHint().width(), least);
}

void tst_qwWiFi_ModulePages::nextPageKnowsNothingOfTheLastModule_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nina") << "nina";
    QTest::newRow("conjing") << "conjing";
}

// A page goes with its window (a restart of the window, the program's end):
// the module it showed, read in a link of that window, is not the next
// page's. The next one starts as on a first start, Program waiting for a read.
void tst_qwWiFi_ModulePages::nextPageKnowsNothingOfTheLastModule()
{
    QFETCH(QString, kind);
    NINA::forgetModule();
    CJ::forgetModule();
    QString firstStart;
    {
        // Built with nothing known of a module, to learn the text of a first start. The block ends
        // the page's life before the next one begins.
        auto fresh = makePage(kind);
        firstStart = fresh->entryMessage()->text();
    }
    // A module read in full, its SSID edited on the page.
    defaults();
    NINA::setApSsid("Quay 9");
    CJ::setApSsid("Quay 9");
    {
        // This page goes at the end of the block, and nothing else touches the models before the
        // next page is built. It is therefore the end of this page, or the start of the next, that
        // has to wipe the module's data.
        auto read = makePage(kind);
        QCOMPARE(read->ssidEditor()->text(), QString("Quay 9"));
        QVERIFY(read->entryMessage()->text() != firstStart);
    }
    auto next = makePage(kind);
    // The default is passed with its length, so the conversion does not depend on a terminating
    // zero.
    QCOMPARE(next->ssidEditor()->text(), QString::fromLatin1(Define::DefaultSsid.data(), int(Define::DefaultSsid.size())));
    QCOMPARE(next->entryMessage()->text(), firstStart);
    QVERIFY(!next->programButton()->isEnabled());
    if (auto* nina = qobject_cast<qwWiFi_Module_NINA*>(next.get()))
        QCOMPARE(nina->infoMac()->text(), QString());
}

void tst_qwWiFi_ModulePages::runOnARefusingLinkEndsOnce_data()
{
    QTest::addColumn<QString>("kind");
    // The outcome is stored as an int, a type that Qt Test columns take without further
    // registration, and is cast back when the outcome is built.
    QTest::addColumn<int>("result");      // of the run's first line
    QTest::addColumn<QString>("pane");     // the run's end, in the page's pane
    QTest::addColumn<QStringList>("boxes");
    const QString notRead = QStringLiteral("The module was not read: the link did not write a command");
    const QString noLink = QStringLiteral("The module was not read: there is no link to the device");
    QTest::newRow("nina-refused") << "nina" << int(xTxOutcome::Refused) << notRead << QStringList{notRead};
    QTest::newRow("conjing-refused") << "conjing" << int(xTxOutcome::Refused) << notRead << QStringList{notRead};
    // No link: the window says so; the page only keeps its record.
    QTest::newRow("nina-link-closed") << "nina" << int(xTxOutcome::NotSent) << noLink << QStringList();
    QTest::newRow("conjing-link-closed") << "conjing" << int(xTxOutcome::NotSent) << noLink << QStringList();
}

// The link does not write the run's first line: the run ends there and says
// so once; the link's refusal of what the ended run sent last (the
// bridge-off) and of that first line again change nothing.
void tst_qwWiFi_ModulePages::runOnARefusingLinkEndsOnce()
{
    QFETCH(QString, kind);
    QFETCH(int, result);
    QFETCH(QString, pane);
    QFETCH(QStringList, boxes);
    xModalAnswers modal;
    auto page = makePage(kind);
    QList<xTxItem> items;
    // Collects what the page hands to its parent for sending, in place of a window and a link. A
    // command may go out with or without a prompt in the console, so both messages are caught.
    connect(page.get(), &xqWidget::signalMsgToParent, page.get(), [&](int msg, const QVariant& var) {
        if (msg == xMsg::Send_NMEA0183_Data || msg == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
            items << var.value<xTxItem>();
    });
    // Builds the answer the link would give for one item. The outcome carries the item itself, so
    // the page can tell which of its sendings failed and whether that one still belongs to a
    // running stage.
    const auto refuse = [&](const xTxItem& item) {
        xTxOutcome outcome;
        outcome.item = item;
        outcome.result = xTxOutcome::Result(result);
        outcome.reason = result == xTxOutcome::NotSent ? QLatin1String(xTxOutcome::LinkClosed)
                                                       : QStringLiteral("refused by the test");
        page->handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(outcome));
    };
    page->readButton()->click();
    // The machine moves when the test advances its timers: the first step starts the run and the
    // second sends the sentence that is now the one item.
    timersOf(page.get()).advance(page->machine()); // the run starts
    timersOf(page.get()).advance(page->machine()); // the bridge-on sentence
    QCOMPARE(items.size(), 1);
    refuse(items[0]);
    QCOMPARE(modal.m_Boxes, boxes);
    QCOMPARE(page->messagePane()->toPlainText().count(pane), 1);
    // Ending the run sends one thing more, the sentence that closes the bridge, so that the device
    // is not left in bridge mode.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[1].bytes, QByteArray::fromStdString(M::bridgeOffSentence()));
    // The closing sentence fails as well, and then the first refusal arrives a second time.
    // Treating either as a new failure would show another box or send another closing sentence,
    // without end.
    refuse(items[1]);
    refuse(items[0]);
    QCOMPARE(modal.m_Boxes, boxes);
    QCOMPARE(page->messagePane()->toPlainText().count(pane), 1);
    QCOMPARE(items.size(), 2);
    // The run is over in every respect: the machine stands still, no timer is left running and the
    // user can start a new read.
    QVERIFY(!page->machine().isRunning());
    QVERIFY(!timersOf(page.get()).isActive());
    QVERIFY(page->readButton()->isEnabled());
}

void tst_qwWiFi_ModulePages::programOnARefusingLinkSaysHowFarItGot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("refused"); // the Program line the link does not write, counted from 1
    for (const char* kind : {"nina", "conjing"})
        for (const int line : {1, 3})
            QTest::addRow("%s-line-%d", kind, line) << QString(kind) << line;
}

// The link does not write a line of Program: the box and the pane name the
// lines the module answered, the one not written and those never sent.
void tst_qwWiFi_ModulePages::programOnARefusingLinkSaysHowFarItGot()
{
    QFETCH(QString, kind);
    QFETCH(int, refused);
    xModalAnswers modal;
    auto page = makePage(kind);
    const QString ok = kind == "nina" ? QStringLiteral("OK\r\n") : QStringLiteral("+ok\r\n");
    QList<xTxItem> items;
    connect(page.get(), &xqWidget::signalMsgToParent, page.get(), [&](int msg, const QVariant& var) {
        if (msg == xMsg::Send_NMEA0183_Data || msg == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
            items << var.value<xTxItem>();
    });
    page->channelSelector()->setCurrentText(QStringLiteral("9"));
    QVERIFY(page->programButton()->isEnabled());
    page->programButton()->click();
    timersOf(page.get()).advance(page->machine()); // the run starts
    timersOf(page.get()).advance(page->machine()); // the bridge-on sentence
    QCOMPARE(items.size(), 1);
    // This reply comes before any Program line has gone out, so it is not one of the answers the
    // box reports.
    page->process_AT_Command(ok);
    QStringList lines;
    for (int i = 0; i < refused; ++i) {
        for (int tick = 0; tick < 10 && items.size() < i + 2; ++tick)
            timersOf(page.get()).advance(page->machine());
        QCOMPARE(items.size(), i + 2);
        // The line end is cut off, because the box quotes the commands without it.
        lines << QString::fromUtf8(items.last().bytes).trimmed();
        if (i + 1 < refused)
            page->process_AT_Command(ok);
    }
    xTxOutcome outcome;
    outcome.item = items.last();
    outcome.result = xTxOutcome::Refused;
    outcome.reason = QStringLiteral("refused by the test");
    page->handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(outcome));
    QVERIFY(!page->machine().isRunning());
    QCOMPARE(modal.m_Boxes.size(), 1);
    const QString box = modal.m_Boxes.first();
    QVERIFY2(box.startsWith(QStringLiteral("The link did not write a command of the run.\n")), qPrintable(box));
    const auto quoted = [](const QStringList& list) {
        QStringList out;
        for (const QString& line : list)
            out << QLatin1Char('"') + line + QLatin1Char('"');
        return out.join(QStringLiteral(", "));
    };
    if (refused > 1)
        QVERIFY2(box.contains(QStringLiteral("Answered OK: %1.").arg(quoted(lines.mid(0, refused - 1)))),
                 qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("Not written by the link: %1.").arg(quoted({lines.last()}))), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("Not sent: ")), qPrintable(box));
    // The user has to know that earlier lines were taken by the module but not stored, and that
    // the page may differ from the module because no read-back followed.
    QVERIFY2(box.endsWith(QStringLiteral("The settings were not stored.\nThe module's settings were not read back.")),
             qPrintable(box));
    QVERIFY(page->messagePane()->toPlainText().contains(box));
}

// --- end to end -------------------------------------------------------------------------

void tst_qwWiFi_ModulePages::ninaEndToEnd_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// Read, Program with a new passphrase (the module keeps it over its
// restart), then client mode, a scan and joining a secured access point.
void tst_qwWiFi_ModulePages::ninaEndToEnd()
{
    QFETCH(xSimDevice::Link, link);
    // Dropped before the rig is built, so that the two sets of manual timers do not exist
    // together.
    m_Manual.reset(); // the rig brings its own
    xLogCapture log;
    xModalAnswers modal;
    // Agrees to the question that the change to client mode asks further down.
    modal.m_Button = QMessageBox::Yes;
    tWiFiRig rig(true, true);
    rig.device.setParameter(8117, 1234, 1010); // the module is powered
    xSimWiFiModule& module = *rig.device.wifiModule();
    // Gives the module a passphrase of its own before the read. The last part of the test searches
    // for this text in all the places where it must not appear.
    module.setSetting("ap.8", "old secret 1");
    QVERIFY(rig.connect(link));
    // The K765 settings page announces the kind; the read starts once the Wi-Fi page is open.
    QTRY_COMPARE_WITH_TIMEOUT(rig.page->wifiModuleType(), 2, 20000);
    // The test keeps to one pattern: begin() before the action that starts a run, then the action,
    // then run() to carry the run to its end.
    rig.begin();
    rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);
    QTRY_COMPARE(timersOf(rig.nina).m_Runs, 1);
    QVERIFY(rig.run());
    QCOMPARE(QString::fromStdString(NINA::firmwareVersion()), QString(xSimWiFiModule::NinaVersion));
    QCOMPARE(rig.nina->infoMac()->text(), QString("D4:CA:6E:12:34:56"));
    QVERIFY(!rig.nina->changePasswordBox()->isChecked());

    rig.nina->changePasswordBox()->setChecked(true);
    QTest::keyClicks(rig.nina->passphraseEditor(), "New harbour 9");
    QTest::keyClicks(rig.nina->confirmationEditor(), "New harbour 9");
    QVERIFY(rig.nina->programButton()->isEnabled());
    rig.begin();
    rig.nina->programButton()->click();
    QVERIFY(rig.run());
    // Looks at what the module has stored and not at its working settings, so the passphrase is
    // the one that remains after a restart.
    QCOMPARE(module.storedSetting("ap.8"), QByteArray("New harbour 9"));
    QCOMPARE(timersOf(rig.nina).m_Runs, 3); // the read, Program, its read-back
    QVERIFY(!rig.nina->changePasswordBox()->isChecked());

    // Client mode, a scan, and a secured access point joined.
    QList<xSimWiFiModule::AccessPoint> points = xSimWiFiModule::defaultAccessPoints();
    QVERIFY(!points.isEmpty());
    xSimWiFiModule::AccessPoint target;
    // There is no break, so the last secured point of the list is taken. The check after the loop
    // fails clearly if the simulated module offers none.
    for (const auto& p : points)
        if (p.secured())
            target = p;
    QVERIFY(!target.ssid.isEmpty());
    xqInputDialog::setAnswerer([&](xqInputDialog&) { return std::optional<QString>(target.passphrase); });
    rig.begin();
    rig.nina->clientChoice()->click();
    QVERIFY(rig.run());
    QCOMPARE(NINA::statusFlag(), 0);
    rig.begin();
    rig.nina->refreshButton()->click();
    QVERIFY(rig.run());
    int row = -1;
    // NINA's table holds the SSID with the quotes of the scan line, so they are added to the name
    // before comparing.
    for (int r = 0; r < rig.nina->scanModel()->rowCount(); ++r)
        if (rig.nina->scanModel()->item(r, 2)->text() == "\"" + target.ssid + "\"")
            row = r;
    QVERIFY(row >= 0);
    rig.nina->scanTable()->selectRow(row);
    // Removes the question of the mode switch, which leaves the boxes of the connection attempt.
    modal.m_Boxes.clear();
    rig.begin();
    rig.nina->connectButton()->click();
    QVERIFY(rig.run());
    QVERIFY(module.isJoined());
    QVERIFY2(modal.m_Boxes.contains("Succeed in connecting!"), qPrintable(modal.m_Boxes.join('|')));

    // No passphrase in clear anywhere a person or a file sees.
    for (const QByteArray& secret : {QByteArray("New harbour 9"), QByteArray("old secret 1"), target.passphrase}) {
        QVERIFY2(!log.lines().join('\n').contains(secret), secret);
        QVERIFY2(!hasText(rig.bus->payloads(xMsg::Session_DataReceive), secret), secret);
        QVERIFY2(!hasText(rig.bus->payloads(xMsg::Send_NMEA0183_Data), secret), secret);
        QVERIFY2(!rig.page->console()->toPlainText().contains(secret), secret);
        QVERIFY2(!rig.nina->commandBuffer()->toPlainText().contains(secret), secret);
    }
}

void tst_qwWiFi_ModulePages::conJingEndToEnd_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// Read a secured module, change only its channel: it stays secured. Then a
// new SSID and passphrase programmed and read back: the module keeps both
// over its restart, the page shows the SSID and only a
// placeholder for the passphrase, which no log, console or view holds.
void tst_qwWiFi_ModulePages::conJingEndToEnd()
{
    QFETCH(xSimDevice::Link, link);
    m_Manual.reset();
    xLogCapture log;
    xModalAnswers modal;
    tWiFiRig rig(true, true);
    // The module is exchanged before the connection is made and before the reference below is
    // taken, so that the reference names the ConJing module.
    rig.device.fitWiFiModule(xSimWiFiModule::ConJing);
    rig.device.setParameter(8117, 1234, 1010); // the module is powered
    xSimWiFiModule& module = *rig.device.wifiModule();
    module.setSetting("apsec", "WPA2-PSK");
    module.setSetting("appsk", "old secret 1");
    QVERIFY(rig.connect(link));
    // Directs the rig to the ConJing page before the first begin().
    rig.active = rig.conJing;
    QTRY_COMPARE_WITH_TIMEOUT(rig.page->wifiModuleType(), 1, 20000);
    rig.begin();
    rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);
    QTRY_COMPARE(timersOf(rig.conJing).m_Runs, 1);
    QVERIFY(rig.run());
    QCOMPARE(QString::fromStdString(CJ::firmwareVersion()), QString(xSimWiFiModule::ConJingVersion));
    // The model itself holds the mask, so the reply was masked before it reached the page. The
    // real passphrase stays in the module, and the page could not send it back even by mistake.
    QCOMPARE(QString::fromStdString(CJ::apPassphrase()), QString("[masked]"));
    QVERIFY(!CJ::apPassphraseEntered());
    // The module's security as read: secured, its passphrase left to it.
    QVERIFY(!rig.conJing->noPasswordBox()->isChecked());
    QCOMPARE(rig.conJing->passphraseEditor()->text(), QString());

    // Only the channel changed: the module stays secured with its own passphrase.
    rig.conJing->channelSelector()->setCurrentText("9");
    rig.begin();
    rig.conJing->programButton()->click();
    QVERIFY(rig.run());
    QCOMPARE(module.storedSetting("apchan"), QByteArray("9"));
    QCOMPARE(module.storedSetting("apsec"), QByteArray("WPA2-PSK"));
    // The passphrase is unchanged although the access-point settings were programmed. Sending the
    // mask would have stored "[masked]" in its place.
    QCOMPARE(module.storedSetting("appsk"), QByteArray("old secret 1"));
    QVERIFY(!rig.conJing->noPasswordBox()->isChecked());

    rig.conJing->ssidEditor()->clear();
    QTest::keyClicks(rig.conJing->ssidEditor(), "Dock 9");
    QTest::keyClicks(rig.conJing->passphraseEditor(), "Quay pass 7");
    rig.begin();
    rig.conJing->programButton()->click();
    QVERIFY(rig.run());
    QCOMPARE(module.storedSetting("apssid"), QByteArray("Dock 9"));
    QCOMPARE(module.storedSetting("appsk"), QByteArray("Quay pass 7"));
    // One run for the read and two for each Program, 1 + 2 * 2 = 5. The read-back counts as a run
    // of its own.
    QCOMPARE(timersOf(rig.conJing).m_Runs, 5); // the read, two Programs with their read-backs
    QCOMPARE(QString::fromStdString(CJ::apSsid()), QString("Dock 9"));
    QCOMPARE(rig.conJing->ssidEditor()->text(), QString("Dock 9"));
    QCOMPARE(rig.conJing->passphraseEditor()->text(), QString());
    QVERIFY(!CJ::apPassphraseEntered());
    // The whole flow passes without a single box, neither a question nor an error.
    QCOMPARE(modal.m_Boxes, QStringList());

    // A passphrase query typed in the console: its reply is masked too, also
    // when it comes late, after another command was sent and answered.
    const auto masked = [&] { return rig.page->console()->toPlainText().count("+ok=0,[masked]"); };
    const int before = masked();
    rig.page->commandModeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(rig.device.isBridged(), 10000);
    rig.page->commandBox()->setText("AT+PSK=?");
    rig.page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(masked(), before + 1, 10000);
    // The module will receive the next query but keep its reply back until releaseHeld(), which
    // makes the late reply happen at a fixed moment.
    module.holdReplies("AT+PSK=?");
    // 13 differs from the 9 programmed before, so "+ok=13" in the console can come from nothing
    // but the new query.
    module.setSetting("apchan", "13");
    const int queries = module.commands().count("AT+PSK=?");
    rig.page->sendButton()->click();
    // With the reply held back, the console shows no answer to wait for. The module's own list of
    // commands tells that the query has arrived.
    QTRY_COMPARE_WITH_TIMEOUT(module.commands().count("AT+PSK=?"), queries + 1, 10000);
    rig.page->commandBox()->setText("AT+APCHAN=?");
    rig.page->sendButton()->click();
    // Waits for the answer and the prompt behind it, so the channel query is finished before the
    // held reply is let go.
    QTRY_VERIFY_WITH_TIMEOUT(rig.page->console()->toPlainText().endsWith("+ok=13\n<+ok>"), 10000);
    QCOMPARE(masked(), before + 1);
    module.releaseHeld();
    // The last command sent is now the channel query, which needs no masking. The late reply must
    // still be recognised as holding a passphrase; masking by the last command alone would show it
    // in clear.
    QTRY_COMPARE_WITH_TIMEOUT(masked(), before + 2, 10000);
    rig.page->dataModeButton()->click();
    // Closes the bridge before the test ends, so the device is back in its normal mode when the
    // rig is taken down.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device.isBridged(), 10000);

    for (const char* secret : {"Quay pass 7", "old secret 1"}) {
        QVERIFY2(!log.lines().join('\n').contains(secret), secret);
        QVERIFY2(!hasText(rig.bus->payloads(xMsg::Session_DataReceive), secret), secret);
        // The AT replies handed on inside the program are searched too, since any page listening
        // to this message would see a passphrase left in clear.
        QVERIFY2(!hasText(rig.bus->payloads(xMsg::Update_AT_Command), secret), secret);
        QVERIFY2(!rig.page->console()->toPlainText().contains(secret), secret);
        QVERIFY2(!rig.conJing->commandBuffer()->toPlainText().contains(secret), secret);
    }
}

// Starts a full QApplication, which the widgets need. The test class is declared in this source
// file, so the moc output has to be included below it.
QTEST_MAIN(tst_qwWiFi_ModulePages)
#include "tst_qwWiFi_ModulePages.moc"
