#pragma once
// The hub of the bus, on the GUI thread: every message that reaches handleMsg is
// re-emitted to every registered component, the sender included.
//
// Order: the owner (the main window) connects signal_SendMsgObject2 directly to
// its own handler before registering anything, so it handles each message first;
// the registered components follow, queued, in registration order, each on its
// own thread and in the order the messages were sent.

#include "core/xqMsgFanOut.h"

#include <QObject>
#include <QVariant>

class qMessageCenter : public QObject
{
    Q_OBJECT
public:
    explicit qMessageCenter(QObject* parent = nullptr);
    ~qMessageCenter() override;

    // Registers a bus component (xqWidget, xqObject or xqDialog): the broadcast
    // reaches its slotMsgFromParent and its signalMsgToParent reaches handleMsg,
    // both queued. Returns the component, or null for any other object (which is
    // left unconnected). The main window's addMessageBox is this call.
    QObject* addComponent(QObject* component);
    // The broadcast's fan-out to the registered components.
    xqMsgFanOut& msgFanOut() { return m_FanOut; }

signals:
    void signal_SendMsgObject2(int msg, const QVariant& var);

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    xqMsgFanOut m_FanOut;
};
