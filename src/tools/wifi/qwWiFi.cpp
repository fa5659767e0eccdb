/*
 * Chooses which Wi-Fi module page is in front, feeds it the device's AT lines and runs the AT
 * console below it. Messages come in through msgTable: an announced kind goes to handle_WiFiTab,
 * an AT line to the console and then to activePage, a session's end to reset. The automatic read
 * has one gate, checkRead, which is tried when the kind is announced and when the page is
 * selected. Console text passes through appendConsole, where it is masked before it is shown.
 */
#include "tools/wifi/qwWiFi.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqLongLine.h"
#include "core/xqWireGuard.h"
#include "tools/wifi/qwWiFi_Module_ConJing.h"
#include "tools/wifi/qwWiFi_Module_NINA.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTabWidget.h"
#include "wifi/xWiFiStageMachine.h"
#include "wifi/xWiFi_Module_Define.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// These texts are just marked for translation here; updateNotice translates the chosen one at each
// call, so a language change reaches it.
const char* const kNotice = QT_TRANSLATE_NOOP(
    "xqLanguist", "The device is powered by USB only, please connect with 12/24 VDC before configure Wi-Fi setting.");
const char* const kNoDevice =
    QT_TRANSLATE_NOOP("xqLanguist", "No device is connected. Connect a device to configure its Wi-Fi module.");

// The layout is returned without a parent, so the caller must install it in a widget or another
// layout to give it an owner.
QVBoxLayout* column()
{
    auto* box = new QVBoxLayout;
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}
} // namespace

// init has to come first, as the later steps use the widgets it makes. The start tab is chosen
// last, when setupDisp has added the tabs.
qwWiFi::qwWiFi(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwWiFi"));
    init();
    updateText();
    setupDisp();
    setupConnection();
    applyAppType();
    m_Tabs->setCurrentIndex(TabDefault);
}

void qwWiFi::init()
{
    m_NINA = new qwWiFi_Module_NINA(this);
    m_ConJing = new qwWiFi_Module_ConJing(this);
    addChildWidget(m_NINA);
    addChildWidget(m_ConJing);
    m_Notice = new xqWidget(this);
    m_NoticeLabel = new xqLabel(m_Notice);
    m_NoticeLabel->setAlignment(Qt::AlignCenter);
    m_NoticeLabel->setWordWrap(true);
    m_Tabs = new xqTabWidget(this);
    m_Console = new xqPlainTextEdit(this);
    // Older lines go first, so a long session cannot fill the memory.
    m_Console->setMaximumBlockCount(ConsoleLineLimit);
    m_BtnCommandMode = new xqPushButton(this);
    m_BtnDataMode = new xqPushButton(this);
    m_LabelCommand = new xqLabel(this);
    m_CommandBox = new xqLineEdit(this);
    m_BtnSend = new xqPushButton(this);
    m_BtnClear = new xqPushButton(this);
}

void qwWiFi::updateText()
{
    m_LabelCommand->setText(xqLanguist::tr("Command: "));
    m_BtnSend->setText(xqLanguist::tr("Send"));
    m_BtnCommandMode->setText(xqLanguist::tr("Command Mode"));
    m_BtnDataMode->setText(xqLanguist::tr("Data Mode"));
    m_BtnClear->setText(xqLanguist::tr("Clear"));
    // The tooltip of Send and the notice depend on state as well as language, so they are worked
    // out again by their own methods.
    showSendState();
    updateNotice();
    m_NINA->updateText();
    m_ConJing->updateText();
}

void qwWiFi::setupDisp()
{
    auto* noticeBox = new QVBoxLayout(m_Notice);
    noticeBox->addWidget(m_NoticeLabel, 1, Qt::AlignCenter);

    m_Tabs->setTabBarSeparate(true);
    m_Tabs->setTabPosition(QTabWidget::South);
    m_Tabs->setFrameProperty(2);
    // The order of these three calls gives the indexes 0, 1 and 2 behind TabDefault, TabConJing
    // and TabNINA. A tab put in between would make handle_WiFiTab select the wrong page.
    m_Tabs->addTab(m_Notice, QStringLiteral("Default"));
    m_Tabs->addTab(m_ConJing, QStringLiteral("ConJing"));
    m_Tabs->addTab(m_NINA, QStringLiteral("NINA"));

    auto* upper = new QWidget(this);
    QVBoxLayout* upperBox = column();
    upper->setLayout(upperBox);
    upperBox->addWidget(m_Tabs, 1);
    // The tab bar gets its own place under the pages, which lets applyAppType hide it without
    // touching them.
    upperBox->addWidget(m_Tabs->tabBar());

    auto* splitter = new xqSplitter(this);
    splitter->setOrientation(Qt::Vertical);
    splitter->addWidget(upper);
    splitter->addWidget(m_Console);
    // These are proportions: the tabs start with the whole height and the console with none, until
    // the splitter is moved.
    splitter->setSizes({1, 0});

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_BtnCommandMode);
    modeRow->addWidget(m_BtnDataMode);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(m_LabelCommand);
    commandRow->addWidget(m_CommandBox, 1);
    commandRow->addWidget(m_BtnSend);
    commandRow->addWidget(m_BtnClear);

    QVBoxLayout* content = column();
    content->addWidget(splitter, 1);
    content->addLayout(modeRow);
    content->addLayout(commandRow);
    xqScrollArea::setPageLayout(this, content, new xqWidget(this));
}

void qwWiFi::setupConnection()
{
    serve(this, msgTable());
    connect(this, &xqWidget::signal_TabSelectedChange, this, &qwWiFi::handle_TabSelected);
    connect(m_BtnCommandMode, &QPushButton::clicked, this, [this] { handel_SetDeviceWiFiMode(CommandMode); });
    connect(m_BtnDataMode, &QPushButton::clicked, this, [this] { handel_SetDeviceWiFiMode(DataMode); });
    connect(m_BtnSend, &QPushButton::clicked, this, &qwWiFi::send_AT_Command);
    // textChanged also fires when code sets the text, so the state of Send cannot lag behind the
    // box.
    connect(m_CommandBox, &QLineEdit::textChanged, this, &qwWiFi::showSendState);
    connect(m_BtnClear, &QPushButton::clicked, m_Console, &QPlainTextEdit::clear);
}

// Outside the engineering personality the user sees the module page alone.
void qwWiFi::applyAppType()
{
    const bool console = xZarnAppConfig::isZarnDataLogger();
    for (QWidget* w : std::initializer_list<QWidget*>{m_Console, m_BtnCommandMode, m_BtnDataMode, m_LabelCommand,
                                                      m_CommandBox, m_BtnSend, m_BtnClear})
        w->setVisible(console);
    // While the bar is hidden the user cannot change tabs, so the announced kind decides which
    // page is in front.
    if (!console)
        m_Tabs->tabBar()->hide();
}

const xqMsgTable<qwWiFi>& qwWiFi::msgTable()
{
    using P = qwWiFi;
    // Built once, on first use, and shared by every qwWiFi. The handlers therefore get the page as
    // an argument and must not capture one.
    static const xqMsgTable<P> table{
        {xMsg::Update_AT_Command,
         [](P& page, const QVariant& var) {
             // Logged before it is handled, so the device's line stands in the console ahead of
             // anything sent in answer to it.
             page.appendConsole(QString::fromUtf8(var.toByteArray()));
             page.handle_AT_Command(var);
         }},
        {xMsg::Update_WiFi_Tab,
         [](P& page, const QVariant& var) {
             // toInt gives 0 on failure, so without this flag a value that is no number would be
             // taken for kind 0.
             bool ok = false;
             const int kind = var.toInt(&ok);
             if (ok)
                 page.handle_WiFiTab(kind);
         }},
        {xMsg::Update_AppType,
         [](P& page, const QVariant& var) {
             if (var.toInt() == xZarnAppConfig::AppType_ZarnDataLogger)
                 page.m_Tabs->tabBar()->show();
         }},
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.updateText(); }},
        {xMsg::Session_Connected, [](P& page, const QVariant&) { page.updateNotice(); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.reset();
             page.updateNotice();
         }},
    };
    return table;
}

void qwWiFi::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwWiFi::handel_SetDeviceWiFiMode(xWiFi_DeviceMode DeviceMode)
{
    const bool on = DeviceMode == CommandMode;
    const QString text = QString::fromStdString(on ? xWiFiStageMachine::bridgeOnSentence()
                                                   : xWiFiStageMachine::bridgeOffSentence());
    sendCommand(text, xSendData_ATCommand);
    // Keeps the forwarding of lines in step with the sentence just sent: 1 with command mode, 0
    // with data mode.
    emitMsgToParent(xMsg::Set_WiFi_BridgeMode, on ? 1 : 0);
    appendConsole(text);
}

void qwWiFi::send_AT_Command()
{
    const QString typed = m_CommandBox->text();
    // The button is off while the box is empty, but this method is public and can be called
    // without it.
    if (typed.isEmpty())
        return;
    // The line end the announced module takes: a ConJing module refuses CR LF.
    const bool conJing = m_WiFiModuleType == xWiFi_Module_Define::xWiFi_ConJing;
    // Until a ConJing module is announced the line end of the NINA profile is used, also when no
    // kind is known yet.
    const std::string_view end =
        (conJing ? xWiFiStageMachine::conJingProfile() : xWiFiStageMachine::ninaProfile()).lineEnd;
    const QString line = typed + QString::fromLatin1(end.data(), int(end.size()));
    // A typed passphrase goes out as typed, but no console shows it.
    const bool secret = xWiFi_Module_Define::carriesSecret(line.toStdString());
    if (sendCommand(line, secret ? xSendData_ATCommand | xSendData_WithoutPromptInConsole : xSendData_ATCommand) == 0) {
        // Refused before it went: the console says why; the box keeps the
        // line to be mended.
        const QString why = xqWireGuard::problem(xTxItem::make(txSender(), xTxItem::lineBytes(line)));
        appendConsole(xqLanguist::tr("Send command failed: %1 (%2)").arg(typed, why));
        return;
    }
    // Reached only when the line was accepted. The page gets the text as typed, without the line
    // end added above.
    if (conJing)
        m_ConJing->noteTypedCommand(typed);
    appendConsole(line);
}

// An empty box has nothing to send: Send is not offered, and says why.
void qwWiFi::showSendState()
{
    const bool typed = !m_CommandBox->text().isEmpty();
    m_BtnSend->setEnabled(typed);
    m_BtnSend->setToolTip(typed ? QString() : xqLanguist::tr("Type a command to send."));
}

void qwWiFi::handle_AT_Command(const QVariant& var)
{
    // A string is taken as it is, another value as UTF-8 bytes. With no known module kind there is
    // no page and the line is dropped here, though the console has it already.
    if (qwWiFi_ModulePage* page = activePage())
        page->process_AT_Command(var.type() == QVariant::String ? var.toString()
                                                                 : QString::fromUtf8(var.toByteArray()));
}

const char* qwWiFi::noticeText(bool connected)
{
    return connected ? kNotice : kNoDevice;
}

void qwWiFi::updateNotice()
{
    m_NoticeLabel->setText(xqLanguist::tr(noticeText(xZarnAppConfig::isSessionConnected())));
}

QString qwWiFi::noticeShown() const
{
    return m_NoticeLabel->text();
}

void qwWiFi::handle_WiFiTab(int kind)
{
    // Another kind allows a new read. The same kind announced again leaves the flag alone, so a
    // module already read is not read a second time.
    if (kind != m_WiFiModuleType)
        m_ReadRequested = 0;
    m_WiFiModuleType = kind;
    switch (kind) {
    case xWiFi_Module_Define::xWiFi_ConJing: m_Tabs->setCurrentIndex(TabConJing); break;
    case xWiFi_Module_Define::xWiFi_NINA: m_Tabs->setCurrentIndex(TabNINA); break;
    default: m_Tabs->setCurrentIndex(TabDefault); break;
    }
    // Must be set before checkRead, which returns at once while it is 0.
    m_WiFiTabReceived = 1;
    checkRead();
}

void qwWiFi::handle_TabSelected(bool selected)
{
    m_PageSelected = selected ? 1 : 0;
    qDebug().noquote() << objectName() << (selected ? "is selected" : "is not selected");
    if (selected)
        checkRead();
}

// The module is read once per connection and kind, as soon as the kind is
// known and the user has the page open.
void qwWiFi::checkRead()
{
    // The kind may become known before or after the page is opened. Whichever comes last finds the
    // other flag set and starts the read.
    if (m_WiFiTabReceived != 1 || m_PageSelected != 1 || m_ReadRequested != 0)
        return;
    if (m_WiFiModuleType == xWiFi_Module_Define::xWiFi_ConJing) {
        // Set before the read starts, so an event arriving during it cannot start another. An
        // unknown kind leaves the flag at 0.
        m_ReadRequested = 1;
        m_ConJing->handle_btnRead();
    } else if (m_WiFiModuleType == xWiFi_Module_Define::xWiFi_NINA) {
        m_ReadRequested = 1;
        m_NINA->handle_btnRead();
    }
}

// m_PageSelected is kept on purpose, since the page may still be open: the next announced kind
// then starts its read without a new selection.
void qwWiFi::reset()
{
    m_WiFiTabReceived = 0;
    m_ReadRequested = 0;
    m_NINA->reset();
    m_WiFiModuleType = xWiFi_Module_Define::xWiFi_NoModule;
    m_Tabs->setCurrentIndex(TabDefault);
    // The connection page keeps forwarding lines until told otherwise; the
    // next session starts in data mode.
    emitMsgToParent(xMsg::Set_WiFi_BridgeMode, 0);
}

// The announced kind decides, not the tab in front, so clicking another tab does not redirect the
// device's lines.
qwWiFi_ModulePage* qwWiFi::activePage() const
{
    switch (m_WiFiModuleType) {
    case xWiFi_Module_Define::xWiFi_ConJing: return m_ConJing;
    case xWiFi_Module_Define::xWiFi_NINA: return m_NINA;
    default: return nullptr;
    }
}

// With no module page active, NINA's masking is used, so text is never added without a masking
// step. Masking comes first, while the line is whole; then simplified folds line ends and runs of
// blanks into single blanks, which makes each text one console line, and the cut limits its
// length.
void qwWiFi::appendConsole(const QString& text)
{
    const qwWiFi_ModulePage* page = activePage();
    const QString shown = page ? page->maskedForLog(text) : m_NINA->maskedForLog(text);
    m_Console->appendPlainText(xqLongLine::cut(shown.simplified()));
    static_cast<xqPlainTextEdit*>(m_Console)->keepLastChars(ConsoleCharLimit); // made as one
}
