#pragma once
// Base of every non-visual bus component (engines, models, registries).
//
// Down: the hub (or an adopting parent) calls slotMsgFromParent on this
// component's thread, which re-emits signalMsgToChild to the component's own
// handler and to every adopted child. Up: emitMsgToParent puts a message on the
// bus; a child's message climbs through slotMsgFromChild one queued hop per level.
//
// A component serves its handler table (xqMsgPort::serve) in its constructor,
// before it moves to a thread of its own, so no message sent after
// construction is lost. One without a table acts on nothing and receives
// nothing (but what its adopted children want).
//
// What it sent to the device under its own name (xTxItem::senderKey of
// itself) and the link may still hold is withdrawn when it goes, as a page
// withdraws its lines: nothing of a component that is gone goes out late.

#include "core/xqMsgPort.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <mutex>

class xqObject : public QObject, public xqMsgPort
{
    Q_OBJECT
    Q_INTERFACES(xqMsgPort)
public:
    explicit xqObject(QObject* parent = nullptr);
    ~xqObject() override;

    void emitMsgToParent(int msg, const QVariant& var);
    void emitToChild(int msg, const QVariant& var);

    // Adopts a bus component (xqObject, xqWidget or xqDialog) as a child; any
    // other object is ignored and the result is false.
    bool addChildWidget(QObject* child);

    // The fan-out of signalMsgToChild to the adopted children.
    xqMsgFanOut& msgFanOut() { return m_FanOut; }

signals:
    void signalMsgToChild(int msg, const QVariant& var);
    void signalMsgToParent(int msg, const QVariant& var);
    void signal_DataChanged(bool changed);

public slots:
    void slotMsgFromParent(int msg, const QVariant& var) override;
    void slotMsgFromChild(int msg, const QVariant& var);

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    // Notes the key of an item it sends under its own name.
    void noteSent(int msg, const QVariant& var);

    xqMsgFanOut m_FanOut;
    std::mutex m_SentLock; // guards m_SentAs: sent on its thread, read where it is destroyed
    QString m_SentAs;      // its key on an item sent to the device; empty while none was
};
