#include "app/qStopBeforeEnd.h"

#include "app/xMsgBoxSeam.h"
#include "core/ui/xqMessageBox.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqTestTransmission.h"

#include <QDebug>
#include <QTimer>

qStopBeforeEnd::qStopBeforeEnd(QWidget* boxParent, Send send)
    : QObject(boxParent), m_BoxParent(boxParent), m_Send(std::move(send))
{
    m_Notice = new xqMessageBox(boxParent);
    m_WaitTimer = new QTimer(this);
    m_WaitTimer->setSingleShot(true);
    m_WaitTimer->setInterval(StopWaitMs);
    connect(m_WaitTimer, &QTimer::timeout, this, [this] { finish(nullptr); });
}

qStopBeforeEnd::~qStopBeforeEnd() = default;

QString qStopBeforeEnd::question(Way way, bool canStop)
{
    if (canStop) {
        switch (way) {
        case Disconnect: return xqTestTransmission::askBeforeDisconnect();
        case Close: return xqTestTransmission::askBeforeExit();
        case Restart:
            return xqLanguist::tr("The device is transmitting a certification test. Stop the transmission before "
                                  "restarting?");
        }
    }
    const QString unit = xqTestTransmission::unitName();
    if (xZarnAppConfig::isSessionConnected()) {
        // Another unit on the link (or one not identified yet): a stop would
        // reach it, not the one transmitting.
        switch (way) {
        case Disconnect:
            return xqLanguist::tr("%1 may still be transmitting a certification test: its transmitter may still be "
                                  "keyed, and the device on this link has not identified itself as that unit, so "
                                  "the stop cannot reach it. Disconnect all the same?")
                .arg(unit);
        case Close:
            return xqLanguist::tr("%1 may still be transmitting a certification test: its transmitter may still be "
                                  "keyed, and the device on this link has not identified itself as that unit, so "
                                  "the stop cannot reach it. Close all the same?")
                .arg(unit);
        case Restart:
            return xqLanguist::tr("%1 may still be transmitting a certification test: its transmitter may still be "
                                  "keyed, and the device on this link has not identified itself as that unit, so "
                                  "the stop cannot reach it. Restart all the same?")
                .arg(unit);
        }
    }
    // Without a link nothing reaches the device: the question offers only
    // what can still happen (a disconnect has no link to end, and asks nothing).
    if (way == Restart)
        return xqLanguist::tr("%1 may still be transmitting a certification test: its transmitter may still be "
                              "keyed, and without a link the stop cannot be sent. Restart all the same?")
            .arg(unit);
    return xqLanguist::tr("%1 may still be transmitting a certification test: its transmitter may still be keyed, "
                          "and without a link the stop cannot be sent. Close all the same?")
        .arg(unit);
}

qStopBeforeEnd::Result qStopBeforeEnd::request(Way way, std::function<void()> go)
{
    if (isWaiting())
        return Stay; // a way out already waits for the stop
    if (!xqTestTransmission::isRunning())
        return goesOn(false);
    const QByteArray stop = xqTestTransmission::stopSentence();
    const bool linkOpen = xZarnAppConfig::isSessionConnected();
    // The stop goes only to the unit the test started on: on another unit's
    // link (or one not identified yet) the way out warns and sends nothing.
    const bool elsewhere = linkOpen && xqTestTransmission::unitOnLink() != xqTestTransmission::UnitOnLink;
    const bool canStop = linkOpen && !elsewhere && !stop.isEmpty();
    if (!canStop && !elsewhere && way == Disconnect)
        return goesOn(false); // no link to end
    xqMessageBox box(m_BoxParent);
    box.setIcon(canStop ? QMessageBox::Question : QMessageBox::Warning);
    box.setText(question(way, canStop));
    box.addBtn_YesNo();
    // Enter takes the answer that leaves nothing keyed: the stop where it
    // can be sent, staying where it cannot.
    if (canStop)
        box.setDefaultButton(QMessageBox::Yes);
    const int answer = m_Seam ? m_Seam->ask(box) : xqMessageBox::ask(box);
    if (!canStop)
        return answer == QMessageBox::Yes ? goesOn(false) : Stay;
    if (answer != QMessageBox::Yes) {
        if (way != Close)
            tell(xqTestTransmission::stillTransmitting()); // the program goes on: say it once more
        else
            qWarning().noquote() << xqTestTransmission::stillTransmitting();
        return goesOn(false);
    }
    goesOn(true);
    // A keying line still on its way would reach the device after a stop
    // sent now, and key it again: the stop waits for their outcomes.
    if (xqTestTransmission::hasLinesOnTheirWay()) {
        m_StopDue = true;
    } else {
        m_StopId = m_Send ? m_Send(stop) : 0;
        if (m_StopId == 0) {
            tell(xqTestTransmission::stillTransmitting());
            return GoNow;
        }
    }
    m_Go = std::move(go);
    m_WaitTimer->start();
    return Waiting;
}

qStopBeforeEnd::Result qStopBeforeEnd::goesOn(bool stopping)
{
    if (m_BeforeEnd)
        m_BeforeEnd(stopping);
    return GoNow;
}

void qStopBeforeEnd::followOutcome(const xTxOutcome& outcome)
{
    if (m_StopDue)
        sendDueStop();
    else if (m_StopId != 0 && outcome.item.id == m_StopId)
        finish(&outcome);
}

void qStopBeforeEnd::sendDueStop()
{
    if (xqTestTransmission::hasLinesOnTheirWay())
        return;
    m_StopDue = false;
    if (!xqTestTransmission::isRunning()) { // none of them went out: nothing was keyed
        m_WaitTimer->stop();
        const std::function<void()> go = std::move(m_Go);
        m_Go = nullptr;
        if (go)
            go();
        return;
    }
    const QByteArray stop = xqTestTransmission::stopSentence();
    m_StopId = m_Send && !stop.isEmpty() ? m_Send(stop) : 0;
    if (m_StopId == 0)
        finish(nullptr);
}

void qStopBeforeEnd::finish(const xTxOutcome* outcome)
{
    m_StopId = 0;
    m_StopDue = false;
    m_WaitTimer->stop();
    if (outcome && outcome->isWritten())
        xqTestTransmission::stopped();
    else
        tell(xqTestTransmission::stillTransmitting());
    const std::function<void()> go = std::move(m_Go);
    m_Go = nullptr;
    if (go)
        go();
}

void qStopBeforeEnd::tell(const QString& text)
{
    qWarning().noquote() << text;
    if (m_Seam)
        m_Seam->notify(*m_Notice, text);
    else
        m_Notice->popUpMsgBox_AutoClose(text);
}
