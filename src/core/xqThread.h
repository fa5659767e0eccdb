#pragma once
// Thread registry: moves a component received with Thread_Add onto a thread of
// its own, named "Thread_" + the component's object name, and ends every such
// thread (quit, then wait) when it is closed or destroyed.

#include "core/xqObject.h"

#include <QList>
#include <QThread>

class xqThread : public xqObject
{
    Q_OBJECT
public:
    explicit xqThread(QObject* parent = nullptr);
    ~xqThread() override;

    // Moves `object` (which must live on the calling thread and have no parent)
    // onto a new thread and starts it. False, and no thread left behind, when
    // the object is null or cannot be moved.
    bool addToThread(xqObject* object, QThread::Priority priority = QThread::InheritPriority);
    void threadClose();

    int threadCount() const { return m_ThreadList.size(); }

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    QList<QThread*> m_ThreadList;
};
