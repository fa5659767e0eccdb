/*
 * Relays messages through a dialog. What comes from the parent goes out to the adopted children as
 * signalMsgToChild; what a child sends goes up through sendUp and then as signalMsgToParent. The
 * connect hooks tell the port when the downward signal gains or loses a listener.
 */
#include "widgets/base/xqDialog.h"

#include <QMetaMethod>

int xqDialog::m_Count = 1;
const QString xqDialog::m_PropertyName = QStringLiteral("xDialogType");

xqDialog::xqDialog(QWidget* parent) : QDialog(parent)
{
    setSizeGripEnabled(true);
    setBaseMsgs({});
}

bool xqDialog::addChildWidget(QObject* child)
{
    return xqMsgPort::link(this, &xqDialog::signalMsgToChild, &xqDialog::slotMsgFromChild, child);
}

xqDialog::~xqDialog()
{
    // Done here, while the dialog's own members still exist.
    markGoing();
}

void xqDialog::slotMsgFromParent(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}

void xqDialog::slotMsgFromChild(int msg, const QVariant& var)
{
    emitMsgToParent(msg, var);
}

void xqDialog::emitMsgToParent(int msg, const QVariant& var)
{
    sendUp(msg, var);
    emit signalMsgToParent(msg, var);
}

void xqDialog::emitToChild(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}

void xqDialog::connectNotify(const QMetaMethod& signal)
{
    // Links to the other signals are not counted.
    if (signal == QMetaMethod::fromSignal(&xqDialog::signalMsgToChild))
        listenerConnected(true);
}

void xqDialog::disconnectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&xqDialog::signalMsgToChild))
        listenerConnected(false);
}
