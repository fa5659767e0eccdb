#pragma once
// "Stop the test transmission, then end": the one rule of every way out of a
// link or of the window while a certification test may keep the device's
// transmitter keyed (xqTestTransmission): Disconnect, Exit and a restart (the
// engineering-mode gate among them).
//
// - No test transmits: the way out goes at once.
// - A link is open: "Stop the transmission before disconnecting / closing /
//   restarting?" Yes (the default) sends the stop, and the way out follows
//   the stop's outcome (or StopWaitMs without one); No goes at once.
// - No link (it was lost), or the link of another unit than the one the
//   test started on (or of one not identified yet): the stop cannot reach
//   that unit. The question names it, says that its transmitter may still
//   be keyed, and offers only what can happen: go all the same, or stay
//   (and reconnect it to stop it). The other unit is sent nothing.
// Whenever the way out leaves the transmitter keyed against the user's
// wish (a stop that was not written) or the program goes on (No to the stop
// before a disconnect or a restart), the user is told it still transmits.
//
// The connection bar owns the rule (it sends the stop) and its link
// supervisor consults it before the user's Disconnect; the window asks it
// for Exit and a restart. Questions and notices run
// through one seam, the window's (modal without one).
//
// GUI thread only.

#include "core/xStopBeforeEnd.h"
#include "core/xTxItem.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QWidget;
class xMsgBoxSeam;
class xqMessageBox;

class qStopBeforeEnd : public QObject, public xStopBeforeEnd
{
    Q_OBJECT
public:
    // Sends the stop; returns the id its outcome will carry (0: not sent).
    using Send = std::function<quint64(const QByteArray& stop)>;
    static constexpr int StopWaitMs = 3000;

    // `boxParent` parents the questions and notices.
    qStopBeforeEnd(QWidget* boxParent, Send send);
    ~qStopBeforeEnd() override;

    // Null runs the boxes modally.
    void setSeam(xMsgBoxSeam* seam) { m_Seam = seam; }
    // Run as a way out goes on (the link ends next): the senders that send
    // on their own clock stop, as the end would stop them; `stopping` (the
    // user chose to stop a keyed transmitter, before the stop goes): every
    // batch still going out too, so that no line follows the stop.
    void setBeforeEnd(std::function<void(bool stopping)> beforeEnd) override { m_BeforeEnd = std::move(beforeEnd); }

    // The way out asks; `go` is run later only when the result is Waiting.
    Result request(Way way, std::function<void()> go) override;
    bool isWaiting() const override { return m_StopId != 0 || m_StopDue; }
    // Every outcome of the road, after the test's mark has followed it: the
    // last keying line's sends the stop due, the stop's ends the wait.
    void followOutcome(const xTxOutcome& outcome) override;
    QTimer* waitTimer() const { return m_WaitTimer; }

    // The question of a way out: with the stop to send (the test's unit on
    // the link), or without (no link, or another unit's).
    static QString question(Way way, bool canStop);

private:
    Result goesOn(bool stopping);
    void sendDueStop();
    void finish(const xTxOutcome* outcome);
    void tell(const QString& text);

    QWidget* m_BoxParent = nullptr;
    Send m_Send;
    xMsgBoxSeam* m_Seam = nullptr;
    xqMessageBox* m_Notice = nullptr;
    QTimer* m_WaitTimer = nullptr;
    quint64 m_StopId = 0;
    bool m_StopDue = false; // the user said yes; keying lines are still on their way
    std::function<void()> m_Go;
    std::function<void(bool)> m_BeforeEnd;
};
