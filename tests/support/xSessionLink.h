#pragma once
// Plays the connection page's part between the bus and the session engine, for
// tests of the whole road without the page's widgets: it opens the engine
// (which puts the lines it reads on the bus itself), and turns the engine's
// reports into Session_Connected and Query_Version, the link's end travelling the
// receive road (Session_LinkEnded) or MsgBox_AutoClose "Connect fail". Items
// to send go from the hub to the engine, past it.
//
// Lives on the GUI thread, registered on the bus like the page.

#include "core/xqObject.h"

class qSessionEngine;

class xSessionLink : public xqObject
{
    Q_OBJECT
public:
    explicit xSessionLink(qSessionEngine* engine);

    // Queues the open command, as the page does after Session_Connect.
    void open();

public slots:
    void handleMsg(int msg, const QVariant& var);

signals:
    void signal_SessionEngine(int type, const QVariant& var);

private:
    void handleConnectResult(bool ok);
};
