#include "core/qMessageCenter.h"

#include "core/xqMsgPort.h"

#include <QDebug>

qMessageCenter::qMessageCenter(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("qMessageCenter"));
    qDebug().noquote() << objectName();
}

qMessageCenter::~qMessageCenter()
{
    disconnect(); // every connection of the broadcast
}

QObject* qMessageCenter::addComponent(QObject* component)
{
    const bool linked = xqMsgPort::link(this, &qMessageCenter::signal_SendMsgObject2,
                                        &qMessageCenter::handleMsg, component);
    return linked ? component : nullptr;
}

void qMessageCenter::handleMsg(int msg, const QVariant& var)
{
    emit signal_SendMsgObject2(msg, var);
}
