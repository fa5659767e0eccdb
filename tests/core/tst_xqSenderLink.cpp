// The link a timer-driven sender keeps: it starts only on an open link, and
// only the end of that link stops it, whichever copy of the end comes; an
// older link's end, late on the road, or the router's end heard while the
// sender's own link is open, leaves it running.

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqSenderLink.h"

#include <QtTest>

class tst_xqSenderLink : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xZarnAppConfig::setSessionConnected(false); }
    void endsWithItsLinkOnly_data();
    void endsWithItsLinkOnly();
};

void tst_xqSenderLink::endsWithItsLinkOnly_data()
{
    QTest::addColumn<bool>("openAtStart"); // a link was open when the sender started
    QTest::addColumn<int>("msg");
    QTest::addColumn<int>("endOf");   // Session_LinkEnded: the link named, from the sender's (-1 older; 99: none)
    QTest::addColumn<int>("nowOpen"); // the link open when the message comes: 0 none, 1 the sender's, 2 a later one
    QTest::addColumn<bool>("ended");
    const int ended = xMsg::Session_LinkEnded;
    const int disconnected = xMsg::Session_Disconnected;
    QTest::newRow("no-link-at-start") << false << ended << 0 << 0 << false;
    QTest::newRow("its-end-at-the-bar") << true << ended << 0 << 0 << true;
    QTest::newRow("an-end-naming-no-link") << true << ended << 99 << 0 << true;
    QTest::newRow("an-older-links-end-late") << true << ended << -1 << 1 << false;
    QTest::newRow("the-router-after-its-end") << true << disconnected << 0 << 0 << true;
    QTest::newRow("the-router-while-its-link-is-open") << true << disconnected << 0 << 1 << false;
    QTest::newRow("the-router-with-a-later-link-open") << true << disconnected << 0 << 2 << true;
}

void tst_xqSenderLink::endsWithItsLinkOnly()
{
    QFETCH(bool, openAtStart);
    QFETCH(int, msg);
    QFETCH(int, endOf);
    QFETCH(int, nowOpen);
    QFETCH(bool, ended);
    const int link = xZarnAppConfig::beginSessionLink();
    xZarnAppConfig::setSessionConnected(openAtStart);
    xqSenderLink sender;
    QCOMPARE(sender.tie(), openAtStart);
    QCOMPARE(sender.isOpen(), openAtStart);

    if (nowOpen == 2)
        xZarnAppConfig::beginSessionLink();
    xZarnAppConfig::setSessionConnected(nowOpen != 0);
    QCOMPARE(sender.isOpen(), openAtStart && nowOpen == 1);
    const QVariant payload =
        msg == xMsg::Session_LinkEnded
            ? QVariant(xMsg::linkEnded(xMsg::LinkEndedAtBar, endOf == 99 ? 0 : link + endOf))
            : QVariant();
    QCOMPARE(sender.endedBy(msg, payload), ended);
}

QTEST_GUILESS_MAIN(tst_xqSenderLink)
#include "tst_xqSenderLink.moc"
