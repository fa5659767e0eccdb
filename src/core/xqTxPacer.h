#pragma once
// A paced batch on the road to the device: one item at a time, the next one
// only after the link's outcome of the previous one and the batch's interval
// since it was sent. The batch ends complete when every item was written, or
// failed at the first item that was not (refused, not sent, cancelled); the
// items after it are not sent, and each is announced with the outcome "not
// sent", so that every item of the batch has exactly one outcome.
//
// The owner (a page, the device agent, a tool) gives the pacer its way onto
// the bus and passes it every Session_DataTransmit_Outcome it receives;
// nothing else is needed. A batch asked for while one runs is refused.
//
// Thread of its owner; a timer of its own.

#include "core/xTxItem.h"

#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>

class xqTxPacer : public QObject
{
    Q_OBJECT
public:
    // One item of a batch: the bus id that carries it (Send_NMEA0183_Data,
    // ..._WithoutPromptInConsole or Session_DataTransmit_RawData) and what it
    // carries; the id and sender are filled in when it is sent.
    struct xLine
    {
        int msg = 0;
        xTxItem item;
    };
    using Emit = std::function<void(int msg, const QVariant& var)>;

    // An interval outside 0..MaxIntervalMs is refused: a negative one would
    // never fire and a longer one would hold the batch for good.
    static constexpr int MaxIntervalMs = 60000;

    explicit xqTxPacer(Emit emitUp, QObject* parent = nullptr);
    ~xqTxPacer() override;

    // While it returns true no item goes; the batch waits (checked again every
    // HoldCheckMs) and goes on at its own pace once it returns false.
    void setHold(std::function<bool()> hold) { m_Hold = std::move(hold); }
    static constexpr int HoldCheckMs = 100;
    // The next item is due and waits for the hold to end.
    bool isHeld() const { return m_HeldBack; }

    // The key the batch's items carry (and that cancelling names).
    void setSender(const QString& key) { m_Sender = key; }
    QString sender() const { return m_Sender; }

    // Starts a batch; the first item goes one interval after the call. False,
    // and nothing changes, while a batch runs or when the interval is out of
    // range. An empty batch ends complete one interval later.
    bool start(const QVector<xLine>& lines, int intervalMs);
    bool isRunning() const { return m_Running; }
    int count() const { return m_Lines.size(); }
    // Items handed to the link so far.
    int sentCount() const { return m_Next; }

    // Ends the batch at once: the item in flight is withdrawn from the link
    // if it is still queued there (its own outcome says which), and the items
    // not yet sent are announced as not sent with `reason`. finished()
    // follows with complete false and the item the batch stopped at: the one
    // in flight (its failure Interrupted: it may reach the device or not),
    // else the first item never sent (NotSent).
    // True when it withdrew an item from the link (Session_DataTransmit_Cancel).
    bool cancel(const QString& reason = QLatin1String(xTxOutcome::Cancelled));

    // The owner passes every outcome; true when it was this batch's item.
    bool takeOutcome(const xTxOutcome& outcome);

signals:
    // An item was handed to the link: `sent` of `total` so far.
    void lineSent(int sent, int total);
    // The batch ended. complete: every item written. Otherwise `failedIndex`
    // is the first item not written and `failure` its outcome.
    void finished(bool complete, int failedIndex, const xTxOutcome& failure);

private:
    void onInterval();
    void sendNext();
    void finish(bool complete, int failedIndex, const xTxOutcome& failure);
    // Announces the items from `first` on as not sent.
    void announceUnsent(int first, const QString& reason);

    Emit m_Emit;
    std::function<bool()> m_Hold;
    QString m_Sender;
    QTimer m_Timer;
    QVector<xLine> m_Lines;
    quint64 m_Batch = 0;
    int m_Next = 0;           // index of the next item to send
    quint64 m_InFlight = 0;   // id of the item whose outcome is awaited; 0 none
    bool m_IntervalDone = false;
    bool m_Running = false;
    bool m_HeldBack = false;
};
