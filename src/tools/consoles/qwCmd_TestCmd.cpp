#include "tools/consoles/qwCmd_TestCmd.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "tools/consoles/xCmdSentence.h"
#include "core/xqSettings.h"
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqTabWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QTextDocument>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>

namespace {
constexpr int BatchIntervalMs = 50;
const char* const kStoppedAtLinkEnd = QT_TRANSLATE_NOOP(
    "xqLanguist", "Stopped: the link ended. The lines go to the device on the link only when sent again.");
const char* const kStoppedRefused = QT_TRANSLATE_NOOP("xqLanguist", "Stopped: the lines cannot be sent as they stand.");
} // namespace

// --- qwSendCommand ------------------------------------------------------------

qwSendCommand::qwSendCommand(QWidget* parent) : xqWidget(parent)
{
    init(parent);
    setupConnection();
}

void qwSendCommand::init(QWidget* parent)
{
    // The row's widgets sit in the page's grid, so they belong to the page.
    QWidget* owner = parent ? parent : this;
    m_Edit = new xqLineEdit(owner);
    m_Send = new xqPushButton(owner);
    m_Send->setText(QStringLiteral("Send"));
}

void qwSendCommand::setupConnection()
{
    connect(m_Send, &QPushButton::clicked, this, [this] { sendRow(); });
    connect(m_Send, &xqPushButton::hovered, m_Edit, &xqLineEdit::setTheFocus);
    // A row the user typed in holds their text, whatever it shows.
    connect(m_Edit, &QLineEdit::textEdited, this, [this] { m_Placeholder = false; });
}

void qwSendCommand::sendRow()
{
    // A value read for a placeholder goes to the device and is kept nowhere:
    // the row shows the sentence masked, and the console's echo is masked too.
    const xCmd_TestCmd::RowSend send = xCmd_TestCmd::rowSend(m_Edit->text(), m_Placeholder);
    // The row keeps what was typed when the device could not take it; the
    // check reads the shown form so that a refusal never quotes a secret.
    QString why = send.refusal;
    if (why.isEmpty())
        why = xCmdSentence::refusal(send.shown);
    if (!why.isEmpty()) {
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return;
    }
    if (send.sent.isEmpty()) {
        m_Edit->setText(send.shown);
        emitMsgToParent(xMsg::MsgBox_AutoClose, QStringLiteral("Nothing sent: the row is empty."));
        return;
    }
    // The row shows the sentence once it went; one the page base holds (a
    // TAG block the device would drop it for) leaves the row as typed.
    if (sendCommand(send.sent, xSendData_NMEA0183) != 0)
        m_Edit->setText(send.shown);
}

// --- qwCmd_TestCmd ------------------------------------------------------------

qwCmd_TestCmd::qwCmd_TestCmd(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QLatin1String(xCmd_TestCmd::ObjectName));
    qDebug().noquote() << objectName();
    init(this);
    setupDisp(this);
    setupConnection();
    readSetting();
    sendCmdData_stop();
    m_SetTabs->setCurrentIndex(0);
}

qwCmd_TestCmd::~qwCmd_TestCmd()
{
    writeSetting();
}

void qwCmd_TestCmd::init(QWidget* parent)
{
    m_Timer.setInterval(1000);
    m_Timer.stop();

    m_RowBox = new QWidget(parent);
    m_RowGrid = new QGridLayout(m_RowBox);
    m_RowGrid->setContentsMargins(0, 0, 0, 0);

    m_SetTabs = new xqTabWidget(parent);
    for (int i = 0; i < xCmd_TestCmd::SetCount; ++i) {
        auto* editor = new xqPlainTextEdit(parent);
        editor->setTheProperty(2);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_Sets[size_t(i)] = editor;
        m_SetTabs->addTab(editor, QIcon(QStringLiteral(":/setting.png")), QStringLiteral("Set %1").arg(i));
    }
    m_Config = new xqPushButton(parent);
    m_Config->setText(QStringLiteral("Config"));

    m_AutoResend = new xqCheckBox(parent);
    m_AutoResend->setText(QStringLiteral("Auto resend"));
    m_Checksum = new xqCheckBox(parent);
    m_Checksum->setText(QStringLiteral("Append NMEA 0183 Checksum"));
    m_Checksum->setChecked(true);
    m_CountLabel = new xqLabel(parent);
    m_Period = new xqSpinBox(parent);
    m_Period->setRange(1, xCmd_TestCmd::PeriodMax);
    m_Period->setValue(xCmd_TestCmd::DefaultPeriod);
    m_Countdown.stop(m_Period->value());
    m_SendData = new xqPushButton(parent);
    m_SendData->setText(QStringLiteral("Send"));
    m_Stop = new xqPushButton(parent);
    m_Stop->setText(QStringLiteral("Stop"));
    m_Commands = new xqPlainTextEdit(parent);
    m_Commands->setTheProperty(2);
    // Keeps every key: a character that is no hexadecimal digit is shown
    // as refused beside the field, never dropped unseen.
    m_Hex = new xqLineEdit(parent);
    m_HexNote = new xqLabel(parent);
    m_HexNote->setObjectName(QStringLiteral("hexNote"));
    m_HexNote->hide();
    m_Notice = new xqLabel(parent);
    m_Notice->setWordWrap(true);
    m_Notice->hide();
}

void qwCmd_TestCmd::setupDisp_AutoSend(QWidget* parent)
{
    auto* group = new xqGroupBox(parent);
    group->setTitle(QStringLiteral("Send Data"));
    auto* column = new QVBoxLayout(group);
    // Send and Stop lead the row: in sight in the panel as it opens.
    auto* row = new QHBoxLayout;
    row->addWidget(m_SendData);
    row->addWidget(m_Stop);
    row->addWidget(m_AutoResend);
    row->addWidget(m_Checksum);
    row->addWidget(m_CountLabel);
    row->addWidget(m_Period);
    column->addLayout(row);
    column->addWidget(m_Notice);
    column->addWidget(new xqLabel(QStringLiteral("Commands"), group));
    column->addWidget(m_Commands);
    column->addWidget(new xqLabel(QStringLiteral("Commands (Hex)"), group));
    column->addWidget(m_Hex);
    column->addWidget(m_HexNote);
    m_SendDataBox = group;
}

void qwCmd_TestCmd::setupDisp(QWidget* parent)
{
    setupDisp_AutoSend(parent);
    const QStringList presets = xCmd_TestCmd::presetRows();
    addCommandLine(presets.value(0));
    setupTestCommand_AtoN();

    auto* content = new QVBoxLayout;
    content->addWidget(m_RowBox);
    content->addWidget(m_SetTabs);
    content->addWidget(m_Config);
    content->addWidget(m_SendDataBox);
    xqScrollArea::setPageLayout(parent, content, new QWidget(parent));
    if (QLayout* outer = layout())
        outer->setContentsMargins(xqStyleSheet::contentMargins(0));
}

void qwCmd_TestCmd::setupTestCommand_AtoN()
{
    const QStringList presets = xCmd_TestCmd::presetRows();
    for (int i = 1; i < presets.size(); ++i)
        addCommandLine(presets[i]);
    m_Rows[size_t(xCmd_TestCmd::ServiceRow)]->setPlaceholder(true);
}

void qwCmd_TestCmd::addCommandLine(const QString& text)
{
    const int gridRow = m_RowGrid->rowCount() == 1 && !m_RowGrid->itemAtPosition(0, 0) ? 0 : m_RowGrid->rowCount();
    auto* row = new qwSendCommand(this);
    // The row is a node of the message tree; its widgets sit in the grid. Shown,
    // the empty row would lie over the page and swallow clicks.
    row->hide();
    row->lineEdit()->setText(text);
    m_Rows.push_back(row);
    addChildWidget(row);
    m_RowGrid->addWidget(row->lineEdit(), gridRow, 0);
    m_RowGrid->addWidget(row->sendButton(), gridRow, 1);
}

void qwCmd_TestCmd::setupConnection()
{
    xqWidget::setupConnection();
    serve(this, msgTable());
    connect(&m_Timer, &QTimer::timeout, this, [this] { handle_OnTimer(); });
    // The texts reach the settings store when the event loop ends too, while
    // the page still stands, whoever tears the page down later.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { writeSetting(); });
    connect(m_Config, &QPushButton::clicked, this, [this] { sendConfigCommand(); });
    connect(m_SendData, &QPushButton::clicked, this, [this] { handle_SendCmdData(); });
    connect(m_Stop, &QPushButton::clicked, this, [this] { sendCmdData_stop(); });
    // A period typed while nothing repeats is the next repetition's from its
    // first wait, and the countdown shows it; a running one takes it at its
    // next reload.
    connect(m_Period, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] {
        if (!m_Timer.isActive())
            sendCmdData_stop();
    });
    m_Hex->setRule(&qwCmd_TestCmd::hexRefusal);
    connect(m_Hex, &xqLineEdit::refusalChanged, this, [this](const QString& why) {
        m_HexNote->setText(why);
        m_HexNote->setVisible(!why.isEmpty());
    });
    connect(m_AutoResend, &QCheckBox::toggled, this, [this](bool on) {
        m_SendData->setCheckable(on);
        m_SendData->setText(on ? QStringLiteral("Auto Send") : QStringLiteral("Send"));
    });
}

xCmd_TestCmd::Texts qwCmd_TestCmd::texts() const
{
    xCmd_TestCmd::Texts t;
    for (const qwSendCommand* row : m_Rows)
        t.rows << row->lineEdit()->text();
    for (int i = 0; i < xCmd_TestCmd::SetCount; ++i)
        t.sets[size_t(i)] = m_Sets[size_t(i)]->toPlainText();
    t.commands = m_Commands->toPlainText();
    t.placeholder = m_Rows.size() > size_t(xCmd_TestCmd::ServiceRow)
                    && m_Rows[size_t(xCmd_TestCmd::ServiceRow)]->holdsPlaceholder();
    return t;
}

void qwCmd_TestCmd::readSetting()
{
    const xCmd_TestCmd::Texts before = texts();
    xCmd_TestCmd::Texts after = before;
    xCmd_TestCmd::readSetting(xqSettings::settingJson(), after);
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (after.rows[int(i)] != before.rows[int(i)])
            m_Rows[i]->lineEdit()->setText(after.rows[int(i)]);
    if (!after.placeholder && m_Rows.size() > size_t(xCmd_TestCmd::ServiceRow))
        m_Rows[size_t(xCmd_TestCmd::ServiceRow)]->setPlaceholder(false);
    for (int i = 0; i < xCmd_TestCmd::SetCount; ++i)
        if (after.sets[size_t(i)] != before.sets[size_t(i)])
            m_Sets[size_t(i)]->setPlainText(after.sets[size_t(i)]);
    if (after.commands != before.commands)
        m_Commands->setPlainText(after.commands);
}

void qwCmd_TestCmd::writeSetting()
{
    QJsonObject whole;
    xCmd_TestCmd::writeSetting(whole, texts());
    // The page's own object takes the four keys; the entry is replaced.
    const QJsonObject keys = whole.value(QLatin1String(xCmd_TestCmd::ObjectName)).toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it)
        m_Json.insert(it.key(), it.value());
    xqSettings::setEntry(QLatin1String(xCmd_TestCmd::ObjectName), m_Json);
}

const xqMsgTable<qwCmd_TestCmd>& qwCmd_TestCmd::msgTable()
{
    using P = qwCmd_TestCmd;
    static const xqMsgTable<P> table{
        {xMsg::Session_LinkEnded,
         [](P& page, const QVariant& var) { page.linkEnded(xMsg::Session_LinkEnded, var); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant& var) { page.linkEnded(xMsg::Session_Disconnected, var); }},
    };
    return table;
}

void qwCmd_TestCmd::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwCmd_TestCmd::linkEnded(int msg, const QVariant& var)
{
    // Each stage of the road passes the end on, and the router announces it;
    // the first stops. An older link's end, late on the road, leaves lines
    // sent on the link since alone.
    if (m_Link.endedBy(msg, var))
        stopForTheEnd();
}

void qwCmd_TestCmd::stopForTheEnd()
{
    m_Link.untie();
    if (isSendingCommands())
        cancelCommands(); // the rest of a batch would reach whatever unit comes next
    if (m_Timer.isActive())
        stopRepetition(xqLanguist::tr(kStoppedAtLinkEnd));
}

void qwCmd_TestCmd::stopRepetition(const QString& why)
{
    sendCmdData_stop();
    m_SendData->setChecked(false);
    m_Notice->setText(why);
    m_Notice->show();
}

bool qwCmd_TestCmd::sendEditor(xqPlainTextEdit* editor, int flags)
{
    if (isSendingCommands())
        return true; // the page base skips it: the batch before is still going out
    QString refusal;
    const std::optional<QString> text = xCmd_TestCmd::editorSend(editor->toPlainText(), &refusal);
    if (!text) {
        emitMsgToParent(xMsg::MsgBox_AutoClose, refusal);
        return false;
    }
    if (*text == editor->toPlainText())
        return sendCommands(editor->document(), flags, BatchIntervalMs);
    QTextDocument filled(*text);
    return sendCommands(&filled, flags, BatchIntervalMs);
}

void qwCmd_TestCmd::sendConfigCommand()
{
    if (!m_Timer.isActive())
        m_Link.tie(); // a running repetition keeps the link it started on
    sendEditor(m_Sets[size_t(std::max(0, m_SetTabs->currentIndex()))], xSendData_NMEA0183);
}

void qwCmd_TestCmd::sendCmdData()
{
    // A repetition whose link ended sends nothing to whatever link is open now.
    if (m_Timer.isActive() && !m_Link.isOpen()) {
        stopRepetition(xqLanguist::tr(kStoppedAtLinkEnd));
        return;
    }
    // A repetition that cannot send stops rather than repeat its refusal.
    if (sendEditor(m_Commands, xCmd_TestCmd::sendFlags(m_Checksum->isChecked())))
        return;
    if (m_Timer.isActive())
        stopRepetition(xqLanguist::tr(kStoppedRefused));
    else
        sendCmdData_stop();
}

void qwCmd_TestCmd::handle_SendCmdData()
{
    m_Notice->clear();
    m_Notice->hide();
    // A repetition belongs to the link open when it starts: with none open,
    // it does not start.
    if (!m_Link.tie() && m_AutoResend->isChecked()) {
        m_SendData->setChecked(false);
        m_Notice->setText(xqSenderLink::notConnectedText());
        m_Notice->show();
        return;
    }
    if (sendEditor(m_Commands, xCmd_TestCmd::sendFlags(m_Checksum->isChecked()))) {
        if (m_AutoResend->isChecked())
            m_Timer.start();
    } else {
        m_SendData->setChecked(false); // nothing repeats
    }
}

void qwCmd_TestCmd::sendCmdData_stop()
{
    m_Countdown.stop(m_Period->value());
    m_CountLabel->setText(xCmd_TestCmd::Countdown::label(m_Countdown.remaining(), m_Period->value()));
    m_Timer.stop();
}

void qwCmd_TestCmd::closeEvent(QCloseEvent* event)
{
    sendCmdData_stop();
    xqWidget::closeEvent(event);
}

void qwCmd_TestCmd::handle_OnTimer()
{
    const xCmd_TestCmd::Countdown::Tick tick = m_Countdown.tick(m_Period->value(), m_AutoResend->isChecked());
    m_CountLabel->setText(xCmd_TestCmd::Countdown::label(tick.shown, m_Period->value()));
    if (tick.send)
        sendCmdData();
    if (tick.stopTimer)
        m_Timer.stop();
}

QString qwCmd_TestCmd::hexRefusal(const QString& text)
{
    const auto isHex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
               || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || c == QLatin1Char('-');
    };
    const auto wrong = std::find_if_not(text.begin(), text.end(), isHex);
    return wrong == text.end() ? QString()
                               : QStringLiteral("\"%1\" is no hexadecimal digit: the field takes 0-9, A-F and \"-\".")
                                     .arg(*wrong);
}

void qwCmd_TestCmd::addCommandSet(int index, const QString& text)
{
    if (index < 0 || index >= xCmd_TestCmd::SetCount)
        return;
    m_Sets[size_t(index)]->textCursor().insertText(text + QStringLiteral("\r\n"));
}

void qwCmd_TestCmd::updateStyleSheet()
{
    for (xqPlainTextEdit* editor : m_Sets)
        editor->setStyleSheet(xqPlainTextEdit::genStyleSheet());
}
