#include "core/xqThread.h"

#include "core/xMsg.h"

#include <QDebug>

xqThread::xqThread(QObject* parent) : xqObject(parent)
{
    setObjectName(QStringLiteral("xqThread"));
    connect(this, &xqObject::signalMsgToChild, this, &xqThread::handleMsg);
    handlesMsgs({xMsg::Thread_Add});
}

xqThread::~xqThread()
{
    threadClose();
}

void xqThread::handleMsg(int msg, const QVariant& var)
{
    if (msg != xMsg::Thread_Add)
        return;
    addToThread(var.value<xqObject*>(), QThread::InheritPriority);
}

bool xqThread::addToThread(xqObject* object, QThread::Priority priority)
{
    if (!object)
        return false;
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("Thread_%1").arg(object->objectName()));
    object->moveToThread(thread);
    if (object->thread() != thread) { // a parent, or living on another thread
        qWarning().noquote() << "Cannot move" << object->objectName() << "to a thread of its own";
        delete thread;
        return false;
    }
    qDebug().noquote() << QStringLiteral("Create thread %1").arg(thread->objectName());
    thread->start(priority);
    m_ThreadList.append(thread);
    return true;
}

void xqThread::threadClose()
{
    for (QThread* thread : qAsConst(m_ThreadList)) {
        thread->quit();
        thread->wait();
        delete thread; // finished: safe to release right away
    }
    m_ThreadList.clear();
}
