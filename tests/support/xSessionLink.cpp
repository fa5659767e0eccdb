/*
 * Drives the session engine by signal and turns its two reports, the connect result and the
 * disconnect, into the connected flag of xZarnAppConfig and messages for the bus. Each report
 * acquires the engine before anything else is done with it.
 */
#include "support/xSessionLink.h"

#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqTsan.h"

xSessionLink::xSessionLink(qSessionEngine* engine)
{
    setObjectName(QStringLiteral("qwSessionConnection"));
    connect(this, &xqObject::signalMsgToChild, this, &xSessionLink::handleMsg);
    connect(this, &xSessionLink::signal_SessionEngine, engine, &qSessionEngine::handel_ControlCmd);
    xqTsan::release(engine); // the connection is read on the engine's thread
    // What the engine hands over with a signal is acquired first, as the
    // connection page does.
    connect(engine, &qSessionEngine::connectResult, this, [this, engine](bool ok) {
        xqTsan::acquire(engine);
        handleConnectResult(ok);
    });
    connect(engine, &qSessionEngine::disconnected, this, [this, engine] {
        xqTsan::acquire(engine);
        xZarnAppConfig::setSessionConnected(false);
        emitMsgToParent(xMsg::Session_LinkEnded, xMsg::linkEnded(xMsg::LinkEndedAtBar, 0));
    });
}

void xSessionLink::open()
{
    emit signal_SessionEngine(qSessionEngine::Cmd_Open, QVariant());
}

void xSessionLink::handleConnectResult(bool ok)
{
    if (!ok) {
        emitMsgToParent(xMsg::MsgBox_AutoClose, QStringLiteral("Connect fail"));
        return;
    }
    // Set before the messages go, so whoever handles Session_Connected already finds the flag
    // true. A failed connect returns above and leaves the flag as it was.
    xZarnAppConfig::setSessionConnected(true);
    emitMsgToParent(xMsg::Session_Connected, QVariant());
    emitMsgToParent(xMsg::Query_Version, QVariant());
}

void xSessionLink::handleMsg(int, const QVariant&) {}
