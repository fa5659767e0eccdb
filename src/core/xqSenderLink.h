#pragma once
// The link a timer-driven sender (a repetition, a feed, a replay to the
// device) was started on. It starts only while a link is open, sends only
// while that link is still the one open, and stops at that link's end,
// whichever copy of the end reaches it first: Session_LinkEnded from any
// stage of the road, or Session_Disconnected from the router. An older
// link's end, late on the road, is not the end of a link opened since.
//
// GUI thread, like the sender that keeps it.

#include <QString>
#include <QVariant>

class xqSenderLink
{
public:
    // Ties the sender to the link open now; false, tied to none, while no
    // link is open (the connection bar has heard the last one end).
    bool tie();
    void untie() { m_Tied = false; }
    bool isTied() const { return m_Tied; }
    // The link it was tied to is still open.
    bool isOpen() const;
    // A bus message telling the end of the link it is tied to.
    bool endedBy(int msg, const QVariant& var) const;
    // Why a sender did not start (translated).
    static QString notConnectedText();

private:
    bool m_Tied = false;
    int m_Link = 0; // xZarnAppConfig::sessionLink when tied
};
