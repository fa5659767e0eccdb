#include "core/qZarnAgent.h"

#include "core/qZarnData.h"
#include "core/xLinkEnd.h"
#include "core/xMsg.h"
#include "core/xReplyOrder.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqLinkHold.h"
#include "core/xqTxPacer.h"
#include "core/xqSecretLine.h"
#include "device/xData_NmeaCommon.h"
#include "device/xPZRNPar.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183_ex.h"

#include <QDebug>

#include <algorithm>
#include <array>

namespace {
constexpr const char* kWiFiBridgeOff = "$PDBG,163,0,,,,,,*15\r\n";
constexpr const char* kVersionQuery = "$AIAIQ,VER*3C\r\n";
// The payload of the agent's own Query_DeviceSetting after a version reply.
constexpr const char* kAfterVersion = "VER";

// The message that announces a changed model, by product type.
constexpr std::array<int, 6> kProductUpdate = {
    -1, xMsg::Update_VelkoData, xMsg::Update_CorVaneT573, xMsg::Update_UserData_K765,
    xMsg::Update_UserData_R310, xMsg::Update_UserData_K740,
};
constexpr int32_t kStatusFunction = 8117;

// What tells one unit from another in its VER reply.
std::string unitOf(const xData_NmeaFtm_VER& ver)
{
    return ver.unit();
}

QStringList toTexts(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << QString::fromStdString(line).trimmed(); // the line end goes; the fields stay as they are
    return texts;
}

QVariant progressBar(int first)
{
    return QVariant::fromValue(QList<int>{first, 0, 0});
}
} // namespace

qZarnAgent::qZarnAgent(QObject* parent) : xqObject(parent)
{
    setObjectName(QStringLiteral("qZarnAgent"));
    m_Pacer = new xqTxPacer([this](int msg, const QVariant& var) { emitMsgToParent(msg, var); }, this);
    m_Pacer->setSender(xTxItem::senderKey(objectName(), this));
    // A batch waits while a firmware transfer or a Wi-Fi run holds the link
    // (a read asked for after a late VER reply among them), then goes on.
    m_Pacer->setHold([] { return xqLinkHold::isHeld(); });
    serve(this, msgTable());
    connect(m_Pacer, &xqTxPacer::lineSent, this, &qZarnAgent::commandSent);
    connect(m_Pacer, &xqTxPacer::finished, this, &qZarnAgent::commandsFinished);
    // An identity line of the file would replace the connected device's own
    // (a file made from another unit); it is passed over, as is what the
    // unit does not take, and the end says so; the next line goes now.
    m_Import.setNotApplied(&qImportReplay::settingNotApplied);
    // Each line goes as the file holds it, byte for byte: a decoding of the
    // file's bytes would hand a store a text the file does not hold.
    // A line handed on once the link's end is on the road would reach the
    // stores after their reset, as the next unit's: the import ends there.
    connect(&m_Import, &qImportReplay::signalLine, this, [this](const QByteArray& line) {
        if (!xZarnAppConfig::isSessionConnected()) {
            stopImport();
            return;
        }
        emitMsgToParent(xMsg::Session_DataReceive, QByteArray(line + "\r\n"));
    });
    // How far it is and how it ended go on the bus; the window shows them.
    // Complete once the road has passed the file's lines on to the pages.
    m_Import.setReport([this](int msg, const QVariant& var) { emitMsgToParent(msg, var); });
    m_Import.setAwaitRoad(true);
    m_Import.setHold([this] { return importWait(); });
    m_Import.setStopRule([this] { return importStop(); });
    m_ReadAnswerTimer.setSingleShot(true);
    connect(&m_ReadAnswerTimer, &QTimer::timeout, this, &qZarnAgent::endRead);
    m_ReadAnswerLines.setSingleShot(true);
    connect(&m_ReadAnswerLines, &QTimer::timeout, this, &qZarnAgent::answerEnded);
    m_IdentityTimer.setSingleShot(true);
    connect(&m_IdentityTimer, &QTimer::timeout, this, [this] {
        if (!m_Connected || m_Identified)
            return;
        // A query still waiting its turn on the link reached no unit yet: its
        // answer's time starts once it is written, or it is lost once refused.
        if (!m_VersionQueryWritten && !m_VersionQueryIds.isEmpty())
            return;
        loseIdentity();
    });
}

qZarnAgent::~qZarnAgent()
{
    xqSettings::sync();
}

quint64 qZarnAgent::sendLine(const QString& line)
{
    const xTxItem item = xTxItem::make(m_Pacer->sender(), xTxItem::lineBytes(line));
    emitMsgToParent(xMsg::Send_NMEA0183_Data, QVariant::fromValue(item));
    return item.id;
}

void qZarnAgent::loseIdentity()
{
    m_IdentityLost = true;
    qDebug().noquote() << QStringLiteral("No identity from the device in time: %1")
                              .arg(m_VersionQuerySent  ? QStringLiteral("no answer to its version query")
                                   : m_VersionQueryHeld ? QStringLiteral("its version query was held back")
                                                        : QStringLiteral("no version query went"));
}

void qZarnAgent::takeVersionQueryOutcome(const xTxOutcome& outcome)
{
    const int at = m_VersionQueryIds.indexOf(outcome.item.id);
    if (at < 0)
        return;
    m_VersionQueryIds.remove(at);
    const bool waiting = m_Connected && !m_Identified && !m_IdentityLost;
    // One cut off on its way may have reached the unit.
    if (outcome.isWritten() || outcome.result == xTxOutcome::Interrupted) {
        // The answer gets its time from the first query the unit could hear:
        // one queued behind other lines, or after refused ones, had none yet.
        if (!m_VersionQueryWritten && waiting)
            m_IdentityTimer.start(std::max(0, m_Intervals.readAnswerMs));
        m_VersionQueryWritten = true;
    } else {
        m_VersionQueryRefused = true;
        // The time ran out while it waited on the link, and none reached the unit.
        if (waiting && !m_VersionQueryWritten && m_VersionQueryIds.isEmpty() && !m_IdentityTimer.isActive())
            loseIdentity();
    }
}

void qZarnAgent::queryDeviceVersion()
{
    // The bridge-off sentence would end a Wi-Fi run's bridge, and the query
    // would reach the module or the bootloader; the connection bar asks again.
    if (xqLinkHold::isHeld()) {
        qDebug().noquote() << QStringLiteral("Version query held back: the link is held by a run");
        if (m_Connected)
            m_VersionQueryHeld = true;
        return;
    }
    sendLine(QString::fromLatin1(kWiFiBridgeOff));
    const quint64 query = sendLine(QString::fromLatin1(kVersionQuery));
    if (m_Connected && query != 0)
        m_VersionQueryIds.append(query);
    // The identity's answer gets its time from the first query that went (or the
    // first after one was taken as lost); a later query does not push it back, or a
    // bar asking every second would keep a silent unit's import waiting for ever.
    if (m_Connected && !m_Identified) {
        if (!m_VersionQuerySent || m_IdentityLost) {
            m_IdentityLost = false;
            m_IdentityTimer.start(std::max(0, m_Intervals.readAnswerMs));
        }
        m_VersionQuerySent = true;
    }
}

bool qZarnAgent::isCommandRunning() const
{
    return m_Pacer->isRunning();
}

bool qZarnAgent::isCommandHeld() const
{
    return m_Pacer->isHeld();
}

bool qZarnAgent::isReadingSettings() const
{
    return m_ReadDue || readBatchPending() || m_ReadAnswerTimer.isActive() || !m_ReadAnswering.isEmpty();
}

QString qZarnAgent::readWaitText()
{
    return xqLanguist::tr("Settings import waits until the device's settings are read (Cancel stops it)");
}

QString qZarnAgent::identityWaitText()
{
    return xqLanguist::tr("Settings import waits until the device identifies itself (Cancel stops it)");
}

QString qZarnAgent::identityLostText()
{
    return xqLanguist::tr("the device did not identify itself (no answer to its version query), so no setting "
                          "could be applied; import again once it is identified");
}

QString qZarnAgent::identityNotAskedText()
{
    return xqLanguist::tr("the device did not identify itself (no version query was sent: the connection bar's "
                          "version query is off), so no setting could be applied; import again once it is identified");
}

QString qZarnAgent::identityHeldText()
{
    return xqLanguist::tr("the device did not identify itself (its version query was held back while a run held "
                          "the link), so no setting could be applied; import again once it is identified");
}

QString qZarnAgent::identityNotWrittenText()
{
    return xqLanguist::tr("the device did not identify itself (its version query could not be written to the link), "
                          "so no setting could be applied; import again once it is identified");
}

QString qZarnAgent::unitChangedText()
{
    return xqLanguist::tr("another unit answered on the link (its version reply names another unit), so the "
                          "file's remaining lines were not applied to it");
}

QString qZarnAgent::unknownProductText()
{
    return xqLanguist::tr("the device is of no product whose settings this program reads");
}

QString qZarnAgent::importWait() const
{
    if (isReadingSettings())
        return readWaitText();
    if (m_Connected && !m_Identified && !m_IdentityLost)
        return identityWaitText();
    return QString();
}

QString qZarnAgent::importStop() const
{
    if (!m_Connected || isReadingSettings())
        return QString();
    if (!m_Identified) {
        if (!m_IdentityLost)
            return QString();
        // What happened to its version query: none went, one was held back, or its answer did not come.
        if (m_VersionQuerySent && m_VersionQueryRefused && !m_VersionQueryWritten)
            return identityNotWrittenText();
        return m_VersionQuerySent ? identityLostText() : m_VersionQueryHeld ? identityHeldText() : identityNotAskedText();
    }
    // Identified, its device information taken: a product no store reads for.
    return xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_None ? unknownProductText() : QString();
}

void qZarnAgent::linkOpened()
{
    m_Connected = true;
    m_Identified = false;
    m_IdentityLost = false;
    m_VersionQuerySent = false;
    m_VersionQueryHeld = false;
    m_VersionQueryIds.clear();
    m_VersionQueryWritten = false;
    m_VersionQueryRefused = false;
    m_Unit.clear();
    xReplyOrder::reset(); // queries and commands are counted per link session
    // The connection bar asks for the identity as it announces the link;
    // each query that goes gives the answer its time again.
    m_IdentityTimer.start(std::max(0, m_Intervals.readAnswerMs));
}

// --- bus ----------------------------------------------------------------------

const xqMsgTable<qZarnAgent>& qZarnAgent::msgTable()
{
    using A = qZarnAgent;
    static const xqMsgTable<A> table{
        {xMsg::Query_Version, [](A& a, const QVariant&) { a.queryDeviceVersion(); }},
        {xMsg::Update_Nmea0183_Formatter,
         [](A& a, const QVariant& var) {
             if (var.canConvert<QString>())
                 a.handleFormatter(var.toString());
         }},
        {xMsg::Session_Connected, [](A& a, const QVariant&) { a.linkOpened(); }},
        {xMsg::Session_Disconnected, [](A& a, const QVariant&) { a.handleLinkLost(); }},
        // The bar put the link's end on the road: the import belonged to that
        // link, and stops before the end reaches the stores.
        {xMsg::Session_LinkEnded,
         [](A& a, const QVariant& var) {
             if (xMsg::linkEndedStage(var.toInt()) == xMsg::LinkEndedAtBar)
                 a.stopImport();
         }},
        {xMsg::Query_DeviceSetting,
         [](A& a, const QVariant& var) {
             a.m_ReadDue = false; // the read starts now, or never
             if (!a.m_QueryLock)
                 a.queryDeviceSetting(var.toString() == QLatin1String(kAfterVersion));
         }},
        {xMsg::Send_DelayToSendComamnds, [](A& a, const QVariant& var) { a.handleDelayToSend(var); }},
        {xMsg::Update_xPZRN,
         [](A& a, const QVariant& var) {
             if (var.canConvert<qZarnData>())
                 a.handlePZRN(var.value<qZarnData>().m_PZRNPar);
         }},
        {xMsg::Update_Nmea0183_Formatter_TXT,
         [](A& a, const QVariant& var) {
             if (var.canConvert<QStringList>())
                 a.handleTXT(var.toStringList());
         }},
        {xMsg::ImportSetting,
         [](A& a, const QVariant& var) {
             if (var.canConvert<QString>())
                 a.startImport(var.toString());
         }},
        {xMsg::ImportSetting_Passed, [](A& a, const QVariant& var) { a.m_Import.takePassed(var.toInt()); }},
        // The outcomes of its own lines, for its command queue.
        {xMsg::Session_DataTransmit_Outcome,
         [](A& a, const QVariant& var) {
             const xTxOutcome outcome = var.value<xTxOutcome>();
             a.takeVersionQueryOutcome(outcome);
             if (a.m_Pacer->isRunning())
                 a.m_Pacer->takeOutcome(outcome);
         }},
    };
    return table;
}

void qZarnAgent::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qZarnAgent::handleFormatter(const QString& formatter)
{
    if (formatter != QLatin1String("VER")) {
        answerCame(formatter);
        return;
    }
    // A lost link announces the emptied identity as a VER: no answer.
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    const bool answer = !(ver == xData_NmeaFtm_VER());
    bool read = true;
    // A VER in a group of sentences names the unit once its last sentence came:
    // the first empties the serial number and model code the later ones bring.
    const bool wholeGroup = ver.m_TotalSentenceNo <= 1 || ver.m_SentenceNo >= ver.m_TotalSentenceNo;
    if (m_Connected && answer && !wholeGroup) {
        if (m_Identified && qImportReplay::isAnyRunning())
            read = false;
    } else if (m_Connected && answer) {
        const std::string unit = unitOf(ver);
        if (m_Identified && qImportReplay::isAnyRunning()) {
            // The unit identified before answers again (a page asked for its
            // VER): a read now would replace what the file's lines set, and
            // its settings are read already. Another unit in its place must
            // not take the file's remaining lines as if nothing happened.
            if (unit == m_Unit)
                read = false;
            else
                qImportReplay::stopRunning(unitChangedText());
        }
        m_Unit = unit;
        m_Identified = true;
        m_IdentityTimer.stop();
    }
    // The read of the unit's settings follows; an import waits for it.
    if (m_Connected && !m_QueryLock && read)
        m_ReadDue = true;
    // A unique identifier with a reserved character is refused by the store
    // and the previous one stays; nothing else depends on it here.
    (void)xData_TagBlock::setUniqueIdentifier(xData_NmeaCommon::FtmVER().m_UniqueIdentifier);
    QTimer::singleShot(m_Intervals.deviceInfoMs, this, [this, read] { updateDeviceInfo(read); });
}

void qZarnAgent::updateDeviceInfo(bool read)
{
    xZarnDeviceInfo::updatebyNmeaVER();
    if (m_Connected && read)
        emitMsgToParent(xMsg::Query_DeviceSetting, QString::fromLatin1(kAfterVersion));
    emitMsgToParent(xMsg::Update_DeviceInfo, QVariant());
}

void qZarnAgent::handleLinkLost()
{
    m_Connected = false;
    m_Identified = false;
    m_IdentityLost = false;
    m_VersionQuerySent = false;
    m_VersionQueryHeld = false;
    m_VersionQueryIds.clear();
    m_VersionQueryWritten = false;
    m_VersionQueryRefused = false;
    m_Unit.clear();
    m_IdentityTimer.stop();
    m_QueryLock = false;
    dropCommands();
    m_ReadDue = false;
    m_ReadAwaited.clear();
    m_ReadAsked.clear();
    m_ReadAnswerTimer.stop();
    answerEnded();
    stopImport();
    xLinkEnd::forgetUnit();
    // As if the device had answered VER: followers read the emptied identity.
    emitMsgToParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    emitMsgToParent(xMsg::Update_DisplayData, QVariant());
}

// --- command queue ------------------------------------------------------------

int qZarnAgent::commandInterval() const
{
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    return product && product->slowCommands ? m_Intervals.commandSlowMs : m_Intervals.commandMs;
}

void qZarnAgent::queryDeviceSetting(bool afterVersion)
{
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    if (!product)
        return;
    const QStringList lines = toTexts(product->queries());
    if (lines.isEmpty())
        return;
    if (afterVersion && m_Pacer->isRunning()
        && (lines == m_CommandQueue
            || std::any_of(m_QueuedBatches.begin(), m_QueuedBatches.end(),
                           [&lines](const xBatch& b) { return b.lines == lines; }))) {
        qDebug().noquote() << QStringLiteral("Another version reply while the device's settings are being read: "
                                             "not read again");
        return;
    }
    // Some products read slower than their commands go (the VELKO reads at the common pace).
    const bool slow = product->slowQueries;
    if (m_Connected) {
        // Lines still coming now would be taken for the new queries' answers.
        m_ReadAnswering.clear();
        m_ReadAnswerLines.stop();
        for (const QString& line : lines)
            if (const QString key = awaitedAnswer(line); !key.isEmpty()) {
                m_ReadAwaited.insert(key);
                m_ReadAsked.insert(key);
            }
        m_ReadAnswerTimer.stop(); // the new queries' answers are waited for after them
    }
    startCommands(lines, slow ? m_Intervals.commandSlowMs : m_Intervals.commandMs, m_Connected);
    readBatchesChanged(); // a batch that did not start is no read
}

void qZarnAgent::handleDelayToSend(const QVariant& var)
{
    QStringList lines;
    if (var.userType() == QMetaType::QString)
        lines << var.toString();
    else if (var.canConvert<QStringList>())
        lines = var.toStringList();
    else
        return;
    // A line goes as the page composed it, runs of blanks and all (a
    // checksum covers them): only its ends, the line end among them, go.
    for (QString& line : lines)
        line = line.trimmed();
    startCommands(lines, commandInterval());
}

void qZarnAgent::startCommands(const QStringList& lines, int intervalMs, bool read)
{
    if (lines.isEmpty()) {
        // Whoever asked with nothing wants nothing more sent.
        m_QueuedBatches.clear();
        (void)m_Pacer->cancel();
        return;
    }
    if (m_Pacer->isRunning()) {
        // The same lines asked for again before any of them went (two VER
        // replies each start the product's read) would only repeat them: one
        // copy goes. Once a line went, its answer predates this request (a
        // query after an edit wants the new state): the batch goes again.
        if ((lines == m_CommandQueue && m_Pacer->sentCount() == 0)
            || std::any_of(m_QueuedBatches.begin(), m_QueuedBatches.end(),
                           [&lines](const xBatch& b) { return b.lines == lines; })) {
            qDebug().noquote() << QStringLiteral("Command batch of %1 lines already running or waiting: not queued again")
                                      .arg(lines.size());
            return;
        }
        // The running batch's unsent lines are someone's request too.
        m_QueuedBatches.push_back({lines, intervalMs, read});
        return;
    }
    beginBatch(lines, intervalMs, read);
}

void qZarnAgent::beginBatch(const QStringList& lines, int intervalMs, bool read)
{
    m_CommandQueue = lines;
    m_CommandIntervalMs = intervalMs;
    m_CommandIsRead = read;
    QVector<xqTxPacer::xLine> items;
    items.reserve(lines.size());
    for (const QString& line : lines) {
        xqTxPacer::xLine item;
        item.msg = xMsg::Send_NMEA0183_Data;
        item.item.bytes = xTxItem::lineBytes(line.trimmed() + QStringLiteral("\r\n"));
        items << item;
    }
    if (!m_Pacer->start(items, intervalMs))
        return;
    emitMsgToParent(xMsg::Update_ProgressBar, progressBar(0));
    emitMsgToParent(xMsg::Update_ProgressDialogText, xqLanguist::text(xqLanguist::Lang_SendCommand));
}

bool qZarnAgent::beginQueuedBatch()
{
    if (m_QueuedBatches.empty())
        return false;
    const xBatch next = std::move(m_QueuedBatches.front());
    m_QueuedBatches.pop_front();
    beginBatch(next.lines, next.intervalMs, next.read);
    return true;
}

void qZarnAgent::commandSent(int sent, int total)
{
    // An encryption key never reaches the log.
    xTxItem shown;
    shown.bytes = xTxItem::lineBytes(m_CommandQueue.value(sent - 1).trimmed());
    qDebug().noquote() << shown.shownText();
    emitMsgToParent(xMsg::Update_ProgressDialogText, QStringLiteral("%1 (%2/%3)")
                                                         .arg(xqLanguist::text(xqLanguist::Lang_SendCommand))
                                                         .arg(sent)
                                                         .arg(total));
}

// A batch ended. One whose line was not written stops there and the user
// learns which line failed (keys masked); batches queued behind it are other
// requests and still go, unless the link is gone, where they would fail too.
void qZarnAgent::commandsFinished(bool complete, int failedIndex, const xTxOutcome& failure)
{
    if (!complete) {
        const QString reason = failure.reason;
        if (reason != QLatin1String(xTxOutcome::Cancelled)) {
            qWarning().noquote() << QStringLiteral("Command batch stopped: line %1 of %2 not written (%3): %4")
                                        .arg(failedIndex + 1)
                                        .arg(m_CommandQueue.size())
                                        .arg(reason, failure.item.shownText());
            // No link: the status bar says so. A lost link is told once, by
            // the window; a batch it cut adds nothing.
            if (reason != QLatin1String(xTxOutcome::NotConnected) && !failure.linkLost)
                emitMsgToParent(xMsg::MsgBox_AutoClose, xqLanguist::tr("Send command failed (%1/%2): %3 (%4)")
                                                            .arg(failedIndex + 1)
                                                            .arg(m_CommandQueue.size())
                                                            .arg(failure.item.shownText(), reason));
        }
        if (failure.isLinkEnd())
            m_QueuedBatches.clear();
        // A failed batch never shows as one with the next: its progress ends here.
        endCommands();
        beginQueuedBatch();
        readBatchesChanged();
        return;
    }
    if (!beginQueuedBatch())
        endCommands();
    readBatchesChanged();
}

void qZarnAgent::endCommands()
{
    emitMsgToParent(xMsg::Update_ProgressBar, progressBar(-1));
    emitMsgToParent(xMsg::Update_ProgressDialogText, QString());
}

void qZarnAgent::dropCommands()
{
    m_QueuedBatches.clear();
    (void)m_Pacer->cancel(); // its end hides the progress
    readBatchesChanged();
}

// --- the read an import waits for -------------------------------------------------

QString qZarnAgent::awaitedAnswer(const QString& query)
{
    // "$PZRN,Q,<group>,<function>,..." is answered under its group and
    // function, "$--AIQ,<formatter>" by that formatter's sentence; any other
    // line of a read is not waited for.
    const QStringList fields = query.trimmed().section(QLatin1Char('*'), 0, 0).split(QLatin1Char(','));
    if (fields.size() >= 4 && fields[0] == QLatin1String("$PZRN") && fields[1] == QLatin1String("Q")) {
        bool ok = false;
        const int function = fields[3].toInt(&ok);
        return ok ? QStringLiteral("PZRN,%1,%2").arg(fields[2]).arg(function) : QString();
    }
    if (fields.size() == 2 && fields[0].size() == 6 && fields[0].endsWith(QLatin1String("AIQ")))
        return fields[1];
    return QString();
}

// An answer comes in several lines; nothing tells its last. Answers come in
// the order their queries went: one is in once the next one begins, the last
// one once its lines have paused for answerPauseMs. While they come, on a
// slow line too, the answers still to begin are not lost.
void qZarnAgent::answerCame(const QString& key)
{
    if (m_ReadAnswering.isEmpty() || key != m_ReadAnswering) {
        if (!m_ReadAwaited.remove(key))
            return;
        m_ReadAnswering = key;
    }
    m_ReadAnswerLines.start(std::max(0, m_Intervals.answerPauseMs));
    if (m_ReadAwaited.isEmpty())
        m_ReadAnswerTimer.stop(); // every query had its answer begun
    else if (m_ReadAnswerTimer.isActive())
        m_ReadAnswerTimer.start(std::max(0, m_Intervals.readAnswerMs));
}

void qZarnAgent::answerEnded()
{
    m_ReadAnswering.clear();
    m_ReadAnswerLines.stop();
    if (m_ReadAwaited.isEmpty() && !readBatchPending()) {
        qDebug().noquote() << QStringLiteral("Settings read complete");
        readSettled(); // a line of an answer may still have been lost
    }
}

bool qZarnAgent::readBatchPending() const
{
    return (m_Pacer->isRunning() && m_CommandIsRead)
           || std::any_of(m_QueuedBatches.begin(), m_QueuedBatches.end(), [](const xBatch& b) { return b.read; });
}

void qZarnAgent::readBatchesChanged()
{
    if (readBatchPending() || m_ReadAnswerTimer.isActive())
        return;
    if (m_ReadAwaited.isEmpty()) {
        if (m_ReadAnswering.isEmpty())
            readSettled(); // every answer came before the last query went
        return;
    }
    m_ReadAnswerTimer.start(std::max(0, m_Intervals.readAnswerMs));
}

void qZarnAgent::endRead()
{
    if (m_ReadAwaited.isEmpty())
        return;
    QStringList missing(m_ReadAwaited.begin(), m_ReadAwaited.end());
    missing.sort();
    qDebug().noquote() << QStringLiteral("Settings read ended without answers to: %1").arg(missing.join(QStringLiteral("; ")));
    m_ReadAwaited.clear();
    readSettled();
}

void qZarnAgent::readSettled()
{
    if (m_ReadAsked.isEmpty())
        return;
    std::vector<std::string> keys;
    keys.reserve(size_t(m_ReadAsked.size()));
    for (const QString& key : qAsConst(m_ReadAsked))
        keys.push_back(key.toStdString());
    m_ReadAsked.clear();
    xReplyOrder::overdue(keys);
}

// --- replies --------------------------------------------------------------------

void qZarnAgent::handlePZRN(const xPZRNPar& par)
{
    if (par.formatter() == "DFU") // the device left for its boot loader
        dropCommands();
    if (par.functionId() == 1 && par.subId() == 103)
        m_QueryLock = true;
    const int32_t type = xZarnDeviceInfo::productType();
    if (!xZarnProductTable::find(type))
        return;
    if (par.ssf() == 'R') // a command's echo answers no query
        answerCame(QStringLiteral("PZRN,%1,%2").arg(QString::fromStdString(par.formatter())).arg(par.functionId()));
    if (!xZarnDeviceInfo::updateByPZRN(par))
        return;
    emitMsgToParent(par.functionId() == kStatusFunction ? int(xMsg::Update_DeviceBIIT) : kProductUpdate[size_t(type)],
                    QVariant());
}

void qZarnAgent::handleTXT(const QStringList& txt)
{
    const int32_t type = xZarnDeviceInfo::productType();
    const xZarnProductTable::Row* product = xZarnProductTable::find(type);
    if (!product || !product->takeText)
        return;
    std::vector<std::string> texts;
    for (const QString& t : txt)
        texts.push_back(t.toStdString());
    if (product->takeText(texts))
        emitMsgToParent(kProductUpdate[size_t(type)], QVariant());
}

// --- settings-file replay ---------------------------------------------------------

void qZarnAgent::startImport(const QString& path)
{
    // A running import goes on when the new one cannot start; the user learns why.
    switch (m_Import.startOnLink(path, m_Intervals.importMs)) {
    case qImportReplay::xStart::Started: break;
    case qImportReplay::xStart::Busy: emitMsgToParent(xMsg::MsgBox_AutoClose, qImportReplay::busyText()); break;
    case qImportReplay::xStart::CannotOpen: emitMsgToParent(xMsg::MsgBox_AutoClose, xqLanguist::tr("File open fail")); break;
    case qImportReplay::xStart::TooLarge:
        emitMsgToParent(xMsg::MsgBox_AutoClose,
                        qImportReplay::tooLargeText(m_Import.fileBytes(), m_Import.limits().maxFileBytes));
        break;
    }
}

void qZarnAgent::stopImport()
{
    m_Import.end(qImportReplay::xEnd::LinkLost);
}
