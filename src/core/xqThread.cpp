/*
 * Gives objects threads of their own and runs tasks on the thread another object lives on. Threads
 * that were started stay in a list until threadClose, also called by the destructor, ends and
 * deletes them. Both task runners post one message to an inbox created for the context; runAndWait
 * also sleeps on a shared flag until the task has run or been dropped.
 */
#include "core/xqThread.h"

#include "core/xMsg.h"
#include "core/xqMsgInbox.h"
#include "core/xqTsan.h"

#include <QDebug>

#include <condition_variable>
#include <memory>
#include <mutex>

xqThread::xqThread(QObject* parent) : xqObject(parent)
{
    setObjectName(QStringLiteral("xqThread"));
    serve(this, msgTable());
}

xqThread::~xqThread()
{
    threadClose();
}

const xqMsgTable<xqThread>& xqThread::msgTable()
{
    static const xqMsgTable<xqThread> table{
        {xMsg::Thread_Add,
         [](xqThread& registry, const QVariant& var) {
             registry.addToThread(var.value<xqObject*>(), QThread::InheritPriority);
         }},
    };
    return table;
}

void xqThread::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

bool xqThread::addToThread(xqObject* object, QThread::Priority priority)
{
    if (!object)
        return false;
    auto* thread = new xqWorkerThread;
    thread->setObjectName(QStringLiteral("Thread_%1").arg(object->objectName()));
    object->moveToThread(thread);
    // moveToThread returns nothing, so the object's thread tells whether it moved. The new thread
    // has not been started yet and can be deleted without a wait.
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
    for (xqWorkerThread* thread : qAsConst(m_ThreadList)) {
        thread->quitAndWait();
        delete thread; // finished: safe to release right away
    }
    // A second call, such as the destructor's after an explicit close, then finds nothing to
    // delete twice.
    m_ThreadList.clear();
}

void xqThread::runAndWait(QObject* context, const std::function<void()>& task)
{
    QThread* thread = context->thread();
    // Waiting for the calling thread itself would never end, and a thread that is not running
    // would not deliver the message.
    if (!thread || thread == QThread::currentThread() || !thread->isRunning()) {
        task();
        return;
    }
    struct tDone
    {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
    };
    // Set when the task ran, or when it never will (the inbox, and the task
    // with it, went without delivering it).
    struct tSignal
    {
        std::shared_ptr<tDone> state = std::make_shared<tDone>();
        ~tSignal()
        {
            {
                std::lock_guard<std::mutex> lock(state->lock);
                state->done = true;
            }
            state->changed.notify_all();
        }
    };
    auto signal = std::make_shared<tSignal>();
    const std::shared_ptr<tDone> state = signal->state;
    {
        std::shared_ptr<xqMsgInbox> inbox = xqMsgInbox::create(context, [task, signal](int, const QVariant&) mutable {
            task();
            signal.reset();
        });
        // Leaves the handler as the signal's only owner, so running the task or destroying the
        // handler sets the flag. With this reference kept, a dropped task would leave the wait
        // below without an end.
        signal.reset();
        inbox->post(0, QVariant());
    }
    // Inside a batch the wake-up would wait for the batch, which waits here.
    xqMsgBatch::flush();
    std::unique_lock<std::mutex> lock(state->lock);
    state->changed.wait(lock, [&] { return state->done; });
}

void xqWorkerThread::run()
{
    QThread::run();
    // Qt's wait is made of locks ThreadSanitizer does not see.
    xqTsan::release(this);
}

void xqWorkerThread::quitAndWait()
{
    quit();
    wait();
    // Pairs with the release at the end of run(), so it has to come after wait().
    xqTsan::acquire(this);
}

void xqThread::runLater(QObject* context, std::function<void()> task)
{
    xqMsgInbox::create(context, [task = std::move(task)](int, const QVariant&) { task(); })->post(0, QVariant());
}
