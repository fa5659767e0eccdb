#include "core/xqObject.h"

xqObject::xqObject(QObject* parent) : QObject(parent) {}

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
