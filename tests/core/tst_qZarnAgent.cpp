#include "core/xLinkEnd.h"
#include "core/qDataRouter.h"
#include "core/qMessageCenter.h"
#include "core/qZarnAgent.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqLinkHold.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnVelko.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xDeviceCheck.h"
#include "support/xImportLimitRows.h"
#include "support/xSimDevice.h"
#include "support/xTxAnswerer.h"
#include "support/xWholeRoad.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
// Bus messages, sent in order.
using tMsgs = QList<QPair<int, QVariant>>;
} // namespace
Q_DECLARE_METATYPE(tMsgs)
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {
const QString Main = QString::fromLatin1(xWholeRoad::kMain);
const qZarnAgent::xIntervals kFast = xWholeRoad::FastIntervals;

QString crlf(const QString& text)
{
    return text + QStringLiteral("\r\n");
}

QStringList linesOf(const std::vector<std::string>& list)
{
    QStringList lines;
    for (const std::string& s : list)
        lines << crlf(QString::fromStdString(s).trimmed());
    return lines;
}

// The VER reply of a product (of the unit with `serial`, when given), read
// into the identity store as the router does.
void storeVer(xSimDevice::Product product, const QByteArray& serial = {})
{
    xSimDevice unit(product);
    if (!serial.isEmpty())
        unit.setSerialNumber(serial);
    xNmea0183 parser;
    parser.processLineData(unit.verSentence().toStdString());
    xData_NmeaCommon::updateByNmea0183(parser.getFields());
}

xPZRNPar reply(const char* group, int function, int sub, qint64 value, char ssf = 'R')
{
    xPZRNPar par;
    par.setSSF(ssf);
    par.setFormatter(group);
    par.setFunctionId(function);
    par.setSubId(sub);
    par.setValue(value);
    return par;
}

QVariant payload(const xPZRNPar& par)
{
    return QVariant::fromValue(qZarnData(par));
}
} // namespace

// The agent alone on the bus, the test playing every other component; then
// the whole request road: session engine, connection-page stand-in, parser
// stage, data router and agent, with a simulated device over a real link.
class tst_qZarnAgent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pacesAreTheDevicesByDefault();
    void queryVersionSendsBridgeOffThenVersionQuery();
    void ownLinesWaitWhileTheLinkIsHeld_data();
    void ownLinesWaitWhileTheLinkIsHeld();
    void verReplyUpdatesDeviceInfo_data();
    void verReplyUpdatesDeviceInfo();
    void everyVerReplyArmsItsOwnUpdate();
    void queryBatchPerProduct_data();
    void queryBatchPerProduct();
    void batchSendsOneLinePerTickWithProgress();
    void singleTextIsABatchOfOne();
    void emptyListEndsARunningBatchAtTheNextTick();
    void laterBatchesQueueBehindTheRunningOne_data();
    void laterBatchesQueueBehindTheRunningOne();
    void stopsAndQueuedBatches_data();
    void stopsAndQueuedBatches();
    void lineNotWrittenStopsTheBatch();
    void replyAnnouncesTheChangedModel_data();
    void replyAnnouncesTheChangedModel();
    void dfuReplyEndsOnlyARunningBatch();
    void firmwareReplyLocksQueriesUntilTheLinkIsLost();
    void k740TextBanner();
    void linkLostStopsBatchAndResetsStores();
    void importReplaysLinesIntoTheReceivePath_data();
    void importReplaysLinesIntoTheReceivePath();
    void importWithinLimits_data();
    void importWithinLimits();
    void importThatCannotOpenSaysSo();
    void linkLostStopsImport();
    void importWaitsForTheRead_data();
    void importWaitsForTheRead();
    void importWaitsForTheLastAnswerLine();
    void importWaitsForTheIdentity_data();
    void importWaitsForTheIdentity();
    void identityStopWhenTheVersionQueryIsNotWritten_data();
    void identityStopWhenTheVersionQueryIsNotWritten();
    void importRefused_data();
    void importRefused();
    void versionAnswerDuringImport_data();
    void versionAnswerDuringImport();
    void versionInFourWhileTheImportWaits();
    void wrongPayloadsAreIgnored();
    void ownsTheSettingsStore();

    void roadReadsTheConnectedProduct_data();
    void roadReadsTheConnectedProduct();
    void roadLinkLostInTheMiddleOfABatch();
    void roadImportEndsBehindWhatItsLinesBecame();
    void roadImportKeepsTheUnitsIdentity_data();
    void roadImportKeepsTheUnitsIdentity();
    void roadWriteFailsInTheMiddleOfABatch();
    void roadVersionInFourDuringImport();

private:
    void send(int msg, const QVariant& var = QVariant()) { m_Road->send(msg, var); }
    QVector<xMsgEntry> seen(int msg) const { return m_Road->seen(msg); }
    QStringList texts(int msg) const { return m_Road->texts(msg); }
    QStringList sentLines() const { return m_Road->sentLines(); }
    QList<int> progressBarFirsts() const { return m_Road->progressBarFirsts(); }
    void setProduct(xSimDevice::Product product);
    // Sends msg (with var) the moment the bus carries the count-th `after`,
    // well inside the agent's tick.
    void sendOn(int after, int count, int msg, const QVariant& var = QVariant())
    {
        m_Road->sendOn(after, count, msg, var);
    }

    // The agent's lines up to a marker batch asked for now: the agent sends
    // its batches in turn, so a batch still going would show before it.
    QStringList sentBeforeMarker()
    {
        const QString marker = QStringLiteral("$ZZMRK,%1\r\n").arg(++m_Markers);
        send(xMsg::Send_DelayToSendComamnds, QStringList{marker.trimmed()});
        if (!QTest::qWaitFor([&] { return sentLines().contains(marker); }, 20000))
            return {QStringLiteral("no marker")};
        QStringList lines = sentLines();
        lines.removeAll(marker);
        for (int k = 1; k < m_Markers; ++k) // earlier markers of the same test
            lines.removeAll(QStringLiteral("$ZZMRK,%1\r\n").arg(k));
        return lines;
    }
    int m_Markers = 0;

    // A file in the test folder; its path, or empty when it cannot be written.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // An import long enough to be still running when the test looks.
    bool startLongImport();
    // Builds the rest of the road after the agent and opens the link.
    bool connectRoad(xSimDevice::Product product, xSimDevice::Link link)
    {
        return m_Road->connectDevice(product, link);
    }

    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<xWholeRoad> m_Road;
    qZarnAgent* m_Agent = nullptr;
    xMsgJournal* m_Journal = nullptr;
};

void tst_qZarnAgent::initTestCase()
{
    xqLanguist::updateText();
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_Dir->path())); // the settings store writes here
}

void tst_qZarnAgent::init()
{
    xLinkEnd::forgetUnit();
    // The link is up as the connection bar knows it (an import needs one);
    // the agent learns of it when a test sends Session_Connected.
    xZarnAppConfig::setSessionConnected(true);
    m_Road = std::make_unique<xWholeRoad>(kFast);
    m_Agent = &m_Road->agent();
    m_Journal = &m_Road->journal();
}

void tst_qZarnAgent::cleanup()
{
    m_Agent = nullptr;
    m_Journal = nullptr;
    m_Road.reset();
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qZarnAgent::setProduct(xSimDevice::Product product)
{
    storeVer(product);
    QVERIFY(xZarnDeviceInfo::updatebyNmeaVER());
    QCOMPARE(int(xZarnDeviceInfo::productType()), xSimDevice::info(product).productType);
}

QString tst_qZarnAgent::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(m_Dir->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

bool tst_qZarnAgent::startLongImport()
{
    const QString path = writeFile("long.txt", QByteArray("$A,1\n").repeated(200));
    if (path.isEmpty())
        return false;
    send(xMsg::ImportSetting, path);
    return QTest::qWaitFor([&] { return m_Agent->isImportRunning(); });
}

// --- cases -----------------------------------------------------------------------

void tst_qZarnAgent::pacesAreTheDevicesByDefault()
{
    const qZarnAgent fresh;
    QCOMPARE(fresh.intervals().commandMs, 1000);
    QCOMPARE(fresh.intervals().commandSlowMs, 1500);
    QCOMPARE(fresh.intervals().deviceInfoMs, 1000);
    QCOMPARE(fresh.intervals().importMs, 10);
}

void tst_qZarnAgent::queryVersionSendsBridgeOffThenVersionQuery()
{
    send(xMsg::Query_Version);
    QTRY_COMPARE(sentLines(), (QStringList{"$PDBG,163,0,,,,,,*15\r\n", "$AIAIQ,VER*3C\r\n"}));
    send(xMsg::Query_Version); // every request, both again
    QTRY_COMPARE(sentLines().size(), 4);
    m_Agent->queryDeviceVersion(); // the same two, called directly
    QTRY_COMPARE(sentLines().mid(4), (QStringList{"$PDBG,163,0,,,,,,*15\r\n", "$AIAIQ,VER*3C\r\n"}));
}

void tst_qZarnAgent::ownLinesWaitWhileTheLinkIsHeld_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("wifi-run") << "wifi-run";
    QTest::newRow("bridge") << "bridge";
    QTest::newRow("firmware-transfer") << "firmware";
}

// While a Wi-Fi run, the module bridge or a firmware transfer holds the
// link, a version query sends nothing (its bridge-off sentence would end the
// bridge) and a batch waits with its first line; it goes once the hold ends.
void tst_qZarnAgent::ownLinesWaitWhileTheLinkIsHeld()
{
    QFETCH(QString, holder);
    const auto hold = [&](bool on) {
        if (holder == "wifi-run")
            xqLinkHold::setWiFiRun(on);
        else if (holder == "bridge")
            xZarnAppConfig::setWiFiBridgeMode(on);
        else
            xZarnAppConfig::setAppStatus(on ? xZarnAppConfig::AppStatus_FirmwareUpgrade
                                            : xZarnAppConfig::AppStatus_Idle);
    };
    struct tRelease
    {
        std::function<void(bool)> hold;
        ~tRelease() { hold(false); }
    } release{hold};
    hold(true);
    send(xMsg::Query_Version);
    send(xMsg::Send_DelayToSendComamnds, QStringList{"$AIAIQ,ACF*39", "$AIAIQ,ACG*38"});
    QTRY_VERIFY(m_Agent->isCommandHeld()); // the version query was handled before
    QCOMPARE(sentLines(), QStringList());
    hold(false);
    QTRY_COMPARE(sentLines(), (QStringList{"$AIAIQ,ACF*39\r\n", "$AIAIQ,ACG*38\r\n"}));
    send(xMsg::Query_Version);
    QTRY_COMPARE(sentLines().mid(2), (QStringList{"$PDBG,163,0,,,,,,*15\r\n", "$AIAIQ,VER*3C\r\n"}));
}

void tst_qZarnAgent::verReplyUpdatesDeviceInfo_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected-queries-settings") << true;
    QTest::newRow("replayed-while-disconnected-only-announces") << false;
}

void tst_qZarnAgent::verReplyUpdatesDeviceInfo()
{
    QFETCH(bool, connected);
    if (connected)
        send(xMsg::Session_Connected);
    storeVer(xSimDevice::K765);
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    QTRY_COMPARE(seen(xMsg::Update_DeviceInfo).size(), 1);
    QCOMPARE(int(xZarnDeviceInfo::productType()), int(xZarnDeviceInfo::Product_K765));
    QCOMPARE(xData_TagBlock::uniqueIdentifier(), std::string(xSimDevice::UniqueIdentifier));

    // Query_DeviceSetting goes out before Update_DeviceInfo and, back from the
    // bus, starts the K765 batch.
    QVector<int> order;
    for (const xMsgEntry& e : m_Journal->entriesOf(Main))
        if (e.msg == xMsg::Query_DeviceSetting || e.msg == xMsg::Update_DeviceInfo)
            order << e.msg;
    if (connected) {
        QCOMPARE(order, (QVector<int>{xMsg::Query_DeviceSetting, xMsg::Update_DeviceInfo}));
        QTRY_COMPARE(sentLines(), linesOf(xZarnDevice_K765::getQueryRequest()));
    } else {
        QCOMPARE(order, QVector<int>{xMsg::Update_DeviceInfo});
        QVERIFY(seen(xMsg::Update_ProgressBar).isEmpty());
        QVERIFY(sentBeforeMarker().isEmpty());
    }
}

void tst_qZarnAgent::everyVerReplyArmsItsOwnUpdate()
{
    send(xMsg::Session_Connected);
    storeVer(xSimDevice::R310);
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("SSD")); // other formatters: nothing
    QTRY_COMPARE(seen(xMsg::Update_DeviceInfo).size(), 2);
    QCOMPARE(seen(xMsg::Query_DeviceSetting).size(), 2);
    // The second read is the first one again: it goes out once.
    const QStringList batch = linesOf(xZarnDevice_R310::getQueryRequest());
    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QCOMPARE(sentLines(), batch);
}

void tst_qZarnAgent::queryBatchPerProduct_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("intervalMs");
    storeVer(xSimDevice::T573); // the T573 list names the unit
    QTest::newRow("1-velko-composed-by-agent")
        << xSimDevice::VELKO
        << QStringList{"$PZRN,Q,ATN,22,0,0,*1C\r\n", "$AIAIQ,AID*31\r\n", "$AIAIQ,ACF*39\r\n", "$AIAIQ,ACG*38\r\n",
                       "$AIAIQ,CBR*2E\r\n", "$AIAIQ,ACE*3A\r\n", "$AIAIQ,AAR*2F\r\n", "$PZRN,Q,ATN,24,0,0,*1A\r\n",
                       "$PZRN,Q,ATN,25,0,0,*1B\r\n"}
        << kFast.commandMs;
    QTest::newRow("2-t573-slow") << xSimDevice::T573 << linesOf(xZarnDevice_T573::getQueryRequest())
                                 << kFast.commandSlowMs;
    QTest::newRow("3-k765") << xSimDevice::K765 << linesOf(xZarnDevice_K765::getQueryRequest()) << kFast.commandMs;
    QTest::newRow("4-r310") << xSimDevice::R310 << linesOf(xZarnDevice_R310::getQueryRequest()) << kFast.commandMs;
    QTest::newRow("5-k740") << xSimDevice::K740 << linesOf(xZarnDevice_K740::getQueryRequest()) << kFast.commandMs;
}

void tst_qZarnAgent::queryBatchPerProduct()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(QStringList, lines);
    QFETCH(int, intervalMs);
    setProduct(product);
    send(xMsg::Query_DeviceSetting);
    QTRY_VERIFY(m_Agent->isCommandRunning());
    QCOMPARE(m_Agent->commandIntervalMs(), intervalMs);
    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QCOMPARE(sentLines(), lines);
}

void tst_qZarnAgent::batchSendsOneLinePerTickWithProgress()
{
    // A line's ends go; inside, its bytes stay: two blanks in a text are the
    // text its checksum covers.
    send(xMsg::Send_DelayToSendComamnds,
         QStringList{"  $AIAIQ,ACF*39 ", "$AIAIQ,ACG*38\r\n", "$PZRN,C,USER,183,1402,0,AB  CD*4D"});
    QTRY_COMPARE(progressBarFirsts(), (QList<int>{0, -1}));
    QCOMPARE(sentLines(),
             (QStringList{"$AIAIQ,ACF*39\r\n", "$AIAIQ,ACG*38\r\n", "$PZRN,C,USER,183,1402,0,AB  CD*4D\r\n"}));
    QTRY_COMPARE(texts(xMsg::Update_ProgressDialogText),
                 (QStringList{"Send command", "Send command (1/3)", "Send command (2/3)", "Send command (3/3)", ""}));
    QVERIFY(!m_Agent->isCommandRunning());
    QCOMPARE(m_Agent->commandIntervalMs(), kFast.commandMs); // no product: the common pace
}

void tst_qZarnAgent::singleTextIsABatchOfOne()
{
    setProduct(xSimDevice::T573);
    send(xMsg::Send_DelayToSendComamnds, QStringLiteral("$AIAIQ,AID*31"));
    QTRY_VERIFY(m_Agent->isCommandRunning());
    QCOMPARE(m_Agent->commandIntervalMs(), kFast.commandSlowMs); // AtoN products: the slow pace
    QTRY_COMPARE(progressBarFirsts(), (QList<int>{0, -1}));
    QCOMPARE(sentLines(), QStringList{"$AIAIQ,AID*31\r\n"});
}

void tst_qZarnAgent::emptyListEndsARunningBatchAtTheNextTick()
{
    sendOn(xMsg::Send_NMEA0183_Data, 1, xMsg::Send_DelayToSendComamnds, QStringList{});
    send(xMsg::Send_DelayToSendComamnds, QStringList{"$A,1", "$A,2", "$A,3", "$A,4"});
    QTRY_COMPARE(progressBarFirsts(), (QList<int>{0, -1}));
    QCOMPARE(sentLines(), QStringList{"$A,1\r\n"});
    QTRY_COMPARE(texts(xMsg::Update_ProgressDialogText).last(), QString());
}

void tst_qZarnAgent::laterBatchesQueueBehindTheRunningOne_data()
{
    QTest::addColumn<int>("product"); // -1: none detected
    QTest::addColumn<tMsgs>("now");
    QTest::addColumn<tMsgs>("onFirstLine"); // sent the moment the first line goes out
    QTest::addColumn<QList<QStringList>>("batches");
    QTest::addColumn<QList<int>>("paces");

    const auto delay = [](const QVariant& lines) { return qMakePair(int(xMsg::Send_DelayToSendComamnds), lines); };
    const auto read = qMakePair(int(xMsg::Query_DeviceSetting), QVariant());
    const QString ver = QStringLiteral("$AIAIQ,VER*3C\r\n");
    const QStringList a{"$A,1", "$A,2", "$A,3"};
    const QStringList b{"$B,1", "$B,2"};
    const QStringList c{"$C,1"};
    QStringList k765Read;
    for (const std::string& line : xZarnDevice_K765::getQueryRequest())
        k765Read << QString::fromStdString(line).simplified();
    QStringList velkoRead;
    for (const QString& line : linesOf(xZarnProductTable::find(xZarnDeviceInfo::Product_Velko)->queries()))
        velkoRead << line.simplified();

    QTest::newRow("list-behind-list") << -1 << tMsgs{delay(a)} << tMsgs{delay(b)} << QList<QStringList>{a, b}
                                      << QList<int>{kFast.commandMs, kFast.commandMs};
    QTest::newRow("two-wait-in-order") << -1 << tMsgs{delay(b)} << tMsgs{delay(c), delay(a)}
                                       << QList<QStringList>{b, c, a}
                                       << QList<int>{kFast.commandMs, kFast.commandMs, kFast.commandMs};
    // A page's VER re-read still waiting when the agent's own read starts.
    QTest::newRow("read-behind-unsent-ver") << int(xSimDevice::K765) << tMsgs{delay(ver), read} << tMsgs{}
                                            << QList<QStringList>{{ver.simplified()}, k765Read}
                                            << QList<int>{kFast.commandMs, kFast.commandMs};
    QTest::newRow("ver-behind-read") << int(xSimDevice::K765) << tMsgs{read} << tMsgs{delay(ver)}
                                     << QList<QStringList>{k765Read, {ver.simplified()}}
                                     << QList<int>{kFast.commandMs, kFast.commandMs};
    // Each batch keeps its pace: the VELKO's single actions go slow, its read
    // at the common pace.
    QTest::newRow("each-at-its-pace") << int(xSimDevice::VELKO) << tMsgs{delay(c)} << tMsgs{read, delay(b)}
                                      << QList<QStringList>{c, velkoRead, b}
                                      << QList<int>{kFast.commandSlowMs, kFast.commandMs, kFast.commandSlowMs};
    // Two VER replies each start the product's read before its first line
    // went: it goes once.
    QTest::newRow("same-as-running-once") << int(xSimDevice::K765) << tMsgs{read, read} << tMsgs{}
                                          << QList<QStringList>{k765Read} << QList<int>{kFast.commandMs};
    // Asked again once lines went (a query after an edit): their answers
    // predate the request, so the batch goes again, however far it got.
    QTest::newRow("same-as-running-after-a-line-goes-again") << int(xSimDevice::K765) << tMsgs{read} << tMsgs{read}
                                                             << QList<QStringList>{k765Read, k765Read}
                                                             << QList<int>{kFast.commandMs, kFast.commandMs};
    // Another version reply of the device while its read runs: the read
    // under way answers it, however far it got.
    const auto readAfterVer = qMakePair(int(xMsg::Query_DeviceSetting), QVariant(QStringLiteral("VER")));
    QTest::newRow("version-reply-again-after-a-line-reads-once")
        << int(xSimDevice::K765) << tMsgs{readAfterVer} << tMsgs{readAfterVer} << QList<QStringList>{k765Read}
        << QList<int>{kFast.commandMs};
    QTest::newRow("same-as-all-sent-goes-again") << -1 << tMsgs{delay(c)} << tMsgs{delay(c)}
                                                 << QList<QStringList>{c, c}
                                                 << QList<int>{kFast.commandMs, kFast.commandMs};
    QTest::newRow("same-as-waiting-once") << -1 << tMsgs{delay(a)} << tMsgs{delay(b), delay(c), delay(b)}
                                          << QList<QStringList>{a, b, c}
                                          << QList<int>{kFast.commandMs, kFast.commandMs, kFast.commandMs};
}

// A batch asked for while another paces waits behind it: every line goes, in
// the order asked, each batch at its pace with its own count; the progress
// shows once and hides after the last batch.
void tst_qZarnAgent::laterBatchesQueueBehindTheRunningOne()
{
    QFETCH(int, product);
    QFETCH(tMsgs, now);
    QFETCH(tMsgs, onFirstLine);
    QFETCH(QList<QStringList>, batches);
    QFETCH(QList<int>, paces);
    if (product >= 0)
        setProduct(xSimDevice::Product(product));
    send(xMsg::Session_Connected);

    QList<int> pacePerLine;
    const QObject probe;
    connect(m_Road->bus().center(), &qMessageCenter::signal_SendMsgObject2, &probe, [&](int msg, const QVariant&) {
        if (msg == xMsg::Send_NMEA0183_Data)
            pacePerLine << m_Agent->commandIntervalMs();
    });
    for (const auto& m : onFirstLine)
        sendOn(xMsg::Send_NMEA0183_Data, 1, m.first, m.second);
    for (const auto& m : now)
        send(m.first, m.second);

    QStringList lines;
    QStringList progress;
    QList<int> paceOfLines;
    for (int i = 0; i < batches.size(); ++i) {
        progress << QStringLiteral("Send command");
        for (int k = 1; k <= batches[i].size(); ++k) {
            lines << crlf(batches[i][k - 1]);
            progress << QStringLiteral("Send command (%1/%2)").arg(k).arg(batches[i].size());
            paceOfLines << paces[i];
        }
    }
    progress << QString();
    QList<int> firsts;
    for (int i = 0; i < batches.size(); ++i)
        firsts << 0;
    firsts << -1;

    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), firsts, 20000);
    QCOMPARE(sentLines(), lines);
    QTRY_COMPARE(texts(xMsg::Update_ProgressDialogText), progress);
    QCOMPARE(pacePerLine, paceOfLines);
    QVERIFY(!m_Agent->isCommandRunning());
    QCOMPARE(m_Agent->queuedBatchCount(), 0);
}

void tst_qZarnAgent::stopsAndQueuedBatches_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("var");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QList<int>>("firsts");
    const QStringList stopped{"$A,1\r\n", "$A,2\r\n"};
    QTest::newRow("link-lost-drops-them") << int(xMsg::Session_Disconnected) << QVariant() << stopped
                                          << QList<int>{0, -1};
    QTest::newRow("empty-list-drops-them") << int(xMsg::Send_DelayToSendComamnds) << QVariant(QStringList{})
                                           << stopped << QList<int>{0, -1};
    QTest::newRow("dfu-reply-drops-them") << int(xMsg::Update_xPZRN) << payload(reply("DFU", 2, 1, 0)) << stopped
                                          << QList<int>{0, -1};
    // Another request's lines do not depend on the failed one (the link
    // refuses the second line: no message to inject).
    QTest::newRow("line-not-written-next-goes") << -1 << QVariant() << (stopped + QStringList{"$B,1\r\n", "$B,2\r\n"})
                                                << QList<int>{0, -1, 0, -1};
}

// The second line of a five-line batch is out, a batch waits behind it, and
// the batch is stopped.
void tst_qZarnAgent::stopsAndQueuedBatches()
{
    QFETCH(int, msg);
    QFETCH(QVariant, var);
    QFETCH(QStringList, sent);
    QFETCH(QList<int>, firsts);
    send(xMsg::Session_Connected);
    sendOn(xMsg::Send_NMEA0183_Data, 1, xMsg::Send_DelayToSendComamnds, QStringList{"$B,1", "$B,2"});
    if (msg < 0)
        m_Road->answerer()->refuse("$A,2\r\n");
    else
        sendOn(xMsg::Send_NMEA0183_Data, 2, msg, var);
    send(xMsg::Send_DelayToSendComamnds, QStringList{"$A,1", "$A,2", "$A,3", "$A,4", "$A,5"});
    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), firsts, 10000);
    QCOMPARE(sentLines(), sent);
    QVERIFY(!m_Agent->isCommandRunning());
    QCOMPARE(m_Agent->queuedBatchCount(), 0);
    QCOMPARE(sentBeforeMarker(), sent);
}

// The link did not write the second line: the batch stops there, names the
// line, and never shows itself complete. A failure of a line that is not the
// batch's changes nothing.
void tst_qZarnAgent::lineNotWrittenStopsTheBatch()
{
    xTxOutcome other;
    other.item = xTxItem::make(QStringLiteral("someone else"), "$A,1\r\n");
    other.result = xTxOutcome::Refused;
    sendOn(xMsg::Send_NMEA0183_Data, 1, xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(other));
    m_Road->answerer()->refuse("$A,2\r\n");
    send(xMsg::Send_DelayToSendComamnds, QStringList{"$A,1", "$A,2", "$A,3"});
    QTRY_COMPARE(progressBarFirsts(), (QList<int>{0, -1}));
    QVERIFY(!m_Agent->isCommandRunning());
    QCOMPARE(sentLines(), (QStringList{"$A,1\r\n", "$A,2\r\n"}));
    QTRY_COMPARE(texts(xMsg::Update_ProgressDialogText),
                 (QStringList{"Send command", "Send command (1/3)", "Send command (2/3)", ""}));
    QCOMPARE(texts(xMsg::MsgBox_AutoClose), QStringList{"Send command failed (2/3): $A,2 (refused by the test)"});
    QCOMPARE(sentBeforeMarker().size(), 2);
}

void tst_qZarnAgent::replyAnnouncesTheChangedModel_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<int>("announced"); // -1: nothing
    QTest::newRow("velko-any-R-reply") << xSimDevice::VELKO << payload(reply("ATN", 9, 9, 1))
                                       << int(xMsg::Update_VelkoData);
    QTest::newRow("t573-user-183") << xSimDevice::T573 << payload(reply("USER", 183, 29, 1))
                                   << int(xMsg::Update_CorVaneT573);
    QTest::newRow("t573-status-is-biit") << xSimDevice::T573 << payload(reply("USER", 8117, 12, 10))
                                         << int(xMsg::Update_DeviceBIIT);
    QTest::newRow("k765-user-999") << xSimDevice::K765 << payload(reply("USER", 999, 6251, 1))
                                   << int(xMsg::Update_UserData_K765);
    QTest::newRow("k765-status-is-biit") << xSimDevice::K765 << payload(reply("USER", 8117, 1234, 10))
                                         << int(xMsg::Update_DeviceBIIT);
    QTest::newRow("r310-cfg-108") << xSimDevice::R310 << payload(reply("CFG", 108, 6, 1))
                                  << int(xMsg::Update_UserData_R310);
    QTest::newRow("r310-status-not-announced") << xSimDevice::R310 << payload(reply("CFG", 8117, 1234, 10)) << -1;
    QTest::newRow("k740-cfg-888") << xSimDevice::K740 << payload(reply("CFG", 888, 29, 1))
                                  << int(xMsg::Update_UserData_K740);
    QTest::newRow("other-products-group") << xSimDevice::K740 << payload(reply("USER", 183, 29, 1)) << -1;
    QTest::newRow("command-echo-not-a-reply") << xSimDevice::K765 << payload(reply("USER", 183, 29, 1, 'C')) << -1;
}

void tst_qZarnAgent::replyAnnouncesTheChangedModel()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(QVariant, reply);
    QFETCH(int, announced);
    setProduct(product);
    send(xMsg::Update_xPZRN, reply);
    // The announcement is waited for itself (the hub passes a marker of the
    // test's on before the agent has handled the reply); a while for one
    // that must not come.
    if (announced >= 0)
        QTRY_VERIFY(!seen(announced).isEmpty());
    else
        QTest::qWait(20);
    QVector<int> sent;
    for (int id : {xMsg::Update_DeviceBIIT, xMsg::Update_CorVaneT573, xMsg::Update_VelkoData,
                   xMsg::Update_UserData_K765, xMsg::Update_UserData_K740, xMsg::Update_UserData_R310})
        for (int i = 0; i < seen(id).size(); ++i)
            sent << id;
    QCOMPARE(sent, announced < 0 ? QVector<int>{} : QVector<int>{announced});
}

void tst_qZarnAgent::dfuReplyEndsOnlyARunningBatch()
{
    send(xMsg::Update_xPZRN, payload(reply("DFU", 2, 1, 0)));
    send(xMsg::Update_UI);
    QTRY_COMPARE(seen(xMsg::Update_UI).size(), 1);
    QVERIFY(progressBarFirsts().isEmpty());

    sendOn(xMsg::Send_NMEA0183_Data, 1, xMsg::Update_xPZRN, payload(reply("DFU", 2, 1, 0)));
    send(xMsg::Send_DelayToSendComamnds, QStringList{"$A,1", "$A,2", "$A,3"});
    QTRY_COMPARE(progressBarFirsts(), (QList<int>{0, -1}));
    QCOMPARE(sentLines(), QStringList{"$A,1\r\n"});
    QVERIFY(!m_Agent->isCommandRunning());
    QCOMPARE(m_Agent->commandQueue().size(), 3); // the lines stay until the next batch
}

void tst_qZarnAgent::firmwareReplyLocksQueriesUntilTheLinkIsLost()
{
    setProduct(xSimDevice::K765);
    send(xMsg::Session_Connected);
    send(xMsg::Update_xPZRN, payload(reply("CFG", 1, 103, 0, 'Q'))); // any group, any letter
    send(xMsg::Query_DeviceSetting);
    QTRY_VERIFY(m_Agent->isQueryLocked());
    QTest::qWait(3 * kFast.commandMs); // no query goes in the meantime
    QVERIFY(m_Agent->isQueryLocked());
    QVERIFY(sentLines().isEmpty());

    send(xMsg::Session_Disconnected);
    QTRY_VERIFY(!m_Agent->isQueryLocked());
    setProduct(xSimDevice::K765); // the reset emptied the identity, not the product type
    send(xMsg::Session_Connected);
    send(xMsg::Query_DeviceSetting);
    QTRY_COMPARE(sentLines().size(), 1);
}

void tst_qZarnAgent::k740TextBanner()
{
    setProduct(xSimDevice::K740);
    send(xMsg::Update_Nmea0183_Formatter_TXT, QStringList{"GN", "1", "ROM CORE 3.01.107"});
    QTRY_COMPARE(seen(xMsg::Update_UserData_K740).size(), 1);

    setProduct(xSimDevice::K765); // another product: the banner is not its business
    send(xMsg::Update_Nmea0183_Formatter_TXT, QStringList{"GN", "1", "ROM CORE 3.01.107"});
    send(xMsg::Update_UI);
    QTRY_COMPARE(seen(xMsg::Update_UI).size(), 1);
    QCOMPARE(seen(xMsg::Update_UserData_K740).size(), 1);
}

void tst_qZarnAgent::linkLostStopsBatchAndResetsStores()
{
    setProduct(xSimDevice::K765);
    send(xMsg::Session_Connected);
    sendOn(xMsg::Send_NMEA0183_Data, 2, xMsg::Session_Disconnected);
    send(xMsg::Send_DelayToSendComamnds, QStringList{"$A,1", "$A,2", "$A,3", "$A,4", "$A,5"});
    QTRY_COMPARE(progressBarFirsts(), (QList<int>{0, -1}));
    QTRY_COMPARE(texts(xMsg::Update_ProgressDialogText).last(), QString());
    QVERIFY(!m_Agent->isCommandRunning());
    QVERIFY(!m_Agent->isConnected());

    // The identity is emptied and announced as a VER; a second later only
    // Update_DeviceInfo follows, the link being down.
    QCOMPARE(xData_NmeaCommon::FtmVER().m_UniqueIdentifier, std::string("000000000"));
    QTRY_COMPARE(texts(xMsg::Update_Nmea0183_Formatter), QStringList{"VER"});
    QTRY_COMPARE(seen(xMsg::Update_DisplayData).size(), 1);
    QTRY_COMPARE(seen(xMsg::Update_DeviceInfo).size(), 1);
    QCOMPARE(sentBeforeMarker().size(), 2); // nothing after the stop
    QCOMPARE(seen(xMsg::Query_DeviceSetting).size(), 0);
}

void tst_qZarnAgent::importReplaysLinesIntoTheReceivePath_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("replayed");
    QTest::newRow("lines-in-order-with-crlf")
        << QByteArray("$PZRN,R,USER,183,29,1,*00\n$AIACG,R*00\n")
        << QByteArrayList{"$PZRN,R,USER,183,29,1,*00\r\n", "$AIACG,R*00\r\n"};
    // A file saved from another unit starts with that unit's identity.
    QTest::newRow("identity-lines-skipped")
        << QByteArray("$AIVER,1,1,AI,ZRN,UNIT,SN,K765,1,A,0*00\n$PZRN,R,USER,183,29,1,*00\n"
                      "$GPVER,1,1,AI,ZRN,UNIT,SN,K765,1,A,0*00\n$AIACG,R*00\n")
        << QByteArrayList{"$PZRN,R,USER,183,29,1,*00\r\n", "$AIACG,R*00\r\n"};
    QTest::newRow("only-identity-lines") << QByteArray("$AIVER,1,1,AI,ZRN,UNIT,SN,K765,1,A,0*00\n")
                                         << QByteArrayList{};
    QTest::newRow("ver-without-comma-kept") << QByteArray("$AIVERX*00\n") << QByteArrayList{"$AIVERX*00\r\n"};
    // Escapes, blanks and white space as the file holds them: the checksum
    // covers them.
    QTest::newRow("escaped-text-and-blanks-as-held")
        << QByteArray(" $PZRN,R,USER,183,1402,0,HIT^2C  help*00\t\r\n")
        << QByteArrayList{" $PZRN,R,USER,183,1402,0,HIT^2C  help*00\t\r\n"};
}

void tst_qZarnAgent::importReplaysLinesIntoTheReceivePath()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, replayed);
    // A last plain line tells when the replay has gone through the file.
    const QString path = writeFile("import.txt", file + "$AIEND*00\n");
    QVERIFY(!path.isEmpty());
    send(xMsg::ImportSetting, path);
    replayed << "$AIEND*00\r\n";
    const auto lines = [this] {
        QByteArrayList out;
        for (const xMsgEntry& e : seen(xMsg::Session_DataReceive))
            out << e.var.toByteArray();
        return out;
    };
    QTRY_COMPARE(lines(), replayed);
    QTRY_VERIFY(!m_Agent->isImportRunning());
    QTest::qWait(3 * kFast.importMs); // past a stray step of the ended replay, which nothing follows
    QCOMPARE(lines(), replayed);
}

// A file above the size limit is refused, saying the limit; lines above the
// line limit are skipped and told once, at the end of the file.
void tst_qZarnAgent::importWithinLimits_data()
{
    xImportLimitRows::addRows();
}

void tst_qZarnAgent::importWithinLimits()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, replayed);
    QFETCH(QStringList, notices);
    const qImportReplay::xLimits limits = xImportLimitRows::limits();
    m_Agent->setImportLimits(limits);
    const QString path = writeFile("import.txt", file);
    const QString marker = writeFile("marker.txt", "$AIEND*00\n");
    QVERIFY(!path.isEmpty() && !marker.isEmpty());
    const auto lines = [this] {
        QByteArrayList out;
        for (const xMsgEntry& e : seen(xMsg::Session_DataReceive))
            out << e.var.toByteArray();
        return out;
    };
    send(xMsg::ImportSetting, path);
    // The notice comes at the end (or instead) of the import, the lines before it.
    QTRY_COMPARE(texts(xMsg::MsgBox_AutoClose), notices);
    QTRY_COMPARE(lines(), replayed);
    QTRY_VERIFY(!m_Agent->isImportRunning());
    // A file imported behind it shows that nothing more came of it.
    send(xMsg::ImportSetting, marker);
    QTRY_COMPARE(lines(), replayed + QByteArrayList{"$AIEND*00\r\n"});
    QTRY_COMPARE(texts(xMsg::MsgBox_AutoClose), notices + QStringList{"Settings import complete: 1 line(s)"});
}

void tst_qZarnAgent::importThatCannotOpenSaysSo()
{
    QVERIFY(startLongImport());
    send(xMsg::ImportSetting, m_Dir->filePath("missing.txt"));
    QTRY_COMPARE(texts(xMsg::MsgBox_AutoClose), QStringList{"File open fail"});
    QVERIFY(m_Agent->isImportRunning()); // the running import goes on
}

void tst_qZarnAgent::linkLostStopsImport()
{
    QVERIFY(startLongImport());
    send(xMsg::Session_Disconnected);
    QTRY_VERIFY(!m_Agent->isImportRunning());
    const int replayed = seen(xMsg::Session_DataReceive).size();
    QTest::qWait(10 * kFast.importMs); // past the steps a stopped replay must not take; nothing follows them
    QVERIFY(seen(xMsg::Session_DataReceive).size() <= replayed + 1);
    // The user learns that the import did not end on its own.
    QTRY_COMPARE(texts(xMsg::MsgBox_AutoClose).filter(QStringLiteral("Settings import stopped after ")).size(), 1);
}

// An import asked for as the unit's read begins (its VER reply just came)
// waits, saying why, until the read is over: answers coming after the
// file's lines would replace what it set. The read is over once every query
// had its answer, once the missing ones are taken as lost, or with the link.
void tst_qZarnAgent::importWaitsForTheRead_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("every-query-answered") << QStringLiteral("answered");
    QTest::newRow("missing-answers-taken-as-lost") << QStringLiteral("lost");
    QTest::newRow("link-ends") << QStringLiteral("link");
}

void tst_qZarnAgent::importWaitsForTheRead()
{
    QFETCH(QString, end);
    qZarnAgent::xIntervals intervals = kFast;
    // Missing answers are lost at once, or not before the test sends them.
    intervals.readAnswerMs = end == QLatin1String("lost") ? 0 : 600000;
    intervals.answerPauseMs = 0; // each answer here is one line
    m_Agent->setIntervals(intervals);
    const QString path = writeFile("import.txt", "$PZRN,R,USER,183,29,1,*55\n");
    QVERIFY(!path.isEmpty());
    send(xMsg::Session_Connected);
    storeVer(xSimDevice::K765);
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    send(xMsg::ImportSetting, path);
    const auto waitTold = [this] { return texts(xMsg::Update_ProgressDialogText).contains(qZarnAgent::readWaitText()); };
    const QStringList batch = linesOf(xZarnDevice_K765::getQueryRequest());
    QTRY_COMPARE(sentLines(), batch);
    const auto imported = [this] { return seen(xMsg::Session_DataReceive).size(); };
    const auto told = [this] { return texts(xMsg::MsgBox_AutoClose); };
    if (end == QLatin1String("lost")) {
        QTRY_VERIFY(!m_Agent->isReadingSettings());
        QTRY_COMPARE(told(), QStringList{"Settings import complete: 1 line(s)"});
    } else {
        // The queries went; their answers have not come: the import still waits.
        QTRY_VERIFY(!m_Agent->isCommandRunning());
        QVERIFY(m_Agent->isReadingSettings());
        send(xMsg::Update_UI);
        QTRY_COMPARE(seen(xMsg::Update_UI).size(), 1);
        QCOMPARE(imported(), 0);
        QVERIFY(told().isEmpty());
        if (end == QLatin1String("link")) {
            send(xMsg::Session_Disconnected);
            QTRY_COMPARE(told(), QStringList{"Settings import stopped after 0 line(s): the connection was lost"});
            QVERIFY(!m_Agent->isImportRunning());
            QCOMPARE(imported(), 0);
            QVERIFY(waitTold());
            return;
        }
        // The answers, all but the last: still waiting.
        send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("SSD"));
        send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VSD"));
        for (int function : {8117, 999, 183})
            send(xMsg::Update_xPZRN, payload(reply("USER", function, 1, 1)));
        send(xMsg::Update_xPZRN, payload(reply("USER", 108, 1, 1, 'C'))); // an echo answers nothing
        send(xMsg::Update_UI);
        QTRY_COMPARE(seen(xMsg::Update_UI).size(), 2);
        QVERIFY(m_Agent->isReadingSettings());
        QCOMPARE(imported(), 0);
        send(xMsg::Update_xPZRN, payload(reply("USER", 108, 1, 1)));
        QTRY_COMPARE(told(), QStringList{"Settings import complete: 1 line(s)"});
    }
    QVERIFY(!m_Agent->isReadingSettings());
    QCOMPARE(imported(), 1);
    // The file's line went after every query (and answer) of the read.
    const QVector<xMsgEntry> entries = m_Journal->entriesOf(Main);
    int lastQuery = -1;
    int line = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].msg == xMsg::Send_NMEA0183_Data)
            lastQuery = i;
        if (entries[i].msg == xMsg::Session_DataReceive)
            line = i;
    }
    QVERIFY2(lastQuery >= 0 && lastQuery < line, qPrintable(QStringLiteral("query %1, line %2").arg(lastQuery).arg(line)));
    QVERIFY(waitTold());
}

// The read's last answer comes in several lines: its first one does not end
// the import's wait, nor do its later ones while they keep coming; the
// answers still to begin are not lost while lines of the read come.
void tst_qZarnAgent::importWaitsForTheLastAnswerLine()
{
    qZarnAgent::xIntervals intervals = kFast;
    intervals.readAnswerMs = 600000;  // no answer is lost before the test sends it
    intervals.answerPauseMs = 600000; // nor is one in before the link ends
    m_Agent->setIntervals(intervals);
    const QString path = writeFile("import.txt", "$PZRN,R,USER,183,29,1,*55\n");
    QVERIFY(!path.isEmpty());
    send(xMsg::Session_Connected);
    storeVer(xSimDevice::K765);
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    send(xMsg::ImportSetting, path);
    QTRY_COMPARE(sentLines(), linesOf(xZarnDevice_K765::getQueryRequest()));
    QTRY_VERIFY(!m_Agent->isCommandRunning());
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("SSD"));
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VSD"));
    for (int function : {8117, 999, 183})
        send(xMsg::Update_xPZRN, payload(reply("USER", function, 1, 1)));
    for (int sub : {2, 3})
        send(xMsg::Update_xPZRN, payload(reply("USER", 108, sub, 0)));
    send(xMsg::Update_UI);
    QTRY_COMPARE(seen(xMsg::Update_UI).size(), 1);
    QVERIFY(m_Agent->isReadingSettings());
    QCOMPARE(seen(xMsg::Session_DataReceive).size(), 0);
    QVERIFY(texts(xMsg::MsgBox_AutoClose).isEmpty());
    send(xMsg::Session_Disconnected);
    QTRY_COMPARE(texts(xMsg::MsgBox_AutoClose),
                 QStringList{"Settings import stopped after 0 line(s): the connection was lost"});
}

// An import asked for on a link whose unit has not identified itself yet
// waits, saying why: before the identity no store takes the file's lines.
// It goes once the unit answers; it stops, handing nothing on and saying
// why, when the answer is taken as lost or the unit is of no product whose
// settings are read; the link's end stops it too.
// The version query on the link: none went (the bar's query is off), one
// went, one was held back by a run, or one went after the answer was taken
// as lost (timed from the link's open): its answer gets its time again; a
// second query keeps the first one's time.
void tst_qZarnAgent::importWaitsForTheIdentity_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("told");
    const QString stopped = QStringLiteral("Settings import stopped after 0 line(s): ");
    QTest::newRow("identified") << "none" << QStringLiteral("K765") << QStringLiteral("Settings import complete: 1 line(s)");
    QTest::newRow("identified-after-a-later-query")
        << "late" << QStringLiteral("K765") << QStringLiteral("Settings import complete: 1 line(s)");
    QTest::newRow("identified-after-a-second-query")
        << "twice" << QStringLiteral("K765") << QStringLiteral("Settings import complete: 1 line(s)");
    QTest::newRow("answer-lost") << "sent" << QStringLiteral("lost") << stopped + qZarnAgent::identityLostText();
    QTest::newRow("no-query-sent") << "none" << QStringLiteral("lost") << stopped + qZarnAgent::identityNotAskedText();
    QTest::newRow("query-held-back") << "held" << QStringLiteral("lost") << stopped + qZarnAgent::identityHeldText();
    QTest::newRow("product-unknown") << "none" << QStringLiteral("Q999") << stopped + qZarnAgent::unknownProductText();
    QTest::newRow("link-ends") << "none" << QStringLiteral("link")
                               << QStringLiteral("Settings import stopped after 0 line(s): the connection was lost");
}

void tst_qZarnAgent::importWaitsForTheIdentity()
{
    QFETCH(QString, query);
    QFETCH(QString, then);
    QFETCH(QString, told);
    // The identity's answer is waited for until the test gives it, but in
    // the rows where it is lost; the read after it loses its answers at once.
    qZarnAgent::xIntervals intervals = kFast;
    intervals.readAnswerMs = then == QLatin1String("lost") || query == QLatin1String("late") ? 0 : 600000;
    m_Agent->setIntervals(intervals);
    const QString path = writeFile("import.txt", "$PZRN,R,USER,183,29,1,*55\n");
    QVERIFY(!path.isEmpty());
    const auto released = qScopeGuard([] { xqLinkHold::setWiFiRun(false); });
    send(xMsg::Session_Connected);
    QTRY_VERIFY(m_Agent->isConnected()); // its identity waited for from here
    if (query == QLatin1String("late")) {
        // No query went: the answer is taken as lost from the link's open.
        QTRY_VERIFY(!m_Agent->importStop().isEmpty());
        intervals.readAnswerMs = 600000;
        m_Agent->setIntervals(intervals);
    }
    if (query == QLatin1String("held"))
        xqLinkHold::setWiFiRun(true); // a Wi-Fi run holds the link
    // The hub records the test's own messages as it passes them on, before
    // the agent behind it has handled them: a marker of the test's proves
    // nothing about the agent, so its query is waited for itself.
    const QString versionQuery = QStringLiteral("$AIAIQ,VER*3C\r\n");
    // The answer's time runs from the first query the link wrote, with the
    // interval set then: the test changes it only once the agent has taken
    // the write (the hub shows the outcome before the agent behind it).
    const auto written = [&] {
        int n = 0;
        for (const xMsgEntry& e : seen(xMsg::Session_DataTransmit_Outcome)) {
            const xTxOutcome outcome = e.var.value<xTxOutcome>();
            n += outcome.isWritten() && outcome.item.text() == versionQuery ? 1 : 0;
        }
        return n;
    };
    if (query != QLatin1String("none")) {
        send(xMsg::Query_Version);
        if (query != QLatin1String("held")) {
            QTRY_COMPARE(sentLines().count(versionQuery), 1);
            QTRY_COMPARE(written(), 1);
            QTRY_VERIFY(m_Agent->isVersionQueryWritten());
        }
    }
    if (query == QLatin1String("twice")) {
        // A second query does not push the first one's answer time back (the
        // bar asks every second): it would be lost at once if it restarted it.
        intervals.readAnswerMs = 0;
        m_Agent->setIntervals(intervals);
        send(xMsg::Query_Version);
        QTRY_COMPARE(sentLines().count(versionQuery), 2);
        QTRY_COMPARE(written(), 2);
        QVERIFY(m_Agent->importStop().isEmpty());
    }
    if (query == QLatin1String("late"))
        QVERIFY(m_Agent->importStop().isEmpty()); // the query that went is waited for
    intervals.readAnswerMs = 0;
    m_Agent->setIntervals(intervals);
    send(xMsg::ImportSetting, path);
    const auto notices = [this] { return texts(xMsg::MsgBox_AutoClose); };
    const auto imported = [this] { return seen(xMsg::Session_DataReceive).size(); };
    if (then != QLatin1String("lost")) {
        QTRY_VERIFY(texts(xMsg::Update_ProgressDialogText).contains(qZarnAgent::identityWaitText()));
        const int marks = seen(xMsg::Update_UI).size();
        send(xMsg::Update_UI);
        QTRY_COMPARE(seen(xMsg::Update_UI).size(), marks + 1);
        QVERIFY(notices().isEmpty());
        QCOMPARE(imported(), 0);
    }
    if (then == QLatin1String("link")) {
        send(xMsg::Session_Disconnected);
    } else if (then != QLatin1String("lost")) {
        if (then == QLatin1String("K765")) {
            storeVer(xSimDevice::K765);
        } else {
            xNmea0183 parser;
            parser.processLineData(xNmea0183_ex::appendChecksum("$AIVER,1,1,AI,ZRN,UNIT,SN," + then.toStdString()
                                                                     + ",1,A,0",
                                                                 true));
            xData_NmeaCommon::updateByNmea0183(parser.getFields());
        }
        send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    }
    QTRY_COMPARE(notices(), QStringList{told});
    QVERIFY(!m_Agent->isImportRunning());
    QCOMPARE(imported(), told.startsWith(QStringLiteral("Settings import complete")) ? 1 : 0);
    // The held query's stop has come: a query the agent had sent before it
    // would be on the bus by now.
    if (query == QLatin1String("held"))
        QCOMPARE(sentLines().count(versionQuery), 0);
}

// What became of the version queries on the link decides what the stop of
// an import waiting for the identity says: a query the link refused reached
// no unit, so its silence is no lost answer; one written, or cut off on its
// way, may have, and no answer came. One still waiting its turn on the link
// (queued behind other lines) reached no unit yet: the import waits for its
// outcome. Each step is one version query and its outcome: "+" written, "-"
// refused, "~" cut off on its way (the link stays); "?" it waits on the link
// until the import was asked for, then the outcome after it.
void tst_qZarnAgent::identityStopWhenTheVersionQueryIsNotWritten_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("told");
    QTest::newRow("refused") << "-" << qZarnAgent::identityNotWrittenText();
    QTest::newRow("refused-then-written") << "- +" << qZarnAgent::identityLostText();
    QTest::newRow("written-then-refused") << "+ -" << qZarnAgent::identityLostText();
    QTest::newRow("cut-off-on-its-way") << "~" << qZarnAgent::identityLostText();
    QTest::newRow("waiting-on-the-link-then-refused") << "?-" << qZarnAgent::identityNotWrittenText();
    QTest::newRow("waiting-on-the-link-then-written") << "?+" << qZarnAgent::identityLostText();
}

void tst_qZarnAgent::identityStopWhenTheVersionQueryIsNotWritten()
{
    QFETCH(QString, steps);
    QFETCH(QString, told);
    qZarnAgent::xIntervals intervals = kFast;
    intervals.readAnswerMs = 0;
    m_Agent->setIntervals(intervals);
    const QString path = writeFile("import.txt", "$PZRN,R,USER,183,29,1,*55\n");
    QVERIFY(!path.isEmpty());
    QVERIFY(m_Road->answerer());
    const QByteArray query("$AIAIQ,VER*3C\r\n");
    const auto result = [](QChar c) {
        return c == QLatin1Char('+') ? xTxOutcome::Written
               : c == QLatin1Char('-') ? xTxOutcome::Refused
                                       : xTxOutcome::Interrupted;
    };
    QVector<xTxOutcome::Result> results;
    for (const QString& step : steps.split(QLatin1Char(' ')))
        results << result(step.back());
    int queries = 0;
    m_Road->answerer()->setRule([&](int, const QByteArray& bytes) {
        return bytes == query ? results.value(queries++, xTxOutcome::Written) : xTxOutcome::Written;
    });
    const auto ruleGone = qScopeGuard([this] { m_Road->answerer()->setRule({}); });
    send(xMsg::Session_Connected);
    QTRY_VERIFY(m_Agent->isConnected());
    const auto queryOutcomes = [this, &query] {
        int n = 0;
        for (const xMsgEntry& e : seen(xMsg::Session_DataTransmit_Outcome))
            n += e.var.value<xTxOutcome>().item.bytes == query ? 1 : 0;
        return n;
    };
    const bool waits = steps.startsWith(QLatin1Char('?'));
    for (int k = 0; k < results.size(); ++k) {
        m_Road->answerer()->setAnswering(!waits);
        send(xMsg::Query_Version);
        QTRY_COMPARE(sentLines().count(QString::fromLatin1(query)), k + 1);
        if (!waits)
            QTRY_COMPARE(queryOutcomes(), k + 1);
    }
    send(xMsg::ImportSetting, path);
    const auto notices = [this] { return texts(xMsg::MsgBox_AutoClose); };
    if (waits) {
        // Nothing of the query has reached the unit: the import waits.
        QTRY_VERIFY(!notices().isEmpty() || texts(xMsg::Update_ProgressDialogText).contains(qZarnAgent::identityWaitText()));
        QVERIFY2(notices().isEmpty(), qPrintable(notices().join(QString())));
        xTxOutcome outcome;
        for (const xMsgEntry& e : seen(xMsg::Send_NMEA0183_Data))
            if (xTxItem::fromPayload(e.var).bytes == query)
                outcome.item = xTxItem::fromPayload(e.var);
        QVERIFY(outcome.item.id != 0);
        outcome.result = results.first();
        outcome.reason = outcome.isWritten() ? QString() : QStringLiteral("refused by the test");
        send(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(outcome));
    }
    QTRY_VERIFY(!notices().isEmpty());
    QVERIFY(!m_Agent->isImportRunning());
    const QString notice = notices().first();
    QVERIFY2(notice.startsWith(QStringLiteral("Settings import stopped after 0 line(s): ")), qPrintable(notice));
    QVERIFY2(notice.endsWith(told), qPrintable(notice));
}

// An import is refused, saying why, with no link (as the menu's is) and
// while an import runs, its own or the menu's: the running one goes on, and
// nothing of the refused file is handed on.
void tst_qZarnAgent::importRefused_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("told");
    QTest::newRow("no-link") << QStringLiteral("no-link") << QStringLiteral("Not connected: no settings were imported");
    QTest::newRow("its-own-import-running") << QStringLiteral("own") << qImportReplay::busyText();
    QTest::newRow("the-menus-import-running") << QStringLiteral("menu") << qImportReplay::busyText();
}

void tst_qZarnAgent::importRefused()
{
    QFETCH(QString, state);
    QFETCH(QString, told);
    const QString path = writeFile("refused.txt", "$AIEND*00\n");
    QVERIFY(!path.isEmpty());
    qImportReplay menu; // the window's own import
    bool menuHeld = true;
    menu.setHold([&menuHeld] { return menuHeld ? QStringLiteral("held") : QString(); });
    if (state == QLatin1String("no-link")) {
        xZarnAppConfig::setSessionConnected(false);
    } else if (state == QLatin1String("own")) {
        // Its import waits for the unit's identity until the link ends.
        qZarnAgent::xIntervals intervals = kFast;
        intervals.readAnswerMs = 600000;
        m_Agent->setIntervals(intervals);
        send(xMsg::Session_Connected);
        send(xMsg::ImportSetting, writeFile("running.txt", "$PZRN,R,USER,183,29,1,*55\n"));
        QTRY_VERIFY(texts(xMsg::Update_ProgressDialogText).contains(qZarnAgent::identityWaitText()));
    } else {
        QCOMPARE(menu.start(path, 0), qImportReplay::xStart::Started);
    }
    send(xMsg::ImportSetting, path);
    QTRY_VERIFY(!texts(xMsg::MsgBox_AutoClose).isEmpty());
    QCOMPARE(texts(xMsg::MsgBox_AutoClose).first(), told);
    if (state == QLatin1String("own")) {
        QVERIFY(m_Agent->isImportRunning());
        send(xMsg::Session_Disconnected);
        QTRY_COMPARE(texts(xMsg::MsgBox_AutoClose),
                     (QStringList{told, "Settings import stopped after 0 line(s): the connection was lost"}));
    } else {
        QTRY_VERIFY(!m_Agent->isImportRunning());
        QCOMPARE(menu.isRunning(), state == QLatin1String("menu"));
        menuHeld = false;
    }
    QTRY_VERIFY(!menu.isRunning());
    send(xMsg::Update_UI);
    QTRY_COMPARE(seen(xMsg::Update_UI).size(), 1);
    QCOMPARE(texts(xMsg::MsgBox_AutoClose).size(), state == QLatin1String("own") ? 2 : 1);
    for (const xMsgEntry& e : seen(xMsg::Session_DataReceive))
        QVERIFY(!e.var.toByteArray().startsWith("$AIEND"));
}

void tst_qZarnAgent::versionAnswerDuringImport_data()
{
    QTest::addColumn<bool>("sameUnit");
    QTest::newRow("the-unit-identified") << true;
    QTest::newRow("another-unit") << false;
}

// The unit answers a version query while an import runs (a page asked for
// its VER). The unit identified before starts no read: its answers would
// replace what the file's lines set, and the import ends complete. Another
// unit in its place stops the import, saying why, and is read as a unit
// newly connected is.
void tst_qZarnAgent::versionAnswerDuringImport()
{
    QFETCH(bool, sameUnit);
    qZarnAgent::xIntervals intervals = kFast;
    intervals.readAnswerMs = 0; // a read ends once its queries went
    m_Agent->setIntervals(intervals);
    const QString path = writeFile("import.txt", QByteArray("$PZRN,R,USER,183,29,1,*55\n").repeated(200));
    QVERIFY(!path.isEmpty());
    send(xMsg::Session_Connected);
    storeVer(xSimDevice::K765);
    send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    const QStringList batch = linesOf(xZarnDevice_K765::getQueryRequest());
    QTRY_COMPARE(sentLines(), batch);
    QTRY_VERIFY(!m_Agent->isReadingSettings());
    const int infos = seen(xMsg::Update_DeviceInfo).size();

    if (!sameUnit)
        storeVer(xSimDevice::K765, "SN-OTHER-UNIT");
    sendOn(xMsg::Session_DataReceive, 3, xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    send(xMsg::ImportSetting, path);
    QTRY_VERIFY(!texts(xMsg::MsgBox_AutoClose).isEmpty());
    QTRY_VERIFY(!m_Agent->isImportRunning());
    const QString notice = texts(xMsg::MsgBox_AutoClose).first();
    QTRY_COMPARE(seen(xMsg::Update_DeviceInfo).size(), infos + 1);
    const QStringList sent = sentBeforeMarker();
    if (sameUnit) {
        QCOMPARE(notice, QStringLiteral("Settings import complete: 200 line(s)"));
        QCOMPARE(sent, batch); // read once, before the import
        return;
    }
    static const QRegularExpression stopped(QStringLiteral("^Settings import stopped after (\\d+) line\\(s\\): (.*)$"));
    const QRegularExpressionMatch m = stopped.match(notice);
    QVERIFY2(m.hasMatch() && m.captured(2) == qZarnAgent::unitChangedText(), qPrintable(notice));
    // Nothing of the file after the stop: the lines told are all that went.
    QCOMPARE(seen(xMsg::Session_DataReceive).size(), m.captured(1).toInt());
    QVERIFY(m.captured(1).toInt() < 200);
    QCOMPARE(sent, batch + batch); // the other unit read too
}

// A unit whose identity does not fit one VER answers with a group of four,
// each sentence announced as it is read, the first clearing what the later
// ones bring (serial number, model code). The import waits for the unit's
// identity; the group's sentences are one unit's, not a change of unit, so
// the import goes on once it is read.
void tst_qZarnAgent::versionInFourWhileTheImportWaits()
{
    xSimDevice unit(xSimDevice::K765);
    unit.setSoftwareRevision("REV-" + QByteArray(40, 'X'));
    xNmea0183 parser;
    parser.processLineData(unit.verSentence().toStdString());
    xData_NmeaCommon::updateByNmea0183(parser.getFields());
    const xData_NmeaFtm_VER whole = xData_NmeaCommon::FtmVER();
    const std::vector<std::string> group = xData_NmeaCommon::get_VER('R');
    QCOMPARE(int(group.size()), 4);
    xLinkEnd::forgetUnit();

    // The identity is waited for as long as the test needs; the read after it
    // ends once its queries went.
    qZarnAgent::xIntervals intervals = kFast;
    intervals.readAnswerMs = 600000;
    m_Agent->setIntervals(intervals);
    const QString path = writeFile("import.txt", QByteArray("$PZRN,R,USER,183,29,1,*55\n").repeated(200));
    QVERIFY(!path.isEmpty());
    send(xMsg::Session_Connected);
    QTRY_VERIFY(m_Agent->isConnected());
    intervals.readAnswerMs = 0;
    m_Agent->setIntervals(intervals);
    send(xMsg::ImportSetting, path);
    QTRY_VERIFY(texts(xMsg::Update_ProgressDialogText).contains(qZarnAgent::identityWaitText()));

    for (int n = 0; n < int(group.size()); ++n) {
        parser.processLineData(group[size_t(n)]);
        xData_NmeaCommon::updateByNmea0183(parser.getFields());
        send(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
        send(xMsg::Update_UI);
        QTRY_COMPARE(seen(xMsg::Update_UI).size(), n + 1);
    }
    // The group read whole: the same unit as the one sentence names.
    QCOMPARE(xData_NmeaCommon::FtmVER().m_ManufacturerSerialNo, whole.m_ManufacturerSerialNo);
    QCOMPARE(xData_NmeaCommon::FtmVER().m_ModelCode, whole.m_ModelCode);
    QCOMPARE(xData_NmeaCommon::FtmVER().m_UniqueIdentifier, whole.m_UniqueIdentifier);
    QTRY_VERIFY_WITH_TIMEOUT(!texts(xMsg::MsgBox_AutoClose).isEmpty(), 60000);
    QCOMPARE(texts(xMsg::MsgBox_AutoClose).value(0), QStringLiteral("Settings import complete: 200 line(s)"));
}

void tst_qZarnAgent::wrongPayloadsAreIgnored()
{
    setProduct(xSimDevice::K765);
    send(xMsg::Update_xPZRN, QStringLiteral("not a record"));
    send(xMsg::Send_DelayToSendComamnds, QVariant());
    send(xMsg::ImportSetting, QVariant());
    send(xMsg::Update_Nmea0183_Formatter, QVariant());
    send(xMsg::Update_UI);
    QTRY_COMPARE(seen(xMsg::Update_UI).size(), 1);
    QVERIFY(sentBeforeMarker().isEmpty());
    QVERIFY(seen(xMsg::Update_UserData_K765).isEmpty());
    QVERIFY(seen(xMsg::MsgBox_AutoClose).isEmpty());
    QVERIFY(seen(xMsg::Update_DeviceInfo).isEmpty());
}

void tst_qZarnAgent::ownsTheSettingsStore()
{
    cleanup();
    QFile::remove(m_Dir->filePath("settings.json"));
    {
        qZarnAgent agent;
        xqSettings::setEntry(QStringLiteral("qwCmd_TestCmd"), 7);
    }
    QFile file(m_Dir->filePath("settings.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\"qwCmd_TestCmd\": 7"));
}

// --- the whole road ----------------------------------------------------------------

void tst_qZarnAgent::roadReadsTheConnectedProduct_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::addColumn<int>("announced");
    QTest::newRow("T573-pty") << xSimDevice::T573 << xSimDevice::LinkPty << int(xMsg::Update_CorVaneT573);
    QTest::newRow("VELKO-tcp") << xSimDevice::VELKO << xSimDevice::LinkTcp << int(xMsg::Update_VelkoData);
    QTest::newRow("K765-pty") << xSimDevice::K765 << xSimDevice::LinkPty << int(xMsg::Update_UserData_K765);
    QTest::newRow("R310-tcp") << xSimDevice::R310 << xSimDevice::LinkTcp << int(xMsg::Update_UserData_R310);
    QTest::newRow("K740-pty") << xSimDevice::K740 << xSimDevice::LinkPty << int(xMsg::Update_UserData_K740);
}

// Connect, version query, VER reply, detection, the product's query batch, the
// replies into the product model and its update message.
void tst_qZarnAgent::roadReadsTheConnectedProduct()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    QFETCH(int, announced);

    // The batch the agent must send: the model's list as it stands before any reply.
    xZarnDevice_T573 t573;
    xZarnVelko velko;
    xZarnDevice_K765 k765;
    xZarnDevice_R310 r310;
    xZarnDevice_K740 k740;
    storeVer(product);
    QStringList batch;
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571: batch = linesOf(xZarnDevice_T573::getQueryRequest()); break;
    case xSimDevice::VELKO: batch = linesOf(xZarnProductTable::find(xZarnDeviceInfo::Product_Velko)->queries()); break;
    case xSimDevice::K765: batch = linesOf(xZarnDevice_K765::getQueryRequest()); break;
    case xSimDevice::R310: batch = linesOf(xZarnDevice_R310::getQueryRequest()); break;
    case xSimDevice::K740: batch = linesOf(xZarnDevice_K740::getQueryRequest()); break;
    }
    xLinkEnd::forgetUnit();

    QVERIFY(connectRoad(product, link));
    QTRY_COMPARE_WITH_TIMEOUT(seen(xMsg::Update_DeviceInfo).size(), 1, 10000);
    QCOMPARE(int(xZarnDeviceInfo::productType()), xSimDevice::info(product).productType);
    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), (QList<int>{0, -1}), 20000);

    // What went over the link, in order: the two sentences of the version
    // query, then the batch, one line per tick.
    QVERIFY(m_Road->device()->waitForReceived(2 + batch.size()));
    QStringList received;
    for (const QByteArray& line : m_Road->device()->received())
        received << QString::fromLatin1(line);
    QCOMPARE(received, QStringList({"$PDBG,163,0,,,,,,*15\r\n", "$AIAIQ,VER*3C\r\n"}) + batch);
    // The batch's end clears the text right after the bar; the bus may not
    // have delivered that second message when the bar's end was seen.
    const auto lastTwo = [this] {
        const QStringList progress = texts(xMsg::Update_ProgressDialogText);
        return progress.mid(progress.size() - 2);
    };
    QTRY_COMPARE(lastTwo(), (QStringList{QStringLiteral("Send command (%1/%1)").arg(batch.size()), ""}));

    // The replies reached the product's model, which announced itself. The
    // batch ends once its queries went; the answers may still be coming.
    QTRY_VERIFY_WITH_TIMEOUT(!seen(announced).isEmpty() && !m_Agent->isReadingSettings(), 20000);
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571: QTRY_COMPARE(xZarnDevice_T573::settings().m_MaxStationCount, 16); break;
    case xSimDevice::VELKO: QTRY_COMPARE(int(xZarnVelko::settings().m_GpsOutputInterval), 10); break;
    case xSimDevice::K765:
        QTRY_COMPARE(xZarnDevice_K765::settings().m_Serial_Number, std::string("K765Y0042"));
        QTRY_VERIFY(!seen(xMsg::Update_DeviceBIIT).isEmpty()); // its status reply
        QTRY_COMPARE(int(xZarnDevice_K765::settings().m_Encryption_Function), 1);
        break;
    case xSimDevice::R310: QTRY_COMPARE(int(xZarnDevice_R310::settings().m_WiFi_Module_Model), 2); break;
    case xSimDevice::K740:
        QTRY_COMPARE(int(xZarnDevice_K740::settings().m_GNSS_NMEA_Version),
                     int(m_Road->device()->parameter(183, 1000).value));
        break;
    }
}

// The device goes away after the third line of the batch: the batch stops,
// the progress is hidden without ever showing the batch complete, the
// identity is forgotten and no setting query follows the reset.
void tst_qZarnAgent::roadLinkLostInTheMiddleOfABatch()
{
    xZarnDevice_K765 k765;
    QVERIFY(connectRoad(xSimDevice::K765, xSimDevice::LinkTcp));
    xSimDevice* device = m_Road->device();
    connect(device, &xSimDevice::lineReceived, this, [device] {
        if (device->received().size() == 2 + 3)
            device->dropLink();
    });
    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), (QList<int>{0, -1}), 20000);
    QVERIFY(!m_Agent->isCommandRunning());
    // The batch stops at the outcome of its cut line; the link's end follows
    // the lines received before it.
    QTRY_VERIFY(!m_Agent->isConnected());
    const int batchSize = int(xZarnDevice_K765::getQueryRequest().size());
    QVERIFY(!texts(xMsg::Update_ProgressDialogText).contains(QStringLiteral("Send command (%1/%1)").arg(batchSize)));
    QTRY_COMPARE(texts(xMsg::Update_ProgressDialogText).last(), QString());

    QTRY_COMPARE(seen(xMsg::Update_DeviceInfo).size(), 2); // after the VER, after the reset
    QCOMPARE(xData_NmeaCommon::FtmVER().m_UniqueIdentifier, std::string("000000000"));
    const int sent = sentLines().size();
    QCOMPARE(sentBeforeMarker().size(), sent);
    QCOMPARE(seen(xMsg::Query_DeviceSetting).size(), 1);
}

// Over a real pty: the adapter goes away after the batch's first line, so the
// second does not reach it. The batch stops; the third is never sent and
// nothing shows the batch complete. The loss is the window's to tell (once):
// the agent adds no message of its own, and the outcome says what happened
// in words, not in a leftover system text of the port's opening.
void tst_qZarnAgent::roadWriteFailsInTheMiddleOfABatch()
{
    xZarnDevice_K765 k765;
    QVERIFY(connectRoad(xSimDevice::K765, xSimDevice::LinkPty));
    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), (QList<int>{0, -1}), 20000); // the device was read
    xSimDevice* device = m_Road->device();
    // The adapter goes once the link wrote the first line and the device has it.
    auto seen = std::make_shared<int>(0);
    const auto oneMore = [device, seen] {
        if (++*seen == 2)
            device->dropLink();
    };
    connect(m_Road->bus().center(), &qMessageCenter::signal_SendMsgObject2, this, [oneMore](int msg, const QVariant& var) {
        const xTxOutcome o = var.value<xTxOutcome>();
        if (msg == xMsg::Session_DataTransmit_Outcome && o.isWritten() && o.item.bytes.startsWith("$PZRN,C"))
            oneMore();
    });
    connect(device, &xSimDevice::lineReceived, this, [oneMore](const QByteArray& line) {
        if (line.startsWith("$PZRN,C"))
            oneMore();
    });
    const QStringList batch{"$PZRN,C,USER,183,29,1,*44", "$PZRN,C,USER,183,51,5,*4F", "$PZRN,C,USER,183,1000,1,*4E"};
    send(xMsg::Send_DelayToSendComamnds, batch);
    QTRY_COMPARE_WITH_TIMEOUT(progressBarFirsts(), (QList<int>{0, -1, 0, -1}), 10000);
    QVERIFY(texts(xMsg::MsgBox_AutoClose).isEmpty());
    xTxOutcome second;
    for (const xMsgEntry& e : m_Road->seen(xMsg::Session_DataTransmit_Outcome))
        if (e.var.value<xTxOutcome>().item.bytes.startsWith(batch[1].toLatin1()))
            second = e.var.value<xTxOutcome>();
    QVERIFY(!second.isWritten());
    QVERIFY(second.linkLost);
    QVERIFY2(!second.reason.contains("ioctl"), qPrintable(second.reason));
    QCOMPARE(device->receivedStartingWith("$PZRN,C"), QByteArrayList{batch[0].toLatin1() + "\r\n"});
    QVERIFY(!texts(xMsg::Update_ProgressDialogText).contains("Send command (3/3)"));
    QTRY_COMPARE(texts(xMsg::Update_ProgressDialogText).last(), QString());
    QCOMPARE(sentBeforeMarker().filter("$PZRN,C").size(), 2);
}

// "Settings import complete" comes once the road has carried the file's
// lines to the pages, however far behind a loaded machine holds the road's
// threads: with the data router held, the replay hands every line on and
// still says nothing; let go, the notice comes after what the lines became
// (a Program upon it sends the file's values).
// A file made from another unit holds that unit's identity sentence, as it
// came: a unit whose output carries TAG blocks (its source named in them)
// puts one before it, and a record keeps it. However the identity line
// comes, the connected unit keeps its own identity, and the identifier its
// commands are addressed with.
void tst_qZarnAgent::roadImportKeepsTheUnitsIdentity_data()
{
    const auto sum = [](const std::string& body) { return xNmea0183_ex::appendChecksum(body, false); };
    const std::string ver = sum("$AIVER,1,1,AI,ZRN,OTHER9999,SN9,K765,9.9,1,0");
    // The block's checksum covers what stands between its backslashes.
    const std::string tag = sum("\\s:OTHER9999") + "\\";
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << QByteArray::fromStdString(ver);
    QTest::newRow("white-space-before") << QByteArray::fromStdString(" " + ver);
    QTest::newRow("behind-a-tag-block") << QByteArray::fromStdString(tag + ver);
    // A stray byte before the sentence (a NUL a recorder wrote): still the
    // other unit's identity, no setting.
    QTest::newRow("behind-a-nul") << QByteArray(1, '\0') + QByteArray::fromStdString(ver);
}

void tst_qZarnAgent::roadImportKeepsTheUnitsIdentity()
{
    QFETCH(QByteArray, line);
    QVERIFY(connectRoad(xSimDevice::K765, xSimDevice::LinkPty));
    xDeviceCheck check(*m_Road);
    QVERIFY(check.settle([] { return xZarnDeviceInfo::productType() != xZarnDeviceInfo::Product_K765; }));
    QCOMPARE(xData_NmeaCommon::FtmVER().m_UniqueIdentifier, std::string(xSimDevice::UniqueIdentifier));
    const QString path = writeFile("import.txt", line + "\r\n$PZRN,R,USER,183,2,1,*6C\r\n");
    QVERIFY(!path.isEmpty());
    const int told = texts(xMsg::MsgBox_AutoClose).size();
    send(xMsg::ImportSetting, path);
    QTRY_VERIFY_WITH_TIMEOUT(texts(xMsg::MsgBox_AutoClose).size() > told, 20000);
    QVERIFY(check.settle([] { return false; }));
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier) + " / "
                 + QString::fromStdString(xData_TagBlock::uniqueIdentifier()) + " / "
                 + texts(xMsg::MsgBox_AutoClose).value(told).section('\n', 0, 0),
             QStringLiteral("%1 / %1 / Settings import complete: 1 line(s)").arg(xSimDevice::UniqueIdentifier));
}

void tst_qZarnAgent::roadImportEndsBehindWhatItsLinesBecame()
{
    QVERIFY(connectRoad(xSimDevice::K765, xSimDevice::LinkPty));
    xDeviceCheck check(*m_Road);
    QVERIFY(check.settle([] { return xZarnDeviceInfo::productType() != xZarnDeviceInfo::Product_K765; }));
    const QString path = writeFile("import.txt", "$PZRN,R,USER,183,2,1,*6C\r\n");
    QVERIFY(!path.isEmpty());

    // Shared with the router's thread: a failure here lets it go and returns
    // while that thread may still be leaving acquire().
    const auto held = std::make_shared<QSemaphore>();
    const auto gate = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        m_Road->router(),
        [held, gate] {
            held->release();
            gate->acquire();
        },
        Qt::QueuedConnection);
    QVERIFY(held->tryAcquire(1, 10000));
    bool holding = true;
    const auto letGo = qScopeGuard([&] {
        if (holding)
            gate->release();
    });

    const int from = m_Journal->countOf(QString::fromLatin1(xWholeRoad::kMain));
    const int told = texts(xMsg::MsgBox_AutoClose).size();
    send(xMsg::ImportSetting, path);
    // Through the file: its end is on the road (or, told at once, the notice).
    QTRY_VERIFY(!seen(xMsg::ImportSetting_Passed).isEmpty() || texts(xMsg::MsgBox_AutoClose).size() > told);
    QCOMPARE(texts(xMsg::MsgBox_AutoClose).mid(told), QStringList());
    QVERIFY(m_Agent->isImportRunning());

    holding = false;
    gate->release();
    QTRY_COMPARE(texts(xMsg::MsgBox_AutoClose).mid(told), QStringList{"Settings import complete: 1 line(s)"});
    QVERIFY(!m_Agent->isImportRunning());
    // The page's update for the file's line came before the notice.
    const QVector<xMsgEntry> entries = m_Journal->entriesOf(QString::fromLatin1(xWholeRoad::kMain)).mid(from);
    int updated = -1;
    int notice = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].msg == xMsg::Update_UserData_K765 && updated < 0)
            updated = i;
        if (entries[i].msg == xMsg::MsgBox_AutoClose)
            notice = i;
    }
    QVERIFY(updated >= 0);
    QVERIFY2(updated < notice, qPrintable(QStringLiteral("update %1, notice %2").arg(updated).arg(notice)));
}

// A unit whose identity is too long for one VER answers in a group of four.
// On a serial link its sentences come some milliseconds apart, and the road
// announces VER for each as it is read; the first clears the serial number
// and model code the later ones bring. The same unit answering again while
// an import runs (a page asked for its version) must not pass for another
// one: the import goes on to the end of the file.
void tst_qZarnAgent::roadVersionInFourDuringImport()
{
    QVERIFY(m_Road->connectDevice(xSimDevice::K765, xSimDevice::LinkPty, 10000,
                                  [](xSimDevice& d) { d.setVerInFour(true); }));
    xDeviceCheck check(*m_Road);
    QVERIFY(check.settle([] { return xZarnDeviceInfo::productType() != xZarnDeviceInfo::Product_K765; }));
    QVERIFY(!xData_NmeaCommon::FtmVER().m_ManufacturerSerialNo.empty());
    // The group the device answers with, as its simulation builds it.
    const QByteArrayList group = m_Road->device()->verGroup();
    const QString path = writeFile("import.txt", QByteArray("$PZRN,R,USER,183,2,1,*6C\r\n").repeated(2000));
    QVERIFY(!path.isEmpty());
    const int told = texts(xMsg::MsgBox_AutoClose).size();
    const auto announced = [this] { return texts(xMsg::Update_Nmea0183_Formatter).count(QStringLiteral("VER")); };
    send(xMsg::ImportSetting, path);
    QTRY_VERIFY(seen(xMsg::Session_DataReceive).size() >= 3);
    for (const QByteArray& sentence : group) {
        const int before = announced();
        m_Road->device()->sendSentence(sentence);
        QTRY_VERIFY_WITH_TIMEOUT(announced() > before || texts(xMsg::MsgBox_AutoClose).size() > told, 20000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(texts(xMsg::MsgBox_AutoClose).size() > told, 120000);
    QCOMPARE(texts(xMsg::MsgBox_AutoClose).value(told).section('\n', 0, 0),
             QStringLiteral("Settings import complete: 2000 line(s)"));
}

QTEST_GUILESS_MAIN(tst_qZarnAgent)
#include "tst_qZarnAgent.moc"
