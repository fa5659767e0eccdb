#include "core/xqSenderLink.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"

bool xqSenderLink::tie()
{
    m_Tied = xZarnAppConfig::isSessionConnected();
    m_Link = xZarnAppConfig::sessionLink();
    return m_Tied;
}

bool xqSenderLink::isOpen() const
{
    return m_Tied && xZarnAppConfig::isSessionConnected() && xZarnAppConfig::sessionLink() == m_Link;
}

bool xqSenderLink::endedBy(int msg, const QVariant& var) const
{
    if (!m_Tied)
        return false;
    if (msg == xMsg::Session_LinkEnded) {
        const int link = xMsg::linkEndedLink(var.toInt());
        return link == 0 || link >= m_Link;
    }
    // The router names no link: it announces the end of the link opened
    // last, and the next opens only once that end has passed.
    return msg == xMsg::Session_Disconnected && !isOpen();
}

QString xqSenderLink::notConnectedText()
{
    return xqLanguist::tr("Not connected: it starts only while a link is open.");
}
