#include "tools/wifi/qwWiFi_Module_ConJing.h"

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

qwWiFi_Module_ConJing::qwWiFi_Module_ConJing(QWidget* parent) : qwWiFi_ModulePage(M::conJingProfile(), parent)
{
    setObjectName(QStringLiteral("qwWiFi_Module_ConJing"));
    setTheProperty(12);
    m_Caption = new xqLabel(this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_Caption);
    box->addWidget(messagePane(), 1);
    messagePane()->setVisible(xZarnAppConfig::isZarnDataLogger());
    updateText();
    connect(this, &xqWidget::signalMsgToChild, this, &qwWiFi_Module_ConJing::handleMsg, Qt::DirectConnection);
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
    m_Caption->setText(QStringLiteral("ConJing"));
}

QString qwWiFi_Module_ConJing::maskedForLog(const QString& line) const
{
    return QString::fromStdString(m_Model.maskedForLog(line.toStdString()));
}

void qwWiFi_Module_ConJing::noteTypedCommand(const QString& command)
{
    m_Model.noteCommandSent(command.toStdString());
}

void qwWiFi_Module_ConJing::handleMsg(int msg, const QVariant&)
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
