#include "core/qMessageCenter.h"
#include "core/xMsg.h"
#include "core/xqMsgInbox.h"
#include "core/xqObject.h"
#include "core/xTxItem.h"
#include "core/xqThread.h"
#include "support/xBusRegistrar.h"
#include "support/xLogCapture.h"
#include "support/xMsgJournal.h"
#include "support/xMsgRecorder.h"

#include <QPointer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <vector>
#include <thread>
#include <memory>
#include <numeric>

namespace {
// A recorder on a thread of its own, as the engines run.
struct tWorker
{
    tWorker(const QString& name, xMsgJournal* journal) : recorder(new xMsgRecorder(name, journal))
    {
        thread.setObjectName(QStringLiteral("thread_") + name);
        recorder->moveToThread(&thread);
        thread.start();
    }
    ~tWorker()
    {
        thread.quitAndWait();
        delete recorder;
    }
    xqWorkerThread thread;
    xMsgRecorder* recorder;
};
} // namespace

// Stands in for a page: a bus component that is not an xqObject (a page base is
// a widget), sharing the protocol through xqMsgPort.
class tPage : public QObject, public xqMsgPort
{
    Q_OBJECT
    Q_INTERFACES(xqMsgPort)
public:
    tPage(const QString& name, xMsgJournal* journal) : m_Journal(journal)
    {
        setObjectName(name);
        connect(this, &tPage::signalMsgToChild, this, [this](int msg, const QVariant& var) {
            m_Journal->record(objectName(), msg, var);
        });
    }
    xqMsgFanOut& msgFanOut() { return m_FanOut; }
    bool addChildWidget(QObject* child)
    {
        return xqMsgPort::link(this, &tPage::signalMsgToChild, &tPage::slotMsgFromChild, child);
    }
    void emitMsgToParent(int msg, const QVariant& var)
    {
        sendUp(msg, var);
        emit signalMsgToParent(msg, var);
    }

signals:
    void signalMsgToChild(int msg, const QVariant& var);
    void signalMsgToParent(int msg, const QVariant& var);

public slots:
    void slotMsgFromParent(int msg, const QVariant& var) override { emit signalMsgToChild(msg, var); }
    void slotMsgFromChild(int msg, const QVariant& var) { emitMsgToParent(msg, var); }

private:
    xMsgJournal* m_Journal;
    xqMsgFanOut m_FanOut;
};

// Has the protocol's names but is no bus component: must never be linked.
class tLookAlike : public QObject
{
    Q_OBJECT
public:
    int m_Received = 0;
signals:
    void signalMsgToParent(int msg, const QVariant& var);
public slots:
    void slotMsgFromParent(int, const QVariant&) { ++m_Received; }
};

class tst_qMessageCenter : public QObject
{
    Q_OBJECT
private slots:
    void batchEndRunsWorkPutOffInIt_data();
    void batchEndRunsWorkPutOffInIt();
    void deliveryContractAcrossThreads();
    void onlyBusComponentsRegister_data();
    void onlyBusComponentsRegister();
    void registeredLateSeesOnlyLaterMessages();
    void adoptedChildrenReceiveAndSendUp();
    void linkingTwiceDeliversOnce_data();
    void linkingTwiceDeliversOnce();
    void goneReceiverGetsNoLateCall();
    void receiverDeletedInItsHandlerGetsNoMore();
    void receiverRunsWhereItLivesNow_data();
    void receiverRunsWhereItLivesNow();
    void nestedLoopInHandlerKeepsTheBusFlowing_data();
    void nestedLoopInHandlerKeepsTheBusFlowing();
    void fanOutForgetsDestroyedChildren_data();
    void fanOutForgetsDestroyedChildren();
    void receiversGetTheIdsTheyDeclared_data();
    void receiversGetTheIdsTheyDeclared();
    void shortRoadKeepsEachSendersOrder();
    void sendersOnOneThreadPassTheHubInSendOrder();
    void floodDoesNotStarveTheReceiversThread_data();
    void floodDoesNotStarveTheReceiversThread();
    void yieldedInboxesResumeOnePerTurn();
    void drainsOfOneTurnShareOneSlice();
    void undeliveredCountsUntilTheReceiverIsThrough();
    void adoptingDeletingSubscribingAndBroadcastingAtOnce();
    void nothingStaysAttachedOnceTheyGo_data();
    void nothingStaysAttachedOnceTheyGo();
    void outcomesReachTheirSenderAndThoseWhoWatchAll();
    void componentWithdrawsWhatItSentWhenItGoes_data();
    void componentWithdrawsWhatItSentWhenItGoes();
    void payloadTheSenderFreesLastIsOrdered_data();
    void payloadTheSenderFreesLastIsOrdered();
};

namespace {
int indexOf(const QVector<xMsgEntry>& all, const QString& who, int msg, int seq)
{
    for (int i = 0; i < all.size(); ++i)
        if (all[i].receiver == who && all[i].msg == msg && all[i].var.toInt() == seq)
            return i;
    return -1;
}

// The payloads of one sender's messages, in the order `who` handled them.
QList<int> sequenceOf(const xMsgJournal& journal, const QString& who, int msg)
{
    QList<int> seq;
    for (const xMsgEntry& e : journal.entriesOf(who))
        if (e.msg == msg)
            seq.append(e.var.toInt());
    return seq;
}
} // namespace

// Three senders at once (two worker threads and the main window); every receiver,
// the senders included, gets every message, each sender's messages in send order,
// the main window first, and queued receivers on one thread in registration order.
void tst_qMessageCenter::deliveryContractAcrossThreads()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    tWorker a(QStringLiteral("A"), &journal);
    tWorker b(QStringLiteral("B"), &journal);
    xMsgRecorder c(QStringLiteral("C"), &journal);
    tPage page(QStringLiteral("Page"), &journal);
    for (QObject* component : {static_cast<QObject*>(a.recorder), static_cast<QObject*>(b.recorder),
                               static_cast<QObject*>(&c), static_cast<QObject*>(&page)})
        QCOMPARE(bus.addMessageBox(component), component);

    const int perSender = 300;
    const int idA = xMsg::Update_Layout, idB = xMsg::Update_UI, idMain = xMsg::Update_AppType;
    for (int i = 0; i < perSender; ++i) {
        a.recorder->sendFromOwnThread(idA, i);
        b.recorder->sendFromOwnThread(idB, i);
        bus.send(idMain, i);
    }

    const QList<QString> receivers{QStringLiteral("MainWindow"), QStringLiteral("A"), QStringLiteral("B"),
                                   QStringLiteral("C"), QStringLiteral("Page")};
    for (const QString& who : receivers)
        QVERIFY2(journal.waitForCount(who, 3 * perSender), qPrintable(who));

    QList<int> inOrder;
    for (int i = 0; i < perSender; ++i)
        inOrder.append(i);
    for (const QString& who : receivers)
        for (int id : {idA, idB, idMain})
            QCOMPARE(sequenceOf(journal, who, id), inOrder);

    const QVector<xMsgEntry> all = journal.entries();
    for (int id : {idA, idB, idMain}) {
        for (int i = 0; i < perSender; ++i) {
            const int first = indexOf(all, QStringLiteral("MainWindow"), id, i);
            for (const QString& who : receivers.mid(1))
                QVERIFY(first < indexOf(all, who, id, i));
            QVERIFY(indexOf(all, QStringLiteral("C"), id, i) < indexOf(all, QStringLiteral("Page"), id, i));
        }
    }

    for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("A")))
        QCOMPARE(e.thread, &a.thread);
    for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("Page")))
        QCOMPARE(e.thread, QThread::currentThread());
}

void tst_qMessageCenter::onlyBusComponentsRegister_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain-qobject-refused") << "plain";
    QTest::newRow("look-alike-with-same-names-refused") << "lookalike";
    QTest::newRow("null-refused") << "null";
}

void tst_qMessageCenter::onlyBusComponentsRegister()
{
    QFETCH(QString, kind);
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    QObject plain;
    tLookAlike lookAlike;
    QObject* candidate = kind == "plain" ? &plain : kind == "lookalike" ? &lookAlike : nullptr;

    QCOMPARE(bus.addMessageBox(candidate), nullptr);
    xqObject parent;
    QVERIFY(!parent.addChildWidget(candidate));

    bus.send(xMsg::Update_Layout);
    parent.emitToChild(xMsg::Update_Layout, QVariant());
    QVERIFY(journal.waitForCount(QStringLiteral("MainWindow"), 1));
    QCoreApplication::processEvents();
    QCOMPARE(lookAlike.m_Received, 0);
}

void tst_qMessageCenter::registeredLateSeesOnlyLaterMessages()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    bus.send(xMsg::Update_Layout, 1);
    QVERIFY(journal.waitForCount(QStringLiteral("MainWindow"), 1));

    tWorker late(QStringLiteral("Late"), &journal);
    QVERIFY(bus.addMessageBox(late.recorder));
    bus.send(xMsg::Update_Layout, 2);
    bus.send(xMsg::Update_Layout, 3); // a marker: anything else for "Late" comes before it
    QVERIFY(journal.waitForCount(QStringLiteral("Late"), 2));
    QCOMPARE(sequenceOf(journal, QStringLiteral("Late"), xMsg::Update_Layout), (QList<int>{2, 3}));
}

// Hub -> parent (thread) -> child (another thread) -> page (main thread); the
// page's message climbs the same chain back to the hub and reaches everyone.
void tst_qMessageCenter::adoptedChildrenReceiveAndSendUp()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    tWorker parent(QStringLiteral("Parent"), &journal);
    tWorker child(QStringLiteral("Child"), &journal);
    tPage page(QStringLiteral("Page"), &journal);
    QVERIFY(bus.addMessageBox(parent.recorder));
    QVERIFY(parent.recorder->addChildWidget(child.recorder));
    QVERIFY(child.recorder->addChildWidget(&page));
    QObject plain;
    QVERIFY(!parent.recorder->addChildWidget(&plain));

    bus.send(xMsg::Update_Language, 7);
    for (const QString& who : {QStringLiteral("Parent"), QStringLiteral("Child"), QStringLiteral("Page")})
        QVERIFY2(journal.waitForCount(who, 1), qPrintable(who));
    QCOMPARE(journal.entriesOf(QStringLiteral("Child")).front().thread, &child.thread);

    page.emitMsgToParent(xMsg::Update_ToggleMax, 8);
    for (const QString& who :
         {QStringLiteral("MainWindow"), QStringLiteral("Parent"), QStringLiteral("Child"), QStringLiteral("Page")})
        QVERIFY2(journal.waitForCount(who, 2), qPrintable(who));
    for (const QString& who :
         {QStringLiteral("MainWindow"), QStringLiteral("Parent"), QStringLiteral("Child"), QStringLiteral("Page")}) {
        const xMsgEntry last = journal.entriesOf(who).last();
        QCOMPARE(last.msg, int(xMsg::Update_ToggleMax));
        QCOMPARE(last.var.toInt(), 8);
    }
}

void tst_qMessageCenter::linkingTwiceDeliversOnce_data()
{
    QTest::addColumn<bool>("childOnAThread");
    QTest::newRow("child-on-the-same-thread") << false;
    QTest::newRow("child-on-a-thread-of-its-own") << true;
}

// Registering a component twice, or adopting a child twice, adds no second
// link: each message arrives once, down and up.
void tst_qMessageCenter::linkingTwiceDeliversOnce()
{
    QFETCH(bool, childOnAThread);
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    xMsgRecorder parent(QStringLiteral("Parent"), &journal);
    std::unique_ptr<tWorker> worker;
    std::unique_ptr<xMsgRecorder> local;
    xMsgRecorder* child;
    if (childOnAThread) {
        worker = std::make_unique<tWorker>(QStringLiteral("Child"), &journal);
        child = worker->recorder;
    } else {
        local = std::make_unique<xMsgRecorder>(QStringLiteral("Child"), &journal);
        child = local.get();
    }
    for (int i = 0; i < 2; ++i) {
        QVERIFY(bus.addMessageBox(&parent));
        QVERIFY(parent.addChildWidget(child));
    }

    bus.send(xMsg::Update_Layout, 1);
    child->sendFromOwnThread(xMsg::Update_UI, 2);
    QVERIFY(journal.waitForCount(QStringLiteral("Child"), 2));
    QVERIFY(journal.waitForCount(QStringLiteral("Parent"), 2));
    // A marker on the child's road: every copy of the earlier messages
    // reaches each receiver before it.
    child->sendFromOwnThread(xMsg::Update_UI, 3);
    for (const QString& who : {QStringLiteral("MainWindow"), QStringLiteral("Parent"), QStringLiteral("Child")}) {
        QTRY_VERIFY(sequenceOf(journal, who, xMsg::Update_UI).contains(3));
        QCOMPARE(sequenceOf(journal, who, xMsg::Update_UI), (QList<int>{2, 3}));
        QCOMPARE(sequenceOf(journal, who, xMsg::Update_Layout), QList<int>{1});
    }
}

void tst_qMessageCenter::fanOutForgetsDestroyedChildren_data()
{
    QTest::addColumn<int>("adopted");
    QTest::addColumn<int>("destroyed");
    QTest::addColumn<bool>("messageBetween"); // a delivery between adopting and destroying
    QTest::newRow("none-destroyed") << 5 << 0 << true;
    QTest::newRow("all-destroyed") << 5 << 5 << true;
    QTest::newRow("most-destroyed-before-any-delivery") << 2000 << 1990 << false;
    QTest::newRow("many-adopted-and-destroyed") << 2000 << 1999 << true;
}

// A parent that adopts children and sees them go (the parameter console
// adopts and deletes its reply groups on every query) serves only the live
// ones: its fan-out's size returns to them, and they still get every message.
void tst_qMessageCenter::fanOutForgetsDestroyedChildren()
{
    QFETCH(int, adopted);
    QFETCH(int, destroyed);
    QFETCH(bool, messageBetween);
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    tPage parent(QStringLiteral("Parent"), &journal);
    QVERIFY(bus.addMessageBox(&parent));
    std::vector<std::unique_ptr<tPage>> children;
    for (int i = 0; i < adopted; ++i) {
        children.push_back(std::make_unique<tPage>(QStringLiteral("Child%1").arg(i), &journal));
        QVERIFY(parent.addChildWidget(children.back().get()));
    }
    QCOMPARE(parent.msgFanOut().size(), adopted);
    if (messageBetween) {
        bus.send(xMsg::Update_Layout, 1);
        QVERIFY(journal.waitForCount(QStringLiteral("Child%1").arg(adopted - 1), 1));
    }
    for (int i = 0; i < destroyed; ++i)
        children[size_t(i)].reset();
    QCOMPARE(parent.msgFanOut().size(), adopted - destroyed);

    bus.send(xMsg::Update_Layout, 2);
    if (destroyed < adopted)
        QVERIFY(journal.waitForCount(QStringLiteral("Child%1").arg(adopted - 1), messageBetween ? 2 : 1));
    else
        QVERIFY(journal.waitForCount(QStringLiteral("Parent"), messageBetween ? 2 : 1));
    for (int i = destroyed; i < adopted; ++i)
        QCOMPARE(sequenceOf(journal, QStringLiteral("Child%1").arg(i), xMsg::Update_Layout),
                 messageBetween ? (QList<int>{1, 2}) : QList<int>{2});
    // A child adopted after the others went is served with the live ones.
    children.push_back(std::make_unique<tPage>(QStringLiteral("Again"), &journal));
    QVERIFY(parent.addChildWidget(children.back().get()));
    QCOMPARE(parent.msgFanOut().size(), adopted - destroyed + 1);
}

// A receiver deleted while its message is queued is skipped, not called.
void tst_qMessageCenter::goneReceiverGetsNoLateCall()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    auto gone = std::make_unique<xMsgRecorder>(QStringLiteral("Gone"), &journal);
    QVERIFY(bus.addMessageBox(gone.get()));
    // Served after "Gone", on the same thread: once it has the message, a
    // call to "Gone" would have come.
    xMsgRecorder after(QStringLiteral("After"), &journal);
    QVERIFY(bus.addMessageBox(&after));
    bus.center()->handleMsg(xMsg::Update_Layout, 1); // queued towards "Gone"
    gone.reset();
    QVERIFY(journal.waitForCount(QStringLiteral("After"), 1));
    QCOMPARE(journal.countOf(QStringLiteral("Gone")), 0);
}

// A burst is delivered as one batch; a receiver that deletes itself while
// handling its first message must not be called for the rest.
void tst_qMessageCenter::receiverDeletedInItsHandlerGetsNoMore()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    auto* gone = new tPage(QStringLiteral("Gone"), &journal);
    connect(gone, &tPage::signalMsgToChild, gone, [gone](int, const QVariant& var) {
        if (var.toInt() == 1)
            delete gone;
    });
    QVERIFY(bus.addMessageBox(gone));
    // Served after "Gone" in the same batch: once it has the last message,
    // any call to "Gone" would have come.
    tPage after(QStringLiteral("After"), &journal);
    QVERIFY(bus.addMessageBox(&after));
    for (int i = 1; i <= 3; ++i)
        bus.center()->handleMsg(xMsg::Update_Layout, i);
    QVERIFY(journal.waitForCount(QStringLiteral("After"), 3));
    QCOMPARE(sequenceOf(journal, QStringLiteral("Gone"), xMsg::Update_Layout), QList<int>{1});
}

void tst_qMessageCenter::receiverRunsWhereItLivesNow_data()
{
    QTest::addColumn<bool>("moveAfterRegistration");
    QTest::newRow("registered-before-its-thread-started") << false;
    QTest::newRow("moved-to-a-thread-after-registration") << true;
}

// Registration groups receivers by the thread they live on; one whose thread
// is not running yet, or that moves later, is still served on its own thread,
// in order.
void tst_qMessageCenter::receiverRunsWhereItLivesNow()
{
    QFETCH(bool, moveAfterRegistration);
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    xqWorkerThread thread;
    auto* late = new xMsgRecorder(QStringLiteral("Late"), &journal);
    const auto stop = qScopeGuard([&] {
        thread.quitAndWait();
        delete late;
    });
    xMsgRecorder here(QStringLiteral("Here"), &journal);
    if (!moveAfterRegistration)
        late->moveToThread(&thread);
    QVERIFY(bus.addMessageBox(late));
    QVERIFY(bus.addMessageBox(&here));
    if (moveAfterRegistration)
        late->moveToThread(&thread);
    thread.start();
    for (int i = 1; i <= 3; ++i)
        bus.send(xMsg::Update_Layout, i);
    QVERIFY(journal.waitForCount(QStringLiteral("Late"), 3));
    QVERIFY(journal.waitForCount(QStringLiteral("Here"), 3));
    QCOMPARE(sequenceOf(journal, QStringLiteral("Late"), xMsg::Update_Layout), (QList<int>{1, 2, 3}));
    for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("Late")))
        QCOMPARE(e.thread, &thread);
    QCOMPARE(sequenceOf(journal, QStringLiteral("Here"), xMsg::Update_Layout), (QList<int>{1, 2, 3}));
}

void tst_qMessageCenter::nestedLoopInHandlerKeepsTheBusFlowing_data()
{
    QTest::addColumn<bool>("inMainWindow");
    QTest::newRow("main-window-modal-box") << true;
    QTest::newRow("page-modal-box") << false;
}

// A handler that runs a modal box (a nested event loop) while handling message
// 1 of a burst: the rest of the burst still reaches it and everyone else inside
// that loop, in order, instead of waiting for the box to close.
void tst_qMessageCenter::nestedLoopInHandlerKeepsTheBusFlowing()
{
    QFETCH(bool, inMainWindow);
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    tWorker sender(QStringLiteral("Sender"), &journal);
    tWorker other(QStringLiteral("Other"), &journal);
    tPage page(QStringLiteral("Page"), &journal);
    for (QObject* c : {static_cast<QObject*>(sender.recorder), static_cast<QObject*>(other.recorder),
                       static_cast<QObject*>(&page)})
        QVERIFY(bus.addMessageBox(c));

    const QString modalOwner = inMainWindow ? QStringLiteral("MainWindow") : QStringLiteral("Page");
    bool nestedSawAll = false;
    int depth = 0;
    auto modal = [&](int msg, const QVariant& var) {
        if (msg != xMsg::Update_Layout || var.toInt() != 1 || depth > 0)
            return;
        ++depth;
        nestedSawAll = QTest::qWaitFor([&] {
            return journal.countOf(modalOwner) >= 3 && journal.countOf(QStringLiteral("Other")) >= 3;
        }, 5000);
        --depth;
    };
    if (inMainWindow)
        connect(bus.center(), &qMessageCenter::signal_SendMsgObject2, &bus, modal);
    else
        connect(&page, &tPage::signalMsgToChild, &page, modal);

    for (int i = 1; i <= 3; ++i)
        sender.recorder->sendFromOwnThread(xMsg::Update_Layout, i);
    QVERIFY(journal.waitForCount(QStringLiteral("Page"), 3));
    QVERIFY(nestedSawAll);
    for (const QString& who : {QStringLiteral("MainWindow"), QStringLiteral("Other"), QStringLiteral("Page")})
        QCOMPARE(sequenceOf(journal, who, xMsg::Update_Layout), (QList<int>{1, 2, 3}));
}

void tst_qMessageCenter::receiversGetTheIdsTheyDeclared_data()
{
    QTest::addColumn<bool>("ownerDeclared"); // the short road is open
    QTest::addColumn<bool>("onWorkerThread");
    QTest::addColumn<bool>("adopted"); // the declaring receiver is adopted by a parent declaring other ids
    for (const bool ownerDeclared : {false, true}) {
        const char* road = ownerDeclared ? "short-road" : "through-the-hub";
        QTest::addRow("%s-declared-receiver-on-a-worker-thread", road) << ownerDeclared << true << false;
        QTest::addRow("%s-declared-page-on-the-main-thread", road) << ownerDeclared << false << false;
        QTest::addRow("%s-child-declares-what-its-parent-does-not", road) << ownerDeclared << true << true;
    }
}

// One sender, four ids in turn. A receiver that declared two of them gets
// exactly those, in send order; one that declared nothing, on the same
// thread and registered after it, gets all of them (and marks the end: it
// handles each message after the first receiver had its turn). A declared
// child gets its ids through a parent that declared others.
void tst_qMessageCenter::receiversGetTheIdsTheyDeclared()
{
    QFETCH(bool, ownerDeclared);
    QFETCH(bool, onWorkerThread);
    QFETCH(bool, adopted);
    xMsgJournal journal;
    std::unique_ptr<xBusRegistrar> bus = ownerDeclared
        ? std::make_unique<xBusRegistrar>(&journal, xqMsgIds{xMsg::Update_ToggleMax})
        : std::make_unique<xBusRegistrar>(&journal);
    tWorker sender(QStringLiteral("Sender"), &journal);
    sender.recorder->handlesMsgs({});
    xqWorkerThread thread;
    thread.start();
    const int ids[] = {xMsg::Update_Layout, xMsg::Update_UI, xMsg::Update_AppType, xMsg::Update_Language};
    xMsgRecorder declared(QStringLiteral("Declared"), &journal);
    xMsgRecorder parent(QStringLiteral("Parent"), &journal);
    xMsgRecorder all(QStringLiteral("All"), &journal);
    const auto stop = qScopeGuard([&] {
        // Back to this thread before they go.
        for (xMsgRecorder* r : {&declared, &parent, &all})
            if (r->thread() == &thread)
                xqThread::runAndWait(r, [r] { r->moveToThread(QCoreApplication::instance()->thread()); });
        thread.quitAndWait();
    });
    declared.handlesMsgs({ids[0], ids[2]});
    parent.handlesMsgs({ids[1]});
    if (onWorkerThread)
        for (xMsgRecorder* r : {&declared, &parent, &all})
            r->moveToThread(&thread);
    if (adopted) {
        QVERIFY(bus->addMessageBox(&parent));
        QVERIFY(parent.addChildWidget(&declared));
    } else {
        QVERIFY(bus->addMessageBox(&declared));
    }
    QVERIFY(bus->addMessageBox(sender.recorder));
    QVERIFY(bus->addMessageBox(&all));

    const int count = 200; // ends with one message of each id
    for (int i = 0; i < count; ++i)
        sender.recorder->sendFromOwnThread(ids[i % 4], i);
    QVERIFY(journal.waitForCount(QStringLiteral("All"), count));
    QVERIFY(journal.waitForCount(QStringLiteral("Declared"), count / 2));

    QList<int> wanted, every;
    for (int i = 0; i < count; ++i) {
        every.append(i);
        if (i % 4 == 0 || i % 4 == 2)
            wanted.append(i);
    }
    QList<int> seen;
    for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("Declared"))) {
        QCOMPARE(e.msg, ids[e.var.toInt() % 4]);
        seen.append(e.var.toInt());
    }
    QCOMPARE(seen, wanted);
    seen.clear();
    for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("All")))
        seen.append(e.var.toInt());
    QCOMPARE(seen, every);
    QCOMPARE(journal.countOf(QStringLiteral("Sender")), 0); // declared none
    if (adopted) {
        // The parent passes on what its child wants, and handles its own.
        QList<int> parentIds;
        for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("Parent")))
            if (e.msg == ids[1])
                parentIds.append(e.var.toInt());
        QCOMPARE(parentIds.size(), count / 4);
    }
}

// With the owner's ids declared, a sender's messages of other ids go from its
// thread straight to the receivers, and need no turn of the GUI thread; its
// messages of the owner's ids still reach the owner first, and a receiver
// that handles both gets them all in the order they were sent.
void tst_qMessageCenter::shortRoadKeepsEachSendersOrder()
{
    xMsgJournal journal;
    const int ownerId = xMsg::Update_ToggleMax, otherId = xMsg::Update_Layout;
    xBusRegistrar bus(&journal, xqMsgIds{ownerId});
    tWorker sender(QStringLiteral("Sender"), &journal);
    tWorker receiver(QStringLiteral("Receiver"), &journal);
    QVERIFY(bus.addMessageBox(sender.recorder));
    QVERIFY(bus.addMessageBox(receiver.recorder));

    const int count = 300;
    for (int i = 0; i < count; ++i)
        sender.recorder->sendFromOwnThread(i % 3 == 0 ? ownerId : otherId, i);
    QVERIFY(journal.waitForCount(QStringLiteral("Receiver"), count));
    QList<int> seen, every;
    for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("Receiver"))) {
        QCOMPARE(e.msg, e.var.toInt() % 3 == 0 ? ownerId : otherId);
        seen.append(e.var.toInt());
    }
    for (int i = 0; i < count; ++i)
        every.append(i);
    QCOMPARE(seen, every);
    const QVector<xMsgEntry> all = journal.entries();
    for (int i = 0; i < count; i += 3) {
        const int first = indexOf(all, QStringLiteral("MainWindow"), ownerId, i);
        QVERIFY(first >= 0);
        QVERIFY(first < indexOf(all, QStringLiteral("Receiver"), ownerId, i));
    }

    // The GUI thread runs no event now: the other id still gets through.
    for (int i = 0; i < 50; ++i)
        sender.recorder->sendFromOwnThread(otherId, count + i);
    QDeadlineTimer deadline(10000);
    while (journal.countOf(QStringLiteral("Receiver")) < count + 50 && !deadline.hasExpired())
        QThread::msleep(1);
    QCOMPARE(journal.countOf(QStringLiteral("Receiver")), count + 50);

    // An undeclared listener must see everything: the short road closes.
    int heard = 0;
    connect(bus.center(), &qMessageCenter::signal_SendMsgObject2, this, [&](int msg, const QVariant&) {
        heard += msg == otherId;
    });
    sender.recorder->sendFromOwnThread(otherId, -1);
    QVERIFY(journal.waitForCount(QStringLiteral("Receiver"), count + 51));
    QTRY_COMPARE(heard, 1);
}

// Two components on one thread (the import's lines and the bar's end of the
// link): what one sent after the other's messages passes the hub behind them,
// even when the hub's drain gives the loop a turn between them.
void tst_qMessageCenter::sendersOnOneThreadPassTheHubInSendOrder()
{
    xMsgJournal journal;
    const int lineId = xMsg::Update_ToggleMax, endId = xMsg::Update_Layout;
    xBusRegistrar bus(&journal);
    tPage lines(QStringLiteral("Lines"), &journal), bar(QStringLiteral("Bar"), &journal);
    tPage receiver(QStringLiteral("Receiver"), &journal);
    QVERIFY(bus.addMessageBox(&lines));
    QVERIFY(bus.addMessageBox(&bar));
    QVERIFY(bus.addMessageBox(&receiver));
    // A listener of the broadcast: every message passes the hub.
    bool endSent = false;
    connect(bus.center(), &qMessageCenter::signal_SendMsgObject2, this, [&](int msg, const QVariant& var) {
        if (msg != lineId || var.toInt() != 0)
            return;
        // The first line spends the turn's slice; the end goes now, behind
        // the lines still waiting at the hub.
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() <= xqMsgInbox::kDrainSliceMs) {
        }
        endSent = true;
        bar.emitMsgToParent(endId, -1);
    });
    const int count = 5;
    for (int i = 0; i < count; ++i)
        lines.emitMsgToParent(lineId, i);
    QVERIFY(journal.waitForCount(QStringLiteral("Receiver"), count + 1));
    QVERIFY(endSent);
    QList<int> seen;
    for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("Receiver")))
        seen << e.var.toInt();
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4, -1}));
}

namespace {
// A receiver slower than its sender: each message keeps it busy a while. Its
// first message arms a timer on its thread, which can fire only when the
// thread's event loop gets a turn.
class tSlowReceiver : public xqObject
{
public:
    tSlowReceiver()
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int, const QVariant&) {
            if (m_Handled++ == 0)
                QTimer::singleShot(0, this, [this] { m_TimerFired = true; });
            QElapsedTimer busy;
            busy.start();
            while (busy.nsecsElapsed() < 20000) {
            }
        });
    }
    std::atomic<int> m_Handled{0};
    std::atomic<bool> m_TimerFired{false};
};
} // namespace

void tst_qMessageCenter::floodDoesNotStarveTheReceiversThread_data()
{
    QTest::addColumn<bool>("onWorkerThread");
    QTest::addColumn<bool>("ownerDeclared"); // the short road is open
    QTest::newRow("receiver-on-a-worker-thread-through-the-hub") << true << false;
    QTest::newRow("receiver-on-a-worker-thread-short-road") << true << true;
    QTest::newRow("receiver-and-hub-on-the-main-thread") << false << false;
    QTest::newRow("receiver-on-the-main-thread-short-road") << false << true;
}

// A sender keeps the receiver's queue full. A timer on the receiver's thread
// still fires while the flood goes on: the drain gives the event loop its
// turn instead of running until the queue is empty.
void tst_qMessageCenter::floodDoesNotStarveTheReceiversThread()
{
    QFETCH(bool, onWorkerThread);
    QFETCH(bool, ownerDeclared);
    xMsgJournal journal;
    std::unique_ptr<xBusRegistrar> owner = ownerDeclared ? std::make_unique<xBusRegistrar>(&journal, xqMsgIds{})
                                                         : std::make_unique<xBusRegistrar>(&journal);
    xBusRegistrar& bus = *owner;
    xqWorkerThread senderThread, receiverThread;
    xqObject sender;
    sender.handlesMsgs({});
    tSlowReceiver receiver;
    sender.moveToThread(&senderThread);
    if (onWorkerThread)
        receiver.moveToThread(&receiverThread);
    senderThread.start();
    receiverThread.start();
    const auto stop = qScopeGuard([&] {
        for (xqWorkerThread* t : {&senderThread, &receiverThread})
            t->quitAndWait();
    });
    QVERIFY(bus.addMessageBox(&sender));
    QVERIFY(bus.addMessageBox(&receiver));

    std::atomic<bool> floodOver{false}, firedDuringFlood{false};
    xqThread::runLater(&sender, [&] {
        QElapsedTimer cap;
        cap.start();
        while (!receiver.m_TimerFired && cap.elapsed() < 10000) {
            if (xqMsgInbox::waitingMessages() < 2000) {
                for (int i = 0; i < 100; ++i)
                    sender.emitMsgToParent(xMsg::Update_Layout, i);
            } else {
                QThread::usleep(50); // pacing only: the flood stays full either way
            }
        }
        firedDuringFlood = receiver.m_TimerFired.load();
        floodOver = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return floodOver.load(); }, 20000));
    QVERIFY(firedDuringFlood);
}

namespace {
// Counts the events the application dispatches on its thread.
class tEventCount : public QObject
{
public:
    tEventCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~tEventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent*) override
    {
        ++m_Count;
        return false;
    }
    quint64 m_Count = 0;
};
} // namespace

// Two receivers on one thread, each message longer than a drain's slice, so
// every drain delivers one message and yields. No two deliveries share one
// event: resuming both inboxes from one timer event held the loop for a slice
// per inbox.
void tst_qMessageCenter::yieldedInboxesResumeOnePerTurn()
{
    QObject first, second;
    const tEventCount events;
    std::vector<quint64> during; // the event each delivery ran in
    auto deliver = [&](int, const QVariant&) {
        during.push_back(events.m_Count);
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() <= xqMsgInbox::kDrainSliceMs) {
        }
    };
    const auto a = xqMsgInbox::create(&first, deliver);
    const auto b = xqMsgInbox::create(&second, deliver);
    constexpr int kEach = 4;
    for (int i = 0; i < kEach; ++i) {
        QVERIFY(a->post(xMsg::Update_Layout, i));
        QVERIFY(b->post(xMsg::Update_Layout, i));
    }
    QTRY_COMPARE(during.size(), size_t(2 * kEach));
    QCOMPARE(std::adjacent_find(during.begin(), during.end()), during.end());
}

// Receivers on one thread woken by one batch, each message over half a
// slice: the first drain spends the turn's slice, and each of the others
// delivers one message and yields. A call posted behind the wake-ups runs in
// that same turn and sees it: with a slice per inbox the turn ran a slice per
// receiver before it.
void tst_qMessageCenter::drainsOfOneTurnShareOneSlice()
{
    constexpr int kReceivers = 4;
    constexpr int kEach = 3;
    std::vector<std::unique_ptr<QObject>> contexts;
    std::vector<std::shared_ptr<xqMsgInbox>> inboxes;
    std::vector<int> delivered(kReceivers, 0);
    for (int r = 0; r < kReceivers; ++r) {
        contexts.push_back(std::make_unique<QObject>());
        inboxes.push_back(xqMsgInbox::create(contexts.back().get(), [&delivered, r](int, const QVariant&) {
            ++delivered[size_t(r)];
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() <= xqMsgInbox::kDrainSliceMs / 2) {
            }
        }));
    }
    {
        const xqMsgBatch batch; // the wake-ups go out together as it ends
        for (int i = 0; i < kEach; ++i)
            for (const auto& inbox : inboxes)
                QVERIFY(inbox->post(xMsg::Update_Layout, i));
    }
    QObject behind;
    std::vector<int> seen;
    QMetaObject::invokeMethod(&behind, [&] { seen = delivered; }, Qt::QueuedConnection);
    QTRY_COMPARE(std::accumulate(delivered.begin(), delivered.end(), 0), kReceivers * kEach);
    QCOMPARE(seen.size(), size_t(kReceivers));
    QVERIFY(seen[0] >= 1);
    for (int r = 1; r < kReceivers; ++r)
        QVERIFY2(seen[size_t(r)] == 1, qPrintable(QStringLiteral("receiver %1 delivered %2 in the spent turn")
                                                      .arg(r)
                                                      .arg(seen[size_t(r)])));
}

// Work put off to a batch's end runs once the batch it was put off in ends
// (an inner one first), before anything after it; at once outside a batch;
// not for an owner gone by then.
void tst_qMessageCenter::batchEndRunsWorkPutOffInIt_data()
{
    QTest::addColumn<int>("depth");        // batches open as the work is put off
    QTest::addColumn<bool>("ownerGoes");   // before the batches end
    QTest::addColumn<QList<int>>("runAt"); // the batches still open when it ran, once each
    QTest::newRow("outside-any-batch") << 0 << false << QList<int>{0};
    QTest::newRow("one-batch") << 1 << false << QList<int>{1};
    QTest::newRow("inner-batch-first") << 2 << false << QList<int>{2};
    QTest::newRow("owner-gone") << 1 << true << QList<int>{};
}

void tst_qMessageCenter::batchEndRunsWorkPutOffInIt()
{
    QFETCH(int, depth);
    QFETCH(bool, ownerGoes);
    QFETCH(QList<int>, runAt);
    auto owner = std::make_unique<QObject>();
    int open = 0;
    QList<int> ran;
    {
        std::vector<std::unique_ptr<xqMsgBatch>> batches;
        for (; open < depth; ++open)
            batches.push_back(std::make_unique<xqMsgBatch>());
        xqMsgBatch::atEnd(owner.get(), [&] { ran << open; });
        if (ownerGoes)
            owner.reset();
        while (!batches.empty()) {
            batches.pop_back();
            --open;
        }
    }
    QCOMPARE(ran, runAt);
}

// The count a fixture waits on for a dry road: a message counts until its
// receiver returns from it, so a handler that sends on never lets it touch
// zero; a batch a drain took but has not delivered (it yielded) counts; what
// a receiver that went never gets stops counting.
void tst_qMessageCenter::undeliveredCountsUntilTheReceiverIsThrough()
{
    // What earlier cases left (a receiver whose thread ended) stays as it is.
    const qint64 base = xqMsgInbox::undeliveredMessages();
    const auto now = [base] { return xqMsgInbox::undeliveredMessages() - base; };
    QObject first, second;
    auto* third = new QObject;
    std::vector<qint64> seen;
    std::shared_ptr<xqMsgInbox> b = xqMsgInbox::create(&second, [&](int, const QVariant&) {
        seen.push_back(now());
    });
    const auto a = xqMsgInbox::create(&first, [&](int, const QVariant& var) {
        seen.push_back(now());
        b->post(xMsg::Update_UI, var);
        seen.push_back(now());
        // Longer than a drain's slice: the next message waits for a turn of its own.
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() <= xqMsgInbox::kDrainSliceMs) {
        }
    });
    QVERIFY(a->post(xMsg::Update_Layout, 1));
    QVERIFY(a->post(xMsg::Update_Layout, 2));
    QCOMPARE(now(), qint64(2));
    QTRY_COMPARE(seen.size(), size_t(6));
    QCOMPARE(now(), qint64(0));
    // The first handler: itself and the second; then the one it sent on too.
    QCOMPARE(seen[0], qint64(2));
    QCOMPARE(seen[1], qint64(3));
    // Each later step has one message less, never zero before the last.
    for (size_t i = 2; i < seen.size(); ++i)
        QVERIFY2(seen[i] > 0, qPrintable(QString::number(i)));

    const auto c = xqMsgInbox::create(third, [](int, const QVariant&) {});
    QVERIFY(c->post(xMsg::Update_Layout, 3));
    QCOMPARE(now(), qint64(1));
    delete third;
    QCOMPARE(now(), qint64(0));
}

namespace {
// Counts the messages it takes, per sender (the payload is sender * kSpan
// plus a sequence number), and whether each sender's came in order. Its
// counters are read once its thread has ended.
class tCounter : public xqObject
{
public:
    static constexpr int kSpan = 1000000;
    tCounter() { serve(this, msgTable()); }

    int count(int sender) const { return m_Count.value(sender); }
    bool inOrder() const { return m_InOrder; }
    int total() const { return m_Total; }

private:
    static const xqMsgTable<tCounter>& msgTable()
    {
        static const xqMsgTable<tCounter> table{
            {xMsg::Update_Layout, [](tCounter& c, const QVariant& var) { c.take(var.toInt()); }},
            {xMsg::Update_UI, [](tCounter& c, const QVariant&) { ++c.m_Total; }},
        };
        return table;
    }
    void take(int value)
    {
        const int sender = value / kSpan;
        const int seq = value % kSpan;
        m_InOrder = m_InOrder && seq == m_Last.value(sender, -1) + 1;
        m_Last[sender] = seq;
        ++m_Count[sender];
        ++m_Total;
    }

    QHash<int, int> m_Count;
    QHash<int, int> m_Last;
    bool m_InOrder = true;
    int m_Total = 0;
};

// The connections made to `object`'s destruction, as Qt's own dump of the
// object lists them.
int destroyWatchers(QObject* object)
{
    QStringList lines;
    {
        const xLogCapture capture(QtDebugMsg);
        // Read where the object lives: its connections are its thread's.
        xqThread::runAndWait(object, [object] { object->dumpObjectInfo(); });
        lines = capture.lines();
    }
    int count = 0;
    bool inDestroyed = false;
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (text.startsWith(QLatin1String("signal:")))
            inDestroyed = text.contains(QLatin1String("destroyed("));
        else if (text.startsWith(QLatin1String("SIGNALS IN")))
            inDestroyed = false;
        else if (inDestroyed && (text.startsWith(QLatin1String("-->")) || text.startsWith(QLatin1Char('<'))))
            ++count;
    }
    return count;
}
} // namespace

// Senders on three threads broadcast while, on three other threads, hosts
// adopt children that subscribe, change what they take and are deleted, and
// the main thread registers and deletes receivers of its own: the bus stays
// whole. Every receiver that lives through it counts every broadcast message,
// each sender's in order, and no receiver hears anything once it is gone
// (the sanitizers watch that).
void tst_qMessageCenter::adoptingDeletingSubscribingAndBroadcastingAtOnce()
{
    constexpr int kSenders = 3, kPerSender = 400, kChurners = 3, kRounds = 40;
    xMsgJournal journal;
    xBusRegistrar bus(&journal, xqMsgIds{}); // the short road open, as in the program

    struct tLane
    {
        xqWorkerThread thread;
        tCounter* component = nullptr;
    };
    std::vector<std::unique_ptr<tLane>> senders, hosts;
    const auto laneOf = [&](std::vector<std::unique_ptr<tLane>>& lanes) {
        lanes.push_back(std::make_unique<tLane>());
        tLane& lane = *lanes.back();
        lane.component = new tCounter;
        lane.component->moveToThread(&lane.thread);
        lane.thread.start();
        QVERIFY(bus.addMessageBox(lane.component));
    };
    for (int i = 0; i < kSenders; ++i)
        laneOf(senders);
    for (int i = 0; i < kChurners; ++i)
        laneOf(hosts);
    tCounter stayingHere;
    QVERIFY(bus.addMessageBox(&stayingHere));

    std::atomic<int> churned{0};
    for (auto& lane : hosts) {
        tCounter* host = lane->component;
        xqThread::runLater(host, [host, &churned] {
            for (int round = 0; round < kRounds; ++round) {
                std::vector<std::unique_ptr<tCounter>> children(3);
                for (auto& child : children) {
                    child = std::make_unique<tCounter>();
                    host->addChildWidget(child.get());
                }
                children[0]->handlesMsgs({xMsg::Update_UI}); // takes something else now
                children[1]->handlesMsgs({xMsg::Update_Layout, xMsg::Update_UI});
                QCoreApplication::processEvents(); // they take what comes meanwhile
                children.clear();
                QCoreApplication::processEvents();
            }
            ++churned;
        });
    }
    for (int s = 0; s < kSenders; ++s) {
        tCounter* sender = senders[size_t(s)]->component;
        xqThread::runLater(sender, [sender, s] {
            for (int i = 0; i < kPerSender; ++i)
                sender->emitMsgToParent(xMsg::Update_Layout, (s + 1) * tCounter::kSpan + i);
        });
    }
    // Receivers of the main thread come and go meanwhile.
    for (int i = 0; i < 30; ++i) {
        auto passing = std::make_unique<tCounter>();
        QVERIFY(bus.addMessageBox(passing.get()));
        QCoreApplication::processEvents();
    }

    const int expected = kSenders * kPerSender;
    const auto everyoneCounted = [&] {
        return churned == kChurners && stayingHere.total() == expected;
    };
    QVERIFY(QTest::qWaitFor(everyoneCounted, 60000));
    // The lanes' counters are read once their threads have ended.
    std::vector<tCounter*> lived{&stayingHere};
    for (auto* lanes : {&senders, &hosts})
        for (auto& lane : *lanes) {
            QVERIFY(QTest::qWaitFor([&] {
                int total = 0;
                xqThread::runAndWait(lane->component, [&] { total = lane->component->total(); });
                return total == expected;
            }, 30000));
            lane->thread.quitAndWait();
            lived.push_back(lane->component);
        }
    for (tCounter* counter : lived) {
        for (int s = 1; s <= kSenders; ++s)
            QCOMPARE(counter->count(s), kPerSender);
        QVERIFY(counter->inOrder());
    }
    for (auto* lanes : {&senders, &hosts})
        for (auto& lane : *lanes)
            delete lane->component;
}

void tst_qMessageCenter::nothingStaysAttachedOnceTheyGo_data()
{
    QTest::addColumn<bool>("onWorkerThread");
    QTest::newRow("parents-and-children-on-the-main-thread") << false;
    QTest::newRow("parents-and-children-on-a-worker-thread") << true;
}

// Parents that adopt children and go, again and again: nothing of theirs
// stays attached to what lives on (the thread's delivery, the children that
// outlive them), so a long-lived thread does not grow with every parent
// that ever adopted a child on it.
void tst_qMessageCenter::nothingStaysAttachedOnceTheyGo()
{
    QFETCH(bool, onWorkerThread);
    xqWorkerThread worker;
    worker.start();
    QThread* thread = onWorkerThread ? static_cast<QThread*>(&worker) : QThread::currentThread();
    tCounter survivor; // adopted by every parent, outlives them all
    const auto cycle = [&](int times) {
        for (int i = 0; i < times; ++i) {
            auto parent = std::make_unique<tCounter>();
            auto* child = new tCounter;
            if (onWorkerThread)
                child->moveToThread(thread);
            QVERIFY(parent->addChildWidget(child));
            QVERIFY(parent->addChildWidget(&survivor));
            const int before = survivor.total();
            parent->emitToChild(xMsg::Update_UI, QVariant());
            QVERIFY(QTest::qWaitFor([&] { return survivor.total() > before; }));
            xqThread::runAndWait(child, [child] { delete child; });
        }
    };
    cycle(3); // the thread's delivery is set up now
    QObject* context = xqMsgInbox::threadContext(thread);
    QVERIFY(context);
    const int threadBefore = destroyWatchers(context);
    const int survivorBefore = destroyWatchers(&survivor);
    cycle(40);
    QTRY_COMPARE(destroyWatchers(context), threadBefore);
    QCOMPARE(destroyWatchers(&survivor), survivorBefore);
    worker.quitAndWait();
}

namespace {
// Takes the outcomes of its own items, or (Every) those of every sender.
template <bool TakesEvery>
class tOutcomeTaker : public xqObject
{
public:
    tOutcomeTaker() { serve(this, msgTable()); }
    int m_Taken = 0;
    int m_Marks = 0;

private:
    static const xqMsgTable<tOutcomeTaker>& msgTable()
    {
        static const xqMsgTable<tOutcomeTaker> table{
            {xMsg::Session_DataTransmit_Outcome, [](tOutcomeTaker& t, const QVariant&) { ++t.m_Taken; },
             TakesEvery ? xqMsgTable<tOutcomeTaker>::Every : xqMsgTable<tOutcomeTaker>::Own},
            {xMsg::Update_UI, [](tOutcomeTaker& t, const QVariant&) { ++t.m_Marks; }},
        };
        return table;
    }
};
using tOwn = tOutcomeTaker<false>;
using tEvery = tOutcomeTaker<true>;

QVariant outcomeFor(const QString& name, const void* sender)
{
    xTxOutcome o;
    o.item = xTxItem::make(xTxItem::senderKey(name, sender), "$A,1*5C\r\n");
    o.result = xTxOutcome::NotSent;
    o.reason = QLatin1String(xTxOutcome::Cancelled);
    return QVariant::fromValue(o);
}
} // namespace

// An item's outcome goes to its sender, wherever it sits in the tree (the
// components above it pass it on without acting on it), and to those who
// watch every sender's; no other component wakes for it.
void tst_qMessageCenter::outcomesReachTheirSenderAndThoseWhoWatchAll()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    tOwn panel, tool, replay, sibling, bystander;
    tEvery console;
    for (xqObject* c : std::initializer_list<xqObject*>{&panel, &sibling, &bystander, &console})
        QVERIFY(bus.addMessageBox(c));
    QVERIFY(panel.addChildWidget(&tool));
    QVERIFY(tool.addChildWidget(&replay));

    const QVariant toReplay = outcomeFor(QStringLiteral("qLogReplay"), &replay);
    const QVariant toSibling = outcomeFor(QStringLiteral("sibling"), &sibling);
    const QVariant toNobody = outcomeFor(QStringLiteral("gone"), &journal);
    for (const QVariant& o : {toReplay, toSibling, toNobody})
        bus.send(xMsg::Session_DataTransmit_Outcome, o);
    bus.send(xMsg::Update_UI); // the marker behind: once everyone has it, nothing is on its way
    const std::initializer_list<const tOwn*> owners{&panel, &tool, &replay, &sibling, &bystander};
    QVERIFY(QTest::qWaitFor([&] {
        return console.m_Marks == 1
            && std::all_of(owners.begin(), owners.end(), [](const tOwn* c) { return c->m_Marks == 1; });
    }));
    QCOMPARE(replay.m_Taken, 1);
    QCOMPARE(sibling.m_Taken, 1);
    QCOMPARE(panel.m_Taken + tool.m_Taken + bystander.m_Taken, 0);
    QCOMPARE(console.m_Taken, 3);
    // Who wakes at all: the sender's way down and the watchers.
    const auto wakes = [](const xqObject& c, const QVariant& o) {
        return c.subscription()->wants(xMsg::Session_DataTransmit_Outcome, o);
    };
    QVERIFY(wakes(panel, toReplay) && wakes(tool, toReplay) && wakes(replay, toReplay));
    QVERIFY(!wakes(sibling, toReplay) && !wakes(bystander, toReplay));
    QVERIFY(!wakes(panel, toNobody) && !wakes(bystander, toNobody) && wakes(console, toNobody));
}

void tst_qMessageCenter::componentWithdrawsWhatItSentWhenItGoes_data()
{
    QTest::addColumn<QList<int>>("sent");   // the ids it sent items with
    QTest::addColumn<bool>("underItsName"); // the items carry its own key
    QTest::addColumn<QStringList>("lastWords");
    const QStringList withdrawal{QStringLiteral("cancel own")};
    QTest::newRow("a-line") << QList<int>{xMsg::Send_NMEA0183_Data} << true << withdrawal;
    QTest::newRow("a-line-the-console-does-not-show")
        << QList<int>{xMsg::Send_NMEA0183_Data_WithoutPromptInConsole} << true << withdrawal;
    QTest::newRow("a-raw-block") << QList<int>{xMsg::Session_DataTransmit_RawData} << true << withdrawal;
    QTest::newRow("lines-and-a-block-withdrawn-at-once")
        << QList<int>{xMsg::Send_NMEA0183_Data, xMsg::Session_DataTransmit_RawData, xMsg::Send_NMEA0183_Data}
        << true << withdrawal;
    QTest::newRow("another-senders-line-passed-on") << QList<int>{xMsg::Send_NMEA0183_Data} << false
                                                    << QStringList();
    QTest::newRow("nothing-for-the-device") << QList<int>{xMsg::Update_UI} << true << QStringList();
}

// A non-visual component (the log replay, the device agent) that goes while
// the link may still queue what it sent withdraws it, as a page does: what
// it passed on for another sender is that sender's to withdraw.
void tst_qMessageCenter::componentWithdrawsWhatItSentWhenItGoes()
{
    QFETCH(QList<int>, sent);
    QFETCH(bool, underItsName);
    QFETCH(QStringList, lastWords);
    QObject above; // its way up, told on the sending thread
    auto* component = new xqObject;
    component->setObjectName(QStringLiteral("replay"));
    const QString own = xTxItem::senderKey(component->objectName(), component);
    const QString key = underItsName ? own : xTxItem::senderKey(QStringLiteral("page"), &above);
    QStringList said;
    component->linkUp(&above, [&](int msg, const QVariant& var, bool last) {
        if (last)
            said << (msg == xMsg::Session_DataTransmit_Cancel && var.toString() == own
                         ? QStringLiteral("cancel own")
                         : QStringLiteral("%1 %2").arg(msg).arg(var.toString()));
        return true;
    });
    for (int msg : sent)
        component->emitMsgToParent(msg, QVariant::fromValue(xTxItem::make(key, "$A,1*5C\r\n")));
    QVERIFY(said.isEmpty());
    delete component;
    QCOMPARE(said, lastWords);
}

QTEST_GUILESS_MAIN(tst_qMessageCenter)
#include "tst_qMessageCenter.moc"

void tst_qMessageCenter::payloadTheSenderFreesLastIsOrdered_data()
{
    QTest::addColumn<bool>("bytes");
    QTest::newRow("text") << false;
    QTest::newRow("bytes") << true;
}

// A sender on another thread keeps its own copy of what it posted and lets it
// go only after the receiver here has read and dropped its own: the sender's
// copy frees the shared buffer. Under ThreadSanitizer the receiver's reads
// must come before that free; the only order between the two is the count Qt
// keeps, which this thread drops inside Qt's library.
void tst_qMessageCenter::payloadTheSenderFreesLastIsOrdered()
{
    QFETCH(bool, bytes);
    QObject context;
    std::atomic<int> handled{0};
    auto inbox = xqMsgInbox::create(&context, [&handled](int, const QVariant&) { ++handled; });
    std::thread sender([inbox, bytes] {
        // The sender's own copy is a text, not a variant: it goes in our code.
        const char* literal = "a payload long enough to live on the heap";
        const QString text = QString::fromLatin1(literal);
        const QByteArray raw(literal);
        inbox->post(1, bytes ? QVariant(raw) : QVariant(text));
        // Waits until its copy is the last one, by the buffer's own count read
        // relaxed (nothing the sanitizer takes as an order), then frees it.
        const auto shared = [&] {
            return bytes ? const_cast<QByteArray&>(raw).data_ptr()->ref.isShared()
                         : const_cast<QString&>(text).data_ptr()->ref.isShared();
        };
        while (shared())
            QThread::yieldCurrentThread();
    });
    QTRY_COMPARE(handled.load(), 1);
    sender.join();
}
