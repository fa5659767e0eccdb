#include "../../app/tWindowKit.h"

#include "../../pages/traffic/tstTxRxRows.h"
#include "tstAisLines.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "pages/traffic/qwAisMsgFilter.h"
#include "pages/traffic/qwTextLog.h"
#include "support/xInputDraws.h"
#include "support/xModalAnswers.h"
#include "support/xWholeRoad.h"
#include "tools/logs/qwRxRecord.h"
#include "tools/logs/qwTxRecord.h"
#include "tools/logs/qwVDLAnalysis.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

using C = xZarnAppConfig;
using tstAisLines::packet;

const QString TxHeader = QStringLiteral("TxCnt,     Time,Slot,Ch,Msg,     MMSI, PWR,PWR_mV,\r\n");
const QString RxHeader = QStringLiteral("    Time,Lap,Sec,Ch A,Ch B,Count,RatioA,RatioB,Remark,\r\n");

// As the bus brings it.
void announce(xqWidget& page, int msg, const xData_AisMsgPacket& p)
{
    emit page.signalMsgToChild(msg, QVariant::fromValue(qZarnData(p)));
}

// What the log's view shows once its pending text is flushed; the view
// keeps the text without the CRs.
QString shown(qwTextLog* log)
{
    log->handle_TimerUpdateText();
    return log->logView()->toPlainText();
}

QString viewed(const QString& rows)
{
    QString out = rows;
    return out.remove(QLatin1Char('\r'));
}

// A hand-moved clock for the receive rate page.
struct tClock
{
    std::shared_ptr<int64_t> ms = std::make_shared<int64_t>(0);
    std::shared_ptr<QTime> time = std::make_shared<QTime>(11, 59, 0);
    xRxRateRecorder::Clock clock() const
    {
        return {[ms = ms] { return *ms; }, [time = time] { return *time; }};
    }
    // One second on, and the page's tick sees it while its timer runs.
    void second(qwRxRecord& page)
    {
        *ms += 1000;
        *time = time->addSecs(1);
        if (page.timer().isActive())
            page.handle_OneSecond();
    }
};

} // namespace

class tst_qwVDLAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void container();
    void txRowsResetAndClear();
    void txExport_data();
    void txExport();
    void txRowsIntoAView();
    void rxRowsAndLists();
    void rxLapRowsAndResult();
    void rxHeaderFollowsChannelsAndRecordStart();
    void rxRatioTypedInAnyLocale_data();
    void rxRatioTypedInAnyLocale();
    void rxRatioGeneratedInput();
    void rxRemarkTermsKeepEveryKey_data();
    void rxRemarkTermsKeepEveryKey();
    void deviceTrafficThroughThePanel_data();
    void deviceTrafficThroughThePanel();

private:
    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_qwVDLAnalysis::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here
    MainWindow::setSelectionPauseMs(0);
}

// Two tabs, each page adopted: a message to the container reaches both.
void tst_qwVDLAnalysis::container()
{
    for (const char* icon : {":/vdlAnalysis.png", ":/restore.png"})
        QVERIFY2(QFile::exists(icon), icon);
    qwVDLAnalysis box;
    QCOMPARE(box.objectName(), QString("qwVDLAnalysis"));
    QCOMPARE(box.tabWidget()->count(), 2);
    QCOMPARE(box.tabWidget()->widget(0), static_cast<QWidget*>(box.txRecord()));
    QCOMPARE(box.tabWidget()->widget(1), static_cast<QWidget*>(box.rxRecord()));
    QCOMPARE(box.tabWidget()->currentIndex(), 0);
    QCOMPARE(box.txRecord()->objectName(), QString("qwTxRecord"));
    QCOMPARE(box.rxRecord()->objectName(), QString("qwRxRecord"));

    const QString payload = tstAisLines::msg18(123456789, 15600000, 73200000);
    emit box.signalMsgToChild(xMsg::Update_TxAisMsgLog, QVariant::fromValue(qZarnData(packet('A', 123456, 100, payload, 25, 1234))));
    emit box.signalMsgToChild(xMsg::Update_RxAisMsgLog, QVariant::fromValue(qZarnData(packet('B', 123456, 100, payload, 0, 0))));
    QTRY_COMPARE(box.txRecord()->recorder().txIndex(), quint64(1));
    QTRY_COMPARE(box.rxRecord()->recorder().rxCount(1), quint64(1));
    // Each page takes only its own message.
    QCOMPARE(box.rxRecord()->recorder().rxCount(0), quint64(0));
}

// The page's log and dashboard: rows as announced, repeats dropped, Reset
// and a confirmed clear leave the header row alone.
void tst_qwVDLAnalysis::txRowsResetAndClear()
{
    qwTxRecord page;
    QCOMPARE(shown(page.textLog()), viewed(TxHeader));
    const QString m18 = tstAisLines::msg18(123456789, 15600000, 73200000);
    const QString m24 = tstAisLines::msg24A(123456789, "TEST");
    const xData_AisMsgPacket first = packet('A', 123456, 100, m18, 3, 1234);
    announce(page, xMsg::Update_TxAisMsgLog, first);
    announce(page, xMsg::Update_TxAisMsgLog, first); // the same packet again
    announce(page, xMsg::Update_TxAisMsgLog, packet('B', 123456, 2250, m24, 4, 1500));
    announce(page, xMsg::Update_TxAisMsgLog, packet('A', 123457, 7, m18, 4, 1300));
    announce(page, xMsg::Update_TxAisMsgLog, packet('A', 123458, 8, m18, 5, 1300));
    announce(page, xMsg::Update_RxAisMsgLog, packet('A', 123459, 9, m18, 9, 1300)); // not its message
    QCOMPARE(shown(page.textLog()),
             viewed(TxHeader + "00001, 12:34:56, 100, A, 18,123456789,   3,  1234,\r\n"
                    + "00002, 12:34:56,2250, B, 24,123456789,   4,  1500,\r\n"
                    + "00003, 12:34:57,   7, A, 18,123456789,   4,  1300,\r\n"
                    + "00004, 12:34:58,   8, A, 18,123456789,   5,  1300,\r\n"));
    const auto dashboard = [&page] {
        return QStringList{page.countLabel(0)->text(), page.powerLabel(0)->text(), page.countLabel(1)->text(),
                           page.powerLabel(1)->text()};
    };
    QCOMPARE(dashboard(), (QStringList{"3", "4", "1", "4"})); // 3, 4, 5 give 4

    page.resetButton()->click();
    QCOMPARE(shown(page.textLog()), viewed(TxHeader));
    QCOMPARE(dashboard(), (QStringList{"0", "0", "0", "0"}));
    announce(page, xMsg::Update_TxAisMsgLog, packet('A', 0, 1, m18, 1, 1));
    QVERIFY(shown(page.textLog()).endsWith("00001, 00:00:00,   1, A, 18,123456789,   1,     1,\n"));

    // The log's own clear asks first; Yes resets the record.
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    page.textLog()->clearButton()->click();
    QCOMPARE(modal.m_Boxes.size(), 1);
    QCOMPARE(shown(page.textLog()), viewed(TxHeader));
    QCOMPARE(page.recorder().txIndex(), quint64(0));
    QCOMPARE(dashboard(), (QStringList{"0", "0", "0", "0"}));
}

void tst_qwVDLAnalysis::txExport_data()
{
    QTest::addColumn<QString>("chosen"); // in the test's folder; empty: the chooser cancelled
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("written");
    QTest::newRow("existing-file-appended") << "old.txt" << "Export complete" << true;
    QTest::newRow("new-file-created") << "new.txt" << "Export complete" << true;
    QTest::newRow("cancelled") << "" << "File open fail" << false;
    QTest::newRow("a-folder") << "sub" << "File open fail" << false;
}

// The export asks for a file in the record folder, appends the header line
// and the rows shown, and says how it went in a box over the page.
void tst_qwVDLAnalysis::txExport()
{
    QFETCH(QString, chosen);
    QFETCH(QString, box);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("sub"));
    {
        QFile old(dir.filePath("old.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept\r\n");
    }
    qwTxRecord page;
    announce(page, xMsg::Update_TxAisMsgLog, packet('A', 123456, 100, tstAisLines::msg18(123456789, 0, 0), 3, 1234));
    xModalAnswers modal;
    if (!chosen.isEmpty())
        modal.m_Paths = QStringList{dir.filePath(chosen)};
    page.exportToFile();
    QCOMPARE(modal.m_Requests.size(), 1);
    QCOMPARE(modal.m_Requests[0].caption, QStringLiteral("Select a file to export"));
    QCOMPARE(modal.m_Requests[0].filter, QStringLiteral("Text Files(*.txt)"));
    QCOMPARE(modal.m_Requests[0].path, xLogFileWriter::defaultFolder());
    QCOMPARE(modal.m_Boxes, QStringList{box});
    if (!written)
        return;
    QFile file(dir.filePath(chosen));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = chosen == "old.txt" ? QByteArray("kept\r\n") : QByteArray();
    const QRegularExpression form(QLatin1Char('^') + QString::fromLatin1(before)
                                  + QStringLiteral("\r\nExport Tx Record \\d{8}_\\d{6}\r\n")
                                  + QRegularExpression::escape(TxHeader)
                                  + QStringLiteral("00001, 12:34:56, 100, A, 18,123456789,   3,  1234,\r\n$"));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
}

// A row joined into a view of the caller's, and a box over the page.
void tst_qwVDLAnalysis::txRowsIntoAView()
{
    qwTxRecord page;
    xqPlainTextEdit view;
    view.setPlainText(QStringLiteral("first"));
    qwTxRecord::apppendRowData(&view, {"00001", " 12:34:56", "A"});
    QCOMPARE(view.toPlainText(), QStringLiteral("first\n00001, 12:34:56,A,"));
    xModalAnswers modal;
    page.popUpMessageBox(QStringLiteral("Note"));
    QCOMPARE(modal.m_Boxes, QStringList{"Note"});
}

// A text into the page's log; the filter's list rule (xAisMsgFilter's) on
// the page.
void tst_qwVDLAnalysis::rxRowsAndLists()
{
    QVERIFY(qwRxRecord::isInTheList(2u, QStringLiteral("1\n\n2")));
    QVERIFY(!qwRxRecord::isInTheList(1u, QStringLiteral("12\nx")));
    tClock clock;
    qwRxRecord page(nullptr, clock.clock());
    page.apppendRowData(QStringLiteral("note,\r\n"));
    QCOMPARE(shown(page.textLog()), viewed(RxHeader + "note,\r\n"));
}

// On a clock the test moves: defaults, a full lap's row with the remark,
// the Result group, a lap cut short by Stop, the lap length lowered.
void tst_qwVDLAnalysis::rxLapRowsAndResult()
{
    tClock clock;
    qwRxRecord page(nullptr, clock.clock());
    QCOMPARE(shown(page.textLog()), viewed(RxHeader));
    QCOMPARE(page.msgPerLapLabel()->text(), QString("225 Msg/per_lap"));
    QCOMPARE(page.remarkField()->text(), QString("0"));
    QCOMPARE(page.completedLapsField()->text(), QString("0"));
    QCOMPARE(page.durationLabel()->text(), QString());
    QVERIFY(!page.timer().isActive());

    // Counted while idle, forgotten at Start.
    const QString m1 = tstAisLines::msg1(7);
    announce(page, xMsg::Update_RxAisMsgLog, packet('A', 0, 0, m1, 0, 0));
    page.startButton()->click();
    QCOMPARE(page.startButton()->text(), QString("Stop"));
    QVERIFY(page.timer().isActive());
    QCOMPARE(page.timer().interval(), 10);
    QCOMPARE(page.recorder().rxCount(0), quint64(0));
    QCOMPARE(page.durationLabel()->text(), QString("00:00:00"));

    for (int i = 0; i < 220; ++i)
        announce(page, xMsg::Update_RxAisMsgLog, packet('A', 0, 0, m1, 0, 0));
    for (int i = 0; i < 215; ++i)
        announce(page, xMsg::Update_RxAisMsgLog, packet('B', 0, 0, m1, 0, 0));
    announce(page, xMsg::Update_RxAisMsgLog, packet(xData_AisMsgPacket::defChannel, 0, 0, m1, 0, 0));
    page.filter()->mmsiList(xAisMsgFilter::xFilter_Deny)->setPlainText("7");
    announce(page, xMsg::Update_RxAisMsgLog, packet('A', 0, 0, m1, 0, 0)); // refused by the filter
    page.handle_OneSecond(); // no new second: nothing
    QCOMPARE(page.lapProgressLabel()->text(), QString());
    for (int s = 1; s < 60; ++s)
        clock.second(page);
    QCOMPARE(page.lapProgressLabel()->text(), QString("59/60"));
    QCOMPARE(page.countLabel(0)->text(), QString("220/221"));
    QCOMPARE(page.countLabel(1)->text(), QString("215/221"));
    QCOMPARE(page.countLabel(2)->text(), QString("0/221"));
    QCOMPARE(page.ratioLabel(0)->text(), QString("99.55"));
    QCOMPARE(page.runningRowField()->text(), QString("11:59:59,  1, 60, 220, 215,  225, 97.78, 95.56,0,"));
    QCOMPARE(shown(page.textLog()), viewed(RxHeader));
    clock.second(page);
    QCOMPARE(shown(page.textLog()), viewed(RxHeader + "12:00:00,  1, 60, 220, 215,  225, 97.78, 95.56,0,\r\n"));
    QCOMPARE(page.remarkField()->text(), QString("1"));
    QCOMPARE(page.completedLapsField()->text(), QString("1"));
    QCOMPARE(page.durationLabel()->text(), QString("00:01:00"));

    // New terms apply from the next refresh; the lap length lowered below
    // the seconds counted ends the lap at the next second.
    page.initialField()->setText("100");
    page.stepField()->setText("10");
    QCOMPARE(page.remarkField()->text(), QString("1"));
    for (int s = 0; s < 5; ++s)
        clock.second(page);
    page.lapLengthBox()->setValue(3);
    QCOMPARE(page.msgPerLapLabel()->text(), QString("11 Msg/per_lap"));
    clock.second(page);
    QVERIFY(shown(page.textLog()).endsWith("12:00:06,  2,  3,   0,   0,   11,  0.00,  0.00,1,\n"));
    QCOMPARE(page.remarkField()->text(), QString("120"));

    // Stop mid-lap: no row; Start again at lap 1, the log kept.
    clock.second(page);
    const QString before = shown(page.textLog());
    page.startButton()->click();
    QCOMPARE(page.startButton()->text(), QString("Start"));
    QVERIFY(!page.timer().isActive());
    clock.second(page);
    clock.second(page);
    QCOMPARE(shown(page.textLog()), before);
    page.startButton()->click();
    QCOMPARE(page.recorder().lapNo(), 1);
    QCOMPARE(page.remarkField()->text(), QString("100"));
    QCOMPARE(shown(page.textLog()), before);

    // A confirmed clear while recording: a fresh header, lap 1, counters 0;
    // the recording goes on.
    clock.second(page);
    clock.second(page);
    announce(page, xMsg::Update_RxAisMsgLog, packet('B', 0, 0, tstAisLines::msg1(8), 0, 0));
    QCOMPARE(page.recorder().rxCount(1), quint64(1));
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    page.textLog()->clearButton()->click();
    QCOMPARE(shown(page.textLog()), viewed(RxHeader));
    QCOMPARE(page.recorder().lapNo(), 1);
    QCOMPARE(page.recorder().lapSecond(), 0);
    QCOMPARE(page.recorder().rxCount(1), quint64(0));
    QCOMPARE(page.completedLapsField()->text(), QString("0"));
    QVERIFY(page.timer().isActive());
}

// The rows' columns follow the channel boxes; a recording that starts gets
// the header; a header already written stays.
void tst_qwVDLAnalysis::rxHeaderFollowsChannelsAndRecordStart()
{
    tClock clock;
    qwRxRecord page(nullptr, clock.clock());
    page.channelBox(1)->setChecked(false);
    page.channelBox(2)->setChecked(true);
    emit page.textLog()->signal_RecordStart(false);
    QCOMPARE(shown(page.textLog()), viewed(RxHeader));
    emit page.textLog()->signal_RecordStart(true);
    QCOMPARE(shown(page.textLog()),
             viewed(RxHeader + "    Time,Lap,Sec,Ch A,Ch G,Count,RatioA,RatioG,Remark,\r\n"));
    // A ratio over an expected 0 shows "--".
    page.ratioField()->setText("0.1");
    page.lapLengthBox()->setValue(5);
    QCOMPARE(page.msgPerLapLabel()->text(), QString("0 Msg/per_lap"));
    page.startButton()->click();
    for (int s = 0; s < 5; ++s)
        clock.second(page);
    QVERIFY(shown(page.textLog()).endsWith("11:59:05,  1,  5,   0,   0,    0,    --,    --,0,\n"));
}

void tst_qwVDLAnalysis::rxRatioTypedInAnyLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("ratioX100");
    QTest::addColumn<bool>("error");
    // The locale's own decimal mark shows and counts as '.'.
    QTest::newRow("de-0,29") << "de_DE" << "0,29" << "0.29" << 29 << false;
    QTest::newRow("de-3,75") << "de_DE" << "3,75" << "3.75" << 375 << false;
    QTest::newRow("de-0.29") << "de_DE" << "0.29" << "0.29" << 29 << false;
    QTest::newRow("en-0.29") << "en_US" << "0.29" << "0.29" << 29 << false;
    // A mark that is no decimal mark here, and what is no decimal at all,
    // is kept as typed and marked (not counted: -1); nothing starts.
    QTest::newRow("en-0,29") << "en_US" << "0,29" << "0,29" << -1 << true;
    QTest::newRow("en-1,234") << "en_US" << "1,234" << "1,234" << -1 << true;
    QTest::newRow("de-1.5e1") << "de_DE" << "1.5e1" << "1.5e1" << -1 << true;
    QTest::newRow("en-three-decimals") << "en_US" << "0.125" << "0.125" << -1 << true;
    // Past the ends: kept as typed, counted as shown, and marked.
    QTest::newRow("en-37.51") << "en_US" << "37.51" << "37.51" << 3751 << true;
    QTest::newRow("en-0.09") << "en_US" << "0.09" << "0.09" << 9 << true;
    QTest::newRow("de-0,") << "de_DE" << "0," << "0." << 0 << true;
}

// The ratio field takes what the recorder reads, whatever the locale: never
// a text the field shows as one number and the recorder counts as another.
void tst_qwVDLAnalysis::rxRatioTypedInAnyLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, ratioX100);
    QFETCH(bool, error);
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    tClock clock;
    qwRxRecord page(nullptr, clock.clock());
    page.ratioField()->clear();
    QTest::keyClicks(page.ratioField(), typed);
    QLocale::setDefault(saved);
    QCOMPARE(page.ratioField()->text(), shown);
    QCOMPARE(page.ratioField()->isError(), error);
    if (ratioX100 >= 0) {
        QCOMPARE(page.recorder().ratioX100(), ratioX100);
        page.lapLengthBox()->setValue(60);
        QCOMPARE(page.msgPerLapLabel()->text(), QStringLiteral("%1 Msg/per_lap").arg(ratioX100 * 60 / 100));
    }
    // A ratio in error starts nothing; the reason stands beside Start.
    page.startButton()->click();
    QCOMPARE(page.isRecording(), !error);
    const auto* note = page.findChild<QLabel*>(QStringLiteral("startNote"));
    QVERIFY(note);
    QCOMPARE(note->isVisibleTo(&page), error);
    if (error)
        QVERIFY2(note->text().contains(shown), qPrintable(note->text()));
    // The field's own refusal, the one beside Start.
    QCOMPARE(page.ratioField()->refusal(), error ? note->text() : QString());
}

// The remark's terms keep every key; what is no whole number is the field's
// refusal, marked, and starts nothing, the reason beside Start.
void tst_qwVDLAnalysis::rxRemarkTermsKeepEveryKey_data()
{
    QTest::addColumn<bool>("step");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("error");
    QTest::newRow("initial-negative") << false << "-12" << false;
    QTest::newRow("initial-letter") << false << "1a" << true;
    QTest::newRow("initial-decimal") << false << "1.5" << true;
    QTest::newRow("step-past-32-bits") << true << "2147483648" << true;
    QTest::newRow("step-empty-counts-0") << true << "" << false;
}

void tst_qwVDLAnalysis::rxRemarkTermsKeepEveryKey()
{
    QFETCH(bool, step);
    QFETCH(QString, typed);
    QFETCH(bool, error);
    tClock clock;
    qwRxRecord page(nullptr, clock.clock());
    xqLineEdit* field = step ? page.stepField() : page.initialField();
    field->clear();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
    QCOMPARE(field->isError(), error);
    page.startButton()->click();
    QCOMPARE(page.isRecording(), !error);
    const auto* note = page.findChild<QLabel*>(QStringLiteral("startNote"));
    QVERIFY(note);
    QCOMPARE(note->isVisibleTo(&page), error);
    QCOMPARE(field->refusal(), error ? note->text() : QString());
}

// Generated typing under the C, German and US locales: the field holds what
// was typed (the locale's decimal mark shown as '.'); a '.' decimal of at
// most two digits each side counts exactly the hundredths it shows, anything
// else is marked.
void tst_qwVDLAnalysis::rxRatioGeneratedInput()
{
    const QLocale saved;
    const QStringList locales{QStringLiteral("C"), QStringLiteral("de_DE"), QStringLiteral("en_US")};
    tClock clock;
    qwRxRecord page(nullptr, clock.clock());
    const xInputDraws draws(xInputDraws::EditorInput);
    QLineEdit plain; // takes every key a line edit takes: what the field must hold
    const QString wrong = draws.check([&](xCheckRandom& r) {
        QLocale::setDefault(QLocale(locales.at(r.below(locales.size()))));
        page.ratioField()->clear();
        plain.clear();
        const QString typed = xInputDraws::text(r, 6);
        xInputDraws::type(page.ratioField(), typed);
        xInputDraws::type(&plain, typed);
        const QString shown = page.ratioField()->text();
        const QString what = QStringLiteral("[%1] under %2 shows [%3]: ").arg(typed, QLocale().name(), shown);
        if (shown != QString(plain.text()).replace(QLocale().decimalPoint(), QLatin1Char('.')))
            return what + QStringLiteral("not what was typed");
        static const QRegularExpression form(QStringLiteral("^(\\d{0,2})(?:\\.(\\d{0,2}))?$"));
        const QRegularExpressionMatch m = form.match(shown);
        if (!m.hasMatch())
            return page.ratioField()->isError() ? QString() : what + QStringLiteral("not a decimal, and not marked");
        const int hundredths = m.captured(1).toInt() * 100 + m.captured(2).leftJustified(2, QLatin1Char('0')).toInt();
        if (page.recorder().ratioX100() != hundredths)
            return what + QStringLiteral("counted as %1 hundredths").arg(page.recorder().ratioX100());
        return QString();
    });
    QLocale::setDefault(saved);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_qwVDLAnalysis::deviceTrafficThroughThePanel_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The running program's tool: the device's own transmissions, each with its
// VSI and transmit-power report, give Tx rows with slot, time and power; the
// packets it received are counted per channel by the receive rate page.
void tst_qwVDLAnalysis::deviceTrafficThroughThePanel()
{
    QFETCH(xSimDevice::Link, link);
    tStubPages stubs;
    xSimDevice device(xSimDevice::K765); // outlives the window, which ends the link first
    tStubTools tools{xToolRegistry::Tool_TxRxRecord}; // the other tools are not looked at
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    qwVDLAnalysis* box = tPanelTool<qwVDLAnalysis>(*window, "Tx/Rx record");
    QVERIFY(box);
    window->show();
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);

    qwRxRecord* rx = box->rxRecord();
    rx->startButton()->click();
    xSimDevice scene(xSimDevice::K765);
    scene.setTrafficTargets(30);
    QByteArrayList received;
    for (const QByteArray& line : scene.nextTrafficLines(120))
        if (line.startsWith("!AIVDM"))
            received << line;
    const tstTxRxRows::Counts counts = tstTxRxRows::countsOf(received, -1);
    QVERIFY(counts.n[0][0] > 0 && counts.n[0][1] > 0);

    const QByteArrayList own = xSimDevice::ownTransmissionLines(
        {{'A', 18, 100, 25, 1234}, {'B', 24, 2249, 13, 1600}, {'A', 18, 1817, 30, 1500}});
    device.sendRaw(own.join() + received.join());

    // Own messages carry the computer's time of day: only its form is known.
    const QString mmsi = QString::number(xSimDevice::OwnMmsi);
    const QRegularExpression rows(QStringLiteral("^TxCnt,     Time,Slot,Ch,Msg,     MMSI, PWR,PWR_mV,\n"
                                                 "00001, \\d\\d:\\d\\d:\\d\\d, 100, A, 18,%1,  25,  1234,\n"
                                                 "00002, \\d\\d:\\d\\d:\\d\\d,2249, B, 24,%1,  13,  1600,\n"
                                                 "00003, \\d\\d:\\d\\d:\\d\\d,1817, A, 18,%1,  30,  1500,\n$")
                                      .arg(mmsi));
    qwTxRecord* tx = box->txRecord();
    QTRY_VERIFY_WITH_TIMEOUT(rows.match(tx->textLog()->logView()->toPlainText()).hasMatch(), 15000);
    QCOMPARE(tx->countLabel(0)->text(), QString("2"));
    QCOMPARE(tx->powerLabel(0)->text(), QString("27"));
    QCOMPARE(tx->countLabel(1)->text(), QString("1"));
    QCOMPARE(tx->powerLabel(1)->text(), QString("13"));

    // The Result group shows the counts since Start once a second.
    QTRY_COMPARE_WITH_TIMEOUT(rx->countLabel(0)->text().section('/', 0, 0), QString::number(counts.n[0][0]), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(rx->countLabel(1)->text().section('/', 0, 0), QString::number(counts.n[0][1]), 15000);
    QCOMPARE(rx->recorder().rxCount(2) + rx->recorder().rxCount(3), quint64(0));
    rx->startButton()->click();
    window.reset();
}

QTEST_MAIN(tst_qwVDLAnalysis)
#include "tst_qwVDLAnalysis.moc"
