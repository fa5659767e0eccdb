#include "core/xqObject.h"

xqObject::xqObject(QObject* parent) : QObject(parent) {}

void xqObject::emitMsgToParent(int msg, const QVariant& var)
{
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

QMetaObject::Connection xqObject::connectMsgToParent(QObject* receiver, xqMsgHandler up)
{
    return xqMsgPort::connectUp(this, receiver, std::move(up));
}

void xqObject::slotMsgFromParent(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}

void xqObject::slotMsgFromChild(int msg, const QVariant& var)
{
    emit signalMsgToParent(msg, var);
}
