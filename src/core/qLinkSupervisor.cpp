#include "core/qLinkSupervisor.h"

#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqTsan.h"

#include <QDebug>
#include <QTimer>

#include <utility>

namespace {
// Tells whether an open waits once a call that may change it is done.
class xOpenWaitWatch
{
public:
    explicit xOpenWaitWatch(qLinkSupervisor* sup) : m_Sup(sup), m_Was(sup->isOpenWaiting()) {}
    ~xOpenWaitWatch()
    {
        if (m_Sup->isOpenWaiting() != m_Was)
            emit m_Sup->openWaitingChanged(!m_Was);
    }
    xOpenWaitWatch(const xOpenWaitWatch&) = delete;
    xOpenWaitWatch& operator=(const xOpenWaitWatch&) = delete;

private:
    qLinkSupervisor* m_Sup;
    bool m_Was;
};
} // namespace

qLinkSupervisor::qLinkSupervisor(qSessionEngine* engine, int endNoticeMs, int reconnectMs, QObject* parent)
    : QObject(parent), m_Engine(engine)
{
    setObjectName(QStringLiteral("qLinkSupervisor"));
    m_EndWaitTimer = new QTimer(this);
    m_EndWaitTimer->setSingleShot(true);
    m_EndWaitTimer->setInterval(endNoticeMs);
    // A link opened before the last one's end passed every store would have
    // that unit's settings stand for the new one: the open waits on.
    connect(m_EndWaitTimer, &QTimer::timeout, this, [this] {
        if (m_Next == Next_Open && m_EndsOnRoad > 0)
            sayWait(true);
    });
    m_ReconnectTimer = new QTimer(this);
    m_ReconnectTimer->setInterval(reconnectMs);
    connect(m_ReconnectTimer, &QTimer::timeout, this, &qLinkSupervisor::reconnect);

    if (!m_Engine)
        return;
    connect(this, &qLinkSupervisor::signal_SessionEngine, m_Engine, &qSessionEngine::handel_ControlCmd);
    connect(m_Engine, &qSessionEngine::linkFailure, this, [this](const QString& why) { m_LastFailure = why; });
    connect(m_Engine, &qSessionEngine::connectResult, this, &qLinkSupervisor::connectResult);
    connect(m_Engine, &qSessionEngine::disconnected, this, &qLinkSupervisor::engineEnded);
    xqTsan::release(m_Engine); // the connections are read on the engine's thread
}

qLinkSupervisor::~qLinkSupervisor() = default;

void qLinkSupervisor::setStopRule(xStopBeforeEnd* rule)
{
    m_StopRule = rule;
    if (!rule)
        return;
    rule->setBeforeEnd([this](bool stopping) {
        m_EndingLink = xZarnAppConfig::sessionLink();
        if (m_BeforeEnd)
            m_BeforeEnd(stopping);
    });
}

void qLinkSupervisor::post(int msg, const QVariant& var)
{
    if (m_Post)
        m_Post(msg, var);
}

// --- opening and closing ------------------------------------------------------------

void qLinkSupervisor::open()
{
    const xOpenWaitWatch watch(this);
    if (!m_Engine)
        return;
    // An open asked for takes the place of the tries to restore a lost link:
    // a try that came after it would turn the bar back to the lost target.
    m_ReconnectTimer->stop();
    // A Connect clicked again before the link is up: opening it over would
    // announce it, end it and announce it again.
    if (m_Opening && m_Next == Next_None && m_Target && m_Target() == m_OpeningTarget)
        return;
    // The link up is the one asked for (a Connect clicked again as it came
    // up): it stays. Opened again, a serial port the engine holds would
    // report success and the same link be announced a second time.
    if (!m_Opening && !m_Closing && m_Next == Next_None && m_Engine->isOpen() && m_Target
        && m_Target() == m_OpeningTarget)
        return;
    // A link open now ends first when an open replaces it, or when the open
    // goes elsewhere (another serial port, or from the network to a port):
    // the engine keeps a port it holds, and the link up would be announced
    // as the one asked for. Its end, like every end, comes back before the
    // new link's start.
    const bool elsewhere = m_Target && m_Target() != m_OpeningTarget;
    if (!m_Opening && !m_Closing && ((m_ReplacesOpenLink && m_ReplacesOpenLink()) || elsewhere) && m_Engine->isOpen()) {
        close();
        m_Next = Next_Open;
        return;
    }
    // The engine ended the link up (the peer closed) and its report is on
    // its way here, the end not yet on the road: the open waits for it too.
    const bool endComing = !m_Opening && !m_Closing && xZarnAppConfig::isSessionConnected() && !m_Engine->isOpen();
    // An end still on the receive road belongs to the link it ended: the next
    // link starts once it has reached everyone, so it never ends that one.
    if (m_Opening || m_Closing || m_EndsOnRoad > 0 || endComing) {
        // An open after a close still waiting keeps that close: the new
        // parameters need a closed link.
        m_Next = m_Opening && isCloseWaiting() ? Next_CloseThenOpen : Next_Open;
        if (m_EndsOnRoad > 0 && !m_EndWaitTimer->isActive())
            m_EndWaitTimer->start();
        return;
    }
    m_Next = Next_None;
    if (m_ApplySettings)
        m_ApplySettings();
    m_Opening = true;
    m_OpeningTarget = m_Target ? m_Target() : QString();
    m_LastFailure.clear();
    emit signal_SessionEngine(qSessionEngine::Cmd_Open, QVariant());
}

void qLinkSupervisor::close()
{
    const xOpenWaitWatch watch(this);
    sayWait(false); // no open waits any more
    if (m_Closing) {
        m_Next = Next_None; // the close on its way is what was asked for
        return;
    }
    if (m_Opening) {
        m_Next = Next_Close;
        return;
    }
    m_Next = Next_None;
    m_Closing = true;
    post(xMsg::Session_Close);
}

void qLinkSupervisor::endByUser()
{
    // A transmitter keyed by a certification test does not go on unnoticed:
    // the link closes behind the stop when the user wants it.
    const int link = m_Link;
    // The user wants the link ended: no try restores it, even while the stop
    // is on its way.
    m_ReconnectTimer->stop();
    const auto end = [this, link] {
        // The link went while the user answered (the device pulled): its end
        // is on its way already, and a link opened since is not the one the
        // user ended.
        if (link != m_Link || !xZarnAppConfig::isSessionConnected()) {
            m_ReconnectTimer->stop();
            return;
        }
        m_LinkLost = false;
        post(xMsg::Session_Diconnect_Manually);
    };
    const auto answer = m_StopRule ? m_StopRule->request(xStopBeforeEnd::Disconnect, end) : xStopBeforeEnd::GoNow;
    if (answer == xStopBeforeEnd::GoNow)
        end();
    else if (answer == xStopBeforeEnd::Waiting)
        m_ReconnectTimer->stop(); // the port may have gone while the user answered
}

void qLinkSupervisor::closeByUser()
{
    m_LinkLost = false;
    m_ReconnectTimer->stop();
    close();
}

void qLinkSupervisor::lose(bool reconnect)
{
    // The link is ending already (the user's end, or another open's): the
    // port's failure is that end's, no loss to mend.
    if (m_Closing)
        return;
    // A way out waits for its stop (the user's Disconnect, Exit): the link
    // is not to come back.
    if (reconnect && !(m_StopRule && m_StopRule->isWaiting()))
        m_ReconnectTimer->start();
    m_LinkLost = true;
    post(xMsg::Session_Diconnect);
}

void qLinkSupervisor::connectResult(bool ok)
{
    const xOpenWaitWatch watch(this);
    xqTsan::acquire(m_Engine); // what the engine handed over with the signal
    m_Opening = false;
    const Next next = m_Next;
    m_Next = Next_None;
    if (!ok)
        post(xMsg::MsgBox_AutoClose, m_LastFailure.isEmpty() ? QStringLiteral("Connect fail")
                                                             : QStringLiteral("Connect fail: %1").arg(m_LastFailure));
    if (next == Next_Close || next == Next_CloseThenOpen) { // closed meanwhile: nothing announced
        close();
        if (next == Next_CloseThenOpen)
            m_Next = Next_Open;
        return;
    }
    if (next == Next_Open)
        open();
    if (!ok)
        return;
    m_LinkLost = false;
    m_Link = xZarnAppConfig::beginSessionLink();
    xZarnAppConfig::setSessionConnected(true);
    emit opened();
}

void qLinkSupervisor::engineEnded()
{
    xqTsan::acquire(m_Engine); // what the engine handed over with the signal
    // Nobody here asked for this end: the peer or the port ended the link.
    if (!m_Closing)
        m_LinkLost = true;
    m_Closing = false;
    emit ended();
    xZarnAppConfig::setSessionConnected(false);
    // Behind the lines read before it: the engine puts it on the road after
    // them (its signal may overtake lines still waiting for the hub), the
    // parser stage and the router pass it on, and the router announces
    // Session_Disconnected once those lines reached the stores.
    ++m_EndsOnRoad;
    if (m_Next == Next_Open)
        m_EndWaitTimer->start();
    post(xMsg::Session_LinkEnded, xMsg::linkEnded(xMsg::LinkEndedAtBar, m_Link));
}

void qLinkSupervisor::endCameBack()
{
    const xOpenWaitWatch watch(this);
    m_EndsOnRoad = qMax(0, m_EndsOnRoad - 1);
    if (m_EndsOnRoad > 0)
        return;
    m_EndWaitTimer->stop();
    sayWait(false);
    if (m_Next == Next_Open)
        open();
}

void qLinkSupervisor::cancelWait()
{
    const xOpenWaitWatch watch(this);
    // A close held back for the open on its way still goes.
    if (m_Next == Next_Open)
        m_Next = Next_None;
    else if (m_Next == Next_CloseThenOpen)
        m_Next = Next_Close;
    sayWait(false);
}

void qLinkSupervisor::sayWait(bool on)
{
    if (on == m_SaysWait)
        return;
    m_SaysWait = on;
    emit waitingForEndChanged(on);
}

// --- reconnection ----------------------------------------------------------------------

void qLinkSupervisor::reconnect()
{
    // The lost link is not closed yet (the engine holds its port until the
    // close is in): a try now would find it open. The next tick tries.
    if (m_LinkLost && (m_Closing || xZarnAppConfig::isSessionConnected()))
        return;
    // The link is there (reopened meanwhile, or never lost): nothing to mend.
    if (m_Engine && m_Engine->isOpen()) {
        qDebug() << "Reconnection not needed: the link is open";
        m_ReconnectTimer->stop();
        return;
    }
    if (m_TargetPresent && !m_TargetPresent())
        return; // tried again on the next tick
    // The bar turned to another link since the loss (another kind or
    // address) that nobody connected: the tries restore the lost link only,
    // once the bar names it again.
    if (m_ReconnectTimer->isActive() && m_Target && m_Target() != m_OpeningTarget)
        return;
    qDebug() << "Reconnection success";
    post(xMsg::Session_Connect);
    m_ReconnectTimer->stop();
}

void qLinkSupervisor::stopReconnect()
{
    m_ReconnectTimer->stop();
}

bool qLinkSupervisor::isReconnecting() const
{
    return m_ReconnectTimer->isActive();
}

// --- the stop before an end -----------------------------------------------------------

void qLinkSupervisor::followOutcome(const xTxOutcome& outcome)
{
    if (m_StopRule && m_StopRule->isWaiting())
        m_StopRule->followOutcome(outcome);
}

bool qLinkSupervisor::isEndingCurrentLink() const
{
    return m_EndingLink != 0 && m_EndingLink == xZarnAppConfig::sessionLink();
}
