#pragma once
// Plays the connection page's part between the bus and the session engine, for
// tests of the whole road without the page's widgets: it opens the engine,
// turns each received line into Session_DataReceive, each Session_DataTransmit
// into a write, and the engine's reports into Session_Connected and
// Query_Version, Session_Disconnected or MsgBox_AutoClose "Connect fail".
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
    void signal_onWrite(const QByteArray& data);

private:
    void handleConnectResult(bool ok);
};
