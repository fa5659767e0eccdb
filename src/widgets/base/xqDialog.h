#pragma once
// Base of the dialogs that take part in the message protocol, so the main
// window can register one with the bus hub and a page can adopt one. It has
// the page's message tree (xqWidget) and nothing else: no widget group, no
// sending, no style variants, and no re-polish on Update_StyleSheet.
//
// GUI thread only.

#include "core/xqMsgPort.h"

#include <QDialog>
#include <QVariant>

class xqDialog : public QDialog, public xqMsgPort
{
    Q_OBJECT
    Q_INTERFACES(xqMsgPort)
public:
    static const QString m_PropertyName; // "xDialogType", no rule selects it

    explicit xqDialog(QWidget* parent = nullptr);
    ~xqDialog() override;

    // Adopts a bus component (xqWidget, xqObject or xqDialog), as the page
    // base does; adopting it again adds nothing. False for any other object.
    bool addChildWidget(QObject* child);
    void emitMsgToParent(int msg, const QVariant& var);
    void emitToChild(int msg, const QVariant& var);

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
    static int m_Count; // nothing advances it
    xqMsgFanOut m_FanOut;
};
