#include "widgets/base/xqDialog.h"

int xqDialog::m_Count = 1;
const QString xqDialog::m_PropertyName = QStringLiteral("xDialogType");

xqDialog::xqDialog(QWidget* parent) : QDialog(parent)
{
    setSizeGripEnabled(true);
}

bool xqDialog::addChildWidget(QObject* child)
{
    return xqMsgPort::link(this, &xqDialog::signalMsgToChild, &xqDialog::slotMsgFromChild, child);
}

QMetaObject::Connection xqDialog::connectMsgToParent(QObject* receiver, xqMsgHandler up)
{
    return xqMsgPort::connectUp(this, receiver, std::move(up));
}

void xqDialog::slotMsgFromParent(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}

void xqDialog::slotMsgFromChild(int msg, const QVariant& var)
{
    emit signalMsgToParent(msg, var);
}

void xqDialog::emitMsgToParent(int msg, const QVariant& var)
{
    emit signalMsgToParent(msg, var);
}

void xqDialog::emitToChild(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}
