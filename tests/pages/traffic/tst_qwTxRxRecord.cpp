// The Tx/Rx count record on an injected clock: its first table in the log,
// the dashboard and the minute rows as bus messages and ticks come, Reset
// and the log's confirmed clear, and, end to end, the simulated device's
// traffic counted per channel under the filter panel, its rows recorded to
// a file through the log's strip and exported.

#include "pages/traffic/qwTxRxRecord.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "pages/traffic/qwAisMsgFilter.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/qwTextLog.h"
#include "support/xModalAnswers.h"
#include "support/xWholeRoad.h"
#include "tstAisHeader.h"
#include "tstTxRxRows.h"
#include "tstLogDir.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QtTest>

namespace {

using R = xTxRxRecorder;

const QDateTime kFileTime(QDate(2026, 3, 5), QTime(7, 15, 2));
const QString& kHeader = tstTxRxRows::Header;

using tstTxRxRows::row;

// The view shows rows with line feeds only.
QString shown(const QString& rows)
{
    return QString(rows).replace("\r\n", "\n");
}

// A record on a clock the test moves.
struct tRecord
{
    explicit tRecord(const QTime& start) : m_Time(start) {}

    qint64 m_Ms = 0;
    QTime m_Time;
    qwTxRxRecord m_Page{nullptr, R::Clock{[this] { return m_Ms; }, [this] { return m_Time; }},
                        [] { return kFileTime; }};

    void at(const char* time, qint64 ms)
    {
        m_Time = QTime::fromString(time, "hh:mm:ss");
        m_Ms = ms;
        m_Page.handle_OneSecond();
    }
    QString view()
    {
        m_Page.textLog()->handle_TimerUpdateText();
        return m_Page.textLog()->logView()->toPlainText();
    }
    // The dashboard: "start end duration | Rx A/B/total | Tx A/B/total".
    QString dashboard() const
    {
        QStringList counts;
        for (auto dir : {R::Rx, R::Tx})
            counts << QStringLiteral("%1/%2/%3")
                          .arg(m_Page.countLabel(dir, R::Ch_A)->text().trimmed(),
                               m_Page.countLabel(dir, R::Ch_B)->text().trimmed(),
                               m_Page.countLabel(dir, R::Total)->text().trimmed());
        return QStringLiteral("%1 %2 %3 | %4 | %5")
            .arg(m_Page.startLabel()->text(), m_Page.endLabel()->text(), m_Page.durationLabel()->text(), counts[0],
                 counts[1]);
    }
};

// A packet as the router announces it.
QVariant announced(uint32_t msgId, uint32_t mmsi, char channel, bool tx)
{
    qZarnData d;
    d.m_AisMsgPacket = tstAisHeader::packet(msgId, mmsi, channel, tx);
    return QVariant::fromValue(d);
}

} // namespace

Q_DECLARE_METATYPE(xSimDevice::Link)

class tst_qwTxRxRecord : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void startsWithATable();
    void dashboardAndMinuteRows();
    void duration_data();
    void duration();
    void newRecord_data();
    void newRecord();
    void simulatedDeviceEndToEnd_data();
    void simulatedDeviceEndToEnd();
};

void tst_qwTxRxRecord::cleanup()
{
    xZarnAppConfig::setSessionConnected(false);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default);
}

void tst_qwTxRxRecord::startsWithATable()
{
    const int id = qwTxRxRecord::nextObjectId();
    tRecord r(QTime(9, 30, 15));
    QCOMPARE(r.m_Page.objectName(), QStringLiteral("qwTxRxRecord_%1").arg(id));
    QCOMPARE(r.view(), shown(kHeader + row(0, "09:30:15", 0, 0, 0, 0, 0, 0)));
    QCOMPARE(r.dashboard(), QString("09:30:15 09:30:15 00:00:00 | 0/0/0 | 0/0/0"));
    QVERIFY(!r.m_Page.recordGroup()->isChecked());
    QVERIFY(r.m_Page.filter()->filterGroup()->isChecked());
}

// Bus messages count, the timer's ticks refresh the dashboard once per new
// second while connected, and the row at 12:00:00 holds the counts of
// 11:59. A tick that misses second 0 still writes the minute's row.
void tst_qwTxRxRecord::dashboardAndMinuteRows()
{
    tRecord r(QTime(11, 59, 57));
    xZarnAppConfig::setSessionConnected(true);
    r.m_Page.filter()->msgIdList(xAisMsgFilter::xFilter_Deny)->setPlainText("24");
    const auto bus = [&](int msg, uint32_t id, char ch) {
        r.m_Page.handleMsg(msg, announced(id, 1001, ch, msg == xMsg::Update_TxAisMsgLog));
    };
    bus(xMsg::Update_RxAisMsgLog, 1, 'A');
    bus(xMsg::Update_RxAisMsgLog, 1, 'A');
    bus(xMsg::Update_TxAisMsgLog, 18, 'B');
    bus(xMsg::Update_RxAisMsgLog, 24, 'B'); // denied
    bus(xMsg::Update_TxAisMsgLog, 18, 0);   // no channel
    r.at("11:59:58", 1000);
    QCOMPARE(r.dashboard(), QString("11:59:57 11:59:58 00:00:01 | 2/0/2 | 0/1/1"));
    r.m_Time = QTime(11, 59, 58, 900);
    r.m_Page.handle_OneSecond(); // the same second: nothing
    QCOMPARE(r.m_Page.endLabel()->text(), QString("11:59:58"));
    bus(xMsg::Update_RxAisMsgLog, 5, 'B');
    r.at("12:00:00", 3000);
    bus(xMsg::Update_RxAisMsgLog, 1, 'A');
    r.at("12:00:30", 33000);
    // The GUI stalls across 12:01:00.
    r.at("12:01:02", 65000);
    QCOMPARE(r.view(), shown(kHeader + row(0, "11:59:57", 0, 0, 0, 0, 0, 0) + row(1, "12:00:00", 2, 1, 0, 1, 3, 1)
                             + row(2, "12:01:02", 1, 0, 0, 0, 4, 1)));
    QCOMPARE(r.dashboard(), QString("11:59:57 12:01:02 00:01:05 | 3/1/4 | 0/1/1"));

    // Disconnected: no refresh, no row, the counts of the minute go on.
    xZarnAppConfig::setSessionConnected(false);
    r.m_Page.handleMsg(xMsg::Session_Disconnected, {});
    bus(xMsg::Update_TxAisMsgLog, 18, 'A');
    r.at("12:02:00", 123000);
    QCOMPARE(r.m_Page.endLabel()->text(), QString("12:01:02"));
    // Connected again: the duration restarts once, the connection page's
    // repetitions do not restart it again.
    xZarnAppConfig::setSessionConnected(true);
    r.m_Page.handleMsg(xMsg::Session_Connected, {});
    r.m_Ms = 130000;
    r.m_Page.handleMsg(xMsg::Session_Connected, {});
    r.at("12:03:01", 133000);
    QCOMPARE(r.dashboard(), QString("11:59:57 12:03:01 00:00:10 | 3/1/4 | 1/1/2"));
    QVERIFY(r.view().endsWith(shown(row(3, "12:03:01", 0, 0, 1, 0, 4, 2))));
}

void tst_qwTxRxRecord::duration_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("23:59:59-has-no-day") << qint64(86399999) << "23:59:59";
    QTest::newRow("one-day-2s") << qint64(86402000) << "1 00:00:02";
}

void tst_qwTxRxRecord::duration()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    tRecord r(QTime(8, 0, 0));
    xZarnAppConfig::setSessionConnected(true);
    r.at("08:00:01", ms);
    QCOMPARE(r.m_Page.durationLabel()->text(), text);
}

void tst_qwTxRxRecord::newRecord_data()
{
    QTest::addColumn<QString>("how"); // "reset", "clear-yes", "clear-no"
    QTest::addColumn<bool>("renewed");
    QTest::newRow("reset-button") << "reset" << true;
    QTest::newRow("log-clear-confirmed") << "clear-yes" << true;
    QTest::newRow("log-clear-refused") << "clear-no" << false;
}

// A new record starts a new table in the log and sets Start to now; the
// counts and the duration start from 0.
void tst_qwTxRxRecord::newRecord()
{
    QFETCH(QString, how);
    QFETCH(bool, renewed);
    xModalAnswers modal;
    modal.m_Button = how == "clear-no" ? QMessageBox::No : QMessageBox::Yes;
    tRecord r(QTime(9, 0, 0));
    xZarnAppConfig::setSessionConnected(true);
    r.m_Page.handleMsg(xMsg::Update_RxAisMsgLog, announced(1, 1001, 'A', false));
    r.at("09:01:00", 60000);
    const QString before = r.view();
    r.m_Time = QTime(9, 1, 20);
    r.m_Ms = 80000;
    if (how == "reset")
        r.m_Page.resetButton()->click();
    else
        r.m_Page.textLog()->clearButton()->click();
    r.m_Ms = 85000;
    r.at("09:01:25", 85000);
    if (!renewed) {
        QCOMPARE(r.view(), before);
        QCOMPARE(r.dashboard(), QString("09:00:00 09:01:25 00:01:25 | 1/0/1 | 0/0/0"));
        return;
    }
    const QString table = shown(kHeader + row(0, "09:01:00", 0, 0, 0, 0, 0, 0));
    QCOMPARE(r.view(), how == "reset" ? before + table : table);
    QCOMPARE(r.dashboard(), QString("09:01:20 09:01:25 00:00:05 | 0/0/0 | 0/0/0"));
}

void tst_qwTxRxRecord::simulatedDeviceEndToEnd_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The record on the bus as the Ship List holds it, in the datalogger: the
// device's traffic scene (received stations and the own station's VDOs on
// both channels) is counted per direction and channel, message 24 denied
// in the filter panel; the minute's row is recorded through the log's strip
// and exported.
void tst_qwTxRxRecord::simulatedDeviceEndToEnd()
{
    QFETCH(xSimDevice::Link, link);
    tstLogDir dir;
    xModalAnswers modal;
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    xSimDevice scene(xSimDevice::K765);
    scene.setTrafficTargets(40);
    const QByteArrayList lines = scene.nextTrafficLines(300);
    const tstTxRxRows::Counts counts = tstTxRxRows::countsOf(lines, 24);
    const QString expected = counts.text();

    xWholeRoad road;
    auto r = std::make_unique<tRecord>(QTime(10, 0, 58)); // gone before the road
    QVERIFY(road.addPage(&r->m_Page));
    r->m_Page.filter()->msgIdList(xAisMsgFilter::xFilter_Deny)->setPlainText("24");
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    qwFileWriter* strip = r->m_Page.textLog()->fileWriter();
    const QString recording = strip->filePath();
    QVERIFY(recording.endsWith("TxRxRecord_2026-03-05_071502.txt"));
    r->view(); // the first table is shown before the recording starts
    strip->recordBox()->click();
    QVERIFY(strip->isRecording());

    road.device()->sendRaw(lines.join());
    QTRY_COMPARE_WITH_TIMEOUT(tstTxRxRows::countsText(r->m_Page.recorder()), expected, 20000);
    r->at("10:00:59", 1000);
    QCOMPARE(r->dashboard().section(" | ", 1), expected);
    r->at("10:01:00", 2000);
    const QString minuteRow = counts.minuteRow(1, "10:01:00");
    QTRY_VERIFY(r->m_Page.textLog()->logView()->toPlainText().endsWith(shown(minuteRow)));
    strip->recordBox()->click();
    QCOMPARE(tstLogDir::read(recording),
             tstLogDir::startMarker("20260305_071502") + minuteRow.toUtf8() + tstLogDir::stopMarker("20260305_071502"));

    modal.m_Paths << dir.path("export.txt");
    r->m_Page.textLog()->saveButton()->click();
    QCOMPARE(modal.m_Boxes, QStringList{"Export complete"});
    QCOMPARE(tstLogDir::read(dir.path("export.txt")),
             "\r\nExport record 20260305_071502\r\n\r\n"
                 + (kHeader + row(0, "10:00:58", 0, 0, 0, 0, 0, 0) + minuteRow).toUtf8());
}

QTEST_MAIN(tst_qwTxRxRecord)
#include "tst_qwTxRxRecord.moc"
