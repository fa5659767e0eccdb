// The Serial Data page's controls: what each app type shows, the command
// preview and the two send buttons as the bus sees them, the patterns with
// their presets and result fields, and what the logs get.

#include "pages/monitor/qwDatalog.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "pages/monitor/qwKeywordRecord.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/tstLogDir.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

using C = xZarnAppConfig;

std::unique_ptr<qwDatalog> makePage(bool datalogger)
{
    C::setAppType(datalogger ? C::AppType_ZarnDataLogger : C::AppType_Configuration);
    auto page = std::make_unique<qwDatalog>();
    page->show();
    return page;
}

// Unfolds both groups: a folded group's controls are disabled.
void unfold(qwDatalog& page)
{
    page.patternGroup()->setChecked(true);
    page.sendGroup()->setChecked(true);
}

// Switches the log's recording with its strip's box, as the user does, the
// pending text flushed first; true when the recording is then on or off as asked.
bool record(qwTextLog* log, bool on)
{
    log->log().flush();
    if (log->fileWriter()->isRecording() != on)
        log->fileWriter()->recordBox()->click();
    return log->fileWriter()->isRecording() == on;
}

// A log as shown once its pending text is through.
QString shown(qwTextLog* log)
{
    log->log().flush();
    return log->logView()->toPlainText();
}

// What the page put on the bus as Send_NMEA0183_Data.
struct tSent
{
    explicit tSent(qwDatalog& page)
    {
        QObject::connect(&page, &xqWidget::signalMsgToParent, &page, [this](int msg, const QVariant& var) {
            if (msg == xMsg::Send_NMEA0183_Data)
                lines << var.toString();
        });
    }
    QStringList lines;
};

void deliver(qwDatalog& page, int msg, const QVariant& var)
{
    page.slotMsgFromParent(msg, var);
    QCoreApplication::processEvents();
}

} // namespace

class tst_qwDatalog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { C::setAppType(C::AppType_Configuration); }
    void appTypes_data();
    void appTypes();
    void fiveClicksShowTheGroups();
    void preview_data();
    void preview();
    void rawSend_data();
    void rawSend();
    void pasteAgainstTheDevice_data();
    void pasteAgainstTheDevice();
    void presetsAndResults();
    void logs_data();
    void logs();
    void viewsKeepTheMostRecentLines();
    void cutLineIsRecordedMarked();
};

void tst_qwDatalog::appTypes_data()
{
    QTest::addColumn<bool>("datalogger");
    QTest::newRow("configuration") << false;
    QTest::newRow("datalogger") << true;
}

void tst_qwDatalog::appTypes()
{
    QFETCH(bool, datalogger);
    auto page = makePage(datalogger);
    xqTabWidget* tabs = page->tabWidget();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->widget(0), page->rawLog());
    QCOMPARE(tabs->widget(1), page->filterLog());
    QCOMPARE(tabs->widget(2), static_cast<QWidget*>(page->keywordRecord()));
    QCOMPARE(tabs->tabBar()->isVisibleTo(page.get()), datalogger);
    QCOMPARE(page->patternGroup()->isVisibleTo(page.get()), datalogger);
    QCOMPARE(page->sendGroup()->isVisibleTo(page.get()), datalogger);
    QVERIFY(!page->patternGroup()->isChecked());
    QVERIFY(!page->sendGroup()->isChecked());
    QCOMPARE(page->crBox()->isVisibleTo(page.get()), datalogger);
    QVERIFY(page->crBox()->isChecked() && page->lfBox()->isChecked());
    QCOMPARE(page->commandField()->text(), datalogger ? QStringLiteral("$AIAIQ,VER*3C") : QString());
    QVERIFY(!page->sendButton()->isEnabled());
    unfold(*page);
    QCOMPARE(page->sendButton()->isEnabled(), datalogger);
    // The datalogger's working folder is a line of its own; the first
    // record follows on the next.
    deliver(*page, xMsg::Session_DataReceive, QByteArray("$GPZDA,1*00\r\n"));
    const QStringList lines = shown(page->rawLog()).split(QLatin1Char('\n'));
    if (datalogger)
        QCOMPARE(lines.value(0), QDir::currentPath());
    QVERIFY2(lines.value(datalogger ? 1 : 0).endsWith(QStringLiteral("$GPZDA,1*00")), qPrintable(lines.join('|')));
    QCOMPARE(page->property("xWidgetType").toInt(), 12);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(page->presetButton(i)->property("type").toInt(), i);
}

// Outside the datalogger five quick clicks on "Enter Command:" show both
// groups; a language change hides the pattern group again.
void tst_qwDatalog::fiveClicksShowTheGroups()
{
    auto page = makePage(false);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(page->rawLabel(), Qt::LeftButton);
    QVERIFY(!page->patternGroup()->isVisibleTo(page.get()));
    QTest::mouseClick(page->rawLabel(), Qt::LeftButton);
    QVERIFY(page->patternGroup()->isVisibleTo(page.get()));
    QVERIFY(page->sendGroup()->isVisibleTo(page.get()));
    deliver(*page, xMsg::Update_Language, QVariant());
    QVERIFY(!page->patternGroup()->isVisibleTo(page.get()));
}

void tst_qwDatalog::preview_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("sent");
    QTest::newRow("VER") << "$AIAIQ,VER" << "$AIAIQ,VER*3C" << "Length 15" << "$AIAIQ,VER*3C\r\n";
    QTest::newRow("old checksum replaced") << "$AIAIQ,VER*ZZ" << "$AIAIQ,VER*3C" << "Length 15"
                                           << "$AIAIQ,VER*3C\r\n";
    QTest::newRow("first character never counted") << "ABCD" << "ABCD*45" << "Length 9" << "ABCD*45\r\n";
    // Too short: the label keeps the last length.
    QTest::newRow("three characters") << "ABC" << "" << "Length 9" << "";
    QTest::newRow("leading asterisk") << "*ABC" << "" << "Length 9" << "";
}

void tst_qwDatalog::preview()
{
    QFETCH(QString, command);
    QFETCH(QString, preview);
    QFETCH(QString, length);
    QFETCH(QString, sent);
    auto page = makePage(false);
    unfold(*page);
    tSent out(*page);
    page->commandField()->setText(QStringLiteral("ABCD")); // a last length to keep
    page->commandField()->setText(command);
    QCOMPARE(page->previewField()->text(), preview);
    QCOMPARE(page->lengthLabel()->text(), length);
    QCOMPARE(page->sendButton()->isEnabled(), !sent.isEmpty());
    page->sendButton()->click();
    // Enter in either field sends nothing.
    QTest::keyClick(page->commandField(), Qt::Key_Return);
    QTest::keyClick(page->rawField(), Qt::Key_Return);
    QCOMPARE(out.lines, sent.isEmpty() ? QStringList() : QStringList{sent});
}

void tst_qwDatalog::rawSend_data()
{
    QTest::addColumn<bool>("cr");
    QTest::addColumn<bool>("lf");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");    // empty: held, the console saying why
    QTest::addColumn<QString>("refusal"); // the console's line for a held one
    const QString typed = QStringLiteral("  $PZRN,  A   B*19 ");
    const QString crAlone = QStringLiteral("[Tx not sent: it holds (byte 0x0D");
    QTest::newRow("both") << true << true << typed << typed + "\r\n" << QString();
    // A CR alone is no line end the link takes.
    QTest::newRow("CR") << true << false << typed << "" << crAlone;
    QTest::newRow("LF") << false << true << typed << typed + "\n" << QString();
    QTest::newRow("none") << false << false << typed << typed << QString();
    // The device reads the sentence past its blanks and drops it for its
    // checksum.
    QTest::newRow("both-bad-checksum") << true << true << "  $PZRN,  A   B*00 " << ""
                                       << "[Tx not sent: the checksum *00 of its sentence does not match";
}

void tst_qwDatalog::rawSend()
{
    QFETCH(bool, cr);
    QFETCH(bool, lf);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, refusal);
    auto page = makePage(true);
    tSent out(*page);
    page->rawField()->setText(typed);
    page->crBox()->setChecked(cr);
    page->lfBox()->setChecked(lf);
    page->rawSendButton()->click();
    QCOMPARE(out.lines, sent.isEmpty() ? QStringList() : QStringList{sent});
    QCOMPARE(shown(page->rawLog()).contains(QLatin1String("[Tx not sent:")), sent.isEmpty());
    if (!refusal.isEmpty())
        QVERIFY2(shown(page->rawLog()).contains(refusal), qPrintable(shown(page->rawLog())));
}

void tst_qwDatalog::pasteAgainstTheDevice_data()
{
    QTest::addColumn<bool>("raw"); // the raw text row; else the command field
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArrayList>("arrives"); // at the device, in order
    QTest::addColumn<QString>("refusal");        // what the page shows, in part; empty: it goes

    QString longSentence = QStringLiteral("$PZRN,C,USER,999,22,7,");
    longSentence += QString(104 - 3 - longSentence.size(), QLatin1Char('A')) + QStringLiteral("*00");
    // Raw Send sends its text as it stands, lines and all, each judged as
    // what it is: a module command first lets nothing after it past.
    QTest::newRow("raw-module-command-then-sentence")
        << true << "AT\r\n$AIAIQ,VER*3C" << QByteArrayList{"AT\r\n", "$AIAIQ,VER*3C\r\n"} << QString();
    QTest::newRow("raw-module-command-then-bad-sentences")
        << true << QStringLiteral("AT\r\n$PZRN,C,USER,999,22,7,*00\r\n") + longSentence << QByteArrayList()
        << "the checksum *00 of its sentence does not match its content";
    QTest::newRow("raw-module-command-then-non-ascii")
        << true << QStringLiteral("AT\r\n$AITXT,01,01,01,caf\u00E9*00") << QByteArrayList()
        << "which is not printable ASCII";
    // The device reads a sentence from its "$", blanks before it or not, and
    // a pasted line break parts a sentence into two lines it drops.
    QTest::newRow("raw-module-command-then-blank-and-bad-sentence")
        << true << "AT\r\n $PZRN,C,USER,999,22,7,*00" << QByteArrayList()
        << "the checksum *00 of its sentence does not match its content";
    QTest::newRow("raw-sentence-pasted-with-a-line-break")
        << true << "$AITXT,01,01,01,A\nB*58" << QByteArrayList() << "line";
    // One command is one line: a pasted line break is refused before Send,
    // with the reason every editor gives for it.
    QTest::newRow("command-line-break") << false << "$AITXT,01,01,01,A\nB" << QByteArrayList()
                                        << "it holds a line break: it would go out as more than one line";
    QTest::newRow("command") << false << "$AIAIQ,VER" << QByteArrayList{"$AIAIQ,VER*3C\r\n"} << QString();
}

// Pasted into the Serial Data page on a link to a device: the text is kept
// as pasted; what the check takes reaches the device as sent, and of a text
// it refuses nothing does, and the page says why.
void tst_qwDatalog::pasteAgainstTheDevice()
{
    QFETCH(bool, raw);
    QFETCH(QString, pasted);
    QFETCH(QByteArrayList, arrives);
    QFETCH(QString, refusal);
    C::setAppType(C::AppType_ZarnDataLogger);
    xWholeRoad road;
    auto* page = new qwDatalog;
    QVERIFY(road.adoptPage(page));
    page->show();
    unfold(*page);
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty));
    xDeviceCheck check(road);
    QVERIFY(check.settle());
    check.mark();
    const int received = road.device()->received().size();

    QLineEdit* field = raw ? static_cast<QLineEdit*>(page->rawField()) : page->commandField();
    field->clear();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), pasted);
    (raw ? page->rawSendButton() : page->sendButton())->click();
    QVERIFY(check.settle());

    // (A device's version reply makes the program read its settings after.)
    QCOMPARE(road.device()->received().mid(received, refusal.isEmpty() ? arrives.size() : -1), arrives);
    if (!refusal.isEmpty()) {
        QCOMPARE(check.sent(), QByteArrayList());
        const QString told =
            shown(page->rawLog()) + (page->refusalLabel()->isHidden() ? QString() : page->refusalLabel()->text());
        const QString wrong = check.verdict({}, refusal, told);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

// Presets fill the pattern fields; the first matching field takes a line;
// "Clear result" keeps the patterns, "Clear all" empties both columns.
void tst_qwDatalog::presetsAndResults()
{
    auto page = makePage(false);
    unfold(*page);
    page->presetButton(xDatalog::Preset_Rx)->click();
    QCOMPARE(page->patternField(0)->text(), QStringLiteral("VDM"));
    QCOMPARE(page->patternField(1)->text(), QStringLiteral("VSI"));
    QCOMPARE(page->patternField(2)->text(), QString());
    const QByteArray both("!AIVDM,1,1,,A,VSI  x,0*00\r\n");
    deliver(*page, xMsg::Session_DataReceive, both);
    QCOMPARE(page->resultField(0)->text(), QStringLiteral("!AIVDM,1,1,,A,VSI x,0*00"));
    QCOMPARE(page->resultField(1)->text(), QString());
    // Typed patterns are plain and case-sensitive.
    page->patternField(2)->setText(QStringLiteral("vsi"));
    page->patternField(3)->setText(QStringLiteral("."));
    deliver(*page, xMsg::Session_DataReceive, QByteArray("$GPvsi,1\r\n"));
    QCOMPARE(page->resultField(2)->text(), QStringLiteral("$GPvsi,1"));
    deliver(*page, xMsg::Session_DataReceive, QByteArray("$GPVSI,1\r\n"));
    QCOMPARE(page->resultField(1)->text(), QStringLiteral("$GPVSI,1"));
    QCOMPARE(page->resultField(3)->text(), QString());
    QVERIFY(page->checkWithPattern(QStringLiteral("a.b")));
    QCOMPARE(page->resultField(3)->text(), QStringLiteral("a.b"));

    page->presetButton(xDatalog::Preset_ClearResult)->click();
    QCOMPARE(page->resultField(0)->text(), QString());
    QCOMPARE(page->patternField(0)->text(), QStringLiteral("VDM"));
    deliver(*page, xMsg::Session_DataReceive, both);
    page->presetButton(xDatalog::Preset_ClearAll)->click();
    for (int i = 0; i < xDatalog::PatternCount; ++i) {
        QCOMPARE(page->patternField(i)->text(), QString());
        QCOMPARE(page->resultField(i)->text(), QString());
    }
    page->presetButton(xDatalog::Preset_Gnss)->click();
    QCOMPARE(page->patternField(3)->text(), QStringLiteral("GSV"));
    page->presetButton(xDatalog::Preset_Tx)->click();
    QCOMPARE(page->patternField(2)->text(), QStringLiteral("TX_PWR"));
    QCOMPARE(page->patternField(3)->text(), QString());
}

void tst_qwDatalog::logs_data()
{
    QTest::addColumn<bool>("datalogger");
    QTest::newRow("configuration") << false;
    QTest::newRow("datalogger") << true;
}

// Received lines whole, a NUL among them; sentences echoed once written (prefixed in the datalogger),
// payloads that are no text ignored; matching lines copied to the filtered
// log in the datalogger only; the keyword record gets the received lines.
void tst_qwDatalog::logs()
{
    QFETCH(bool, datalogger);
    auto page = makePage(datalogger);
    unfold(*page);
    page->rawLog()->clear();
    page->presetButton(xDatalog::Preset_Gnss)->click();
    page->keywordRecord()->patternField(0)->setText(QStringLiteral("RMC"));
    deliver(*page, xMsg::Session_DataReceive, QByteArray("$GPRMC,1\0junk\r\n", 15));
    const auto onTheLink = [](const QByteArray& bytes, bool echo) {
        xTxItem item = xTxItem::make(QStringLiteral("page"), bytes);
        item.echo = echo;
        return QVariant::fromValue(item);
    };
    deliver(*page, xMsg::Send_NMEA0183_Data, QStringLiteral("$AIAIQ,VER*3C\r\n")); // shown when on the link
    deliver(*page, xMsg::Update_SendData, onTheLink("$AIAIQ,VER*3C\r\n", true));
    deliver(*page, xMsg::Update_SendData, QVariant(42));
    deliver(*page, xMsg::Update_SendData, onTheLink("$AIAIQ,ALR*00\r\n", false));
    QCoreApplication::processEvents();
    const QString tx = datalogger ? QStringLiteral("[Tx__] ") : QString();
    // Every byte that came, a NUL among them, in the logs and the record.
    const QString rmc = QStringLiteral("$GPRMC,1") + QChar(0) + QStringLiteral("junk");
    QCOMPARE(shown(page->rawLog()), rmc + "\n" + tx + QStringLiteral("$AIAIQ,VER*3C\n"));
    QCOMPARE(shown(page->filterLog()), datalogger ? rmc + "\n" : QString());
    QTRY_COMPARE(page->keywordRecord()->resultField(xKeywordRecord::Match_0)->text(), rmc);
}

// A busy link: the raw and filtered views keep the most recent lines, the
// oldest dropped; the recordings get every line.
void tst_qwDatalog::viewsKeepTheMostRecentLines()
{
    tstLogDir dir;
    auto page = makePage(true);
    page->patternField(0)->setText(QStringLiteral("VDM"));
    page->rawLog()->clear();
    for (qwTextLog* log : {page->rawLog(), page->filterLog()})
        QVERIFY(record(log, true));
    const QString rawFile = page->rawLog()->log().fileWriter().recordingFile();
    const QString filterFile = page->filterLog()->log().fileWriter().recordingFile();
    constexpr int kLines = xTextLog::MaxViewLines + 7;
    for (int i = 0; i < kLines; ++i) {
        page->handleMsg(xMsg::Session_DataReceive, QByteArray("!AIVDM,") + QByteArray::number(i) + "\r\n");
        if (i % 5000 == 0)
            page->rawLog()->log().flush(); // as the 100 ms flush does on a busy link
    }
    for (qwTextLog* log : {page->rawLog(), page->filterLog()}) {
        log->log().flush();
        const QTextDocument* doc = log->document();
        QCOMPARE(doc->blockCount(), xTextLog::MaxViewBlocks);
        QCOMPARE(doc->firstBlock().text(), QStringLiteral("!AIVDM,7"));
        QCOMPARE(doc->lastBlock().previous().text(), QStringLiteral("!AIVDM,%1").arg(kLines - 1));
        QVERIFY(record(log, false));
    }
    for (const QString& file : {rawFile, filterFile}) {
        const QByteArray bytes = tstLogDir::read(file);
        QCOMPARE(bytes.count("!AIVDM,"), kLines);
        QVERIFY(bytes.contains("\r\n!AIVDM,0\r\n"));
    }
}

// The bytes of a line the link ended in reach the raw record as they came,
// with the mark after them, and the next line stands on its own.
void tst_qwDatalog::cutLineIsRecordedMarked()
{
    tstLogDir dir;
    auto page = makePage(true);
    page->rawLog()->clear();
    QVERIFY(record(page->rawLog(), true));
    const QString rawFile = page->rawLog()->log().fileWriter().recordingFile();
    deliver(*page, xMsg::Session_DataReceive_Cut, QByteArray("$GPTXT,01,01,02,LAST-PARTIAL-AT-CLOSE"));
    deliver(*page, xMsg::Session_DataReceive, QByteArray("$GPGGA,1\r\n"));
    QVERIFY(record(page->rawLog(), false));
    const QByteArray bytes = tstLogDir::read(rawFile);
    QVERIFY2(bytes.contains("\r\n$GPTXT,01,01,02,LAST-PARTIAL-AT-CLOSE\r\n" + QByteArray(xDatalog::CutMark)
                            + "$GPGGA,1\r\n"),
             bytes.constData());
}

QTEST_MAIN(tst_qwDatalog)
#include "tst_qwDatalog.moc"
