#include "tools/wifi/qwWiFi_Module_ConJing.h"

#include "widgets/base/xqLabel.h"
#include "widgets/views/xqPlainTextEdit.h"

namespace {
using M = xWiFiStageMachine;
} // namespace

qwWiFi_Module_ConJing::qwWiFi_Module_ConJing(QWidget* parent)
    : qwWiFi_ModulePage(M::conJingProfile(), QStringLiteral("qwWiFi_Module_ConJing"), parent)
{
    updateText();
}

void qwWiFi_Module_ConJing::handle_btnRead()
{
    runCommands(M::ReadRun, runTitle(tr_("Read Wi-Fi setting")), xWiFi_Module_ConJing::readCommands());
}

void qwWiFi_Module_ConJing::process_AT_Command(const QString& line)
{
    const std::string text = line.toStdString();
    const M::LineClass kind = machine().process_AT_Command(text);
    if (kind == M::LineEmpty || kind == M::LineData || kind == M::LinePrompt)
        return;
    const xWiFi_Module_ConJing::LineResult result = m_Model.readLine(text);
    // The keyword only: the values may hold a passphrase.
    if (result.unfit)
        debugLine(QStringLiteral("reply unfit for %1 dropped").arg(QString::fromStdString(m_Model.m_AT_Keyword)));
}

void qwWiFi_Module_ConJing::updateText()
{
    caption()->setText(QStringLiteral("ConJing"));
}

QString qwWiFi_Module_ConJing::maskedForLog(const QString& line) const
{
    return QString::fromStdString(m_Model.maskedForLog(line.toStdString()));
}

void qwWiFi_Module_ConJing::noteTypedCommand(const QString& command)
{
    m_Model.noteCommandSent(command.toStdString());
}
