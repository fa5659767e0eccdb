#include "support/xSessionLink.h"

#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"

xSessionLink::xSessionLink(qSessionEngine* engine)
{
    setObjectName(QStringLiteral("qwSessionConnection"));
    connect(this, &xqObject::signalMsgToChild, this, &xSessionLink::handleMsg);
    connect(this, &xSessionLink::signal_SessionEngine, engine, &qSessionEngine::handel_ControlCmd);
    connect(engine, &qSessionEngine::updateOneLine, this,
            [this](const QByteArray& line) { emitMsgToParent(xMsg::Session_DataReceive, line); });
    connect(engine, &qSessionEngine::connectResult, this, &xSessionLink::handleConnectResult);
    connect(engine, &qSessionEngine::signal_Writing, this, [this](const xTxItem& item) {
        if (item.echo && !item.raw)
            emitMsgToParent(xMsg::Update_SendData, QVariant::fromValue(item));
    }, Qt::QueuedConnection);
    connect(engine, &qSessionEngine::disconnected, this, [this] {
        xZarnAppConfig::setSessionConnected(false);
        emitMsgToParent(xMsg::Session_LinkEnded, int(xMsg::LinkEndedAtLink));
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
    xZarnAppConfig::setSessionConnected(true);
    emitMsgToParent(xMsg::Session_Connected, QVariant());
    emitMsgToParent(xMsg::Query_Version, QVariant());
}

void xSessionLink::handleMsg(int, const QVariant&) {}
