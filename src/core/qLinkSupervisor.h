#pragma once
// One device link's life, from its open to its end having reached every
// store: the connection bar shows it and asks; this decides.
//
// - Open: the link parameters go into the engine (the owner's settings hook)
//   and the open command follows; "opened" is the engine's
//   connectResult(true). A TCP link that is up ends first (an open replaces
//   it), and so does any link up when the open goes elsewhere (another
//   serial port).
// - The open command goes straight to the engine, the close over the bus,
//   whose batched delivery can hand a later close to the engine before an
//   earlier open. So one of them at a time is on its way; a request made
//   meanwhile waits, and the latest request is the one carried out.
// - End: the engine's disconnected report goes on the receive road
//   (Session_LinkEnded, numbered with the link it ends), behind the lines
//   read before it; the router announces Session_Disconnected once those
//   lines reached the stores, and the owner hands that back (endCameBack).
//   The next link opens only once every end came back: after endNoticeMs
//   the supervisor says it waits (waitingForEndChanged), however long the
//   end takes, until the end comes or the wait is cancelled.
// - Loss: an end nobody here asked for (a lost port, a peer that closed);
//   a lost port may reopen on its own (reconnect()), once its end came back.
//   The tries end with any open asked for and with the user's end.
// - The user's end consults the stop before an end (xStopBeforeEnd) first,
//   and the senders on their own clock stop before it (setBeforeEnd).
//
// Messages go on the bus through the owner's post hook. GUI thread; the
// engine lives on its own and its signals arrive queued.

#include "core/xStopBeforeEnd.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QTimer;
class qSessionEngine;

class qLinkSupervisor : public QObject
{
    Q_OBJECT
public:
    using Post = std::function<void(int msg, const QVariant& var)>;

    // `endNoticeMs`: how long an open waits quietly for the last link's end
    // before it says it waits; `reconnectMs`: the pace of a lost port's
    // reconnection tries. A null engine opens nothing.
    qLinkSupervisor(qSessionEngine* engine, int endNoticeMs, int reconnectMs, QObject* parent = nullptr);
    ~qLinkSupervisor() override;

    // --- the owner's part -------------------------------------------------------
    void setPost(Post post) { m_Post = std::move(post); }
    // Writes the link parameters into the engine, right before an open.
    void setApplySettings(std::function<void()> apply) { m_ApplySettings = std::move(apply); }
    // Names where an open goes: Connect asked again for the target of the
    // open on its way, or of the link up, is that link, not a second one.
    void setTarget(std::function<QString()> target) { m_Target = std::move(target); }
    // An open replaces a link that is up (TCP) rather than waiting for it.
    void setReplacesOpenLink(std::function<bool()> replaces) { m_ReplacesOpenLink = std::move(replaces); }
    // The lost link's far end can be opened again (a serial port listed again).
    void setTargetPresent(std::function<bool()> present) { m_TargetPresent = std::move(present); }
    // Consulted before the user's end; not owned.
    void setStopRule(xStopBeforeEnd* rule);
    xStopBeforeEnd* stopRule() const { return m_StopRule; }
    // Run as the user's way out goes on (the link ends next): the senders on
    // their own clock stop, and with `stopping` every batch still going out.
    void setBeforeEnd(std::function<void(bool stopping)> beforeEnd) { m_BeforeEnd = std::move(beforeEnd); }

    // --- asks -------------------------------------------------------------------
    void open();
    // Session_Diconnect: closes the link (or the open on its way, once in).
    void close();
    // The user's Disconnect: the stop before an end first, then
    // Session_Diconnect_Manually on the bus.
    void endByUser();
    // Session_Diconnect_Manually came back: no loss, no reconnection, a close.
    void closeByUser();
    // The port went: the link is lost and closes; `reconnect` tries again on
    // the reconnection pace.
    void lose(bool reconnect);
    // Opens the lost link again once its target is there.
    void reconnect();
    void stopReconnect();
    // The waiting open is not made; the end still passes.
    void cancelWait();
    // Session_Disconnected: one end reached every store.
    void endCameBack();
    // Every outcome of the road: the stop before an end follows them.
    void followOutcome(const xTxOutcome& outcome);

    // --- state ------------------------------------------------------------------
    bool isOpening() const { return m_Opening; }
    bool isClosing() const { return m_Closing; }
    // A close asked for while an open was on its way, held back until the
    // open's result is in.
    bool isCloseWaiting() const { return m_Next == Next_Close || m_Next == Next_CloseThenOpen; }
    // An open waits (for an end, or for the command on its way).
    bool isOpenWaiting() const { return m_Next == Next_Open; }
    // Ends still travelling the receive road.
    int endsOnRoad() const { return m_EndsOnRoad; }
    // An open waits for an end on the road, and says so.
    bool isWaitingForEnd() const { return m_SaysWait; }
    // The last link ended without anyone here asking; false after a user's
    // disconnect and after a new open.
    bool wasLinkLost() const { return m_LinkLost; }
    QString lastFailure() const { return m_LastFailure; }
    // The number of the link opened last (xZarnAppConfig::sessionLink).
    int link() const { return m_Link; }
    // The user's way out ends the link that is up now.
    bool isEndingCurrentLink() const;
    bool isReconnecting() const;

signals:
    // The link is up, numbered and marked connected.
    void opened();
    // The engine reported the end, before the link is marked disconnected.
    void ended();
    void waitingForEndChanged(bool waiting);
    // An open waits (isOpenWaiting()), from the ask on, or no longer does.
    void openWaitingChanged(bool waiting);
    void signal_SessionEngine(int type, const QVariant& var);

private:
    enum Next { Next_None, Next_Open, Next_Close, Next_CloseThenOpen };

    void post(int msg, const QVariant& var = QVariant());
    void connectResult(bool ok);
    void engineEnded();
    void sayWait(bool on);

    qSessionEngine* m_Engine = nullptr;
    Post m_Post;
    std::function<void()> m_ApplySettings;
    std::function<QString()> m_Target;
    std::function<bool()> m_ReplacesOpenLink;
    std::function<bool()> m_TargetPresent;
    std::function<void(bool)> m_BeforeEnd;
    xStopBeforeEnd* m_StopRule = nullptr;
    QTimer* m_EndWaitTimer = nullptr;
    QTimer* m_ReconnectTimer = nullptr;
    bool m_Opening = false; // the open command is out, its result not yet back
    bool m_Closing = false; // Session_Close is out, the engine's disconnected not yet back
    bool m_SaysWait = false;
    bool m_LinkLost = false;
    Next m_Next = Next_None; // what waits for the command on its way
    int m_EndsOnRoad = 0;
    int m_Link = 0;
    int m_EndingLink = 0;    // the link a way out the user took ends next
    QString m_OpeningTarget; // where the open on its way goes
    QString m_LastFailure;
};
