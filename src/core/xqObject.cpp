#include "core/xqObject.h"

#include <QMetaMethod>

xqObject::xqObject(QObject* parent) : QObject(parent)
{
    setBaseMsgs({});
}

xqObject::~xqObject()
{
    markGoing();
}

void xqObject::emitMsgToParent(int msg, const QVariant& var)
{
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
    if (signal == QMetaMethod::fromSignal(&xqObject::signalMsgToChild))
        listenerConnected(true);
}

void xqObject::disconnectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&xqObject::signalMsgToChild))
        listenerConnected(false);
}
