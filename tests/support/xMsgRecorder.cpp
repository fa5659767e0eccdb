#include "support/xMsgRecorder.h"

#include "support/xMsgJournal.h"

xMsgRecorder::xMsgRecorder(const QString& name, xMsgJournal* journal) : m_Journal(journal)
{
    setObjectName(name);
    connect(this, &xqObject::signalMsgToChild, this, &xMsgRecorder::handleMsg);
}

void xMsgRecorder::sendFromOwnThread(int msg, const QVariant& var)
{
    QMetaObject::invokeMethod(this, [this, msg, var] { emitMsgToParent(msg, var); }, Qt::QueuedConnection);
}

void xMsgRecorder::handleMsg(int msg, const QVariant& var)
{
    m_Journal->record(objectName(), msg, var);
}
