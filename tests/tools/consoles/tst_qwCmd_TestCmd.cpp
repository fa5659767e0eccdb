// The "Test Cmd" tab as the engineering panel of the running program shows
// it: its rows, command sets and "Send Data" lines driven by their buttons,
// the resend countdown tick by tick, what it keeps in the settings store
// across a rebuild (and the settings file), and what reaches the simulated
// device over a pty and TCP, and when.

#include "../../app/tToolRig.h"
#include "support/xWholeRoad.h"

#include "app/xAppLoop.h"
#include "core/xqSecretLine.h"
#include "core/xqSettings.h"
#include "core/qDataRouter.h"
#include "core/xqThread.h"
#include "tools/consoles/qwCmd_TestCmd.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QProgressDialog>
#include <QSemaphore>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

using Rig = tToolRig<qwCmd_TestCmd, xToolRegistry::Tool_TestCmd>;

const QByteArray kConfig = "[Service]\nServiceNumber=24681357\n";

QStringList rowTexts(const qwCmd_TestCmd& page)
{
    QStringList out;
    for (const qwSendCommand* row : page.rows())
        out << row->lineEdit()->text();
    return out;
}

QJsonObject entryOf(const QJsonObject& settings)
{
    return settings.value(QStringLiteral("qwCmd_TestCmd")).toObject();
}

// Waits until the page's batch has gone out.
bool batchDone(const qwCmd_TestCmd& page)
{
    return QTest::qWaitFor([&page] { return !page.isSendingCommands(); }, 10000);
}

// Sends and leaves the countdown to the test: the page's one-second timer
// stays running (its state is what the test checks) but its ticks are not
// heard, so a slow machine cannot add ticks of its own between the test's.
void sendTickedByHand(qwCmd_TestCmd& page)
{
    page.sendButton()->click();
    page.resendTimer()->blockSignals(true);
}

} // namespace

class tst_qwCmd_TestCmd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reachedThroughItsToolRow();
    void rowSend_data();
    void rowSend();
    void serviceRowSend();
    void keptSecretsNeverReachTheDevice();
    void sendData_data();
    void sendData();
    void configSendsTheCurrentSet();
    void countdown();
    void periodChangedMidCount();
    void periodTypedBeforeTheFirstSend();
    void autoResendUncheckedEndsAfterOneMore();
    void resendDuringABatchIsSkipped();
    void refusedLinesEndTheRepetition_data();
    void refusedLinesEndTheRepetition();
    void repetitionEndsWithItsLink_data();
    void repetitionEndsWithItsLink();
    void noLaterUnitGetsTheRepetition_data();
    void noLaterUnitGetsTheRepetition();
    void survivesARestart_data();
    void survivesARestart();
    void badSettingsKeepThePresets_data();
    void badSettingsKeepThePresets();
    void inPlaceRestartKeepsTheEdits();
    void reachesTheDevice_data();
    void reachesTheDevice();
    void hexFieldKeepsEveryKey_data();
    void hexFieldKeepsEveryKey();

private:
    QTemporaryDir m_Dir;
};

void tst_qwCmd_TestCmd::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // ./config.ini, ./settings.json
    QVERIFY(tWriteConfig(m_Dir.path(), kConfig));
    MainWindow::setSelectionPauseMs(0);
}

// Each case starts as a first start: no settings file (the window reads it).
void tst_qwCmd_TestCmd::init()
{
    QFile::remove(QDir(m_Dir.path()).filePath(QStringLiteral("settings.json")));
    xqSettings::setSettingJson(QJsonObject());
}

// First start: the tab in the panel, ten rows in order (the last with the
// service number's placeholder), empty editors, 10/10, "Send"; "Auto resend"
// turns Send into the checkable "Auto Send".
void tst_qwCmd_TestCmd::reachedThroughItsToolRow()
{
    Rig rig;
    QVERIFY(rig.page);
    qwCmd_TestCmd& page = *rig.page;
    QCOMPARE(rig.tabTitle(), QStringLiteral("Test Cmd"));
    QCOMPARE(page.objectName(), QStringLiteral("qwCmd_TestCmd"));

    QCOMPARE(rowTexts(page), xCmd_TestCmd::presetRows());
    QCOMPARE(rowTexts(page).last(), QStringLiteral("$PZRN,C,USER,999,6746,[masked],"));
    QCOMPARE(page.setTabs()->count(), 2);
    QCOMPARE(page.setTabs()->currentIndex(), 0);
    QVERIFY(page.setEditor(0)->toPlainText().isEmpty());
    QVERIFY(page.setEditor(1)->toPlainText().isEmpty());
    QVERIFY(page.commandsEditor()->toPlainText().isEmpty());
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("10/10"));
    QCOMPARE(page.sendButton()->text(), QStringLiteral("Send"));
    QVERIFY(!page.sendButton()->isCheckable());
    QVERIFY(page.checksumBox()->isChecked());
    QVERIFY(!page.autoResendBox()->isChecked());
    QVERIFY(!page.resendTimer()->isActive());

    // Shown in the panel, the rows' fields and buttons in view take the
    // clicks on them, a row added later too.
    page.addCommandLine(QStringLiteral("$AIAIQ,TXT"));
    QCOMPARE(int(page.rows().size()), 11);
    rig.window->resize(1600, 1000);
    rig.window->commandPanel()->tabWidget()->setCurrentWidget(&page);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    int inView = 0;
    for (const qwSendCommand* row : page.rows())
        for (QWidget* w : {static_cast<QWidget*>(row->lineEdit()), static_cast<QWidget*>(row->sendButton())})
            for (const QPoint& inside : {QPoint(3, w->height() / 2), w->rect().center()}) {
                const QPoint at = w->mapTo(&page, inside);
                if (!page.rect().contains(at))
                    continue;
                ++inView;
                const QWidget* hit = page.childAt(at);
                QVERIFY(hit == w || w->isAncestorOf(hit));
            }
    QVERIFY(inView > 0);

    page.autoResendBox()->setChecked(true);
    QCOMPARE(page.sendButton()->text(), QStringLiteral("Auto Send"));
    QVERIFY(page.sendButton()->isCheckable());
    page.autoResendBox()->setChecked(false);
    QCOMPARE(page.sendButton()->text(), QStringLiteral("Send"));
    QVERIFY(!page.sendButton()->isCheckable());
}

// A row's Send writes the sentence with a fresh checksum back into the row
// and sends exactly that; a row it cannot send keeps what was typed, says
// why and sends nothing.
void tst_qwCmd_TestCmd::rowSend_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed"); // empty: the preset stays
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reason"); // part of the notice when nothing goes

    QTest::newRow("wrong checksum replaced") << 0 << "$AIAIQ,VER*00"
                                             << "$AIAIQ,VER*3C" << QString();
    QTest::newRow("DBG preset") << 1 << QString() << "$PZRN,C,DBG,1,888,,,,,,*1D" << QString();
    QTest::newRow("MEB preset gets one") << 8 << QString()
                                         << "!VTMEB,1,1,3,0,990123456,06,01,0,000001028,1,C,OSfGjwp,0*4E" << QString();
    QTest::newRow("ends trimmed first") << 2 << "  $AIAIQ,AID\t "
                                        << "$AIAIQ,AID*31" << QString();
    QTest::newRow("blanks in a field kept") << 2 << "$PTPS,1,A  B"
                                            << "$PTPS,1,A  B*35" << QString();
    QTest::newRow("empty sends nothing") << 3 << " "
                                         << "" << QString();
    QTest::newRow("TAG block goes before its sentence") << 2 << "\\s:r3*08\\$AIAIQ,VER*00"
                                                        << "\\s:r3*08\\$AIAIQ,VER*3C" << QString();
    const QString two = QStringLiteral("$AIAIQ,VER*3C$AIAIQ,AID*31");
    QTest::newRow("second sentence pasted after the checksum") << 2 << two << two << "after its checksum";
    QTest::newRow("text after the checksum") << 2 << "$AIAIQ,VER*3C X"
                                             << "$AIAIQ,VER*3C X"
                                             << "after its checksum";
    // Only blanks, tabs and the line end are trimmed: a no-break space stays,
    // and the line is held with the reason.
    QTest::newRow("no-break space at the end held") << 2 << QString::fromUtf8("$AIAIQ,VER\u00A0")
                                                    << QString::fromUtf8("$AIAIQ,VER\u00A0") << "printable ASCII only";
    // A pasted line break is refused as the page base refuses it when sent.
    const QString broken = QStringLiteral("Not sent: it holds a line break: it would go out as more than one line.");
    QTest::newRow("CR pasted inside held") << 2 << "$AIAIQ,VER\r$AIAIQ,AID"
                                           << "$AIAIQ,VER\r$AIAIQ,AID" << broken;
    QTest::newRow("LF pasted inside held") << 2 << "$AIAIQ,VER\n,1"
                                           << "$AIAIQ,VER\n,1" << broken;
    // A TAG block the device would drop the line for: nothing goes, and the
    // row keeps what was typed rather than a sentence that never went.
    QTest::newRow("wrong TAG block checksum held") << 2 << "\\s:r3*00\\$AIAIQ,VER"
                                                   << "\\s:r3*00\\$AIAIQ,VER"
                                                   << "of its TAG block does not match";
    QTest::newRow("blank after the TAG block held") << 2 << "\\s:r3*08\\ $AIAIQ,VER"
                                                    << "\\s:r3*08\\ $AIAIQ,VER"
                                                    << "stands between its TAG block";
    QTest::newRow("'*' in a TAG block value held") << 2 << "\\c:1*2\\$AIAIQ,VER"
                                                   << "\\c:1*2\\$AIAIQ,VER"
                                                   << "of its TAG block is not two";
}

// The service row sends the configured number and shows it masked; the
// console's echo is masked, and the number is nowhere else on the page or in
// the settings, which keep no copy of the row: the next start shows the
// preset again. Without a number nothing is sent and the notice says why.
void tst_qwCmd_TestCmd::serviceRowSend()
{
    const QString real = QStringLiteral("$PZRN,C,USER,999,6746,24681357,*76");
    {
        Rig rig;
        QVERIFY(rig.page);
        qwSendCommand* row = rig.page->rows()[size_t(xCmd_TestCmd::ServiceRow)];
        row->sendButton()->click();
        QCOMPARE(row->lineEdit()->text(), QStringLiteral("$PZRN,C,USER,999,6746,[masked],*--"));
        QTRY_COMPARE(rig.sent(), QStringList{real + QStringLiteral("\r\n")});
        row->sendButton()->click(); // the row as shown sends the same again
        QTRY_COMPARE(rig.sent().size(), 2);
        QCOMPARE(rig.sent().last(), real + QStringLiteral("\r\n"));
    }
    QVERIFY(xqSettings::saveToFile());
    QFile saved(QDir(m_Dir.path()).filePath(QStringLiteral("settings.json")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray file = saved.readAll();
    QVERIFY(!file.contains("6746"));
    QVERIFY(!file.contains("24681357"));

    QVERIFY(tWriteConfig(m_Dir.path(), "[Service]\n"));
    {
        Rig rig;
        QVERIFY(rig.page);
        qwSendCommand* row = rig.page->rows()[size_t(xCmd_TestCmd::ServiceRow)];
        QCOMPARE(row->lineEdit()->text(), xCmd_TestCmd::presetRows().at(xCmd_TestCmd::ServiceRow));
        row->sendButton()->click();
        // The notice travels behind anything the click sent.
        QTRY_VERIFY(rig.seam.m_Notices.contains(
            xqSecretLine::refusalText({xqSecretLine::ServiceGuard, xqSecretLine::Source::ServiceNumber})));
        QVERIFY(rig.sent().isEmpty());
        QCOMPARE(row->lineEdit()->text(), xCmd_TestCmd::presetRows().at(xCmd_TestCmd::ServiceRow));
    }
    QVERIFY(tWriteConfig(m_Dir.path(), kConfig));
}

// What goes out is what was typed. Secrets typed into rows (the service row
// too, typed over), a set and "Send Data" go to the device as typed, even
// where they are not the configured values, and are kept masked; after a
// restart each masked one stops its Send with a request to type it again,
// never filled with a configured value (a wrong guard typed for a test must
// not become the real reset). Typed again, it goes as typed.
void tst_qwCmd_TestCmd::keptSecretsNeverReachTheDevice()
{
    QVERIFY(tWriteConfig(m_Dir.path(),
                         "[Service]\nResetGuard=918273645\nMidGuard=81726354\nServiceNumber=24681357\n"));
    const QString typedReset = QStringLiteral("$PZRN,C,USER,183,123456789,1,");
    const QString typedService = QStringLiteral("$PZRN,C,USER,999,6746,11223344,");
    {
        Rig rig;
        QVERIFY(rig.page);
        qwCmd_TestCmd& page = *rig.page;
        page.rows()[0]->lineEdit()->setText(QStringLiteral("$AISPW,EPV,123456,2,Secret99"));
        page.rows()[1]->lineEdit()->setText(typedReset);
        qwSendCommand* service = page.rows()[size_t(xCmd_TestCmd::ServiceRow)];
        service->lineEdit()->selectAll();
        QTest::keyClicks(service->lineEdit(), typedService);
        page.setEditor(0)->setPlainText(QStringLiteral("$AIAIQ,VER\n$PZRN,C,MID,-11112222,"));
        page.commandsEditor()->setPlainText(QStringLiteral("$AICEK,1,1,,U,30313233,C"));

        page.rows()[1]->sendButton()->click();
        service->sendButton()->click();
        QTRY_COMPARE(rig.sent(), (QStringList{xCmd_TestCmd::rowSentence(typedReset) + "\r\n",
                                              xCmd_TestCmd::rowSentence(typedService) + "\r\n"}));
    }
    QVERIFY(xqSettings::saveToFile());
    xqSettings::setSettingJson(QJsonObject());

    Rig rig; // the next start reads the file
    QVERIFY(rig.page);
    qwCmd_TestCmd& page = *rig.page;
    QCOMPARE(rowTexts(page).mid(0, 2),
             (QStringList{"$AISPW,EPV,123456,2,[masked]", "$PZRN,C,USER,183,[masked],1,*--"}));
    qwSendCommand* service = page.rows()[size_t(xCmd_TestCmd::ServiceRow)];
    QCOMPARE(service->lineEdit()->text(), QStringLiteral("$PZRN,C,USER,999,6746,[masked],*--"));
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    const QByteArrayList before = rig.device->received();

    const QString password = xqSecretLine::refusalText({xqSecretLine::Password});
    const QString guard = xqSecretLine::refusalText({xqSecretLine::ServiceGuard});
    const QString key = xqSecretLine::refusalText({xqSecretLine::EncryptionKey});
    page.rows()[0]->sendButton()->click();
    QTRY_COMPARE(rig.seam.m_Notices.count(password), 1);
    QCOMPARE(page.rows()[0]->lineEdit()->text(), QStringLiteral("$AISPW,EPV,123456,2,[masked]"));
    page.rows()[1]->sendButton()->click();
    QTRY_COMPARE(rig.seam.m_Notices.count(guard), 1);
    QCOMPARE(page.rows()[1]->lineEdit()->text(), QStringLiteral("$PZRN,C,USER,183,[masked],1,*--"));
    service->sendButton()->click();
    QTRY_COMPARE(rig.seam.m_Notices.count(guard), 2);
    page.configButton()->click();
    QTRY_COMPARE(rig.seam.m_Notices.count(guard), 3);
    page.sendButton()->click();
    QTRY_COMPARE(rig.seam.m_Notices.count(key), 1);
    QVERIFY(!page.resendTimer()->isActive());

    // Typed again, a row goes as typed; the device's lines end with it, so
    // anything the refused Sends had put on the road would be there before.
    page.rows()[1]->lineEdit()->setText(typedReset);
    page.rows()[1]->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$PZRN,C,USER,183"),
                              QStringList{xCmd_TestCmd::rowSentence(typedReset)}, 15000);
    const QByteArrayList got = rig.device->received().mid(before.size());
    QVERIFY(!got.isEmpty());
    QCOMPARE(got.last(), xCmd_TestCmd::rowSentence(typedReset).toLatin1() + "\r\n");
    for (const QByteArray& line : got) {
        QVERIFY2(!line.contains("[masked]"), line.constData());
        for (const char* configured : {"918273645", "81726354", "24681357"})
            QVERIFY2(!line.contains(configured), line.constData());
        QVERIFY2(!line.startsWith("$AISPW") && !line.startsWith("$AICEK") && !line.startsWith("$PZRN,C,MID")
                     && !line.startsWith("$PZRN,C,USER,999"),
                 line.constData());
    }
    QVERIFY(tWriteConfig(m_Dir.path(), kConfig));
}

void tst_qwCmd_TestCmd::rowSend()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, reason);
    Rig rig;
    QVERIFY(rig.page);
    qwSendCommand* r = rig.page->rows()[size_t(row)];
    if (!typed.isNull())
        r->lineEdit()->setText(typed);
    r->sendButton()->click();
    QCOMPARE(r->lineEdit()->text(), shown);
    if (!reason.isEmpty()) {
        // The notice is put on the bus in the same click as a line would be.
        QTRY_VERIFY(!rig.bus->payloads(xMsg::MsgBox_AutoClose).isEmpty());
        const QString notice = rig.bus->payloads(xMsg::MsgBox_AutoClose).constLast().toString();
        QVERIFY2(notice.contains(reason), qPrintable(notice));
        QVERIFY(rig.sent().isEmpty());
    } else if (shown.isEmpty()) {
        // A row sent behind it takes the same road: anything the click sent
        // would be ahead of it.
        qwSendCommand* marker = rig.page->rows()[size_t(row == 0 ? 1 : 0)];
        marker->lineEdit()->setText(QStringLiteral("$AIAIQ,VER*3C"));
        marker->sendButton()->click();
        QTRY_COMPARE(rig.sent(), QStringList{QStringLiteral("$AIAIQ,VER*3C\r\n")});
    } else {
        QTRY_COMPARE(rig.sent(), QStringList{shown + QStringLiteral("\r\n")});
    }
}

// "Send Data": non-empty lines, one per tick; with the checksum box off the
// lines go out as typed (trimmed), with it on a sentence without one gets it.
void tst_qwCmd_TestCmd::sendData_data()
{
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sent");

    const QString text = QStringLiteral("$AIAIQ,VER\n\n  $AIAIQ,ACF  \n   \nHELLO");
    QTest::newRow("checksum") << true << text
                              << QStringList{"$AIAIQ,VER*3C\r\n", "$AIAIQ,ACF*39\r\n", "\r\n", "HELLO\r\n"};
    QTest::newRow("as typed") << false << text
                              << QStringList{"$AIAIQ,VER\r\n", "$AIAIQ,ACF\r\n", "\r\n", "HELLO\r\n"};
}

void tst_qwCmd_TestCmd::sendData()
{
    QFETCH(bool, checksum);
    QFETCH(QString, text);
    QFETCH(QStringList, sent);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a batch goes on only while the link writes it
    rig.page->checksumBox()->setChecked(checksum);
    rig.page->commandsEditor()->setPlainText(text);
    rig.page->sendButton()->click();
    QVERIFY(!rig.page->resendTimer()->isActive()); // no repetition without "Auto resend"
    QVERIFY(batchDone(*rig.page));
    QTRY_COMPARE(rig.sentByPage(), sent);
}

// "Config" sends the selected set, with checksums where missing.
void tst_qwCmd_TestCmd::configSendsTheCurrentSet()
{
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a batch goes on only while the link writes it
    qwCmd_TestCmd& page = *rig.page;
    page.addCommandSet(0, QStringLiteral("$AIAIQ,AID"));
    page.addCommandSet(1, QStringLiteral("$AIAIQ,ACG"));
    page.addCommandSet(1, QStringLiteral("$AIAIQ,CEK*30"));
    page.addCommandSet(2, QStringLiteral("ignored"));
    page.setTabs()->setCurrentIndex(1);
    page.configButton()->click();
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage(), (QStringList{"$AIAIQ,ACG*38\r\n", "$AIAIQ,CEK*30\r\n"}));
}

// Period 3 after Stop: Send at once, then 2/3, 1/3 and 0/3 with the second
// sending; Stop shows 3/3 and stops the timer.
void tst_qwCmd_TestCmd::countdown()
{
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a repetition starts only on an open link
    qwCmd_TestCmd& page = *rig.page;
    page.commandsEditor()->setPlainText(QStringLiteral("$AIAIQ,VER"));
    page.autoResendBox()->setChecked(true);
    page.periodBox()->setValue(3);
    page.stopButton()->click();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("3/3"));

    sendTickedByHand(page);
    QVERIFY(page.resendTimer()->isActive());
    QCOMPARE(page.resendTimer()->interval(), 1000);
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), 1);
    for (const char* label : {"2/3", "1/3"}) {
        page.handle_OnTimer();
        QCOMPARE(page.countdownLabel()->text(), QLatin1String(label));
        QVERIFY(!page.isSendingCommands());
    }
    page.handle_OnTimer();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0/3"));
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), 2);
    page.handle_OnTimer();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("2/3"));
    QVERIFY(page.resendTimer()->isActive());

    page.stopButton()->click();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("3/3"));
    QVERIFY(!page.resendTimer()->isActive());
    QCOMPARE(rig.sentByPage().size(), 2);
}

// A period changed mid-count is shown at once but taken only at the reload.
void tst_qwCmd_TestCmd::periodChangedMidCount()
{
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a repetition starts only on an open link
    qwCmd_TestCmd& page = *rig.page;
    page.commandsEditor()->setPlainText(QStringLiteral("$AIAIQ,VER"));
    page.autoResendBox()->setChecked(true);
    sendTickedByHand(page);
    page.handle_OnTimer();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("9/10"));
    page.periodBox()->setValue(3);
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("9/10")); // nothing at once
    for (int left = 8; left > 0; --left) {
        page.handle_OnTimer();
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral("%1/3").arg(left));
    }
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), 1);
    page.handle_OnTimer();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0/3"));
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), 2);
    QStringList labels;
    for (int i = 0; i < 3; ++i) {
        page.handle_OnTimer();
        labels << page.countdownLabel()->text();
    }
    QCOMPARE(labels, (QStringList{"2/3", "1/3", "0/3"}));
}

// A period typed before the first Send (no Stop in between) is the period
// from the first repeat on, and the countdown shows it from the start.
void tst_qwCmd_TestCmd::periodTypedBeforeTheFirstSend()
{
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a repetition starts only on an open link
    qwCmd_TestCmd& page = *rig.page;
    page.commandsEditor()->setPlainText(QStringLiteral("$AIAIQ,VER"));
    page.autoResendBox()->setChecked(true);
    page.periodBox()->setFocus();
    page.periodBox()->selectAll();
    QTest::keyClick(page.periodBox(), Qt::Key_2);
    QCOMPARE(page.periodBox()->value(), 2);
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("2/2"));

    sendTickedByHand(page);
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), 1);
    page.handle_OnTimer();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("1/2"));
    page.handle_OnTimer();
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0/2"));
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), 2);
    page.stopButton()->click();
}

// Unchecking "Auto resend" lets the running period end with one more
// sending; then the timer stops.
void tst_qwCmd_TestCmd::autoResendUncheckedEndsAfterOneMore()
{
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a repetition starts only on an open link
    qwCmd_TestCmd& page = *rig.page;
    page.commandsEditor()->setPlainText(QStringLiteral("$AIAIQ,VER"));
    page.autoResendBox()->setChecked(true);
    page.periodBox()->setValue(2);
    page.stopButton()->click();
    sendTickedByHand(page);
    QVERIFY(batchDone(page));
    page.autoResendBox()->setChecked(false);
    QVERIFY(page.resendTimer()->isActive()); // the box does not touch the timer
    page.handle_OnTimer();
    QVERIFY(page.resendTimer()->isActive());
    page.handle_OnTimer();
    QVERIFY(!page.resendTimer()->isActive());
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), 2);
}

// A resend that falls due while the lines are still going out is skipped:
// every line leaves once.
void tst_qwCmd_TestCmd::resendDuringABatchIsSkipped()
{
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a batch goes on only while the link writes it
    qwCmd_TestCmd& page = *rig.page;
    QStringList lines;
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral("$ZZTST,%1").arg(i);
    page.commandsEditor()->setPlainText(lines.join('\n'));
    page.autoResendBox()->setChecked(true);
    page.periodBox()->setValue(1);
    page.stopButton()->click();
    sendTickedByHand(page);
    QVERIFY(page.isSendingCommands());
    page.handle_OnTimer(); // due now, while the batch runs
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral("0/1"));
    QVERIFY(batchDone(page));
    QTRY_COMPARE(rig.sentByPage().size(), lines.size()); // the window's log may lag the page
    // And no second batch from the tick: a row sent now comes next.
    qwSendCommand* marker = page.rows()[0];
    marker->lineEdit()->setText(QStringLiteral("$AIAIQ,VER*3C"));
    marker->sendButton()->click();
    QTRY_VERIFY(rig.sent().contains(QStringLiteral("$AIAIQ,VER*3C\r\n")));
    QCOMPARE(rig.sentByPage().size(), lines.size());
    page.stopButton()->click();
}

void tst_qwCmd_TestCmd::refusedLinesEndTheRepetition_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<bool>("atSend"); // refused at Send, or at a tick of a running repetition
    const QString tooLong = QStringLiteral("$ZZTST,") + QString(90, QLatin1Char('A'));
    QTest::newRow("too-long-at-send") << tooLong << true;
    QTest::newRow("too-long-at-a-tick") << tooLong << false;
    QTest::newRow("wrong-checksum-at-a-tick") << QStringLiteral("$ZZTST,1*00") << false;
    // A kept secret the editor shows masked is refused before the page base sees the lines.
    QTest::newRow("masked-secret-at-a-tick") << QStringLiteral("$AISPW,EPV,123456,2,[masked]") << false;
}

// Lines the link would refuse are not sent, and the repetition does not go
// on refusing them every period: it stops, "Auto Send" shows off and the
// page says why.
void tst_qwCmd_TestCmd::refusedLinesEndTheRepetition()
{
    QFETCH(QString, bad);
    QFETCH(bool, atSend);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkTcp)); // a repetition starts only on an open link
    qwCmd_TestCmd& page = *rig.page;
    page.checksumBox()->setChecked(false); // as typed: a wrong checksum stays wrong
    page.autoResendBox()->setChecked(true);
    page.periodBox()->setValue(1);
    page.stopButton()->click();
    page.commandsEditor()->setPlainText(atSend ? bad : QStringLiteral("$ZZTST,1*4E"));
    sendTickedByHand(page);
    QVERIFY(batchDone(page));
    if (!atSend) {
        QVERIFY(page.resendTimer()->isActive() && page.sendButton()->isChecked());
        page.commandsEditor()->setPlainText(bad);
        page.handle_OnTimer(); // due now
    }
    QVERIFY(!page.resendTimer()->isActive());
    QVERIFY(!page.sendButton()->isChecked());
    // A refused Send was told in its box; a repetition that stopped says so.
    QCOMPARE(page.noticeLabel()->isVisibleTo(&page), !atSend);
    QTRY_COMPARE(rig.sentByPage().size(), atSend ? 0 : 1);
}

void tst_qwCmd_TestCmd::repetitionEndsWithItsLink_data()
{
    QTest::addColumn<bool>("lost"); // the link was lost, or the user disconnected
    QTest::newRow("link-lost") << true;
    QTest::newRow("disconnected") << false;
}

// A test-mode command repeated every second to a K765; its link ends; the
// user connects an R310. The repetition ended with the first link: "Auto
// Send" shows off and the page says why; the R310 gets none of the lines
// while it is identified and read, nor after.
void tst_qwCmd_TestCmd::repetitionEndsWithItsLink()
{
    QFETCH(bool, lost);
    Rig rig;
    QVERIFY(rig.page);
    qwCmd_TestCmd& page = *rig.page;
    rig.window->agent()->setIntervals(xWholeRoad::FastIntervals);
    rig.window->sessionConnection()->autoReconnectBox()->setChecked(false);
    QVERIFY(rig.connect(xSimDevice::LinkTcp, xSimDevice::K765));
    page.commandsEditor()->setPlainText(QStringLiteral("$PZRN,C,TST,1,2,3,4"));
    page.autoResendBox()->setChecked(true);
    page.periodBox()->setValue(1);
    page.stopButton()->click();
    page.sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$PZRN,C,TST").size(), 1, 15000);
    QVERIFY(page.resendTimer()->isActive() && page.sendButton()->isChecked());

    if (lost)
        rig.device->dropLink();
    else
        rig.window->sessionConnection()->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!xZarnAppConfig::isSessionConnected(), 15000);
    QTRY_VERIFY(!page.resendTimer()->isActive());
    QVERIFY(!page.sendButton()->isChecked());
    QVERIFY(page.noticeLabel()->isVisibleTo(&page));
    QVERIFY2(page.noticeLabel()->text().contains(QStringLiteral("link ended")), qPrintable(page.noticeLabel()->text()));
    const int sentBefore = rig.sentByPage().size();

    QTRY_COMPARE_WITH_TIMEOUT(rig.window->sessionConnection()->endsOnRoad(), 0, 15000);
    QVERIFY(rig.connect(xSimDevice::LinkTcp, xSimDevice::R310));
    QTRY_VERIFY_WITH_TIMEOUT(rig.device->received().contains("$AIAIQ,VER*3C\r\n"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.window->progressDialog()->isHidden() && !rig.window->agent()->isCommandRunning(), 30000);
    // A line sent now arrives behind anything the page still had on the road.
    page.rows()[0]->lineEdit()->setText(QStringLiteral("$ZZMRK,1"));
    page.rows()[0]->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$ZZMRK").size(), 1, 15000);
    QCOMPARE(rig.deviceLines("$PZRN,C,TST"), QStringList());
    QCOMPARE(rig.sentByPage().size(), sentBefore); // nothing of "Send Data" since the end
    QVERIFY(!page.resendTimer()->isActive());
}

void tst_qwCmd_TestCmd::noLaterUnitGetsTheRepetition_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("auto-reconnect-same-unit") << "reconnect";
    QTest::newRow("sent-during-the-end-then-another-unit") << "during-end";
    QTest::newRow("sent-without-a-link-then-another-unit") << "no-link";
}

// A test-mode command repeated every second, and the link it went on: lost
// and opened again by the automatic reconnection to the same unit; or Send
// clicked while the lost link's end is still on the road (kept busy), or
// while no link is open, and then an R310 connected. No unit on a link that
// opened after the Send gets the command unless sent again by hand.
void tst_qwCmd_TestCmd::noLaterUnitGetsTheRepetition()
{
    QFETCH(QString, how);
    const bool reconnect = how == QLatin1String("reconnect");
    QSemaphore gate; // holds the router while the test wants; outlives the window
    Rig rig;
    QVERIFY(rig.page);
    qwCmd_TestCmd& page = *rig.page;
    rig.window->agent()->setIntervals(xWholeRoad::FastIntervals);
    rig.window->sessionConnection()->autoReconnectBox()->setChecked(reconnect);
    // A pty comes back when plugged in again.
    QVERIFY(rig.connect(reconnect ? xSimDevice::LinkPty : xSimDevice::LinkTcp, xSimDevice::K765));
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.window->progressDialog()->isHidden() && !rig.window->agent()->isCommandRunning(), 30000);
    page.commandsEditor()->setPlainText(QStringLiteral("$PZRN,C,TST,1,2,3,4"));
    page.autoResendBox()->setChecked(true);
    page.periodBox()->setValue(1);
    page.stopButton()->click();

    if (reconnect) {
        page.sendButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$PZRN,C,TST").size(), 1, 15000);
        rig.device->dropLink(); // the adapter is pulled
        QTRY_VERIFY_WITH_TIMEOUT(!xZarnAppConfig::isSessionConnected(), 15000);
        rig.device->clearReceived();
        QVERIFY(rig.device->replug()); // and plugged in again
        QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected() && rig.device->isHostConnected(), 15000);
    } else if (how == QLatin1String("during-end")) {
        const auto open = qScopeGuard([&gate] { gate.release(); }); // a failed check never leaves the router held
        xqThread::runLater(rig.window->dataRouter(), [&gate] { gate.acquire(); });
        rig.device->dropLink();
        QTRY_VERIFY_WITH_TIMEOUT(
            !xZarnAppConfig::isSessionConnected() && rig.window->sessionConnection()->endsOnRoad() == 1, 10000);
        // The end is past the parser stage and held in the router.
        const auto pastParser = [&rig] {
            for (const QVariant& v : rig.bus->payloads(xMsg::Session_LinkEnded))
                if (xMsg::linkEndedStage(v.toInt()) == xMsg::LinkEndedAfterParser)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pastParser(), 10000);
        page.sendButton()->click();
        QVERIFY(page.noticeLabel()->isVisibleTo(&page)); // refused in sight
        gate.release();
        QTRY_COMPARE_WITH_TIMEOUT(rig.window->sessionConnection()->endsOnRoad(), 0, 15000);
        QVERIFY(rig.connect(xSimDevice::LinkTcp, xSimDevice::R310));
    } else {
        rig.window->sessionConnection()->connectButton()->click(); // Disconnect
        QTRY_VERIFY_WITH_TIMEOUT(!xZarnAppConfig::isSessionConnected(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.window->sessionConnection()->endsOnRoad(), 0, 15000);
        page.sendButton()->click();
        QVERIFY(page.noticeLabel()->isVisibleTo(&page)); // refused in sight
        QVERIFY(rig.connect(xSimDevice::LinkTcp, xSimDevice::R310));
    }
    QTRY_VERIFY_WITH_TIMEOUT(rig.device->received().contains("$AIAIQ,VER*3C\r\n"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.window->progressDialog()->isHidden() && !rig.window->agent()->isCommandRunning(), 30000);
    // A repetition still running sends within its period: wait for it or its end.
    QTRY_VERIFY_WITH_TIMEOUT(!page.resendTimer()->isActive() || !rig.deviceLines("$PZRN,C,TST").isEmpty(), 15000);
    page.rows()[0]->lineEdit()->setText(QStringLiteral("$ZZMRK,1"));
    page.rows()[0]->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$ZZMRK").size(), 1, 15000);
    QCOMPARE(rig.deviceLines("$PZRN,C,TST"), QStringList());
    QVERIFY(!page.resendTimer()->isActive());
    QVERIFY(!page.sendButton()->isChecked());
}

// What the page keeps: rows, sets and "Send Data" as they were, through the
// page's destruction, the settings file and a rebuilt page.
void tst_qwCmd_TestCmd::survivesARestart_data()
{
    QTest::addColumn<bool>("edit"); // row 1 and row 4 typed into
    QTest::addColumn<QString>("set0");
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QJsonObject>("saved"); // the keys written
    QTest::addColumn<QString>("set0Again");

    // The service row keeps the program's placeholder: it is not saved.
    const QStringList kept = xCmd_TestCmd::presetRows().mid(0, xCmd_TestCmd::ServiceRow);
    QJsonObject plain;
    QStringList rows = kept;
    // As typed: blanks at the ends and runs of them inside stay; only the
    // empty lines of an editor are left out.
    rows[0] = QStringLiteral("  $PZRN,C,USER,183,1402,0,AB  CD ");
    rows[3] = QStringLiteral(" ");
    plain.insert("CommandLines", QJsonArray::fromStringList(rows));
    plain.insert("CommandSet0", QJsonArray::fromStringList({"$AIAIQ,AID", " $AIAIQ,ACF"}));
    plain.insert("CommandSet1", QJsonArray());
    plain.insert("CommandSet_AutoResend", QJsonArray::fromStringList({"$AIAIQ,VER", "   ", "HELLO"}));
    QTest::newRow("edited") << true << "$AIAIQ,AID\n\n $AIAIQ,ACF\n"
                            << "$AIAIQ,VER\n   \n\nHELLO" << plain << "$AIAIQ,AID\n $AIAIQ,ACF\n";

    QJsonObject untouched;
    untouched.insert("CommandLines",
                     QJsonArray::fromStringList(kept));
    untouched.insert("CommandSet0", QJsonArray());
    untouched.insert("CommandSet1", QJsonArray());
    untouched.insert("CommandSet_AutoResend", QJsonArray());
    QTest::newRow("first start") << false << QString() << QString() << untouched << QString();
}

void tst_qwCmd_TestCmd::survivesARestart()
{
    QFETCH(bool, edit);
    QFETCH(QString, set0);
    QFETCH(QString, commands);
    QFETCH(QJsonObject, saved);
    QFETCH(QString, set0Again);
    {
        Rig rig;
        QVERIFY(rig.page);
        xqSettings::setEntry(QStringLiteral("otherPage"), QJsonObject{{"kept", 1}});
        if (edit) {
            rig.page->rows()[0]->lineEdit()->setText(QStringLiteral("  $PZRN,C,USER,183,1402,0,AB  CD "));
            rig.page->rows()[3]->lineEdit()->setText(QStringLiteral(" "));
        }
        rig.page->setEditor(0)->setPlainText(set0);
        rig.page->commandsEditor()->setPlainText(commands);
    } // the window and its pages go, then the settings are saved, as at exit
    QCOMPARE(entryOf(xqSettings::settingJson()), saved);
    QCOMPARE(xqSettings::settingJson().value("otherPage").toObject().value("kept").toInt(), 1);

    QVERIFY(xqSettings::saveToFile());
    xqSettings::setSettingJson(QJsonObject());
    Rig again; // reads the file
    QVERIFY(again.page);
    QStringList expectedRows;
    for (const QJsonValue& v : saved.value("CommandLines").toArray())
        expectedRows << v.toString();
    expectedRows << xCmd_TestCmd::presetRows().at(xCmd_TestCmd::ServiceRow); // its preset again
    QCOMPARE(rowTexts(*again.page), expectedRows);
    QVERIFY(again.page->rows()[size_t(xCmd_TestCmd::ServiceRow)]->holdsPlaceholder());
    QCOMPARE(again.page->setEditor(0)->toPlainText(), set0Again);
    QStringList expectedCommands;
    for (const QJsonValue& v : saved.value("CommandSet_AutoResend").toArray())
        expectedCommands << v.toString();
    QCOMPARE(again.page->commandsEditor()->toPlainText(), expectedCommands.join('\n'));
}

// A malformed or partial entry fills what it can and keeps the rest.
void tst_qwCmd_TestCmd::badSettingsKeepThePresets_data()
{
    QTest::addColumn<QByteArray>("entry"); // the page's JSON value
    QTest::addColumn<QStringList>("firstRows");
    QTest::addColumn<QString>("commands");

    const QStringList presets = xCmd_TestCmd::presetRows();
    QTest::newRow("not an object") << QByteArray("[1,2]") << QStringList(presets.mid(0, 2)) << QString();
    QTest::newRow("not arrays") << QByteArray(R"({"CommandLines":"x","CommandSet_AutoResend":5})")
                                << QStringList(presets.mid(0, 2)) << QString();
    QTest::newRow("shorter rows, odd elements")
        << QByteArray(R"({"CommandLines":[7],"CommandSet_AutoResend":["A",null,"B"]})")
        << QStringList{"", presets[1]} << "A\n\nB";
    QStringList longer;
    for (int i = 0; i < 14; ++i)
        longer << QStringLiteral("\"R%1\"").arg(i);
    QTest::newRow("longer rows") << QByteArray("{\"CommandLines\":[" + longer.join(',').toLatin1() + "]}")
                                 << QStringList{"R0", "R1"} << QString();
}

void tst_qwCmd_TestCmd::badSettingsKeepThePresets()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, firstRows);
    QFETCH(QString, commands);
    const QByteArray text = "{\"qwCmd_TestCmd\":" + entry + "}";
    QVERIFY(QJsonDocument::fromJson(text).isObject());
    QFile file(QDir(m_Dir.path()).filePath(QStringLiteral("settings.json")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    Rig rig;
    QVERIFY(rig.page);
    QCOMPARE(int(rig.page->rows().size()), 10);
    QCOMPARE(rowTexts(*rig.page).mid(0, 2), firstRows);
    QCOMPARE(rig.page->commandsEditor()->toPlainText(), commands);
}

// A restart of the engineering window in the same run (the program's loop
// builds a new window): the new page shows what was typed in the old one.
void tst_qwCmd_TestCmd::inPlaceRestartKeepsTheEdits()
{
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, xZarnAppConfig::Brand_Default);
    tStubPages stubs;
    tSeam seam;
    QStringList seen;
    const int status = xAppLoop::run([&]() -> QWidget* {
        auto* window = new MainWindow(Qt::Window, nullptr);
        window->setMsgBoxSeam(&seam);
        qwCmd_TestCmd* page = nullptr;
        for (int i = 0; window->commandPanel() && i < window->commandPanel()->tabWidget()->count(); ++i)
            if (auto* p = dynamic_cast<qwCmd_TestCmd*>(window->commandPanel()->tabWidget()->widget(i)))
                page = p;
        seen << (page ? page->rows()[0]->lineEdit()->text() + "|" + page->commandsEditor()->toPlainText()
                      : QStringLiteral("no page"));
        if (page && seen.size() == 1) {
            page->rows()[0]->lineEdit()->setText(QStringLiteral("$ZZKEEP,1"));
            page->commandsEditor()->setPlainText(QStringLiteral("$ZZKEEP,2"));
        }
        const int code = seen.size() == 1 ? 1 : 0; // restart once, then end
        QTimer::singleShot(0, window, [code] { QCoreApplication::exit(code); });
        return window;
    });
    QCOMPARE(status, 0);
    QCOMPARE(seen, (QStringList{"$AIAIQ,VER*3C|", "$ZZKEEP,1|$ZZKEEP,2"}));
}

// Against the simulated device: a row, a set and "Send Data" arrive as
// sent, the batches one line per 50 ms.
void tst_qwCmd_TestCmd::reachesTheDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_qwCmd_TestCmd::reachesTheDevice()
{
    QFETCH(xSimDevice::Link, link);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(link));
    qwCmd_TestCmd& page = *rig.page;

    page.rows()[0]->lineEdit()->setText(QStringLiteral("$ZZROW,1*00"));
    page.rows()[0]->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$ZZROW"), QStringList{page.rows()[0]->lineEdit()->text()}, 15000);

    QStringList set;
    for (int i = 0; i < 4; ++i)
        set << QStringLiteral("$ZZSET,%1").arg(i);
    page.setEditor(0)->setPlainText(set.join('\n'));
    qint64 clicked = xSimDevice::clockMs();
    page.configButton()->click();
    QStringList setSent;
    for (const QString& line : set)
        setSent << xqWidget::prepareCommand(line, true).trimmed();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$ZZSET"), setSent, 15000);
    QVERIFY(tPacedFrom(rig.deviceTimes("$ZZSET"), clicked, 50));

    QVERIFY(batchDone(page));
    page.checksumBox()->setChecked(false);
    page.commandsEditor()->setPlainText(QStringLiteral("$ZZDAT,1\n$ZZDAT,2"));
    clicked = xSimDevice::clockMs();
    page.sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$ZZDAT"), (QStringList{"$ZZDAT,1", "$ZZDAT,2"}), 15000);
    QVERIFY(tPacedFrom(rig.deviceTimes("$ZZDAT"), clicked, 50));
}

// "Commands (Hex)": what is typed or pasted stays as given; a character
// that is no hexadecimal digit is the field's own refusal, its error state,
// and the reason beside it.
void tst_qwCmd_TestCmd::hexFieldKeepsEveryKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("note"); // a part of the reason shown; empty: none
    QTest::newRow("digits-typed") << "0A1b-FF" << false << QString();
    QTest::newRow("non-digit-typed") << "0AG1" << false << "\"G\" is no hexadecimal digit";
    QTest::newRow("digits-pasted") << "DEADBEEF" << true << QString();
    QTest::newRow("blank-pasted") << "DE AD" << true << "\" \" is no hexadecimal digit";
}

void tst_qwCmd_TestCmd::hexFieldKeepsEveryKey()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, note);
    Rig rig;
    QVERIFY(rig.page);
    xqLineEdit* hex = rig.page->hexField();
    hex->setFocus();
    if (pasted) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(hex, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(hex, text);
    }
    QCOMPARE(hex->text(), text);
    QCOMPARE(hex->isError(), !note.isEmpty());
    const auto* shown = rig.page->findChild<QLabel*>(QStringLiteral("hexNote"));
    QVERIFY(shown);
    QCOMPARE(shown->isVisibleTo(rig.page), !note.isEmpty());
    if (!note.isEmpty())
        QVERIFY2(shown->text().contains(note), qPrintable(shown->text()));
    QCOMPARE(hex->refusal(), note.isEmpty() ? QString() : shown->text());
    QVERIFY(rig.sent().isEmpty()); // nothing reads the field
}

QTEST_MAIN(tst_qwCmd_TestCmd)
#include "tst_qwCmd_TestCmd.moc"
