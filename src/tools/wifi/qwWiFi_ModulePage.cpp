#include "tools/wifi/qwWiFi_ModulePage.h"

#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqWiFiStageTimers.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "wifi/xWiFi_Module_Define.h"

#include <QCoreApplication>
#include <QDebug>
#include <QList>
#include <QVBoxLayout>

namespace {
using M = xWiFiStageMachine;

QVariant busyBar(bool on)
{
    return QVariant::fromValue(QList<int>{on ? 0 : -1, 0, 0});
}
} // namespace

qwWiFi_ModulePage::TimersFactory& qwWiFi_ModulePage::timersFactory()
{
    static TimersFactory factory;
    return factory;
}

QString qwWiFi_ModulePage::tr_(const char* text)
{
    return QCoreApplication::translate("xqLanguist", text);
}

QString qwWiFi_ModulePage::runTitle(const QString& action)
{
    return action + QStringLiteral(".\r\n\r\n") + tr_("Please wait, it may take about 1 minute");
}

qwWiFi_ModulePage::qwWiFi_ModulePage(const M::Profile& profile, const QString& name, QWidget* parent)
    : xqWidget(parent),
      m_Timers(timersFactory() ? timersFactory()() : std::make_unique<xqWiFiStageTimers>()),
      m_Machine(profile, *m_Timers)
{
    if (auto* own = dynamic_cast<xqWiFiStageTimers*>(m_Timers.get())) {
        connect(&own->m_Timer_CommandStage, &QTimer::timeout, this, &qwWiFi_ModulePage::handle_CommandStage);
        connect(&own->m_Timer_TimeOut, &QTimer::timeout, this, &qwWiFi_ModulePage::handle_TimeOut);
    }
    setObjectName(name);
    setTheProperty(12);
    m_Caption = new xqLabel(this);
    m_MessagePane = new xqPlainTextEdit(this);
    m_MessagePane->setReadOnly(true);
    m_MessagePane->setVisible(xZarnAppConfig::isZarnDataLogger());
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_Caption);
    box->addWidget(m_MessagePane, 1);
    connect(this, &xqWidget::signalMsgToChild, this, &qwWiFi_ModulePage::handleMsg, Qt::DirectConnection);

    M::Callbacks c;
    c.sendRaw = [this](const std::string& text) { sendCommand(QString::fromStdString(text), xSendData_ATCommand); };
    c.sendCommand = [this](const std::string& text, bool secret) {
        sendCommand(QString::fromStdString(text),
                    secret ? xSendData_ATCommand | xSendData_WithoutPromptInConsole : xSendData_ATCommand);
    };
    c.setBridgeMode = [this](int value) { emitMsgToParent(xMsg::Set_WiFi_BridgeMode, value); };
    c.showBusyBar = [this](bool on) { emitMsgToParent(xMsg::Update_ProgressBar, busyBar(on)); };
    c.showProgress = [this](const std::string& text) {
        emitMsgToParent(xMsg::Update_ProgressDialogText, QString::fromStdString(text));
    };
    c.debug = [this](const std::string& text) { debugLine(QString::fromStdString(text)); };
    c.commandSent = [this](const std::string& command) { onCommandSent(command); };
    c.commandGivenUp = [this](const std::string& command) { onCommandGivenUp(command); };
    c.endStage = [this] { onEndStage(); };
    c.runEnded = [this](const M::RunResult& result) { runEnded(result); };
    m_Machine.setCallbacks(std::move(c));
}

qwWiFi_ModulePage::~qwWiFi_ModulePage()
{
    // No callback may reach a page that is going.
    m_Machine.setCallbacks({});
}

void qwWiFi_ModulePage::runCommands(int kind, const QString& title, const std::vector<std::string>& lines)
{
    m_Machine.clearCommands();
    for (const std::string& line : lines)
        m_Machine.appendToSendBuffer(line);
    m_Machine.startSendCommandProc(kind, title.toStdString());
}

QString qwWiFi_ModulePage::maskedForLog(const QString& line) const
{
    return QString::fromStdString(xWiFi_Module_Define::maskedForLog(line.toStdString()));
}

void qwWiFi_ModulePage::reset()
{
    m_Machine.reset();
}

void qwWiFi_ModulePage::handleMsg(int msg, const QVariant&)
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

void qwWiFi_ModulePage::handle_CommandStage()
{
    m_Machine.handle_CommandStage();
}

void qwWiFi_ModulePage::handle_TimeOut()
{
    m_Machine.handle_TimeOut();
}

void qwWiFi_ModulePage::onRunEnded(const M::RunResult&) {}

void qwWiFi_ModulePage::appendMessage(const QString& text)
{
    m_MessagePane->appendPlainText(text);
}

void qwWiFi_ModulePage::debugLine(const QString& text) const
{
    qDebug().noquote() << objectName() << text.trimmed();
}

void qwWiFi_ModulePage::informationBox(const QString& text)
{
    xqMessageBox::popUpMsgBox(text, tr_("Information"), QMessageBox::Information);
}

// The machine has already switched the bridge off (on a time-out) and closed
// the progress dialog (but before a read-back) when this runs.
void qwWiFi_ModulePage::runEnded(const M::RunResult& result)
{
    const QString failures = QString::fromStdString(result.failureText());
    switch (result.outcome) {
    case M::RunResult::Finished:
        if (!failures.isEmpty())
            appendMessage(failures);
        onRunEnded(result);
        break;
    case M::RunResult::ReadBackDue:
        if (!failures.isEmpty()) {
            appendMessage(failures);
            informationBox(failures);
        }
        onRunEnded(result);
        handle_btnRead();
        break;
    case M::RunResult::TimedOut:
        onRunEnded(result);
        appendMessage(tr_("Timeout!"));
        informationBox(tr_("Timeout!"));
        break;
    }
}
