/*
 * Joins the Qt signals of a component to the port's route and fan-out. Its own messages and those
 * its children send up both pass through emitMsgToParent, which notes the sender key, sends along
 * the route and only then emits the signal. The key noted there is what the destructor withdraws.
 */
#include "core/xqObject.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"

#include <QMetaMethod>

xqObject::xqObject(QObject* parent) : QObject(parent)
{
    setBaseMsgs({});
}

xqObject::~xqObject()
{
    // Must be set before ~QObject deletes the child objects, so their last words already find this
    // component marked.
    markGoing();
    QString sentAs;
    {
        std::lock_guard<std::mutex> lock(m_SentLock);
        // Copied out so that the lock is not held while the route runs its hops.
        sentAs = m_SentAs;
    }
    // The link drops what it still queues of it; a line already on its way
    // finishes as it would.
    if (!sentAs.isEmpty())
        sendLastWords(xMsg::Session_DataTransmit_Cancel, sentAs);
}

void xqObject::noteSent(int msg, const QVariant& var)
{
    // Any other id or payload type leaves the key noted earlier as it is.
    if ((msg != xMsg::Send_NMEA0183_Data && msg != xMsg::Send_NMEA0183_Data_WithoutPromptInConsole
         && msg != xMsg::Session_DataTransmit_RawData)
        || var.userType() != qMetaTypeId<xTxItem>())
        return;
    // An item it passes on for another sender is that sender's to withdraw.
    const QString sender = var.value<xTxItem>().sender;
    if (xTxItem::senderObject(sender) != quintptr(this))
        return;
    std::lock_guard<std::mutex> lock(m_SentLock);
    m_SentAs = sender;
}

void xqObject::emitMsgToParent(int msg, const QVariant& var)
{
    // Noted before the send, so the key is already kept when a hop hands the item over.
    noteSent(msg, var);
    sendUp(msg, var);
    emit signalMsgToParent(msg, var);
}

void xqObject::emitToChild(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}

bool xqObject::addChildWidget(QObject* child)
{
    return xqMsgPort::link(this, &xqObject::signalMsgToChild, &xqObject::slotMsgFromChild, child);
}

void xqObject::slotMsgFromParent(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}

void xqObject::slotMsgFromChild(int msg, const QVariant& var)
{
    emitMsgToParent(msg, var);
}

void xqObject::connectNotify(const QMetaMethod& signal)
{
    // Qt calls this for every signal; watchers of signalMsgToParent must not change what the
    // component receives.
    if (signal == QMetaMethod::fromSignal(&xqObject::signalMsgToChild))
        listenerConnected(true);
}

void xqObject::disconnectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&xqObject::signalMsgToChild))
        listenerConnected(false);
}
