/*
 * Ties the child-bound bus signal to the journal, which is borrowed and must outlive the recorder.
 */
#include "support/xMsgRecorder.h"

#include "core/xqThread.h"
#include "support/xMsgJournal.h"

xMsgRecorder::xMsgRecorder(const QString& name, xMsgJournal* journal) : m_Journal(journal)
{
    setObjectName(name);
    connect(this, &xqObject::signalMsgToChild, this, &xMsgRecorder::handleMsg);
}

void xMsgRecorder::sendFromOwnThread(int msg, const QVariant& var)
{
    // Captured by value, since the lambda may run after this call returned.
    xqThread::runLater(this, [this, msg, var] { emitMsgToParent(msg, var); });
}

void xMsgRecorder::handleMsg(int msg, const QVariant& var)
{
    m_Journal->record(objectName(), msg, var);
}
