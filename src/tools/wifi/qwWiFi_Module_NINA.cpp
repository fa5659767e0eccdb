#include "tools/wifi/qwWiFi_Module_NINA.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {
using M = xWiFiStageMachine;

QString tr_(const char* text)
{
    return QCoreApplication::translate("xqLanguist", text);
}
} // namespace

qwWiFi_Module_NINA::qwWiFi_Module_NINA(QWidget* parent) : qwWiFi_ModulePage(M::ninaProfile(), parent)
{
    setObjectName(QStringLiteral("qwWiFi_Module_NINA"));
    setTheProperty(12);
    m_Caption = new xqLabel(this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_Caption);
    box->addWidget(messagePane(), 1);
    messagePane()->setVisible(xZarnAppConfig::isZarnDataLogger());
    updateText();
    connect(this, &xqWidget::signalMsgToChild, this, &qwWiFi_Module_NINA::handleMsg, Qt::DirectConnection);
}

void qwWiFi_Module_NINA::handle_btnRead()
{
    m_ReadInProgress = 1;
    runCommands(M::ReadRun, runTitle(tr_("Read Wi-Fi setting")), xWiFi_Module_NINA::readCommands());
}

void qwWiFi_Module_NINA::process_AT_Command(const QString& line)
{
    const std::string text = line.toStdString();
    const M::LineClass kind = machine().process_AT_Command(text);
    if (kind == M::LineEmpty || kind == M::LineData)
        return;
    xWiFi_Module_NINA::readVersionLine(text);
    if (!m_Model.readReplyLine(text))
        return;
    // A scan listed during a read would mix with the read's own scan.
    if (m_Model.m_AT_Keyword == "UWSCAN") {
        int row = -1;
        if (m_ReadInProgress == 0)
            m_Model.filterScanList(row);
        return;
    }
    // In client mode the read's closing scan fills the empty list.
    if (m_Model.isStartUpReply() && xWiFi_Module_NINA::m_Status_Flag == 0 && m_ReadInProgress == 1
        && m_Model.m_Scan_SSID.empty())
        m_ReadInProgress = 0;
}

void qwWiFi_Module_NINA::updateText()
{
    m_Caption->setText(QStringLiteral("NINA"));
}

void qwWiFi_Module_NINA::reset()
{
    qwWiFi_ModulePage::reset();
    m_ReadInProgress = 0;
    m_Model.clearScanList();
    messagePane()->clear();
}

void qwWiFi_Module_NINA::handleMsg(int msg, const QVariant&)
{
    switch (msg) {
    case xMsg::Update_Language: updateText(); break;
    case xMsg::Session_Disconnected:
        if (!xZarnAppConfig::isSessionConnected())
            reset();
        break;
    default: break;
    }
}

void qwWiFi_Module_NINA::onRunEnded(const M::RunResult& result)
{
    if (result.outcome != M::RunResult::ReadBackDue)
        m_ReadInProgress = 0;
}
