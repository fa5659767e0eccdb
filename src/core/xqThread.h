#pragma once
// Thread registry: moves a component received with Thread_Add onto a thread of
// its own, named "Thread_" + the component's object name, and ends every such
// thread (quit, then wait) when it is closed or destroyed.
//
// runAndWait runs a task on the thread an object lives on and waits for it,
// as a blocking queued call does, with the hand-over and the wait made of
// locks ThreadSanitizer sees. xqWorkerThread is the thread a component runs
// on: what it did is seen, by ThreadSanitizer too, by whoever ends it with
// quitAndWait.

#include "core/xqObject.h"

#include <QList>
#include <QThread>

#include <functional>

class xqWorkerThread final : public QThread
{
public:
    using QThread::QThread;
    // Asks the thread to quit and waits for it without a time limit.
    void quitAndWait();

protected:
    void run() override;
};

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

    // Runs `task` on the thread `context` lives on and returns once it ran:
    // at once when that is the calling thread or a thread that does not run
    // (not started, or finished). Should the context go before the task ran,
    // it returns without running it. Never call it for a thread that waits
    // for the calling one.
    static void runAndWait(QObject* context, const std::function<void()>& task);
    // Runs `task` on the thread `context` lives on, later, in the order
    // asked; not at all should the context go first. Any thread.
    static void runLater(QObject* context, std::function<void()> task);

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<xqThread>& msgTable();

    QList<xqWorkerThread*> m_ThreadList;
};
