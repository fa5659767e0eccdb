/*
 * Sends a batch of lines one at a time. A line goes out only when the timer has fired and the line
 * before it was reported written; onInterval and takeOutcome each meet one of these conditions and
 * call sendNext, which returns until both hold. The owner has to pass outcomes to takeOutcome, or
 * the batch stays at its first line. A failed line or a cancel ends the batch early, and the lines
 * never handed over get outcomes of their own before finished is emitted.
 */
#include "core/xqTxPacer.h"

#include "core/xMsg.h"
#include "core/xqTestTransmission.h"

xqTxPacer::xqTxPacer(Emit emitUp, QObject* parent) : QObject(parent), m_Emit(std::move(emitUp))
{
    xTxItem::registerTypes();
    m_Timer.setSingleShot(true);
    // Never early: a device may need the whole interval between two lines.
    m_Timer.setTimerType(Qt::PreciseTimer);
    connect(&m_Timer, &QTimer::timeout, this, &xqTxPacer::onInterval);
}

xqTxPacer::~xqTxPacer() = default;

bool xqTxPacer::start(const QVector<xLine>& lines, int intervalMs)
{
    if (m_Running || intervalMs < 0 || intervalMs > MaxIntervalMs)
        return false;
    m_Lines = lines;
    m_Batch = xTxItem::nextId();
    m_Next = 0;
    m_InFlight = 0;
    m_IntervalDone = false;
    m_Running = true;
    m_Timer.start(intervalMs);
    return true;
}

void xqTxPacer::onInterval()
{
    m_IntervalDone = true;
    sendNext();
}

void xqTxPacer::sendNext()
{
    if (!m_Running || m_InFlight != 0 || !m_IntervalDone)
        return;
    // Reached only once the last line is written and the timer has fired again; an empty batch
    // completes at its first timeout.
    if (m_Next >= m_Lines.size()) {
        finish(true, -1, xTxOutcome());
        return;
    }
    m_HeldBack = m_Hold && m_Hold();
    if (m_HeldBack) {
        m_Timer.start(HoldCheckMs); // the interval stays done
        return;
    }
    xLine& line = m_Lines[m_Next];
    line.item.id = xTxItem::nextId();
    line.item.sender = m_Sender;
    line.item.batchLine = m_Next + 1;
    line.item.batchLines = m_Lines.size();
    line.item.batch = m_Batch;
    // Set before the hand-over, so an outcome that arrives from inside m_Emit finds its line. With
    // m_IntervalDone false, it cannot send the next line from there.
    m_InFlight = line.item.id;
    m_IntervalDone = false;
    ++m_Next;
    m_Timer.start(); // the interval runs from this send
    xqTestTransmission::goingOut(line.item);
    m_Emit(line.msg, QVariant::fromValue(line.item));
    emit lineSent(m_Next, m_Lines.size());
}

bool xqTxPacer::takeOutcome(const xTxOutcome& outcome)
{
    if (!m_Running || m_InFlight == 0 || outcome.item.id != m_InFlight)
        return false;
    m_InFlight = 0;
    if (!outcome.isWritten()) {
        m_Timer.stop();
        const int failed = m_Next - 1;
        announceUnsent(m_Next, QLatin1String(xTxOutcome::BatchStopped));
        finish(false, failed, outcome);
        return true;
    }
    sendNext();
    return true;
}

bool xqTxPacer::cancel(const QString& reason)
{
    if (!m_Running)
        return false;
    m_Timer.stop();
    const bool withdrawn = m_InFlight != 0;
    if (withdrawn) {
        // Its outcome still comes from the link: written, or withdrawn.
        m_Emit(xMsg::Session_DataTransmit_Cancel, m_Sender);
        m_InFlight = 0;
    }
    // The batch stops at the item on its way, which may reach the device or
    // not (its outcome is still to come), else at the first one never handed.
    const int unsent = m_Next;
    const int failed = withdrawn ? m_Next - 1 : m_Next;
    xTxOutcome failure;
    // After the last line was written but before the timer fired, failed equals the line count,
    // and the failure carries no item.
    if (failed < m_Lines.size()) {
        failure.item = m_Lines.at(failed).item;
        failure.item.batchLine = failed + 1;
        failure.item.batchLines = m_Lines.size();
        failure.item.batch = m_Batch;
    }
    failure.result = withdrawn ? xTxOutcome::Interrupted : xTxOutcome::NotSent;
    failure.reason = reason;
    announceUnsent(unsent, reason);
    finish(false, failed, failure);
    return withdrawn;
}

void xqTxPacer::announceUnsent(int first, const QString& reason)
{
    for (int i = first; i < m_Lines.size(); ++i) {
        xTxOutcome o;
        // These lines never went through sendNext, so their sender and batch position are filled
        // in here.
        o.item = m_Lines.at(i).item;
        o.item.sender = m_Sender;
        o.item.echo = m_Lines.at(i).msg == xMsg::Send_NMEA0183_Data;
        o.item.batchLine = i + 1;
        o.item.batchLines = m_Lines.size();
        o.item.batch = m_Batch;
        o.result = xTxOutcome::NotSent;
        o.reason = reason;
        m_Emit(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(o));
    }
    m_Next = m_Lines.size();
}

void xqTxPacer::finish(bool complete, int failedIndex, const xTxOutcome& failure)
{
    // Cleared before the signal, so a slot connected to finished can start the next batch at once.
    m_Running = false;
    m_HeldBack = false;
    m_Timer.stop();
    emit finished(complete, failedIndex, failure);
}
