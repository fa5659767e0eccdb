// The log replay engine: stepped by hand over small logs (every line as it
// leaves, the batch per tick, the pace to a device, pause, stop, the end,
// bad files and lines), then end to end: into the receive road as the
// device sending the log would, and to the simulated device over a pty and
// TCP, stopping when told.

#include "core/xLinkEnd.h"
#include "tools/logs/qLogReplay.h"

#include "core/xTxItem.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqMsgInbox.h"
#include "device/xData_GNSS.h"
#include "device/xData_Main.h"
#include "pages/traffic/xLogFileWriter.h"
#include "support/xReceiveRoad.h"
#include "support/xWholeRoad.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Outer blanks, a run of three blanks, an empty line, a last line without
// LF: each line's inner bytes as they are, its ends trimmed, with CR LF.
const QByteArray kFixture("  $GPRMC,1   2  \r\n\r\n!AIVDM,1,1\n   last line");
const QList<QByteArray> kFixtureSent{"$GPRMC,1   2\r\n", "\r\n", "!AIVDM,1,1\r\n", "last line\r\n"};

struct tSent
{
    int msg;
    QVariant payload;
};

// The replay with what it puts on the bus, says in its pane and reports.
class tReplay
{
public:
    tReplay()
    {
        QObject::connect(&m_Replay, &xqObject::signalMsgToParent, &m_Replay,
                         [this](int msg, const QVariant& var) { m_Sent.push_back({msg, var}); });
        QObject::connect(&m_Replay, &qLogReplay::signal_LogLine, &m_Replay,
                         [this](const QString& line) { m_Pane << line; });
        QObject::connect(&m_Replay, &qLogReplay::signal_StateChanged, &m_Replay,
                         [this](int, int entry) { m_Entries << entry; });
        QObject::connect(&m_Replay, &qLogReplay::signal_Progress, &m_Replay, [this](int value, int maximum) {
            m_Progress = xLogReplay::progressText({value, maximum});
        });
    }
    // One tick; the number of messages it sent.
    int tick()
    {
        const size_t before = m_Sent.size();
        m_Replay.onTimerOut();
        return int(m_Sent.size() - before);
    }
    QList<QByteArray> payloads(int msg) const
    {
        QList<QByteArray> out;
        for (const tSent& s : m_Sent)
            if (s.msg == msg)
                out << s.payload.toByteArray();
        return out;
    }

    qLogReplay m_Replay;
    std::vector<tSent> m_Sent;
    QStringList m_Pane;
    QList<int> m_Entries;
    QString m_Progress;
};

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// n numbered lines with blanks of their own and no checksum: they go as
// they are but for the blank at their end.
QByteArray numberedLog(int n)
{
    QByteArray log;
    for (int i = 1; i <= n; ++i)
        log += "$ZZTST,  " + QByteArray::number(i) + ",x \r\n";
    return log;
}

QList<QByteArray> numberedSent(int n)
{
    QList<QByteArray> out;
    for (int i = 1; i <= n; ++i)
        out << "$ZZTST,  " + QByteArray::number(i) + ",x\r\n";
    return out;
}

// The AIS packets and GNSS announcements of a journal, in order, as texts.
QStringList announced(const QVector<QPair<int, QVariant>>& entries)
{
    QStringList out;
    for (const auto& e : entries) {
        if (e.first == xMsg::Update_GnssData) {
            out << QStringLiteral("gnss ") + e.second.toString();
        } else if (e.first == xMsg::Update_RxAisMsgLog || e.first == xMsg::Update_TxAisMsgLog) {
            const xData_AisMsgPacket& p = e.second.value<qZarnData>().m_AisMsgPacket;
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(e.first)
                       .arg(QLatin1Char(p.channel()))
                       .arg(p.isTxMsg())
                       .arg(QString::fromStdString(p.m_EncapData));
        }
    }
    return out;
}

// What one list has that the other has not, in order, as "-<index> <entry>"
// (only in `expected`) and "+<index> <entry>" (only in `actual`): a failed
// comparison names the entries themselves.
QString listDifference(const QStringList& actual, const QStringList& expected)
{
    const int n = int(actual.size());
    const int m = int(expected.size());
    // Longest common subsequence, from the ends.
    std::vector<std::vector<int>> common(size_t(n) + 1, std::vector<int>(size_t(m) + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            common[i][j] = actual[i] == expected[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList out;
    int i = 0;
    int j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && actual[i] == expected[j]) {
            ++i;
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            out << QStringLiteral("-%1 %2").arg(j).arg(expected[j]);
            ++j;
        } else {
            out << QStringLiteral("+%1 %2").arg(i).arg(actual[i]);
            ++i;
        }
    }
    return out.join(QLatin1Char('\n'));
}

QStringList gnssStore()
{
    return {QString::fromStdString(xData_GNSS::timeText()), QString::fromStdString(xData_GNSS::dateText()),
            QString::number(xData_GNSS::fixMode()), QString::number(xData_GNSS::getSatelliteInView_count()),
            QString::number(xData_GNSS::getSatelliteInUse_count())};
}

} // namespace

class tst_qLogReplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void startsWithoutALog();
    void replay_data();
    void replay();
    void passphraseReplyEntersMasked();
    void paceToTheDevice();
    void lineTheLinkWouldRefuseStaysHere();
    void linkEndPausesTheReplayToTheDevice_data();
    void linkEndPausesTheReplayToTheDevice();
    void pauseAndStopWithdrawTheWaitingLine_data();
    void pauseAndStopWithdrawTheWaitingLine();
    void resumeSendsTheWithdrawnLineFirst_data();
    void resumeSendsTheWithdrawnLineFirst();
    void pausePlayStop();
    void pathCheck_data();
    void pathCheck();
    void badLines();
    void cutLineIsSkipped_data();
    void cutLineIsSkipped();
    void cutLineNeverReachesTheDevice();
    void largeLogProgressPerMille();
    void receiveRoadAsFromTheDevice_data();
    void receiveRoadAsFromTheDevice();
    void toTheDevice_data();
    void toTheDevice();
    void stopReachesTheDevice();
    void nextUnitGetsNoLineOfTheReplay();

private:
    QTemporaryDir m_Dir;
};

void tst_qLogReplay::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // The agent of the whole road writes settings.json into the working directory.
    QDir::setCurrent(m_Dir.path());
}

void tst_qLogReplay::cleanup()
{
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qLogReplay::startsWithoutALog()
{
    tReplay r;
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_NoLog);
    QCOMPARE(r.m_Replay.path(), QString::fromLatin1(xLogReplay::DefaultPath));
    const xLogReplay::xControls& c = xLogReplay::controls(xLogReplay::Entry_Startup);
    QVERIFY(!c.playEnabled);
    QCOMPARE(c.analysis, xLogReplay::xAccess::Disabled);
    // Play without a log opens the default path, which is not there.
    r.m_Replay.onPlayLog();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_NoLog);
    QCOMPARE(r.m_Pane, QStringList{"File not exist"});
    QCOMPARE(r.tick(), 0);
}

void tst_qLogReplay::replay_data()
{
    QTest::addColumn<int>("linesPerTick");
    QTest::addColumn<QList<int>>("perTick");
    QTest::newRow("jambo-line-1") << 1 << QList<int>{1, 1, 1, 1};
    QTest::newRow("jambo-line-10") << 10 << QList<int>{4};
    QTest::newRow("jambo-line-3") << 3 << QList<int>{3, 1};
}

// Every line leaves as received bytes, as the file holds it, with CR LF; a tick sends
// "Jambo Line" lines; the last tick ends the replay.
void tst_qLogReplay::replay()
{
    QFETCH(int, linesPerTick);
    QFETCH(QList<int>, perTick);
    tReplay r;
    const QString path = writeFile(m_Dir, "fixture.txt", kFixture);
    QCOMPARE(r.m_Replay.checkInputFile(path), xLogReplay::Check_Ok);
    QCOMPARE(r.m_Pane, (QStringList{"File close", QStringLiteral("File size: %1").arg(kFixture.size())}));
    QCOMPARE(r.m_Replay.lineCount(), qint64(4));
    QCOMPARE(r.m_Progress, QStringLiteral("0/%1").arg(kFixture.size()));
    r.m_Replay.setLinesPerTick(linesPerTick);
    r.m_Replay.onPlayLog();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Playing);
    QCOMPARE(r.m_Replay.armedInterval(), xLogReplay::TickMs);
    QList<int> ticks;
    while (r.m_Replay.state() == xLogReplay::State_Playing && ticks.size() < 10)
        ticks << r.tick();
    QCOMPARE(ticks, perTick);
    QCOMPARE(r.payloads(xMsg::Session_DataReceive), kFixtureSent);
    QCOMPARE(int(r.m_Sent.size()), kFixtureSent.size());
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
    QCOMPARE(r.m_Replay.armedInterval(), -1);
    QCOMPARE(r.m_Progress, QStringLiteral("%1/%1").arg(kFixture.size()));
    QCOMPARE(r.m_Entries, (QList<int>{xLogReplay::Entry_CheckOk, xLogReplay::Entry_Play, xLogReplay::Entry_End}));
}

// A Wi-Fi module's passphrase reply in the log enters the receive road
// masked, judged by the query before it or, "+ok=0,...", by its shape alone,
// as the live link hands it on; the sentences go on as they are, for the
// stores (the exits mask by shape).
void tst_qLogReplay::passphraseReplyEntersMasked()
{
    tReplay r;
    const QByteArray log =
        "AT+PSK=?\r\n+ok=1,Secret 99\r\n$AICEK,1,1,,U,3031,R*00\r\n+ok=1,Harbour\r\n+ok=0,Quay pw\r\n";
    QCOMPARE(r.m_Replay.checkInputFile(writeFile(m_Dir, "module.txt", log)), xLogReplay::Check_Ok);
    r.m_Replay.setLinesPerTick(10);
    r.m_Replay.onPlayLog();
    r.tick();
    QCOMPARE(r.payloads(xMsg::Session_DataReceive),
             (QList<QByteArray>{"AT+PSK=?\r\n", "+ok=1,[masked]\r\n", "$AICEK,1,1,,U,3031,R*00\r\n",
                                "+ok=1,Harbour\r\n", "+ok=0,[masked]\r\n"}));
}

// Connected, a tick sends one line and nothing more until the link's outcome
// of it: then the next tick is armed, no later than the pace. A line the link
// refused is named in the pane, and the replay goes on.
void tst_qLogReplay::paceToTheDevice()
{
    tReplay r;
    r.m_Replay.checkInputFile(writeFile(m_Dir, "fixture.txt", kFixture));
    r.m_Replay.onPlayLog();
    xZarnAppConfig::setSessionConnected(true);
    const auto answer = [&](xTxOutcome::Result result, const QString& reason) {
        xTxOutcome o;
        o.item = r.m_Sent.back().payload.value<xTxItem>();
        o.result = result;
        o.reason = reason;
        r.m_Replay.handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(o));
    };
    QCOMPARE(r.tick(), 1);
    QCOMPARE(r.m_Sent.front().msg, int(xMsg::Send_NMEA0183_Data));
    QCOMPARE(r.m_Sent.front().payload.toString(), QStringLiteral("$GPRMC,1   2\r\n"));
    QCOMPARE(r.m_Replay.armedInterval(), -1); // waiting for the link
    QCOMPARE(r.tick(), 0);
    answer(xTxOutcome::Written, QString());
    QVERIFY(r.m_Replay.armedInterval() >= 0 && r.m_Replay.armedInterval() <= xLogReplay::DevicePaceMs);
    QCOMPARE(r.tick(), 1);
    answer(xTxOutcome::Refused, QStringLiteral("it holds something"));
    QCOMPARE(r.m_Pane.last(), QStringLiteral("Line 2 not sent: it holds something"));
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Playing);
    QCOMPARE(r.tick(), 1);
    answer(xTxOutcome::Written, QString());
    QCOMPARE(r.tick(), 1);
    answer(xTxOutcome::Written, QString());
    QCOMPARE(r.payloads(xMsg::Send_NMEA0183_Data), kFixtureSent);
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
}

// A line of the log the link would refuse (too long for a sentence, a
// checksum that does not match) is named in the pane and never leaves; the
// replay goes on with the next line.
void tst_qLogReplay::lineTheLinkWouldRefuseStaysHere()
{
    tReplay r;
    const QByteArray log = "$GPTXT,1\r\n$GPTXT," + QByteArray(80, 'A') + "\r\n$GPTXT,2*00\r\n$GPTXT,3\r\n";
    QCOMPARE(r.m_Replay.checkInputFile(writeFile(m_Dir, "unfit.txt", log)), xLogReplay::Check_Ok);
    r.m_Replay.onPlayLog();
    xZarnAppConfig::setSessionConnected(true);
    for (int i = 0; i < 10 && r.m_Replay.state() == xLogReplay::State_Playing; ++i) {
        if (r.tick() == 0)
            continue;
        xTxOutcome o;
        o.item = r.m_Sent.back().payload.value<xTxItem>();
        o.result = xTxOutcome::Written;
        r.m_Replay.handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(o));
    }
    QCOMPARE(r.payloads(xMsg::Send_NMEA0183_Data), (QList<QByteArray>{"$GPTXT,1\r\n", "$GPTXT,3\r\n"}));
    const QStringList notSent = r.m_Pane.filter(QStringLiteral("not sent"));
    QCOMPARE(notSent.size(), 2);
    QVERIFY2(notSent[0].startsWith(QLatin1String("Line 2 not sent: its sentence is 89 characters long")),
             qPrintable(notSent[0]));
    QVERIFY2(notSent[1].startsWith(QLatin1String("Line 3 not sent: the checksum *00")), qPrintable(notSent[1]));
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
}

void tst_qLogReplay::linkEndPausesTheReplayToTheDevice_data()
{
    QTest::addColumn<int>("ending"); // what became of line 2 when the link ended
    QTest::addColumn<QStringList>("pane");
    QTest::addColumn<int>("resumesAt");
    QTest::newRow("line-on-its-way") << int(xTxOutcome::Interrupted)
                                     << QStringList{"Line 2 may have reached the device: the link ended while it "
                                                    "was on its way",
                                                    "Link ended: the replay paused; the next Play starts at line 3"}
                                     << 3;
    QTest::newRow("line-still-queued") << int(xTxOutcome::NotSent)
                                       << QStringList{"Link ended: the replay paused; the next Play starts at line 2"}
                                       << 2;
    QTest::newRow("between-two-lines") << -1
                                       << QStringList{"Link ended: the replay paused; the next Play starts at line 2"}
                                       << 2;
}

// A replay to the device ends with its link: the line on its way is said to
// have maybe reached the device (never "not sent"), no line of the log turns
// into received data as if the device had sent it, the replay pauses (never
// "finished") and says where the next Play starts. Played again on a new
// link, it goes on from there.
void tst_qLogReplay::linkEndPausesTheReplayToTheDevice()
{
    QFETCH(int, ending);
    QFETCH(QStringList, pane);
    QFETCH(int, resumesAt);
    tReplay r;
    r.m_Replay.checkInputFile(writeFile(m_Dir, "numbered.txt", numberedLog(5)));
    r.m_Pane.clear();
    xZarnAppConfig::setSessionConnected(true);
    const auto answer = [&](xTxOutcome::Result result, const char* reason) {
        xTxOutcome o;
        o.item = r.m_Sent.back().payload.value<xTxItem>();
        o.result = result;
        o.reason = QLatin1String(reason);
        o.linkLost = result != xTxOutcome::Written;
        r.m_Replay.handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(o));
    };
    r.m_Replay.onPlayLog();
    QCOMPARE(r.tick(), 1);
    answer(xTxOutcome::Written, "");
    if (ending < 0) {
        xZarnAppConfig::setSessionConnected(false);
        QCOMPARE(r.tick(), 0);
    } else {
        QCOMPARE(r.tick(), 1);
        xZarnAppConfig::setSessionConnected(false);
        answer(xTxOutcome::Result(ending), ending == xTxOutcome::Interrupted ? xTxOutcome::MayHaveReached
                                                                               : xTxOutcome::LinkLost);
    }
    QCOMPARE(r.m_Pane, pane);
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Paused);
    QCOMPARE(r.m_Entries.last(), int(xLogReplay::Entry_Pause));
    QCOMPARE(r.m_Replay.armedInterval(), -1);
    QCOMPARE(r.tick(), 0);
    QVERIFY(r.payloads(xMsg::Session_DataReceive).isEmpty());

    xZarnAppConfig::setSessionConnected(true);
    r.m_Replay.onPlayLog();
    QCOMPARE(r.tick(), 1);
    QCOMPARE(r.m_Sent.back().payload.value<xTxItem>().bytes, numberedSent(5).at(resumesAt - 1));
}

// Pause and Stop withdraw the line still waiting for the link; its late
// outcome arms nothing.
void tst_qLogReplay::pauseAndStopWithdrawTheWaitingLine_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("pause") << false;
    QTest::newRow("stop") << true;
}

void tst_qLogReplay::pauseAndStopWithdrawTheWaitingLine()
{
    QFETCH(bool, stop);
    tReplay r;
    r.m_Replay.checkInputFile(writeFile(m_Dir, "numbered.txt", numberedLog(25)));
    r.m_Replay.onPlayLog();
    xZarnAppConfig::setSessionConnected(true);
    QCOMPARE(r.tick(), 1);
    const xTxItem waiting = r.m_Sent.back().payload.value<xTxItem>();
    if (stop)
        r.m_Replay.onStop();
    else
        r.m_Replay.onPlayLog();
    QCOMPARE(r.m_Sent.back().msg, int(xMsg::Session_DataTransmit_Cancel));
    QCOMPARE(r.m_Sent.back().payload.toString(), waiting.sender);
    xTxOutcome late;
    late.item = waiting;
    late.result = xTxOutcome::Written;
    r.m_Replay.handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(late));
    QCOMPARE(r.m_Replay.armedInterval(), -1);
    QCOMPARE(r.tick(), 0);
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qLogReplay::resumeSendsTheWithdrawnLineFirst_data()
{
    QTest::addColumn<int>("pauseAt");           // the line waiting for the link at Pause
    QTest::addColumn<bool>("linkWithdraws");    // the link had not written it yet
    QTest::addColumn<bool>("resumeBeforeOutcome");
    QTest::newRow("withdrawn-then-resumed") << 2 << true << false;
    QTest::newRow("written-then-resumed") << 2 << false << false;
    QTest::newRow("resumed-before-the-withdrawal-is-known") << 2 << true << true;
    QTest::newRow("resumed-before-the-write-is-known") << 2 << false << true;
    QTest::newRow("last-line-withdrawn") << 3 << true << false;
}

// Pause while a line waits for the link, then Play: a line the link gave
// back goes again before any other, one it wrote is not repeated, so the
// device gets every line once, in order; the pane names no line.
void tst_qLogReplay::resumeSendsTheWithdrawnLineFirst()
{
    QFETCH(int, pauseAt);
    QFETCH(bool, linkWithdraws);
    QFETCH(bool, resumeBeforeOutcome);
    tReplay r;
    r.m_Replay.checkInputFile(writeFile(m_Dir, "numbered.txt", numberedLog(3)));
    r.m_Pane.clear();
    xZarnAppConfig::setSessionConnected(true);
    QList<QByteArray> written;
    const auto answer = [&](bool write) {
        xTxOutcome o;
        for (auto it = r.m_Sent.rbegin(); it != r.m_Sent.rend(); ++it)
            if (it->msg == xMsg::Send_NMEA0183_Data) {
                o.item = it->payload.value<xTxItem>();
                break;
            }
        o.result = write ? xTxOutcome::Written : xTxOutcome::NotSent;
        o.reason = write ? QString() : QLatin1String(xTxOutcome::Cancelled);
        if (write)
            written << o.item.bytes;
        r.m_Replay.handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(o));
    };
    r.m_Replay.onPlayLog();
    for (int line = 1; line < pauseAt; ++line) {
        QCOMPARE(r.tick(), 1);
        answer(true);
    }
    QCOMPARE(r.tick(), 1);
    r.m_Replay.onPlayLog(); // Pause
    QCOMPARE(r.m_Sent.back().msg, int(xMsg::Session_DataTransmit_Cancel));
    if (resumeBeforeOutcome) {
        r.m_Replay.onPlayLog();
        QCOMPARE(r.m_Replay.armedInterval(), -1); // the outcome decides what goes next
        QCOMPARE(r.tick(), 0);
    }
    answer(!linkWithdraws);
    if (!resumeBeforeOutcome) {
        QCOMPARE(r.m_Replay.state(), xLogReplay::State_Paused);
        QCOMPARE(r.m_Replay.armedInterval(), -1);
        r.m_Replay.onPlayLog();
    }
    for (int i = 0; i < 10 && r.m_Replay.state() == xLogReplay::State_Playing; ++i)
        if (r.tick() == 1)
            answer(true);
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
    QCOMPARE(written, numberedSent(3));
    QCOMPARE(r.payloads(xMsg::Send_NMEA0183_Data).size(), linkWithdraws ? 4 : 3);
    QCOMPARE(r.m_Replay.sentLines(), qint64(3));
    QCOMPARE(r.m_Pane.filter("not sent"), QStringList());
}

// Pause keeps the place; Stop rewinds; after the end Play starts again.
void tst_qLogReplay::pausePlayStop()
{
    tReplay r;
    r.m_Replay.checkInputFile(writeFile(m_Dir, "numbered.txt", numberedLog(25)));
    const QList<QByteArray> all = numberedSent(25);
    r.m_Replay.onPlayLog();
    QCOMPARE(r.tick(), 10);
    r.m_Replay.onPlayLog();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Paused);
    QCOMPARE(r.m_Replay.armedInterval(), -1);
    QCOMPARE(r.tick(), 0);
    r.m_Replay.onPlayLog();
    QCOMPARE(r.tick(), 10);
    QCOMPARE(r.payloads(xMsg::Session_DataReceive), all.mid(0, 20));

    r.m_Sent.clear();
    r.m_Replay.onStop();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Ready);
    QCOMPARE(r.m_Replay.armedInterval(), -1);
    QCOMPARE(r.m_Progress, QStringLiteral("0/%1").arg(numberedLog(25).size()));
    r.m_Replay.onPlayLog();
    QCOMPARE(r.tick(), 10);
    QCOMPARE(r.payloads(xMsg::Session_DataReceive), all.mid(0, 10));

    while (r.m_Replay.state() == xLogReplay::State_Playing)
        r.tick();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
    r.m_Sent.clear();
    r.m_Replay.onPlayLog();
    QCOMPARE(r.tick(), 10);
    QCOMPARE(r.payloads(xMsg::Session_DataReceive), all.mid(0, 10));
    QCOMPARE(r.m_Entries.mid(r.m_Entries.size() - 6),
             (QList<int>{xLogReplay::Entry_Pause, xLogReplay::Entry_Play, xLogReplay::Entry_Stop,
                         xLogReplay::Entry_Play, xLogReplay::Entry_End, xLogReplay::Entry_Play}));
}

void tst_qLogReplay::pathCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written unless the name is a folder or missing
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("pane");
    QTest::newRow("missing") << "missing.txt" << QByteArray() << int(xLogReplay::State_NoLog)
                             << QStringList{"File not exist"};
    QTest::newRow("folder") << "folder.d" << QByteArray() << int(xLogReplay::State_NoLog)
                            << QStringList{"File open fail"};
    QTest::newRow("good-file") << "good.txt" << QByteArray("$GPRMC,1\r\n") << int(xLogReplay::State_Ready)
                               << QStringList{"File close", "File size: 10"};
    QTest::newRow("empty-file") << "empty.txt" << QByteArray("") << int(xLogReplay::State_Ready)
                                << QStringList{"File close", "File size: 0"};
}

// A failed check leaves both buttons off; a good log is ready; an empty log
// ends at the first tick without sending anything.
void tst_qLogReplay::pathCheck()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, state);
    QFETCH(QStringList, pane);
    QDir(m_Dir.path()).mkpath(QStringLiteral("folder.d"));
    if (name != "missing.txt" && name != "folder.d")
        writeFile(m_Dir, name, content);
    tReplay r;
    r.m_Replay.checkInputFile(m_Dir.filePath(name));
    QCOMPARE(int(r.m_Replay.state()), state);
    QCOMPARE(r.m_Pane, pane);
    const xLogReplay::xControls& c = xLogReplay::controls(xLogReplay::xEntry(r.m_Entries.constLast()));
    QCOMPARE(c.playEnabled, state == xLogReplay::State_Ready);
    QCOMPARE(c.analysis, state == xLogReplay::State_Ready ? xLogReplay::xAccess::Enabled
                                                          : xLogReplay::xAccess::Disabled);
    if (state != xLogReplay::State_Ready)
        return;
    r.m_Replay.onPlayLog();
    while (r.m_Replay.state() == xLogReplay::State_Playing)
        r.tick();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
    QCOMPARE(int(r.m_Sent.size()), content.count('\n'));
}

// A line past the bound is skipped with one pane line and never held;
// binary bytes, NUL and invalid UTF-8 replay unchanged like any text.
void tst_qLogReplay::badLines()
{
    QByteArray log = "$GPRMC,1\r\n" + QByteArray(70 * 1024, 'x') + "\r\n";
    log += QByteArray("a\0b\xff\xfe\r\n", 7);
    quint32 seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        log += char(seed >> 24);
    }
    log += "\n$GPGGA,2\n";
    tReplay r;
    r.m_Replay.checkInputFile(writeFile(m_Dir, "bad.txt", log));
    r.m_Replay.onPlayLog();
    for (int i = 0; i < 10000 && r.m_Replay.state() == xLogReplay::State_Playing; ++i)
        r.tick();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
    QCOMPARE(r.m_Pane.filter("skipped"), QStringList{"Line 2 skipped: longer than 65536 bytes"});
    const QList<QByteArray> sent = r.payloads(xMsg::Session_DataReceive);
    QCOMPARE(sent.constFirst(), QByteArray("$GPRMC,1\r\n"));
    QCOMPARE(sent.at(1), QByteArray("a\0b\xff\xfe\r\n", 7));
    QCOMPARE(sent.constLast(), QByteArray("$GPGGA,2\r\n"));
    for (const QByteArray& line : sent)
        QVERIFY(line.endsWith("\r\n") && line.size() < 65536);

    // A run of lines past the bound costs each tick its batch, as other lines
    // do: the window is never held for the whole run at once.
    QByteArray run;
    for (int i = 0; i < 30; ++i)
        run += QByteArray(66 * 1024, 'y') + "\n";
    run += "$GPGGA,3\n";
    tReplay many;
    many.m_Replay.setLinesPerTick(10);
    many.m_Replay.checkInputFile(writeFile(m_Dir, "overlong.txt", run));
    many.m_Replay.onPlayLog();
    int skipped = many.m_Pane.filter("skipped").size();
    QVERIFY(skipped <= 10);
    for (int i = 0; i < 100 && many.m_Replay.state() == xLogReplay::State_Playing; ++i) {
        many.tick();
        const int now = many.m_Pane.filter("skipped").size();
        QVERIFY2(now - skipped <= 10, qPrintable(QString::number(now - skipped)));
        skipped = now;
    }
    QCOMPARE(many.m_Replay.state(), xLogReplay::State_Finished);
    QCOMPARE(skipped, 30);
    QCOMPARE(many.payloads(xMsg::Session_DataReceive), QList<QByteArray>{"$GPGGA,3\r\n"});
}

void tst_qLogReplay::cutLineIsSkipped_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("told");
    // As the recorder writes a line the link ended in: its bytes, then the mark.
    const QByteArray mark = "<Log Info>\r\nLine cut: the link ended before its line end\r\n</Log Info>\r\n";
    const QByteArray cut = "$GPTXT,01,01,02,LAST-PARTIAL-AT-CLOSE\r\n";
    const QList<QByteArray> kept{"$GPGGA,1\r\n", "$GPGGA,2\r\n"};
    const QString line2 = QStringLiteral("Line 2 skipped: cut, the link ended before its line end");
    QTest::newRow("recorded") << "$GPGGA,1\r\n" + cut + mark + "$GPGGA,2\r\n" << kept << QStringList{line2};
    QTest::newRow("recorded-copied-with-lf")
        << QByteArray("$GPGGA,1\n" + cut + mark + "$GPGGA,2").replace("\r\n", "\n") << kept << QStringList{line2};
    QTest::newRow("two-cuts-and-the-recorder-markers")
        << "\r\n<Log Info>\r\nStart recording 1\r\n</Log Info>\r\n\r\n$GPGGA,1\r\n" + cut + mark + "$GPGGA,2\r\n$GP\r\n"
               + mark
        << QList<QByteArray>{"\r\n", "<Log Info>\r\n", "Start recording 1\r\n", "</Log Info>\r\n",
                             "\r\n", "$GPGGA,1\r\n",   "$GPGGA,2\r\n"}
        << QStringList{QStringLiteral("Line 7 skipped: cut, the link ended before its line end"),
                       QStringLiteral("Line 12 skipped: cut, the link ended before its line end")};
    // The mark as an editor may leave it: CR-only ends, the file's last
    // line without its end.
    QTest::newRow("mark-cr-only") << QByteArray("$GPGGA,1\r" + cut + mark + "$GPGGA,2\r").replace("\r\n", "\r") << kept
                                  << QStringList{line2};
    QTest::newRow("mark-closes-the-file")
        << "$GPGGA,1\r\n$GPGGA,2\r\n" + cut + mark.chopped(2) << kept
        << QStringList{QStringLiteral("Line 3 skipped: cut, the link ended before its line end")};
    // An editor's trailing blanks on the mark's lines.
    QTest::newRow("mark-trailing-blanks")
        << "$GPGGA,1\r\n" + cut + QByteArray(mark).replace("\r\n", "  \r\n") + "$GPGGA,2\r\n"
        << kept << QStringList{line2};
    // Two cuts in a row: the second cut line is empty up to the mark.
    QTest::newRow("two-marks-in-a-row") << "$GPGGA,1\r\n" + cut + mark + mark + "$GPGGA,2\r\n"
                                        << kept << QStringList{line2};
    // A cut line past the bound: skipped as too long, its mark still no line.
    QTest::newRow("too-long-cut-line") << "$GPGGA,1\r\n" + QByteArray(70000, 'A') + "\r\n" + mark + "$GPGGA,2\r\n"
                                       << kept
                                       << QStringList{QStringLiteral("Line 2 skipped: longer than 65536 bytes")};
    // The mark's words inside a line are that line's.
    QTest::newRow("mark-text-in-a-line") << QByteArray("$GPGGA,1\r\n$GPTXT,<Log Info>\r\n$GPGGA,2\r\n")
                                         << QList<QByteArray>{"$GPGGA,1\r\n", "$GPTXT,<Log Info>\r\n", "$GPGGA,2\r\n"}
                                         << QStringList{};
}

// A line the link ended in, recorded with the recorder's mark after it, is
// no line the device sent: neither it nor the mark is replayed; the pane
// names it; every other line goes as it is.
void tst_qLogReplay::cutLineIsSkipped()
{
    QFETCH(QByteArray, log);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, told);
    tReplay r;
    r.m_Replay.checkInputFile(writeFile(m_Dir, "cut.txt", log));
    r.m_Replay.onPlayLog();
    for (int i = 0; i < 100 && r.m_Replay.state() == xLogReplay::State_Playing; ++i)
        r.tick();
    QCOMPARE(r.m_Replay.state(), xLogReplay::State_Finished);
    QCOMPARE(r.payloads(xMsg::Session_DataReceive), sent);
    QCOMPARE(r.m_Pane.filter("skipped"), told);
}

// A log of 2 GiB or more is shown in per mille: the bar's int holds it.
void tst_qLogReplay::largeLogProgressPerMille()
{
    const QString path = writeFile(m_Dir, "large.txt", "$GPRMC,1\r\n");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (!f.resize(qint64(3) << 30))
            QSKIP("no sparse file of 3 GiB here");
    }
    tReplay r;
    QCOMPARE(r.m_Replay.checkInputFile(path), xLogReplay::Check_Ok);
    QCOMPARE(r.m_Progress, QStringLiteral("0/1000"));
    QCOMPARE(r.m_Replay.lineCount(), qint64(0));
    QFile::remove(path);
}

void tst_qLogReplay::receiveRoadAsFromTheDevice_data()
{
    QTest::addColumn<bool>("byTimer");
    // As the user plays it: a batch per tick of the replay's timer.
    QTest::newRow("ticks") << true;
    // Every line on the bus before the road takes one: the hub hands them on
    // in slices, giving its loop a turn in between.
    QTest::newRow("one run") << false;
}

// Disconnected, the replay fills the stores and announces the packets that
// the device sending the same log over the link makes the road announce.
void tst_qLogReplay::receiveRoadAsFromTheDevice()
{
    QFETCH(bool, byTimer);
    const QString log = QFINDTESTDATA("../../data/nmea/transponder-ais-gnss.log");
    QVERIFY(!log.isEmpty());
    xLinkEnd::forgetUnit();

    QStringList replayed;
    QStringList replayedStore;
    {
        xReceiveRoad road;
        qLogReplay replay;
        QVERIFY(road.m_Bus.addMessageBox(&replay));
        QCOMPARE(replay.checkInputFile(log), xLogReplay::Check_Ok);
        replay.setLinesPerTick(10);
        replay.onPlayLog();
        if (byTimer) {
            QTRY_COMPARE_WITH_TIMEOUT(replay.state(), xLogReplay::State_Finished, 30000);
        } else {
            for (int i = 0; i < 100000 && replay.state() == xLogReplay::State_Playing; ++i)
                replay.onTimerOut();
            QCOMPARE(replay.state(), xLogReplay::State_Finished);
        }
        replayed = announced(road.feed({}));
        QVERIFY(road.ok());
        replayedStore = gnssStore();
    }
    QVERIFY(replayed.filter(QRegularExpression("^28 ")).size() > 50);
    QVERIFY(replayed.filter(QRegularExpression("^gnss ")).size() > 100);

    xData_GNSS::reset();
    xLinkEnd::forgetUnit();
    QVERIFY(gnssStore() != replayedStore);
    xWholeRoad road;
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkPty));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    const int before = road.journal().entriesOf(QString::fromLatin1(xWholeRoad::kMain)).size();
    road.device()->sendRaw(readFile(log));
    // Every line the device wrote came up the road (the pty's relay may hold
    // it back) and every receiver is through with it.
    const auto allIn = [&] {
        return road.seenCount(xMsg::Session_DataReceive) == road.device()->sentLineCount()
               && xqMsgInbox::undeliveredMessages() == 0;
    };
    const bool in = QTest::qWaitFor(allIn, 30000);
    QVector<QPair<int, QVariant>> entries;
    const QVector<xMsgEntry> all = road.journal().entriesOf(QString::fromLatin1(xWholeRoad::kMain));
    for (int i = before; i < all.size(); ++i)
        entries.append({all[i].msg, all[i].var});
    const QStringList fromDevice = announced(entries);
    if (fromDevice != replayed)
        QFAIL(qPrintable(QStringLiteral("The device's road (+) and the replay's (-) differ:\n")
                         + listDifference(fromDevice, replayed)));
    QVERIFY2(in, qPrintable(QStringLiteral("%1 of the %2 lines the device sent came up the road")
                                .arg(road.seenCount(xMsg::Session_DataReceive))
                                .arg(road.device()->sentLineCount())));
    QCOMPARE(gnssStore(), replayedStore);
}

void tst_qLogReplay::toTheDevice_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

// Connected, the device gets every line in order with CR LF, each at least
// the pace after the one before it left.
void tst_qLogReplay::toTheDevice()
{
    QFETCH(int, link);
    const int n = 60;
    xWholeRoad road;
    auto* replay = new qLogReplay;
    QVERIFY(road.adoptPage(replay));
    QVector<qint64> leftAt;
    QElapsedTimer clock;
    clock.start();
    connect(replay, &xqObject::signalMsgToParent, replay, [&](int msg, const QVariant&) {
        if (msg == xMsg::Send_NMEA0183_Data)
            leftAt << clock.elapsed();
    });
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::Link(link)));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    road.device()->clearReceived();

    QCOMPARE(replay->checkInputFile(writeFile(m_Dir, "numbered.txt", numberedLog(n))), xLogReplay::Check_Ok);
    replay->onPlayLog();
    QTRY_COMPARE_WITH_TIMEOUT(replay->state(), xLogReplay::State_Finished, 30000);
    QVERIFY(road.device()->waitForReceived(n, 30000));
    QCOMPARE(road.device()->received(), QByteArrayList(numberedSent(n)));
    QCOMPARE(leftAt.size(), n);
    for (int i = 1; i < n; ++i)
        QVERIFY2(leftAt[i] - leftAt[i - 1] >= xLogReplay::DevicePaceMs - 1,
                 qPrintable(QStringLiteral("line %1 left %2 ms after the one before").arg(i + 1).arg(
                     leftAt[i] - leftAt[i - 1])));
}

// Connected, a recording's cut line and its mark never reach the device;
// the lines around them do, in order.
void tst_qLogReplay::cutLineNeverReachesTheDevice()
{
    xWholeRoad road;
    auto* replay = new qLogReplay;
    QVERIFY(road.adoptPage(replay));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkTcp));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    road.device()->clearReceived();
    const QByteArray log =
        numberedLog(2) + "$ZZTST,LAST-PARTIAL-AT-CLOSE\r\n" + xLogFileWriter::CutMark + "$ZZTST,  3,x\r\n";
    QCOMPARE(replay->checkInputFile(writeFile(m_Dir, "cut.txt", log)), xLogReplay::Check_Ok);
    replay->onPlayLog();
    QTRY_COMPARE_WITH_TIMEOUT(replay->state(), xLogReplay::State_Finished, 30000);
    QVERIFY(road.device()->waitForReceived(3, 30000));
    QCOMPARE(road.device()->received(), QByteArrayList(numberedSent(3)));
}

// Stop in the middle of a replay to the device: the device gets the lines
// that had left, and no more; only a few were still on their way.
void tst_qLogReplay::stopReachesTheDevice()
{
    const int n = 2000;
    xWholeRoad road;
    auto* replay = new qLogReplay;
    QVERIFY(road.adoptPage(replay));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkPty));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    road.device()->clearReceived();

    replay->checkInputFile(writeFile(m_Dir, "long.txt", numberedLog(n)));
    replay->onPlayLog();
    QVERIFY(road.device()->waitForReceived(20, 30000));
    const int arrived = road.device()->received().size();
    const qint64 left = replay->sentLines();
    replay->onStop();
    QCOMPARE(replay->state(), xLogReplay::State_Ready);
    QVERIFY2(left - arrived <= 25, qPrintable(QStringLiteral("%1 left, %2 arrived").arg(left).arg(arrived)));
    QTRY_COMPARE_WITH_TIMEOUT(qint64(road.device()->received().size()), left, 10000);
    // A line sent now arrives behind anything the replay put on the road.
    road.send(xMsg::Send_NMEA0183_Data, QVariant::fromValue(xTxItem::make(QStringLiteral("test"), "$ZZMRK,1\r\n")));
    QTRY_COMPARE_WITH_TIMEOUT(road.device()->receivedStartingWith("$ZZMRK").size(), 1, 10000);
    QCOMPARE(road.device()->received(), QByteArrayList(numberedSent(n).mid(0, int(left))) << "$ZZMRK,1\r\n");
}

// A replay to a K765 waits out its pace between two lines; meanwhile the
// user disconnects and connects an R310. The replay ended with the K765's
// link: it says so and pauses, and when its armed tick falls due the R310
// gets no line of the log.
void tst_qLogReplay::nextUnitGetsNoLineOfTheReplay()
{
    xWholeRoad road;
    auto* replay = new qLogReplay;
    QVERIFY(road.adoptPage(replay));
    QStringList pane;
    connect(replay, &qLogReplay::signal_LogLine, replay, [&](const QString& line) { pane << line; });
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkTcp));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    road.device()->clearReceived();

    // The pace is long: the tick after line 1 stays armed until the test steps it.
    replay->setIntervals(0, 24 * 3600 * 1000);
    QCOMPARE(replay->checkInputFile(writeFile(m_Dir, "numbered.txt", numberedLog(5))), xLogReplay::Check_Ok);
    replay->onPlayLog();
    QVERIFY(road.device()->waitForReceived(1, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(replay->armedInterval() > 0, 10000); // line 1 written, the pace runs
    pane.clear();

    QVERIFY(road.reconnectDevice(xSimDevice::R310, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(road.progressBarFirsts().endsWith(-1), 10000); // the R310 is read
    if (replay->armedInterval() >= 0)
        replay->onTimerOut(); // the pace has passed
    // A line sent now arrives behind anything the replay put on the road.
    road.send(xMsg::Send_NMEA0183_Data, QVariant::fromValue(xTxItem::make(QStringLiteral("test"), "$ZZMRK,1\r\n")));
    QTRY_COMPARE_WITH_TIMEOUT(road.device()->receivedStartingWith("$ZZMRK").size(), 1, 10000);
    QCOMPARE(road.device()->receivedStartingWith("$ZZTST"), QByteArrayList());
    QCOMPARE(replay->sentLines(), qint64(1));
    QCOMPARE(replay->state(), xLogReplay::State_Paused);
    QCOMPARE(pane, QStringList{"Link ended: the replay paused; the next Play starts at line 2"});
}

QTEST_GUILESS_MAIN(tst_qLogReplay)
#include "tst_qLogReplay.moc"
