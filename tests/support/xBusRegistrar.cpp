/*
 * Joins a message centre to a journal: what is sent enters the centre through the event loop, and
 * what the centre hands back is recorded.
 */
#include "support/xBusRegistrar.h"

#include "support/xMsgJournal.h"

xBusRegistrar::xBusRegistrar(xMsgJournal* journal, QObject* parent)
    : QObject(parent), m_Journal(journal), m_Center(new qMessageCenter(this))
{
    // handleMsg() records under objectName(), so renaming the object would change its journal
    // entries.
    setObjectName(QString::fromLatin1(kName));
    connect(m_Center, &qMessageCenter::signal_SendMsgObject2, this, &xBusRegistrar::handleMsg);
    connect(this, &xBusRegistrar::signal_Msg, m_Center, &qMessageCenter::handleMsg, Qt::QueuedConnection);
}

xBusRegistrar::xBusRegistrar(xMsgJournal* journal, const xqMsgIds& handled, QObject* parent)
    : QObject(parent), m_Journal(journal), m_Center(new qMessageCenter(this)), m_Handled(handled)
{
    setObjectName(QString::fromLatin1(kName));
    m_Center->linkOwner(this, &xBusRegistrar::handleMsg, handled);
    // Queued: send() returns before the centre has the message, which needs a turn of the event
    // loop.
    connect(this, &xBusRegistrar::signal_Msg, m_Center, &qMessageCenter::handleMsg, Qt::QueuedConnection);
}

void xBusRegistrar::handleMsg(int msg, const QVariant& var)
{
    // m_Handled stays xqMsgIds::all() unless the constructor was given ids.
    if (m_Handled.has(msg))
        m_Journal->record(objectName(), msg, var);
}
