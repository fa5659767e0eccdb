#include "tools/wifi/qwWiFi_Module_NINA.h"

#include "widgets/base/xqLabel.h"
#include "widgets/views/xqPlainTextEdit.h"

namespace {
using M = xWiFiStageMachine;
} // namespace

qwWiFi_Module_NINA::qwWiFi_Module_NINA(QWidget* parent)
    : qwWiFi_ModulePage(M::ninaProfile(), QStringLiteral("qwWiFi_Module_NINA"), parent)
{
    updateText();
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
    caption()->setText(QStringLiteral("NINA"));
}

void qwWiFi_Module_NINA::reset()
{
    qwWiFi_ModulePage::reset();
    m_ReadInProgress = 0;
    m_Model.clearScanList();
    messagePane()->clear();
}

void qwWiFi_Module_NINA::onRunEnded(const M::RunResult& result)
{
    if (result.outcome != M::RunResult::ReadBackDue)
        m_ReadInProgress = 0;
}
