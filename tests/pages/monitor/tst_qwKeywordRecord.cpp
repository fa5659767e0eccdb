// The keyword record's tab: its fields follow received sentences through the
// bus, Start/Stop drive the lap clock on an injected clock, lap ends put rows
// into its log, the log's clear resets the record, and a recording of the
// log starts with the header row.

#include "pages/monitor/qwKeywordRecord.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/ui/xqMessageBox.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/tstLogDir.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QByteArray kVdm("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26\r\n");
const QByteArray kRmc("$GPRMC,140327,A,2503.1234,N,12130.5678,E,0.0,0.0,050326,,,A*6B\r\n");

struct tClock
{
    qint64 ms = 5000;
    QTime time{14, 3, 27};
    xKeywordRecord::Clock clock()
    {
        return {[this] { return ms; }, [this] { return time; }};
    }
};

// The log as shown once its pending text is through, without the empty
// line after the last line break.
QString shown(qwKeywordRecord& r)
{
    r.textLog()->log().flush();
    QString text = r.textLog()->logView()->toPlainText();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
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

// Ticks every 10 ms of the stopwatch for `seconds` seconds.
void runFor(qwKeywordRecord& r, tClock& c, int seconds)
{
    for (int i = 0; i < seconds * 100; ++i) {
        c.ms += 10;
        r.handle_OneSecond();
    }
}

// A received line as the page passes it on (queued, like every hop).
void receive(qwKeywordRecord& r, const QByteArray& line)
{
    r.slotMsgFromParent(xMsg::Session_DataReceive, line);
    QCoreApplication::processEvents();
}

const QString kHeader = QStringLiteral("    Time,Lap,Sec,Remark,MatchSentence,");

} // namespace

class tst_qwKeywordRecord : public QObject
{
    Q_OBJECT
private slots:
    void built();
    void wholeNumbersOnly_data();
    void wholeNumbersOnly();
    void fieldsFollowTheLink_data();
    void fieldsFollowTheLink();
    void lapsWriteRows();
    void clearResetsTheRecord();
    void recordingStartsWithTheHeader();
};

void tst_qwKeywordRecord::built()
{
    tClock c;
    qwKeywordRecord r(nullptr, c.clock());
    QCOMPARE(r.startButton()->text(), QStringLiteral("Start"));
    QCOMPARE(r.lapClock()->text(), QStringLiteral("Lap Time"));
    QCOMPARE(r.remarkField()->text(), QStringLiteral("0"));
    QCOMPARE(r.lapField()->text(), QStringLiteral("0"));
    QCOMPARE(r.initialField()->text(), QStringLiteral("0"));
    QCOMPARE(r.stepField()->text(), QStringLiteral("1"));
    QCOMPARE(r.lapLengthBox()->value(), 60);
    QCOMPARE(r.lapLengthBox()->minimum(), 1);
    QCOMPARE(r.beforeBox(1)->minimum(), -100);
    QCOMPARE(r.afterBox(0)->maximum(), 100);
    QVERIFY(!r.settingGroup()->isChecked());
    QVERIFY(!r.resultGroup()->isChecked());
    QVERIFY(!r.tickTimer().isActive());
    QCOMPARE(shown(r), kHeader);
}

void tst_qwKeywordRecord::wholeNumbersOnly_data()
{
    QTest::addColumn<bool>("step");      // the Step field, else Initial
    QTest::addColumn<QString>("typed");  // after the field is emptied; "paste:" pastes the rest
    QTest::addColumn<QString>("refusal"); // shown, "" none
    QTest::addColumn<QString>("remark");  // after Start and one lap
    QTest::newRow("initial-number") << false << "-12" << "" << "-12";
    QTest::newRow("initial-letter") << false << "12a" << "Initial: \"12a\" is not a whole number from -2147483648 "
                                                         "to 2147483647" << "0";
    QTest::newRow("step-past-32-bits") << true << "2147483648" << "Step: \"2147483648\" is not a whole number from "
                                                                 "-2147483648 to 2147483647" << "0";
    QTest::newRow("step-pasted-blank") << true << "paste:1 0" << "Step: \"1 0\" is not a whole number from "
                                                                "-2147483648 to 2147483647" << "0";
    QTest::newRow("step-emptied") << true << "" << "Step: \"\" is not a whole number from -2147483648 to 2147483647"
                                  << "0";
}

// A key the field cannot take stays typed and refused, named with its reason,
// and Start counts no remark from it: it refuses, saying why.
void tst_qwKeywordRecord::wholeNumbersOnly()
{
    QFETCH(bool, step);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, remark);
    tClock c;
    qwKeywordRecord r(nullptr, c.clock());
    r.updateText();                    // the captions that name the fields
    r.settingGroup()->setChecked(true); // unfolded, as the user types in it
    xqLineEdit* field = step ? r.stepField() : r.initialField();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    if (typed.startsWith(QLatin1String("paste:"))) {
        QApplication::clipboard()->setText(typed.mid(6));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(field, typed);
    }
    QCOMPARE(field->text(), typed.startsWith(QLatin1String("paste:")) ? typed.mid(6) : typed);
    QCOMPARE(field->namedRefusal(), refusal);
    QCOMPARE(field->isError(), !refusal.isEmpty());
    QSignalSpy told(&r, &xqWidget::signalMsgToParent);
    r.startButton()->click();
    if (!refusal.isEmpty()) {
        QCOMPARE(r.startButton()->text(), QStringLiteral("Start"));
        QVERIFY(!r.tickTimer().isActive());
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toInt(), int(xMsg::MsgBox_AutoClose));
        QVERIFY2(told.at(0).at(1).toString().startsWith(refusal), qPrintable(told.at(0).at(1).toString()));
        return;
    }
    QCOMPARE(told.size(), 0);
    QCOMPARE(r.remarkField()->text(), remark);
}

void tst_qwKeywordRecord::fieldsFollowTheLink_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("startKey");
    QTest::addColumn<QString>("endKey");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("match");
    QTest::addColumn<QString>("between");
    QTest::newRow("around VDM") << "VDM" << 3 << 2 << "" << "" << kVdm << "!AIVDM,1" << "";
    QTest::newRow("dollar to comma") << "" << 0 << 0 << "$" << "," << kRmc << "" << "GPRMC";
    QTest::newRow("whole sentence") << "RMC" << 0 << 0 << "" << "" << kRmc << QString::fromLatin1(kRmc.trimmed())
                                    << "";
    QTest::newRow("absent pattern") << "VDO" << 0 << 0 << "#" << "," << kRmc << "" << "";
    QTest::newRow("nul-a-byte-like-any") << "VDM" << 3 << 0 << "" << "" << QByteArray("!AIVDM,1\0,2", 11)
                                         << QString::fromLatin1("!AIVDM,1\0,2", 11) << "";
}

void tst_qwKeywordRecord::fieldsFollowTheLink()
{
    QFETCH(QString, pattern);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, startKey);
    QFETCH(QString, endKey);
    QFETCH(QByteArray, line);
    QFETCH(QString, match);
    QFETCH(QString, between);
    tClock c;
    qwKeywordRecord r(nullptr, c.clock());
    r.patternField(0)->setText(pattern);
    r.beforeBox(0)->setValue(before);
    r.afterBox(0)->setValue(after);
    r.startKeyField(0)->setText(startKey);
    r.endKeyField(0)->setText(endKey);
    receive(r, line);
    QCOMPARE(r.resultField(xKeywordRecord::Match_0)->text(), match);
    QCOMPARE(r.resultField(xKeywordRecord::Between_0)->text(), between);
    QCOMPARE(r.resultField(xKeywordRecord::Match_0)->cursorPosition(), 0);
    // The Reset button empties the results only.
    r.resetButton()->click();
    QCOMPARE(r.resultField(xKeywordRecord::Match_0)->text(), QString());
    QCOMPARE(r.resultField(xKeywordRecord::Between_0)->text(), QString());
    QCOMPARE(r.patternField(0)->text(), pattern);
}

// Lap length 1 with Initial -100: each second ends a lap with one row per
// field that matched, in field order; Stop keeps the counters.
void tst_qwKeywordRecord::lapsWriteRows()
{
    tClock c;
    qwKeywordRecord r(nullptr, c.clock());
    r.patternField(0)->setText(QStringLiteral("VDM"));
    r.beforeBox(0)->setValue(3);
    r.afterBox(0)->setValue(2);
    r.startKeyField(1)->setText(QStringLiteral("$"));
    r.endKeyField(1)->setText(QStringLiteral(","));
    r.lapLengthBox()->setValue(1);
    r.initialField()->setText(QStringLiteral("-100"));
    receive(r, kVdm); // before Start: emptied by it
    r.startButton()->click();
    QCOMPARE(r.startButton()->text(), QStringLiteral("Stop"));
    QVERIFY(r.tickTimer().isActive());
    QCOMPARE(r.tickTimer().interval(), 10);
    QCOMPARE(r.resultField(xKeywordRecord::Match_0)->text(), QString());
    QCOMPARE(r.remarkField()->text(), QStringLiteral("-100"));

    runFor(r, c, 1); // a lap without a match: no row
    QCOMPARE(r.lapClock()->text(), QStringLiteral("1/1"));
    receive(r, kVdm);
    receive(r, kRmc);
    runFor(r, c, 1);
    QCOMPARE(shown(r), kHeader + QStringLiteral("\n14:03:27,  2,  1,-99,\"!AIVDM,1\",\n"
                                                "14:03:27,  2,  1,-99,\"GPRMC\","));
    QCOMPARE(r.lapField()->text(), QStringLiteral("2"));
    QCOMPARE(r.remarkField()->text(), QStringLiteral("-98"));
    QCOMPARE(r.resultField(xKeywordRecord::Match_0)->text(), QString());

    // A language change during the run leaves the button saying what a click does.
    r.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(r.lapClock()->text(), QStringLiteral("Lap Time"));
    QCOMPARE(r.startButton()->text(), QStringLiteral("Stop"));

    r.startButton()->click();
    QCOMPARE(r.startButton()->text(), QStringLiteral("Start"));
    QVERIFY(!r.tickTimer().isActive());
    QCOMPARE(r.lapField()->text(), QStringLiteral("2"));
    r.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(r.startButton()->text(), QStringLiteral("Start"));
}

// The user's clear of the log: header only, lap 1, match fields emptied,
// between fields kept, the clock running on without counting a second at once.
void tst_qwKeywordRecord::clearResetsTheRecord()
{
    tClock c;
    qwKeywordRecord r(nullptr, c.clock());
    r.patternField(0)->setText(QStringLiteral("VDM"));
    r.startKeyField(0)->setText(QStringLiteral("$"));
    r.endKeyField(0)->setText(QStringLiteral(","));
    r.lapLengthBox()->setValue(2);
    r.startButton()->click();
    runFor(r, c, 4);
    QCOMPARE(r.lapField()->text(), QStringLiteral("2"));
    receive(r, kVdm);
    receive(r, kRmc);
    c.ms += 500; // mid-second
    xqMessageBox::setAnswerer([](xqMessageBox&) { return int(QMessageBox::Yes); });
    r.textLog()->handleClaerLog();
    xqMessageBox::setAnswerer({});
    QCOMPARE(shown(r), kHeader);
    QCOMPARE(r.lapField()->text(), QStringLiteral("0"));
    QCOMPARE(r.resultField(xKeywordRecord::Match_0)->text(), QString());
    QCOMPARE(r.resultField(xKeywordRecord::Between_0)->text(), QStringLiteral("GPRMC"));
    QVERIFY(r.tickTimer().isActive());
    const QString clock = r.lapClock()->text();
    c.ms += 10;
    r.handle_OneSecond();
    QCOMPARE(r.lapClock()->text(), clock);
}

void tst_qwKeywordRecord::recordingStartsWithTheHeader()
{
    tstLogDir dir;
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    tClock c;
    qwKeywordRecord r(nullptr, c.clock());
    r.patternField(0)->setText(QStringLiteral("VDM"));
    r.lapLengthBox()->setValue(1);
    QVERIFY(record(r.textLog(), true));
    const QString file = r.textLog()->log().fileWriter().recordingFile();
    QVERIFY2(QFileInfo(file).fileName().startsWith(QStringLiteral("KeywordRecord_")), qPrintable(file));
    r.startButton()->click();
    receive(r, kVdm);
    runFor(r, c, 1);
    QVERIFY(record(r.textLog(), false));
    const QByteArray bytes = tstLogDir::read(file);
    const QByteArray header = kHeader.toLatin1() + "\r\n";
    const QByteArray row = "14:03:27,  1,  1,0,\"" + kVdm.trimmed() + "\",\r\n";
    QVERIFY2(bytes.contains("Start recording"), bytes.constData());
    QVERIFY2(bytes.contains(header + row), bytes.constData());
    QVERIFY(bytes.indexOf("Start recording") < bytes.indexOf(header));
    QVERIFY(bytes.indexOf(row) < bytes.indexOf("Stop recording"));
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Configuration);
}

QTEST_MAIN(tst_qwKeywordRecord)
#include "tst_qwKeywordRecord.moc"
