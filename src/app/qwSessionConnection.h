#pragma once
// The connection bar: the one row that opens, watches and closes the device
// link (serial port or TCP client) and the only component that talks to the
// session engine.
//
// - The link's life (open, end, loss, reconnection, the wait for the last
//   end, the stop before the user's end) is its supervisor's
//   (qLinkSupervisor): the bar writes the link parameters into the engine
//   when the supervisor opens, shows what it says and hands it what the bus
//   tells. "Opened" is the engine's connectResult(true), never the port's
//   no-error report (which comes at the start of every open attempt).
// - Received lines do not pass here: the session engine puts them on the bus
//   from its own thread (Session_DataReceive, Update_AT_Command while the
//   device bridges to its Wi-Fi module, a module's passphrase masked), so no
//   line waits for the GUI thread.
// - Outgoing items do not pass here either: the session engine takes them
//   from the hub into its own queue and answers each with an outcome.
// - The end of the link goes on the receive road (Session_LinkEnded), behind
//   the lines read before it; the data router then announces
//   Session_Disconnected. The next link opens only once that end came back:
//   until then the bar says it waits, and its connect button cancels the open.
// - Received bytes go out unchanged as Session_DataReceive_RawData (from the
//   engine), beside the lines, only while a receiver asks for them
//   (Update_SessionRawData; the bar keeps who asked).
// - Supervision: port errors close the session (a lost port reopens it when
//   "Auto Reconnect" is checked), automatic baud detection, the version query
//   repeated every second until the device answers VER (the link itself is
//   announced once, Session_Connected at its open), the port list with
//   its "in use" marks, and the two preset servers of ./config.ini.
//
// The port list comes from xSerialPorts (a test installs its own). Timer
// intervals are read from intervals() at construction, so tests shorten them.
//
// GUI thread; the engine lives on its own and its signals arrive queued.

#include "app/xSerialPorts.h"
#include "core/xTxItem.h"
#include "widgets/base/xqWidget.h"

#include <QProxyStyle>
#include <QSerialPort>
#include <QSet>
#include <QStyledItemDelegate>

#include <deque>
#include <string>

class QTimer;
class qLinkSupervisor;
class qSessionEngine;
class qStopBeforeEnd;
class xqCheckBox;
class xqComboBox;
class xqLabel;
class xqLineEdit;
class xqPushButton;
class xqSpinBox;

// Draws the popup entries of a list with one fixed alignment.
class AlignDelegate : public QStyledItemDelegate
{
public:
    AlignDelegate(Qt::Alignment alignment, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Qt::Alignment m_Alignment;
};

// Draws every item text centred, so the closed list shows its entry centred.
class AlignComboBoxProxy : public QProxyStyle
{
public:
    // A style of its own of the same kind as `base`: a proxy owns its base,
    // and the list's current style is the application's.
    explicit AlignComboBoxProxy(const QStyle* base);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

class qwSessionConnection : public xqWidget
{
    Q_OBJECT
public:
    enum xSessionType { SESSION_SERIAL = 0, SESSION_ETHERNET = 1, SESSION_TYPES = 2 };
    Q_ENUM(xSessionType)
    enum Status { None = 0, TryOpen = 1, Opened = 2, End = 3 };
    Q_ENUM(Status)

    struct Intervals
    {
        int detectMs = 500;
        int versionMs = 1000;
        int reconnectMs = 2000;
        int oneSecondMs = 1000;
        // How long an open waits quietly for the last link's end to come back
        // from the receive road before the bar says it waits. It waits on,
        // however long that end takes, unless the user cancels.
        int endNoticeMs = 1000;
    };
    // Read by each new bar; tests change and restore them.
    static Intervals& intervals();

    // The baud entries: 0 is automatic detection; -1 ends the table.
    static const qint32 BuadrateList[];
    // True while a bar shows the connected state.
    static bool showsConnected() { return m_Connected; }
    // Descriptions longer than this are cut (outside app type 7).
    static constexpr int MaxDescription = 23;
    static constexpr int CutDescription = 20;

    qwSessionConnection(qSessionEngine* engine, QWidget* parent = nullptr);
    ~qwSessionConnection() override;

    // --- queries -------------------------------------------------------------
    QString getConnectName() const;
    QString getSerailPort();
    QString getSerailPortsystemLocation();
    int getBaudrate() const;
    // The baud rate of the serial line behind a TCP peer (a network bridge):
    // the pace of a TCP link.
    int getTcpBaudrate() const;
    bool isSerialEnable() const { return m_SessionType == SESSION_SERIAL; }
    bool isEthernetEnable() const { return m_SessionType == SESSION_ETHERNET; }
    xSessionType sessionType() const { return m_SessionType; }
    Status openStatus() const { return m_OpenStatus; }
    bool isDetecting() const { return m_Detecting; }
    // The version query is being repeated (an open link, no VER reply yet).
    bool isQueryingVersion() const;
    // The last link ended without anyone here asking (a lost port, a peer
    // that closed); false after a user's disconnect and after a new open.
    bool wasLinkLost() const;
    // A close asked for while an open was on its way, held back until the
    // open's result is in.
    bool isCloseWaiting() const;
    // Ends of links still travelling the receive road (not yet back as
    // Session_Disconnected); an open waits for them.
    int endsOnRoad() const;
    // An open waits for an end on the road, and the bar says so.
    bool isWaitingForEnd() const;
    // Why the last open failed, or the last link was lost, in words with the
    // system's text after them; empty when the engine gave no reason.
    QString lastFailure() const;
    int rawReceiverCount() const { return m_RawReceivers.size(); }
    QString localIp() const { return m_LocalIp; }

    // The list entry of one port: name, " [description]" (cut outside app
    // type 7), " [VID:..., PID:...]" in app type 7, " - IN USE".
    static QString entryText(const xSerialPortRecord& port, bool inUse, bool logger);
    // The accepting pattern of the remote address field.
    static QString ipv4Pattern();
    // Why the remote address opens nothing as it stands; empty when it is one.
    QString remoteIpRefusal() const;

    // --- widgets, for the window and for tests --------------------------------
    xqPushButton* toggleButton() const { return m_BtnToggle; }
    xqPushButton* connectButton() const { return m_BtnConnect; }
    xqPushButton* refreshButton() const { return m_BtnRefresh; }
    xqPushButton* gatehouseButton() const { return m_BtnGatehouse; }
    xqPushButton* kvqZarnButton() const { return m_BtnKvqZarn; }
    xqComboBox* portList() const { return m_PortListBox; }
    xqComboBox* baudList() const { return m_BaudList; }
    xqComboBox* tcpBaudList() const { return m_TcpBaudList; }
    xqCheckBox* queryVerBox() const { return m_CheckQVer; }
    xqCheckBox* autoReconnectBox() const { return m_CheckAutoReconnect; }
    xqLineEdit* remoteAddress() const { return m_RemoteIp; }
    xqSpinBox* remotePort() const { return m_RemotePort; }
    xqWidget* serialRow() const { return m_SerialRow; }
    xqWidget* ethernetRow() const { return m_EthernetRow; }
    // Says that an open waits for the last link's end.
    xqLabel* endWaitNote() const { return m_EndWaitNote; }
    // Stop a certification test, then end: Disconnect here, Exit and a
    // restart in the window.
    qStopBeforeEnd* stopRule() const { return m_StopRule; }
    // The link's life, which the bar shows.
    qLinkSupervisor* supervisor() const { return m_Supervisor; }

signals:
    void updateConnectName(const QString& name);
    void signalConnectChange(bool connected);
    void signal_SessionEngine(int type, const QVariant& var);

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handleChange(int unused = 0);
    // Update_SessionRawData: QVariantList{QString receiver, bool on}.
    void handleRawRequest(const QVariant& var);
    void conntectSession();
    void updateSessionSetting();
    void sendCmdToSssionEngine(int type, const QVariant& var);
    void updateEnabledStatus(bool connected);
    void checkConntected();
    void handelSerialPortError(QSerialPort::SerialPortError error);
    bool refreshSerialPortDisp(xqComboBox* list, const QString& preferred);
    void onRefreshPortList();
    void autoDetectBaudrate_start();
    void autoDetectBaudrate_stop();
    void handle_AutoDetectBaudrate();
    void setBaudrateIdx(int index);
    void handle_NMEA0183(const QString& formatter);
    void handle_AutoReconnection();
    void onTimer_OneSecond();
    void handle_btn_Gatehouse();
    void handle_btn_KvqZarn();
    void updateText();
    // The toggle and connect buttons as wide as their widest text when the
    // window has the room, elided when it has not. Their least width follows
    // the texts unless `keepLeast` (a language change) keeps the one they have.
    void fitButtons(bool keepLeast = false);

private:
    static bool m_Connected;
    static const xqMsgTable<qwSessionConnection>& msgTable();
    void init();
    void setupDisp();
    void setupDisp_SerialPort(QWidget* row);
    void setupDisp_Ethernet(QWidget* row);
    void setupConnection();
    void toggleSessionType();
    void onConnectClicked();
    void onConntectionHover(bool hovered);
    void onVersionTick();
    void applyPreset(int preset);
    // The supervisor's link is up; it ended (before it is marked so).
    void linkOpened();
    void linkEnded();
    // Shows or hides what the bar says while an open waits for an end; the
    // connect button cancels while it shows.
    void showEndWait(bool on);
    // Holds the link kind and the address rows while an open waits.
    void holdForOpen(bool waits);
    QString connectText() const;
    bool isSerialPortInuse(const QString& name) const;
    const xSerialPortRecord* getSerialPortInfo(const QString& name) const;
    bool isSerialPortExit(const QString& name) const;
    // What an open reaches: "serial:<location>:<rate>" or "tcp:<address>:<port>".
    QString openTarget();
    void findLocalIp();
    void setConnectIcon(const QString& path);

    qSessionEngine* m_Engine = nullptr;
    QSet<QString> m_RawReceivers; // who asked for Session_DataReceive_RawData
    QString m_PortName;
    QString m_LocalIp = QStringLiteral("unknown");
    Status m_OpenStatus = None;
    QList<xSerialPortRecord> m_PortList;
    xSessionType m_SessionType = SESSION_SERIAL;
    qint32 m_DetectStep = -1;
    qint32 m_DetectWait = 0;
    qint32 m_QuickClicks = 0;
    qint32 m_BridgeMode = 0;
    bool m_Detecting = false;
    qStopBeforeEnd* m_StopRule = nullptr;
    qLinkSupervisor* m_Supervisor = nullptr;
    QString m_LastTarget; // of the last open command

    xqPushButton* m_BtnToggle = nullptr;
    xqWidget* m_SerialRow = nullptr;
    xqWidget* m_EthernetRow = nullptr;
    xqCheckBox* m_CheckQVer = nullptr;
    xqPushButton* m_BtnConnect = nullptr;
    xqComboBox* m_PortListBox = nullptr;
    xqComboBox* m_BaudList = nullptr;
    AlignComboBoxProxy* m_BaudStyle = nullptr;
    xqComboBox* m_TcpBaudList = nullptr;
    xqPushButton* m_BtnRefresh = nullptr;
    xqCheckBox* m_CheckAutoReconnect = nullptr;
    xqLineEdit* m_RemoteIp = nullptr;
    xqLabel* m_LabelRemotePort = nullptr;
    xqSpinBox* m_RemotePort = nullptr;
    xqLabel* m_LabelLocalIp = nullptr;
    xqLabel* m_LocalIpText = nullptr;
    xqPushButton* m_BtnGatehouse = nullptr;
    xqPushButton* m_BtnKvqZarn = nullptr;
    xqLabel* m_EndWaitNote = nullptr;
    xqLabel* m_RemoteIpNote = nullptr; // why the remote address is refused; hidden while it is not

    QTimer* m_DetectTimer = nullptr;
    QTimer* m_VersionTimer = nullptr;
    QTimer* m_OneSecondTimer = nullptr;
};
