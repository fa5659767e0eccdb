/*
 * Lets the user choose a serial port or a remote address and runs the link to it. A click on
 * Connect only posts a message; when it returns from the bus, conntectSession asks the supervisor
 * to open, and the supervisor reads the chosen link through the callbacks set in setupConnection.
 * Its opened and ended signals come back to linkOpened and linkEnded, which set the button and the
 * shared connected flag. Automatic baud detection runs on top of the same messages, one rate after
 * another, until a VER answer stops it.
 */
#include "app/qwSessionConnection.h"

#include "app/qStopBeforeEnd.h"

#include "core/qLinkSupervisor.h"
#include "core/qSessionEngine.h"
#include "core/ui/xqIcon.h"
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqConfigIni.h"
#include "core/xqLanguist.h"
#include "core/xqTsan.h"
#include "device/xData_NmeaCommon.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTextFit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {
const QString kConnectedIcon = QStringLiteral(":/connected.png");
const QString kDisconnectedIcon = QStringLiteral(":/disconnected.png");
} // namespace

// --- companions ---------------------------------------------------------------

AlignDelegate::AlignDelegate(Qt::Alignment alignment, QObject* parent)
    : QStyledItemDelegate(parent), m_Alignment(alignment)
{
}

// The base class fills the option from the model first and sets an alignment of its own, so ours
// has to be written after that call.
void AlignDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = m_Alignment;
}

// Passes the name of the style, not the object: QProxyStyle takes ownership of a style object it
// is given, and this one belongs to somebody else. By name it gets a base of its own.
AlignComboBoxProxy::AlignComboBoxProxy(const QStyle* base) : QProxyStyle(base ? base->objectName() : QString()) {}

// The alignment the caller asks for is ignored, so text drawn through this function is centred.
// Entries drawn by the list's delegate take their alignment from AlignDelegate instead.
void AlignComboBoxProxy::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                      bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    Q_UNUSED(flags)
    QProxyStyle::drawItemText(painter, rect, Qt::AlignCenter, palette, enabled, text, textRole);
}

// --- the bar --------------------------------------------------------------------

const qint32 qwSessionConnection::BuadrateList[] = {0, 115200, 57600, 38400, 19200, 9600, 4800, -1};
// Static, so there is one flag for the program and not one per bar. updateEnabledStatus keeps it
// current while a bar lives.
bool qwSessionConnection::m_Connected = false;

// Hands out the one shared instance by reference. init reads it while a bar is built, so changed
// values reach the bars created afterwards and not the timers already made.
qwSessionConnection::Intervals& qwSessionConnection::intervals()
{
    static Intervals instance;
    return instance;
}

// The order matters. init creates the supervisor that updateText already asks for the Connect
// text, and setupDisp fills the lists before setupConnection listens to them, so the first
// selections trigger no handler. The handleChange at the end then does that work once for the
// finished bar.
qwSessionConnection::qwSessionConnection(qSessionEngine* engine, QWidget* parent)
    : xqWidget(parent), m_Engine(engine)
{
    setObjectName(QStringLiteral("qwSessionConnection"));
    init();
    setupDisp();
    updateText();
    setupConnection();
    updateEnabledStatus(false);
    handleChange(0);
    const int appType = xZarnAppConfig::getAppType();
    const bool bauds = appType != xZarnAppConfig::AppType_AisClassB
                       && appType != xZarnAppConfig::AppType_FirmwareUpgrade;
    // A hidden list still counts: the serial one stands at index 1, so these app types open the
    // port at 115200 until another rate is chosen. Quick clicks on Refresh bring both lists back.
    m_BaudList->setVisible(bauds);
    m_TcpBaudList->setVisible(bauds);
    if (xZarnAppConfig::isZarnDataLogger()) {
        m_BtnGatehouse->show();
        m_BtnKvqZarn->show();
    }
}

qwSessionConnection::~qwSessionConnection()
{
    // The shared flag describes a bar that exists.
    m_Connected = false;
}

void qwSessionConnection::init()
{
    m_Connected = false;
    const bool logger = xZarnAppConfig::isZarnDataLogger();

    m_BtnToggle = new xqPushButton(this);
    m_BtnToggle->setTheProperty(3);
    m_BtnToggle->setTheColorId(xqStyleSheet::xSC_COLOR);
    m_BtnToggle->setStyleSheet(xqPushButton::genStyleSheet_Flat());
    m_BtnToggle->setIcon(QIcon(QStringLiteral(":/rs232male.png")));
    m_BtnToggle->setToolTip(QStringLiteral("Toggle connection type"));

    m_SerialRow = new xqWidget(this);
    m_SerialRow->setTheProperty(0);
    m_EthernetRow = new xqWidget(this);
    m_EthernetRow->setTheProperty(0);

    m_CheckQVer = new xqCheckBox(this);
    m_CheckQVer->setText(QStringLiteral("Q VER"));
    m_CheckQVer->setToolTip(QStringLiteral("Query NMEA 0183 version"));
    m_CheckQVer->setChecked(true);
    // Outside the logger the box is hidden but still checked, so the version query runs there too
    // unless Session_SetQueryVerEnabled clears it.
    m_CheckQVer->setVisible(logger);

    m_BtnConnect = new xqPushButton(this);
    // Puts the icon to the right of the text.
    m_BtnConnect->setLayoutDirection(Qt::RightToLeft);
    QFont font = m_BtnConnect->font();
    font.setFamily(xqStyleSheet::monospacedFont());
    m_BtnConnect->setFont(font);
    m_BtnConnect->setTheColorId(xqStyleSheet::xSC_BTN_COLOR);

    m_PortListBox = new xqComboBox(m_SerialRow);
    m_BaudList = new xqComboBox(m_SerialRow);
    // Its popup made now, before the list's own style below: the popup keeps
    // the application's.
    m_BaudList->init(m_BaudList);
    m_BtnRefresh = new xqPushButton(m_SerialRow);
    m_BtnRefresh->setTheProperty(3);
    m_BtnRefresh->setIcon(QIcon(QStringLiteral(":/refresh.png")));
    m_BtnRefresh->setTheColorId(xqStyleSheet::xSC_COLOR);
    m_BtnRefresh->setStyleSheet(xqPushButton::genStyleSheet_Flat());
    m_BtnRefresh->setToolTip(QStringLiteral("Refresh serial port list"));
    m_CheckAutoReconnect = new xqCheckBox(m_SerialRow);
    m_CheckAutoReconnect->setText(QStringLiteral("Auto Reconnect"));
    m_CheckAutoReconnect->setToolTip(QStringLiteral("Auto reconnect serial port when disconnect"));
    m_CheckAutoReconnect->setChecked(false);

    // Keeps every key: what is no address shows as refused beside the field
    // and opens nothing, never a key dropped unseen.
    m_RemoteIp = new xqLineEdit(m_EthernetRow);
    m_RemoteIp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_RemoteIp->setToolTip(QStringLiteral("Remote IP address"));
    m_RemoteIp->setText(QHostAddress(QHostAddress::LocalHost).toString());
    // Room for the longest address: four groups of three digits and three dots make 15 characters.
    m_RemoteIp->setFixedWidth(15 * m_RemoteIp->fontMetrics().averageCharWidth());
    m_RemoteIpNote = new xqLabel(m_EthernetRow);
    m_RemoteIpNote->setObjectName(QStringLiteral("remoteIpNote"));
    m_RemoteIpNote->hide();
    m_LabelRemotePort = new xqLabel(m_EthernetRow);
    m_RemotePort = new xqSpinBox(m_EthernetRow);
    // Port 0 cannot be entered, as it names no port a client could connect to.
    m_RemotePort->setRange(1, 65535);
    m_RemotePort->setValue(8030);
    m_RemotePort->setToolTip(QStringLiteral("Remote Port number"));
    // The serial line behind a network bridge runs at the rate its owner set,
    // which nothing on the network tells: the user chooses it as for a port.
    m_TcpBaudList = new xqComboBox(m_EthernetRow);
    m_LabelLocalIp = new xqLabel(m_EthernetRow);
    // As wide as their English texts in any language: a window started in
    // Chinese does not widen when the user picks English.
    xqKeepFitted(m_LabelRemotePort, {QStringLiteral("Remote port")});
    xqKeepFitted(m_LabelLocalIp, {QStringLiteral("Local IP")});
    // Must run before the label below is made from m_LocalIp. Without a suitable address the
    // search leaves m_LocalIp as it was.
    findLocalIp();
    m_LocalIpText = new xqLabel(m_LocalIp, m_EthernetRow);
    m_BtnGatehouse = new xqPushButton(m_EthernetRow);
    m_BtnGatehouse->setText(QStringLiteral("KVQ Gatehouse"));
    m_BtnGatehouse->setToolTip(QStringLiteral("KVQ Gatehouse IP"));
    m_BtnGatehouse->hide();
    m_BtnKvqZarn = new xqPushButton(m_EthernetRow);
    m_BtnKvqZarn->setText(QStringLiteral("KVQ ZARN"));
    m_BtnKvqZarn->setToolTip(QStringLiteral("Set ZARN KVQ AIS jyn jumper server IP"));
    m_BtnKvqZarn->hide();

    const Intervals& t = intervals();
    // Sets the interval without starting the timer. The one-second timer starts at the end of
    // init; the detection timer waits for autoDetectBaudrate_start and the version timer for
    // Session_Connected.
    const auto makeTimer = [this](int ms) {
        auto* timer = new QTimer(this);
        timer->setInterval(ms);
        return timer;
    };
    m_DetectTimer = makeTimer(t.detectMs);
    // The lambda returns the id of the item sent, by which the rule recognises the outcome of its
    // stop. That outcome reaches it through Session_DataTransmit_Outcome and the supervisor.
    m_StopRule = new qStopBeforeEnd(this, [this](const QByteArray& stop) {
        return sendItem(xMsg::Send_NMEA0183_Data, stop);
    });
    m_Supervisor = new qLinkSupervisor(m_Engine, t.endNoticeMs, t.reconnectMs, this);
    m_Supervisor->setStopRule(m_StopRule);
    m_EndWaitNote = new xqLabel(this);
    m_EndWaitNote->setObjectName(QStringLiteral("endWaitNote"));
    m_EndWaitNote->hide();
    m_VersionTimer = makeTimer(t.versionMs);
    m_OneSecondTimer = makeTimer(t.oneSecondMs);
    m_OneSecondTimer->start();
}

void qwSessionConnection::findLocalIp()
{
    // Takes the first IPv4 address that is not loopback, in the order the system lists them. On a
    // machine with several adapters this need not be the one that reaches the remote side.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            m_LocalIp = address.toString();
            return;
        }
    }
}

QString qwSessionConnection::ipv4Pattern()
{
    // The three branches cover 0 to 199, 200 to 249 and 250 to 255. So 256 is refused, while a
    // leading zero as in 01 is accepted. The pattern below inserts the group four times and
    // anchors both ends, so text around an address is refused too.
    const QString octet = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
    return QStringLiteral("^%1\\.%1\\.%1\\.%1$").arg(octet);
}

// An empty result means that the address is accepted; otherwise the text is the note shown beside
// the field. The callers test for empty, so a new reason to refuse needs a text that is not empty.
QString qwSessionConnection::remoteIpRefusal() const
{
    static const QRegularExpression address(ipv4Pattern());
    if (address.match(m_RemoteIp->text()).hasMatch())
        return QString();
    return xqLanguist::tr("Not an IPv4 address: four numbers 0 to 255 joined by \".\"");
}

void qwSessionConnection::setupDisp()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_BtnToggle, 0);
    // Both rows in one cell, each keeping its room while the other shows:
    // toggling the link's kind never changes what the bar asks of the window.
    auto* rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    for (QWidget* row : {m_SerialRow, m_EthernetRow}) {
        QSizePolicy policy = row->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        row->setSizePolicy(policy);
        rows->addWidget(row, 0, 0);
    }
    layout->addLayout(rows, 1);
    layout->addWidget(m_CheckQVer, 0);
    layout->addWidget(m_BtnConnect, 0);
    layout->addWidget(m_EndWaitNote, 0);
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setupDisp_SerialPort(m_SerialRow);
    setupDisp_Ethernet(m_EthernetRow);
    // The bar starts with the serial row. toggleSessionType decides by which row is visible, so
    // the first toggle leads to the network row.
    m_EthernetRow->hide();
}

void qwSessionConnection::setupDisp_SerialPort(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_PortListBox, 1);
    refreshSerialPortDisp(m_PortListBox, QString());

    // The table ends with -1, and its 0 becomes the Auto detect entry. Nothing is skipped, so list
    // index and table position agree: 0 is Auto detect, 1 is 115200 and 6 is 4800. setBaudrateIdx
    // and the detection count on this.
    for (int i = 0; BuadrateList[i] >= 0; ++i) {
        const qint32 baud = BuadrateList[i];
        m_BaudList->addItem(baud == 0 ? QStringLiteral("Auto detect") : QStringLiteral("%1-bps").arg(baud), baud);
        m_BaudList->setItemData(i, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
    m_BaudStyle = new AlignComboBoxProxy(m_BaudList->style());
    // A widget does not take ownership of the style it is given, so the bar is made its owner and
    // deletes it.
    m_BaudStyle->setParent(this);
    m_BaudList->setStyle(m_BaudStyle);
    m_BaudList->setItemDelegate(new AlignDelegate(Qt::AlignRight | Qt::AlignVCenter, m_BaudList));
    m_BaudList->setCurrentIndex(1);

    layout->addWidget(m_BaudList, 0);
    layout->addWidget(m_BtnRefresh, 0);
    layout->addWidget(m_CheckAutoReconnect, 0);
    if (!xZarnAppConfig::isZarnDataLogger()) {
        layout->addStretch(1);
        // Hidden but still in use: Session_SetAutoReconnectEnabled can check it, and
        // handelSerialPortError reads it.
        m_CheckAutoReconnect->hide();
    }
}

void qwSessionConnection::setupDisp_Ethernet(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_RemoteIp);
    layout->addWidget(m_RemoteIpNote);
    layout->addWidget(m_LabelRemotePort);
    layout->addWidget(m_RemotePort);
    for (int i = 0; BuadrateList[i] >= 0; ++i)
        if (BuadrateList[i] > 0)
            m_TcpBaudList->addItem(QStringLiteral("%1-bps").arg(BuadrateList[i]), BuadrateList[i]);
    // The 0 entry is left out of this list, so each rate sits one place lower than in
    // BuadrateList, with 115200 at index 0. The default is therefore found by its value and not by
    // a position.
    m_TcpBaudList->setCurrentIndex(m_TcpBaudList->findData(qSessionEngine::kTcpLineRate));
    layout->addWidget(m_TcpBaudList);
    layout->addWidget(m_LabelLocalIp);
    layout->addWidget(m_LocalIpText);
    layout->addWidget(m_BtnGatehouse);
    layout->addWidget(m_BtnKvqZarn);
    layout->addStretch(1);
}

void qwSessionConnection::setupConnection()
{
    serve(this, msgTable());
    // The supervisor has no place on the bus itself; what it announces goes out as a message of
    // this bar.
    m_Supervisor->setPost([this](int msg, const QVariant& var) { emitMsgToParent(msg, var); });
    m_Supervisor->setApplySettings([this] { updateSessionSetting(); });
    m_Supervisor->setTarget([this] { return openTarget(); });
    m_Supervisor->setReplacesOpenLink([this] { return isEthernetEnable(); });
    // A network target counts as present without a test. For a serial link the list is read again
    // and m_PortName looked up in it, which also selects the port when it is back. The name was
    // stored at the last open, so the lookup does not depend on what the list shows in the
    // meantime.
    m_Supervisor->setTargetPresent([this] {
        if (!isSerialEnable() || refreshSerialPortDisp(m_PortListBox, m_PortName))
            return true;
        qDebug().noquote() << QStringLiteral("Reconnection %1 fail").arg(m_PortName);
        return false;
    });
    connect(m_Supervisor, &qLinkSupervisor::opened, this, &qwSessionConnection::linkOpened);
    connect(m_Supervisor, &qLinkSupervisor::ended, this, &qwSessionConnection::linkEnded);
    connect(m_Supervisor, &qLinkSupervisor::waitingForEndChanged, this, &qwSessionConnection::showEndWait);
    // These two signals cover different spans: openWaitingChanged locks the choice of link while
    // an open is pending, and waitingForEndChanged also shows the note and turns Connect into
    // Cancel.
    connect(m_Supervisor, &qLinkSupervisor::openWaitingChanged, this, &qwSessionConnection::holdForOpen);
    connect(m_BtnToggle, &QPushButton::clicked, this, &qwSessionConnection::toggleSessionType);
    connect(m_BtnConnect, &QPushButton::clicked, this, &qwSessionConnection::onConnectClicked);
    connect(m_BtnConnect, &xqPushButton::hovered, this, &qwSessionConnection::onConntectionHover);
    connect(m_BtnRefresh, &QPushButton::clicked, this, &qwSessionConnection::onRefreshPortList);
    connect(m_BtnGatehouse, &QPushButton::clicked, this, &qwSessionConnection::handle_btn_Gatehouse);
    connect(m_BtnKvqZarn, &QPushButton::clicked, this, &qwSessionConnection::handle_btn_KvqZarn);
    // refreshSerialPortDisp blocks this list's signals while it refills it, so handleChange runs
    // for a choice by the user and not for each entry added.
    connect(m_PortListBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &qwSessionConnection::handleChange);
    connect(m_BaudList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &qwSessionConnection::handleChange);
    connect(m_RemoteIp, &QLineEdit::textChanged, this, [this] { handleChange(0); });
    connect(m_RemotePort, QOverload<int>::of(&QSpinBox::valueChanged), this, &qwSessionConnection::handleChange);
    // The pace follows a new choice at once, an open link's too.
    connect(m_TcpBaudList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        // In serial mode the choice just stays in the list; updateSessionSetting passes it on when
        // a network link is opened.
        if (m_Engine && isEthernetEnable())
            m_Engine->setTcpLineRate(getTcpBaudrate());
    });

    connect(m_DetectTimer, &QTimer::timeout, this, &qwSessionConnection::handle_AutoDetectBaudrate);
    connect(m_VersionTimer, &QTimer::timeout, this, &qwSessionConnection::onVersionTick);
    connect(m_OneSecondTimer, &QTimer::timeout, this, &qwSessionConnection::onTimer_OneSecond);

    // Without an engine the bar can still be shown and operated, but conntectSession returns early
    // and no link is opened.
    if (!m_Engine)
        return;
    connect(this, &qwSessionConnection::signal_SessionEngine, m_Engine, &qSessionEngine::handel_ControlCmd);
    xqTsan::release(m_Engine); // the connection is read on the engine's thread
    connect(m_Engine, &qSessionEngine::updateSerialPortError, this, &qwSessionConnection::handelSerialPortError);
}

// --- texts and looks --------------------------------------------------------------

void qwSessionConnection::updateText()
{
    m_BtnRefresh->setToolTip(xqLanguist::tr("Refresh serial port list"));
    m_TcpBaudList->setToolTip(xqLanguist::tr("Baud rate of the serial line behind the network bridge: "
                                             "lines are sent no faster than it carries them"));
    m_LabelRemotePort->setText(xqLanguist::tr("Remote port"));
    m_LabelLocalIp->setText(xqLanguist::tr("Local IP"));
    m_BtnToggle->setToolTip(xqLanguist::tr("Toggle connection type"));
    m_BtnToggle->setText(isEthernetEnable() ? xqLanguist::tr("Remote IP") : xqLanguist::tr("Serial Port"));
    m_BtnConnect->setText(connectText());
    m_EndWaitNote->setText(xqLanguist::tr("Waiting for the last connection's end to reach every page"));
    fitButtons(true);
}

// Gives each button the texts it can show in turn, then sets its least width. With keepLeast a
// width already set stays; the first call finds 0 and sets one even then. Without keepLeast the
// width is measured again, as a new font size needs.
void qwSessionConnection::fitButtons(bool keepLeast)
{
    const std::pair<xqPushButton*, QStringList> buttons[] = {
        {m_BtnToggle, {xqLanguist::tr("Remote IP"), xqLanguist::tr("Serial Port")}},
        {m_BtnConnect, {xqLanguist::tr("Disconnect"), xqLanguist::tr("   Connect"), xqLanguist::tr("Cancel")}},
    };
    for (const auto& [button, texts] : buttons) {
        button->setElidingTexts(texts);
        // The least width is the texts' of the language shown when the font
        // was set; another language's longer texts show elided, so switching
        // languages never widens the window.
        if (!keepLeast || button->minimumWidth() == 0)
            button->setMinimumWidth(button->sizeHint().width());
    }
}

void qwSessionConnection::setConnectIcon(const QString& path)
{
    m_BtnConnect->setIcon(xqIcon::updateIconTheme(path, Qt::white));
}

void qwSessionConnection::updateEnabledStatus(bool connected)
{
    // Set first, because connectText and the listeners of signalConnectChange read the new state.
    m_Connected = connected;
    m_BtnConnect->setText(connectText());
    setConnectIcon(connected ? kConnectedIcon : kDisconnectedIcon);
    // The kind of link cannot be changed while one is open; isEthernetEnable would otherwise
    // answer for another link than the one running.
    m_BtnToggle->setEnabled(!connected);
    if (connected)
        m_BtnConnect->setEnabled(true); // a baud or port change may have found the port held: by this link
    emit signalConnectChange(connected);
}

QString qwSessionConnection::connectText() const
{
    // Waiting is tested before the connected flag, so Cancel wins over both other texts. The
    // leading blanks of the Connect text belong to its translation key and must stay the same
    // wherever it is used.
    if (isWaitingForEnd())
        return xqLanguist::tr("Cancel");
    return m_Connected ? xqLanguist::tr("Disconnect") : xqLanguist::tr("   Connect");
}

bool qwSessionConnection::isWaitingForEnd() const
{
    return m_Supervisor->isWaitingForEnd();
}

bool qwSessionConnection::wasLinkLost() const
{
    return m_Supervisor->wasLinkLost();
}

bool qwSessionConnection::isCloseWaiting() const
{
    return m_Supervisor->isCloseWaiting();
}

int qwSessionConnection::endsOnRoad() const
{
    return m_Supervisor->endsOnRoad();
}

QString qwSessionConnection::lastFailure() const
{
    return m_Supervisor->lastFailure();
}

void qwSessionConnection::showEndWait(bool on)
{
    m_EndWaitNote->setVisible(on);
    // The waiting open reads the bar's link as it goes out: the link the user
    // connected stays as it is until then.
    m_BtnToggle->setEnabled(!on && !m_Connected);
    m_SerialRow->setEnabled(!on);
    m_EthernetRow->setEnabled(!on);
    m_BtnConnect->setText(connectText());
    if (on)
        m_BtnConnect->setEnabled(true); // the way to cancel
}

void qwSessionConnection::holdForOpen(bool waits)
{
    // The waiting open reads the bar's link as it goes out: from the Connect
    // on, not only once the bar says it waits, the link the user connected
    // stays as it is until then.
    m_BtnToggle->setEnabled(!waits && !m_Connected);
    // When the hold ends, the rows are released only if no end is still on its way and no link is
    // open. With one end on the road they stay locked, and the Session_Disconnected handler
    // unlocks them.
    if (waits || (endsOnRoad() == 0 && !m_Connected)) {
        m_SerialRow->setEnabled(!waits);
        m_EthernetRow->setEnabled(!waits);
    }
}

// With a link open, hovering makes both sides true and shows the disconnected icon; leaving shows
// the connected one. Without a link it is the other way round: hovering shows the connected icon.
void qwSessionConnection::onConntectionHover(bool hovered)
{
    // The icon previews what a click does.
    setConnectIcon(m_Connected == hovered ? kDisconnectedIcon : kConnectedIcon);
}

void qwSessionConnection::toggleSessionType()
{
    // Asks whether the row would show if the bar did, so the toggle also works while the bar
    // itself is hidden.
    if (m_SerialRow->isVisibleTo(this)) {
        m_SessionType = SESSION_ETHERNET;
        m_SerialRow->hide();
        m_EthernetRow->show();
    } else {
        m_SessionType = SESSION_SERIAL;
        m_EthernetRow->hide();
        m_SerialRow->show();
    }
    handleChange(0);
}

// Derives the texts, the icon, the address note and the state of Connect anew from the current
// choice. The argument exists so that index and value signals can be connected directly; callers
// pass 0.
void qwSessionConnection::handleChange(int unused)
{
    Q_UNUSED(unused)
    const bool tcp = isEthernetEnable();
    m_BtnToggle->setText(tcp ? xqLanguist::tr("Remote IP") : xqLanguist::tr("Serial Port"));
    m_BtnToggle->setIcon(xqIcon::updateIconTheme(tcp ? QStringLiteral(":/ethernet.png")
                                                     : QStringLiteral(":/rs232male.png"),
                                                 xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR)));
    emit updateConnectName(getConnectName());
    const QString address = remoteIpRefusal();
    m_RemoteIp->setTheError(!address.isEmpty());
    m_RemoteIpNote->setText(address);
    m_RemoteIpNote->setVisible(!address.isEmpty());
    if (tcp) {
        // No address, no open; an open link or a wait stays the user's to end.
        m_BtnConnect->setEnabled(m_Connected || isWaitingForEnd() || address.isEmpty());
        return;
    }
    // getSerailPort also switches the Connect button, as does getConnectName through it, so the
    // button's final state has to be set after both. The port is probed last, and not at all while
    // a link is open, when the probe would find it held by this program.
    const QString port = getSerailPort();
    // The open port is in use by this program: the button is its Disconnect.
    m_BtnConnect->setEnabled(m_Connected
                             || (!port.isEmpty() && port != QLatin1String("NoSerialPort") && !isSerialPortInuse(port)));
}

QString qwSessionConnection::getConnectName() const
{
    if (isEthernetEnable())
        return QStringLiteral("Ethernet %1:%2").arg(m_RemoteIp->text()).arg(m_RemotePort->value());
    // getSerailPort is not const because it also switches the Connect button; asking for the name
    // of a serial link therefore has that effect too. The result reads like
    // SerialPort::COM3::115200, or ends in ::Auto when the rate is 0.
    auto* self = const_cast<qwSessionConnection*>(this);
    const int baud = getBaudrate();
    return QStringLiteral("SerialPort::%1%2")
        .arg(self->getSerailPort(), baud != 0 ? QStringLiteral("::%1").arg(baud) : QStringLiteral("::Auto"));
}

// --- the chosen port ------------------------------------------------------------------

const xSerialPortRecord* qwSessionConnection::getSerialPortInfo(const QString& name) const
{
    // The pointer leads into m_PortList, so it must not be kept across refreshSerialPortDisp,
    // which replaces that list. Null means that no port of this name was listed at the last
    // refresh.
    for (const xSerialPortRecord& record : m_PortList)
        if (record.portName == name)
            return &record;
    return nullptr;
}

bool qwSessionConnection::isSerialPortExit(const QString& name) const
{
    return getSerialPortInfo(name) != nullptr;
}

bool qwSessionConnection::isSerialPortInuse(const QString& name) const
{
    // Whatever is not free counts as in use, a port that is gone included, so Connect stays off
    // for both.
    return xSerialPorts::probe(name) != xSerialPorts::State::Free;
}

// Has three kinds of result: "NoSerialPort" when the list is empty, an empty string when nothing
// is selected or the selected name is unknown, and otherwise the port's name. Callers have to
// handle the first two before they open anything.
QString qwSessionConnection::getSerailPort()
{
    if (m_PortListBox->count() == 0)
        return QStringLiteral("NoSerialPort");
    const xSerialPortRecord* record = getSerialPortInfo(m_PortListBox->currentData().toString());
    m_BtnConnect->setEnabled(record != nullptr);
    return record ? record->portName : QString();
}

// The same lookup as getSerailPort, with the same effect on the Connect button, but it returns the
// system's path for the port, which is what the engine opens.
QString qwSessionConnection::getSerailPortsystemLocation()
{
    if (m_PortListBox->count() == 0)
        return QStringLiteral("NoSerialPort");
    const QString name = m_PortListBox->currentData().toString();
    const xSerialPortRecord* record = isSerialPortExit(name) ? getSerialPortInfo(name) : nullptr;
    m_BtnConnect->setEnabled(record != nullptr);
    return record ? record->systemLocation : QString();
}

// 0 stands for Auto detect and is not a rate; conntectSession starts the detection on it.
int qwSessionConnection::getBaudrate() const
{
    return m_BaudList ? m_BaudList->currentData().toInt() : 0;
}

QString qwSessionConnection::entryText(const xSerialPortRecord& port, bool inUse, bool logger)
{
    QString text = port.portName;
    if (!port.description.isEmpty()) {
        // The description is shortened outside the logger alone; the full text remains in the
        // entry's tool tip.
        if (!logger && port.description.size() > MaxDescription)
            text += QStringLiteral(" [%1...]").arg(port.description.left(CutDescription));
        else
            text += QStringLiteral(" [%1]").arg(port.description);
    }
    if (logger)
        text += QStringLiteral(" [VID:%1, PID:%2]")
                    .arg(port.vendorId, 4, 16, QLatin1Char('0'))
                    .arg(port.productId, 4, 16, QLatin1Char('0'));
    if (inUse)
        text += QStringLiteral(" - IN USE");
    return text;
}

bool qwSessionConnection::refreshSerialPortDisp(xqComboBox* list, const QString& preferred)
{
    // The port stays chosen by its name: an entry's text changes with its
    // state (" - IN USE").
    const QString wanted = preferred.isEmpty() ? list->currentData().toString() : preferred;
    // Clearing and refilling would otherwise report a new index several times, and handleChange
    // would work on a half-filled list. Each way out of the function must unblock the signals
    // again.
    list->blockSignals(true);
    list->clear();
    list->setPlaceholderText(QString());
    const QList<xSerialPortRecord> ports = xSerialPorts::available();
    // The port list answers for Connect only while the bar offers a serial
    // port: a remote link's Connect does not depend on the ports listed.
    if (ports.isEmpty()) {
        list->blockSignals(false);
        if (isSerialEnable())
            m_BtnConnect->setEnabled(false);
        // m_PortList keeps its former records here, but the list box is empty, and the lookups for
        // the chosen port test its count before they use the records.
        return false;
    }
    // Replaced before the entries are added, so the records match the names that can be chosen
    // from here on.
    m_PortList = ports;
    const bool logger = xZarnAppConfig::isZarnDataLogger();
    for (const xSerialPortRecord& port : ports) {
        // The system may list an unplugged adapter a moment longer: it is gone,
        // not taken, and not offered.
        const xSerialPorts::State state = xSerialPorts::probe(port.portName);
        if (state == xSerialPorts::State::Gone)
            continue;
        list->addItem(entryText(port, state == xSerialPorts::State::InUse, logger), port.portName);
        // Counts from the list's own end, because skipped ports make its positions differ from
        // those in the system's list.
        list->setItemData(list->count() - 1, port.description, Qt::ToolTipRole);
    }
    // Searches by the port name stored as the entry's data. With nothing wanted, as on the first
    // fill, the first port is chosen below.
    const int at = wanted.isEmpty() ? -1 : list->findData(wanted);
    if (at >= 0) {
        list->setCurrentIndex(at);
    } else if (!wanted.isEmpty()) {
        // Never another port in its place: the next Connect would open it.
        list->setCurrentIndex(-1);
        list->setPlaceholderText(xqLanguist::tr("%1 is no longer listed: choose a port").arg(wanted));
    } else {
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    }
    if (isSerialEnable())
        m_BtnConnect->setEnabled(list->currentIndex() >= 0);
    list->blockSignals(false);
    update();
    // True only if the caller named a port and it is listed: a refresh without a name returns
    // false even when the old choice was found again. The reconnection check is the caller that
    // names one.
    return at >= 0 && !preferred.isEmpty();
}

void qwSessionConnection::onRefreshPortList()
{
    // The fourth refresh between two ticks of the one-second timer shows the baud lists that some
    // app types hide. The tick resets the count, and a Session_Disconnected adds one to it.
    if (++m_QuickClicks > 3) {
        m_BaudList->show();
        m_TcpBaudList->show();
    }
    refreshSerialPortDisp(m_PortListBox, QString());
}

void qwSessionConnection::onTimer_OneSecond()
{
    m_QuickClicks = 0;
}

// --- opening and closing ------------------------------------------------------------

void qwSessionConnection::onConnectClicked()
{
    // The bar acts when its own message comes back from the bus. Either click
    // ends a running detection: the user has taken over.
    autoDetectBaudrate_stop();
    // Stopped in all three cases below, so that a pending reconnection does not reopen a link the
    // user has just dealt with by hand.
    m_Supervisor->stopReconnect();
    if (isWaitingForEnd()) {
        // Cancelled: the next link is not opened; the end still passes.
        m_Supervisor->cancelWait();
        // Works out again whether Connect may be pressed, since the wait had enabled it as the way
        // to cancel.
        handleChange(0);
        return;
    }
    if (!m_Connected) {
        // With a refused address nothing is posted, and the note beside the field already says
        // why.
        if (!isEthernetEnable() || remoteIpRefusal().isEmpty())
            emitMsgToParent(xMsg::Session_Connect, QVariant());
        return;
    }
    m_Supervisor->endByUser();
}

// Builds a text that names the link, so that two choices can be compared as strings, for example
// serial:COM3:115200 against serial:COM3:9600.
QString qwSessionConnection::openTarget()
{
    if (isEthernetEnable())
        return QStringLiteral("tcp:%1:%2").arg(m_RemoteIp->text()).arg(m_RemotePort->value());
    // The rate is part of the link: the engine keeps a port it holds at the
    // rate it opened with, so another rate on the same port is another link.
    return QStringLiteral("serial:%1:%2").arg(getSerailPortsystemLocation()).arg(getBaudrate());
}

void qwSessionConnection::updateSessionSetting()
{
    const QString location = getSerailPortsystemLocation();
    const int baud = getBaudrate();
    // Cleared first, so that the name is empty for a network link and a serial port used earlier
    // does not linger in it.
    m_PortName.clear();
    if (isSerialEnable()) {
        m_Engine->setType(qSessionEngine::SESSION_TYPE_SERIAL);
        m_Engine->m_PortName = location;
        m_PortName = m_PortListBox->currentData().toString();
        // For Auto detect the engine keeps the rate it had, because 0 is no rate. The detection
        // supplies a real one by moving the list before each open.
        if (baud != 0)
            m_Engine->m_BaudRate = baud;
        return;
    }
    m_Engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
    m_Engine->setRemoteIp(m_RemoteIp->text());
    m_Engine->setRemotePort(quint16(m_RemotePort->value()));
    m_Engine->setTcpLineRate(getTcpBaudrate());
}

int qwSessionConnection::getTcpBaudrate() const
{
    return m_TcpBaudList ? m_TcpBaudList->currentData().toInt() : qSessionEngine::kTcpLineRate;
}

void qwSessionConnection::sendCmdToSssionEngine(int type, const QVariant& var)
{
    emit signal_SessionEngine(type, var);
}

void qwSessionConnection::conntectSession()
{
    if (!m_Engine)
        return;
    m_LastTarget = openTarget();

    if (isEthernetEnable()) {
        m_Supervisor->open();
        return;
    }
    // From here until linkOpened reports success, handelSerialPortError ignores errors: a port
    // that has not opened cannot be lost.
    m_OpenStatus = TryOpen;
    // The detection comes through here as well. Connect with Auto detect has rate 0 and starts it
    // below; it moves the list to 115200 and posts Session_Connect, which then arrives here with a
    // real rate and opens the port.
    if (getBaudrate() != 0) {
        m_Supervisor->open();
        // Offers the processor to another thread, such as the engine's; it does not wait for the
        // open to finish.
        QThread::yieldCurrentThread();
        return;
    }
    // While a link opens, closes or is up, the engine reads its kind: the
    // first rate's open ends that link first, then sets them.
    if (!m_Supervisor->isOpening() && !m_Supervisor->isClosing() && !m_Engine->isOpen())
        updateSessionSetting();
    // Nothing is opened in this call. The detection timer posts the first connect on its second
    // tick.
    autoDetectBaudrate_start();
}

void qwSessionConnection::linkOpened()
{
    // Only a serial link moves to Opened; the serial error handler is the one that depends on this
    // status.
    if (isSerialEnable() && m_OpenStatus == TryOpen)
        m_OpenStatus = Opened;
    checkConntected();
}

void qwSessionConnection::checkConntected()
{
    // The engine is asked again, so a link that has closed in the meantime is not announced.
    if (!m_Engine || !m_Engine->isOpen())
        return;
    // Comes before the message, so the shared flag is already true when other pages receive
    // Session_Connected.
    updateEnabledStatus(true);
    emitMsgToParent(xMsg::Session_Connected, QVariant());
    // This is the first query; onVersionTick repeats it once the Session_Connected handler has
    // started the version timer.
    if (m_CheckQVer->isChecked())
        emitMsgToParent(xMsg::Query_Version, QVariant());
}

bool qwSessionConnection::isQueryingVersion() const
{
    return m_VersionTimer->isActive();
}

void qwSessionConnection::onVersionTick()
{
    // The link was announced once, when it opened: a page that starts afresh
    // on Session_Connected (counters, key state, a test's controls) must not
    // be reset every second by a device that does not answer VER.
    if (!m_Engine || !m_Engine->isOpen())
        return;
    if (m_CheckQVer->isChecked())
        emitMsgToParent(xMsg::Query_Version, QVariant());
}

void qwSessionConnection::linkEnded()
{
    m_VersionTimer->stop(); // nothing answers a query on a closed link
    // The rows stay locked here. They are released when Session_Disconnected comes back over the
    // bus, after the port list has been refreshed.
    updateEnabledStatus(false);
}

void qwSessionConnection::handelSerialPortError(QSerialPort::SerialPortError error)
{
    xqTsan::acquire(m_Engine); // what the engine handed over with the signal
    // The no-error report comes at the start of every open attempt, failed
    // ones included: the open result alone says the port is open.
    if (m_OpenStatus != Opened)
        return;
    switch (error) {
    // A resource error is what an adapter unplugged in use reports, so here the user's Auto
    // Reconnect choice is passed on. The other two kinds pass false whatever the box says.
    case QSerialPort::ResourceError: m_Supervisor->lose(m_CheckAutoReconnect->isChecked()); break;
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError: m_Supervisor->lose(false); break;
    default: break;
    }
}

// --- receive and transmit -------------------------------------------------------------

// A receiver of raw bytes names itself, so one that is done does not end the
// announcements another still needs.
void qwSessionConnection::handleRawRequest(const QVariant& var)
{
    const QVariantList request = var.toList();
    if (request.size() != 2 || request.at(0).toString().isEmpty()) {
        qDebug().noquote() << QStringLiteral("Raw receive request ignored: expected [name, on]");
        return;
    }
    // The names form a set: a receiver that asks twice counts once, and a single request to stop
    // removes it.
    if (request.at(1).toBool())
        m_RawReceivers.insert(request.at(0).toString());
    else
        m_RawReceivers.remove(request.at(0).toString());
    // Raw data flows while at least one name is left. If A and B ask and A stops, it continues; it
    // ends when B stops too.
    if (m_Engine)
        m_Engine->setRawReceive(!m_RawReceivers.isEmpty());
}

// --- bus ------------------------------------------------------------------------------

const xqMsgTable<qwSessionConnection>& qwSessionConnection::msgTable()
{
    using P = qwSessionConnection;
    static const xqMsgTable<P> table{
        {xMsg::Session_Connect, [](P& page, const QVariant&) { page.conntectSession(); }},
        {xMsg::Session_Connected,
         [](P& page, const QVariant&) {
             // The link's settings are locked from the moment the announcement arrives, since they
             // describe the link that is now open.
             page.m_SerialRow->setEnabled(false);
             page.m_EthernetRow->setEnabled(false);
             page.m_CheckQVer->setEnabled(false);
             // The timer repeats the version query until handle_NMEA0183 sees an answer or
             // linkEnded stops it.
             if (page.m_CheckQVer->isChecked())
                 page.m_VersionTimer->start();
             else
                 page.updateEnabledStatus(true);
         }},
        {xMsg::Session_Diconnect, [](P& page, const QVariant&) { page.m_Supervisor->close(); }},
        {xMsg::Session_Diconnect_Manually,
         [](P& page, const QVariant&) {
             // The user (or the engineering gate) ends the link.
             page.autoDetectBaudrate_stop();
             // The detection is stopped here but not for a plain Session_Diconnect, which the
             // detection posts itself between two rates. Left running, it would open the link
             // again on one of its next ticks.
             page.m_Supervisor->closeByUser();
         }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             ++page.m_QuickClicks;
             // The list is read again because a port's state, free or in use, changes with the
             // link. The empty name keeps the present choice if it is still listed.
             page.refreshSerialPortDisp(page.m_PortListBox, QString());
             page.m_SerialRow->setEnabled(true);
             page.m_EthernetRow->setEnabled(true);
             page.m_CheckQVer->setEnabled(true);
             // Told last, when the list is fresh and the rows are released, because an open that
             // waits for this end reads the bar's choice.
             page.m_Supervisor->endCameBack();
         }},
        {xMsg::Update_SessionRawData, [](P& page, const QVariant& var) { page.handleRawRequest(var); }},
        // The outcome of the stop a way out waits for.
        {xMsg::Session_DataTransmit_Outcome,
         [](P& page, const QVariant& var) { page.m_Supervisor->followOutcome(var.value<xTxOutcome>()); }},
        {xMsg::Session_Reconnect, [](P& page, const QVariant&) { page.handle_AutoReconnection(); }},
        {xMsg::Session_SetAutoReconnectEnabled,
         [](P& page, const QVariant& var) {
             // A value that cannot be read as a yes or no leaves the box as it is instead of
             // clearing it.
             if (var.canConvert<bool>())
                 page.m_CheckAutoReconnect->setChecked(var.toBool());
         }},
        {xMsg::Session_SetQueryVerEnabled,
         [](P& page, const QVariant& var) {
             if (var.canConvert<bool>())
                 page.m_CheckQVer->setChecked(var.toBool());
         }},
        {xMsg::Update_Nmea0183_Formatter, [](P& page, const QVariant& var) { page.handle_NMEA0183(var.toString()); }},
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.updateText(); }},
        {xMsg::Update_StyleSheet,
         [](P& page, const QVariant&) {
             // Drops the flat style set in init, so that with a theme the button follows the
             // application's style sheet.
             if (xqStyleSheet::getTheme() != xqStyleSheet::xTheme_None)
                 page.m_BtnToggle->setStyleSheet(QString());
             page.fitButtons(); // a new font size
         }},
        {xMsg::Set_WiFi_BridgeMode,
         [](P& page, const QVariant& var) {
             page.m_BridgeMode = var.toInt();
             xZarnAppConfig::setWiFiBridgeMode(page.m_BridgeMode != 0);
         }},
    };
    return table;
}

void qwSessionConnection::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// --- automatic baud detection -----------------------------------------------------------

void qwSessionConnection::autoDetectBaudrate_start()
{
    m_DetectStep = 0;
    // Starts at the first real rate; index 0 is Auto detect and would start the detection again
    // from conntectSession.
    setBaudrateIdx(1);
    m_Detecting = true;
    m_DetectTimer->start();
}

void qwSessionConnection::autoDetectBaudrate_stop()
{
    // Called also when no detection runs, as by each click on Connect; it then changes nothing
    // that matters.
    m_DetectStep = -1;
    m_Detecting = false;
    m_DetectTimer->stop();
}

void qwSessionConnection::setBaudrateIdx(int index)
{
    // An index outside the list is logged and the choice kept, because setCurrentIndex would
    // otherwise be able to leave no rate selected.
    if (index < 0 || index >= m_BaudList->count()) {
        qDebug().noquote() << QStringLiteral("Baud rate index %1 out of range").arg(index);
        return;
    }
    m_BaudList->setCurrentIndex(index);
}

// One step per timer tick. After a first idle tick each rate takes four: connect, two ticks of
// waiting for VER, then disconnect together with the move to the next rate. With six rates an
// unanswered search ends on tick 1 + 6 * 4 = 25.
void qwSessionConnection::handle_AutoDetectBaudrate()
{
    if (!m_Detecting)
        return;
    switch (m_DetectStep) {
    case 0:
        qDebug() << "Auto default";
        m_DetectStep = 1;
        break;
    case 1:
        qDebug() << "Auto connect";
        emitMsgToParent(xMsg::Session_Connect, QVariant());
        m_DetectWait = 0;
        m_DetectStep = 2;
        break;
    case 2:
        qDebug() << "Auto wait VER";
        // The count starts at 0, so the first tick makes it 1 and stays here, and the second makes
        // it 2 and moves on.
        if (++m_DetectWait > 1)
            m_DetectStep = 3;
        break;
    case 3:
        qDebug() << "Auto disconnect";
        emitMsgToParent(xMsg::Session_Diconnect, QVariant());
        m_DetectStep = 4;
        // The next rate is chosen in the same tick, but its connect waits for the following one,
        // which leaves the disconnect one interval to take effect.
        Q_FALLTHROUGH();
    case 4:
        qDebug() << "Auto next";
        // The last entry is index 6 of 7, so 6 + 1 reaches the count and the search is over.
        if (m_BaudList->currentIndex() + 1 >= m_BaudList->count()) {
            autoDetectBaudrate_stop();
            // Every rate tried: the link is closed, the list says no rate
            // was found, and the user is told why until they have read it.
            setBaudrateIdx(0);
            xqMessageBox::popUpMsgBox(
                xqLanguist::tr("Auto detect: no device answered on %1 at any baud rate.").arg(m_PortName),
                QStringLiteral(" "), QMessageBox::Warning);
            break;
        }
        setBaudrateIdx(m_BaudList->currentIndex() + 1);
        m_DetectStep = 1;
        break;
    default: break;
    }
}

void qwSessionConnection::handle_NMEA0183(const QString& formatter)
{
    if (formatter != QLatin1String("VER"))
        return;
    // A lost link also announces VER, with the identity emptied; arriving
    // late, it would pass for an answer on the link opened since.
    if (xData_NmeaCommon::FtmVER() == xData_NmeaFtm_VER())
        return;
    // A real answer ends the repeated query. If a detection is running it ends too, and the list
    // stays on the rate that was answered, which is how the user learns it.
    m_VersionTimer->stop();
    if (m_Connected && m_Detecting)
        autoDetectBaudrate_stop();
}

// --- reconnection and presets ------------------------------------------------------------

void qwSessionConnection::handle_AutoReconnection()
{
    m_Supervisor->reconnect();
}

void qwSessionConnection::applyPreset(int preset)
{
    const auto server = xqConfigIni::connectionPreset(xqConfigIni::Preset(preset));
    // Without an entry in the configuration the fields keep their contents, and the message names
    // the two keys to set. Both markers in it take the same key, giving for example
    // GatehouseAddress and GatehousePort.
    if (!server) {
        qDebug() << "Preset server not configured in config.ini [Connection]";
        const QString key = preset == int(xqConfigIni::Preset::Gatehouse) ? QStringLiteral("Gatehouse")
                                                                          : QStringLiteral("KvqZarn");
        emitMsgToParent(xMsg::MsgBox_AutoClose,
                        xqLanguist::tr("This server is not configured: set %1Address and %1Port under [Connection] "
                                       "in config.ini.")
                            .arg(key));
        return;
    }
    // Only fills in the fields; the user still has to press Connect. Changed values run
    // handleChange, so the address check and the connection's name follow. The port box limits the
    // number to its range of 1 to 65535.
    m_RemoteIp->setText(server->address);
    m_RemotePort->setValue(server->port);
}

void qwSessionConnection::handle_btn_Gatehouse()
{
    applyPreset(int(xqConfigIni::Preset::Gatehouse));
}

void qwSessionConnection::handle_btn_KvqZarn()
{
    applyPreset(int(xqConfigIni::Preset::KvqZarn));
}
