#include "core/qDataRouter.h"

#include "ais/xData_NmeaAisMsg.h"
#include "core/myMessageOutput.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xReplyOrder.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqThread.h"
#include "core/xqWireGuard.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_GNSS.h"
#include "device/xData_Main.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xNmea0183_ex.h"

#include <QDebug>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <vector>

namespace {
// The computer's local time of day as hhmmss, stamped on own messages.
uint32_t localHhmmss()
{
    const QTime now = QTime::currentTime();
    return uint32_t(now.hour() * 10000 + now.minute() * 100 + now.second());
}
} // namespace

std::atomic<int> qDataRouter::m_ThreadId{1};

qDataRouter::qDataRouter() : xqObject(nullptr), m_TxMsgLog(xData_Main::TxMsgLogData())
{
    setObjectName(QStringLiteral("qDataRouter_%1").arg(m_ThreadId++));
    qDebug().noquote() << objectName() << QThread::currentThread();
    serve(this, msgTable());
    m_TxHoldTimer = new QTimer(this); // moves with the router
    m_TxHoldTimer->setSingleShot(true);
    m_TxHoldTimer->setInterval(TxHoldMs);
    connect(m_TxHoldTimer, &QTimer::timeout, this,
            [this] { feedTxMsgLog([](xData_MsgLog& log) { log.releaseNow(); }); });

    m_Thread = new xqWorkerThread;
    m_Thread->setObjectName(QStringLiteral("thread_%1").arg(objectName()));
    moveToThread(m_Thread);
    connect(m_Thread, &QThread::started, this, &qDataRouter::handle_ThreadStarted);
    m_Thread->start(QThread::InheritPriority);
}

qDataRouter::~qDataRouter()
{
    // A timer is stopped on its own thread.
    xqThread::runAndWait(m_TxHoldTimer, [this] { m_TxHoldTimer->stop(); });
    m_Thread->quitAndWait();
    delete m_Thread;
    qDebug().noquote() << "~qDataRouter()";
}

void qDataRouter::handle_ThreadStarted()
{
    qDebug().noquote() << objectName() << "started on" << QThread::currentThread();
}

const xqMsgTable<qDataRouter>& qDataRouter::msgTable()
{
    using R = qDataRouter;
    static const xqMsgTable<R> table{
        {xMsg::Update_Nmea0183Data,
         [](R& r, const QVariant& var) {
             // Read in place, never copied: the record is the bus's own and stays alive, unchanged, for this call.
             if (var.userType() == qMetaTypeId<qZarnData>())
                 r.handelUpdateNmea0183(static_cast<const qZarnData*>(var.constData())->m_Nmea0183Data);
         }},
        {xMsg::Session_LinkEnded,
         [](R& r, const QVariant& var) {
             // Every line read before the link ended has been routed: the
             // link's end is announced now, so stores are reset after those
             // lines. An end that comes after a later link opened (the road
             // was far behind) is that old link's: announced, it would end
             // the link that is up.
             const int end = var.toInt();
             if (xMsg::linkEndedStage(end) != xMsg::LinkEndedAfterParser)
                 return;
             const int link = xMsg::linkEndedLink(end);
             if (link != 0 && link != xZarnAppConfig::sessionLink()) {
                 qDebug().noquote() << QStringLiteral("The end of link %1 came after link %2 opened: not announced")
                                           .arg(link)
                                           .arg(xZarnAppConfig::sessionLink());
                 return;
             }
             // What the ended link still holds is not announced after its end,
             // and a half message it left never joins the next link's.
             r.m_TxHoldTimer->stop();
             xData_NmeaAisMsg::dropUnfinished();
             r.emitMsgToParent(xMsg::Session_Disconnected, QVariant());
         }},
        {xMsg::ImportSetting_Passed,
         [](R& r, const QVariant& var) {
             // Behind what the file's lines were routed as.
             const int passed = var.toInt();
             if (xMsg::importPassedStage(passed) != xMsg::ImportPassedAfterParser)
                 return;
             xData_AtoN::importPassed();
             xData_TagBlock::importPassed();
             r.emitMsgToParent(xMsg::ImportSetting_Passed,
                               xMsg::importPassed(xMsg::ImportPassedAfterRouter, xMsg::importPassedImport(passed)));
         }},
        {xMsg::Add_AtoNStation,
         [](R& r, const QVariant& var) {
             bool ok = false;
             const uint mmsi = var.toUInt(&ok);
             if (ok)
                 r.handleAddAtoNStation(mmsi);
         }},
    };
    return table;
}

void qDataRouter::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qDataRouter::handelUpdateNmea0183(const xNmea0183_Data& data)
{
    if (myMessageOutput_isMsgEnabled())
        qDebug().noquote() << QStringLiteral("[0183] %1").arg(QString::fromStdString(data.m_FormatterText));
    // An answer to a query written before a command that since set the same
    // setting: the device held that before it took the command.
    if (!xReplyOrder::current(data.m_Fields)) {
        qDebug().noquote() << QStringLiteral("Answer older than the command since taken, not stored: %1")
                                  .arg(QString::fromStdString(data.m_FormatterText));
        return;
    }
    switch (data.m_DataType) {
    case xNmeaFmt::DT_Proprietary: routeProprietary(data.m_Fields); break;
    case xNmeaFmt::DT_Common: routeCommon(data); break;
    case xNmeaFmt::DT_Gnss: routeGnss(data); break;
    case xNmeaFmt::DT_Ais: routeAis(data.m_Fields); break;
    case xNmeaFmt::DT_ClassB: routeStoreWithFormatter(&xData_AisClassB::updateByNmea0183, data); break;
    case xNmeaFmt::DT_AtoN: routeStoreWithFormatter(&xData_AtoN::updateByNmea0183, data); break;
    case xNmeaFmt::DT_TagBlock: routeTagBlock(data.m_Fields); break;
    default: break; // not classified: only logged
    }
}

void qDataRouter::announceFormatter(const std::string& formatter)
{
    emitMsgToParent(xMsg::Update_Nmea0183_Formatter, QString::fromStdString(formatter));
}

void qDataRouter::routeProprietary(const std::vector<std::string>& fields)
{
    xData_ZARN::updateByNmea0183(fields);
    if (xData_ZARN::isPzrn()) {
        // The store clears the reply's updated flag on every "$PZRN" line, so
        // a query or command echo never re-announces the previous reply.
        const xPZRNPar reply = xData_ZARN::pzrnData();
        if (reply.isUpdated()) {
            emitMsgToParent(xMsg::Update_xPZRN, qZarnData::variant(reply));
            return;
        }
        if (xData_ZARN::isTxPwr()) {
            const uint16_t value = xData_ZARN::txPowerValue();
            const uint16_t mVolt = xData_ZARN::txPowerMilliVolt();
            feedTxMsgLog([&](xData_MsgLog& log) { log.updateTxPower(value, mVolt); });
        }
        const std::string text = xData_ZARN::format_TXT_Text();
        if (!text.empty())
            emitMsgToParent(xMsg::Update_xPZRN_Text, QString::fromStdString(text));
        return;
    }
    if (xData_ZARN::formatter() == "DBG")
        for (xDebugPar pair(0, 0); xData_ZARN::takeDebugPar(pair);)
            emitMsgToParent(xMsg::Update_xDebugPar, qZarnData::variant(pair));
}

void qDataRouter::routeCommon(const xNmea0183_Data& data)
{
    // A key or a text is announced only by the sentence that completed it: the
    // store stays complete afterwards, so an echo or a stray sentence must not
    // announce the previous set again.
    const bool completedSet = xData_NmeaCommon::updateByNmea0183(data.m_Fields);
    const std::string& formatter = data.m_FormatterText;
    if (formatter == "CEK") {
        if (completedSet)
            announceFormatter(formatter);
        return;
    }
    if (formatter == "TXT") {
        if (completedSet) {
            const QStringList text{QString::fromStdString(xData_NmeaCommon::txt_TalkerId()),
                                   QString::number(xData_NmeaCommon::txt_Id()),
                                   QString::fromStdString(xData_NmeaCommon::txt_Message())};
            emitMsgToParent(xMsg::Update_Nmea0183_Formatter_TXT, text);
            announceFormatter(formatter);
        }
        return;
    }
    announceFormatter(formatter);
}

void qDataRouter::routeGnss(const xNmea0183_Data& data)
{
    xData_GNSS::updateByNmea0183(data.m_Fields);
    const std::string& formatter = data.m_FormatterText;
    if (formatter == "RMC") {
        m_UtcHour = xData_GNSS::utcHour();
        m_UtcMinute = xData_GNSS::utcMinute();
        m_UtcSecond = xData_GNSS::utcSecond();
        emitMsgToParent(xMsg::Update_GnssData, QStringLiteral("RMC"));
    } else if (formatter == "GGA") {
        emitMsgToParent(xMsg::Update_GnssData, QStringLiteral("GGA"));
    } else if (formatter == "GSV") {
        if (xData_GNSS::isGsvDone())
            emitMsgToParent(xMsg::Update_GnssData, QStringLiteral("GSV"));
    } else if (formatter == "GSA") {
        emitMsgToParent(xMsg::Update_GnssFixMode, xData_GNSS::fixMode());
    }
}

void qDataRouter::routeAis(const std::vector<std::string>& fields)
{
    // Only the sentence that completed a packet hands it on: a later stray
    // fragment must not announce the last packet again.
    switch (xData_NmeaAisMsg::updateByNmea0183(fields)) {
    case xAisAssembly::RxComplete: {
        xData_AisMsgPacket packet = xData_NmeaAisMsg::getVdm();
        packet.m_UtcHour = m_UtcHour;
        packet.m_UtcMinute = m_UtcMinute;
        packet.m_UtcSecond = m_UtcSecond;
        emitMsgToParent(xMsg::Update_RxAisMsgLog, qZarnData::variant(packet));
        break;
    }
    case xAisAssembly::TxComplete: {
        xData_AisMsgPacket packet = xData_NmeaAisMsg::getVdo();
        packet.setTimeSlot(localHhmmss(), xData_AisMsgPacket::SlotNone); // the slot stays
        feedTxMsgLog([&](xData_MsgLog& log) { log.addAisMsg(packet); });
        break;
    }
    case xAisAssembly::Vsi: {
        const xNmea0183_VSI vsi = xData_NmeaAisMsg::getVsi();
        feedTxMsgLog([&](xData_MsgLog& log) { log.updateByVSI(vsi); });
        break;
    }
    default: break;
    }
}

template <class Step>
void qDataRouter::feedTxMsgLog(Step step)
{
    std::vector<xData_AisMsgPacket> released;
    bool holding = false;
    {
        xData_Main::Lock lock;
        step(*m_TxMsgLog);
        // A report can release the held message and the next one at once.
        while (m_TxMsgLog->oneMsg())
            released.push_back(m_TxMsgLog->m_OutMsg);
        holding = m_TxMsgLog->m_IsHolding;
    }
    // A newly held message waits its time; a released one ends the wait.
    if (!holding)
        m_TxHoldTimer->stop();
    else if (!released.empty() || !m_TxHoldTimer->isActive())
        m_TxHoldTimer->start();
    for (const xData_AisMsgPacket& packet : released)
        emitMsgToParent(xMsg::Update_TxAisMsgLog, qZarnData::variant(packet));
}

void qDataRouter::routeStoreWithFormatter(bool (*update)(const std::vector<std::string>&),
                                          const xNmea0183_Data& data)
{
    update(data.m_Fields);
    announceFormatter(data.m_FormatterText);
}

void qDataRouter::routeTagBlock(const std::vector<std::string>& fields)
{
    xData_TagBlock::updateByNmea0183(fields);
    emitMsgToParent(xMsg::Update_TagBlockData, QVariant());
}

namespace {
constexpr uint32_t MaxMmsi = 999999999;

std::string addAtoNStationAid(uint32_t own, uint32_t mmsi)
{
    xAtoNStationData station;
    station.m_MMSI = mmsi;
    return station.get_AID(own, 1, 'C');
}

std::string versionQuery()
{
    return xNmea0183_ex::appendChecksum("$AIAIQ,VER", true);
}
} // namespace

QString qDataRouter::addAtoNStationRefusal(uint32_t own, uint32_t mmsi)
{
    // The AID names the device's own station: with it unread the device
    // would be told of station 000000000.
    if (own == 0 || own > MaxMmsi)
        return xqLanguist::tr("AtoN station %1 is not added: the device's own MMSI has not been read yet.")
            .arg(mmsi, 9, 10, QLatin1Char('0'));
    if (mmsi == 0 || mmsi > MaxMmsi)
        return xqLanguist::tr("%1 is no MMSI: an AtoN station is added by an MMSI of nine digits, not all zeros.")
            .arg(mmsi);
    for (const std::string& line : {addAtoNStationAid(own, mmsi), versionQuery()}) {
        const QString text = QString::fromStdString(line);
        const QString problem = xqWireGuard::problem(xTxItem::make(QString(), xTxItem::lineBytes(text)));
        if (!problem.isEmpty())
            return xqLanguist::tr("\"%1\" cannot be sent: %2. None of the lines was sent.").arg(text.trimmed(), problem);
    }
    return QString();
}

void qDataRouter::handleAddAtoNStation(uint32_t mmsi)
{
    const uint32_t own = xData_AtoN::realStation().m_MMSI;
    if (const QString why = addAtoNStationRefusal(own, mmsi); !why.isEmpty()) {
        qDebug().noquote() << objectName() << "AtoN station not added:" << why;
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return;
    }
    const std::string aid = addAtoNStationAid(own, mmsi);
    qDebug().noquote() << QString::fromStdString(aid).trimmed();
    emitMsgToParent(xMsg::Send_NMEA0183_Data, QString::fromStdString(aid));
    emitMsgToParent(xMsg::Send_NMEA0183_Data, QString::fromStdString(versionQuery()));
}
