/*
 * Checks the registry that gives a component a thread of its own. One test goes the whole way over
 * the bus: both objects are registered, Thread_Add carries the component to the registry, and the
 * journal shows which thread handled the next message. The other calls addToThread directly with
 * objects it must refuse and expects no thread to be left over.
 */
#include "core/xMsg.h"
#include "core/xqThread.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xMsgRecorder.h"

#include <QPointer>
#include <QtTest>

#include <memory>

class tst_xqThread : public QObject
{
    Q_OBJECT
private slots:
    void threadAddMovesComponentOverTheBus();
    void unmovableObjectsGetNoThread_data();
    void unmovableObjectsGetNoThread();
};

// Thread_Add on the bus: the component then handles messages on a thread named
// "Thread_" + its name, and the registry ends that thread when destroyed.
void tst_xqThread::threadAddMovesComponentOverTheBus()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    auto registry = std::make_unique<xqThread>();
    QCOMPARE(registry->objectName(), QStringLiteral("xqThread"));
    auto worker = std::make_unique<xMsgRecorder>(QStringLiteral("Worker"), &journal);
    QVERIFY(bus.addMessageBox(registry.get()));
    QVERIFY(bus.addMessageBox(worker.get()));

    // The type is spelled out because a QVariant remembers it exactly: worker.get() alone would be
    // stored as an xMsgRecorder pointer.
    bus.send(xMsg::Thread_Add, QVariant::fromValue<xqObject*>(worker.get()));
    QVERIFY(QTest::qWaitFor([&] { return registry->threadCount() == 1; }));
    // A QPointer turns null when its object is destroyed, which is how the end of the thread is
    // seen below.
    QPointer<QThread> thread = worker->thread();
    QCOMPARE(thread->objectName(), QStringLiteral("Thread_Worker"));
    QVERIFY(thread->isRunning());

    bus.send(xMsg::Update_Layout, 5);
    QVERIFY(QTest::qWaitFor([&] {
        const auto seen = journal.entriesOf(QStringLiteral("Worker"));
        return !seen.isEmpty() && seen.last().msg == xMsg::Update_Layout;
    }));
    QCOMPARE(journal.entriesOf(QStringLiteral("Worker")).last().thread->objectName(),
             QStringLiteral("Thread_Worker"));

    // Gone with the registry, which ended it first (a running thread cannot go).
    registry.reset();
    QVERIFY(thread.isNull());
}

void tst_xqThread::unmovableObjectsGetNoThread_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("null-pointer") << "null";
    QTest::newRow("object-with-parent") << "child";
    QTest::newRow("object-of-another-thread") << "foreign";
}

void tst_xqThread::unmovableObjectsGetNoThread()
{
    QFETCH(QString, kind);
    xMsgJournal journal;
    xqThread registry;
    QObject owner;
    auto* child = new xqObject(&owner);
    // Not started: belonging to it is enough, as Qt lets an object be moved away only from the
    // thread it lives in.
    QThread other;
    xqObject foreign;
    foreign.moveToThread(&other);
    xqObject* object = kind == "null" ? nullptr : kind == "child" ? child : &foreign;

    QVERIFY(!registry.addToThread(object));
    QCOMPARE(registry.threadCount(), 0);
}

QTEST_GUILESS_MAIN(tst_xqThread)
#include "tst_xqThread.moc"
