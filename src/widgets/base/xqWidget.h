#pragma once
// Base of every page and of every composite widget that takes part in the
// message protocol.
//
// Message tree: a message from the parent (in the end the bus hub) enters
// slotMsgFromParent and leaves as signalMsgToChild, to the page's own handler
// (a derived page connects it) and to every sub-component adopted with
// addChildWidget; a message the page emits, or one coming up from a child,
// leaves as signalMsgToParent. Every hop between components is queued, so a
// child gets a message only after its parent's current event has finished,
// in the order it was sent. Update_StyleSheet re-polishes the page before it
// passes on.
//
// Device commands leave a page only here: sendCommand for one line, at once;
// sendCommands for a paced batch with progress reports; sendAgentCommands for
// the device agent's queue. Each asks the road's wire guard first: a line the
// link would refuse (one the device would drop) is not sent at all, a batch
// holding one is refused whole, and the user is told the reason. A line is trimmed at
// its ends, the rest as it stands (what cannot go is refused, never changed),
// then a sentence starting with "$" or "!" without "*" gets its
// checksum, then CR LF; the checksum is always that of the text the device
// receives. Every line carries the page's sender key, so the
// link's outcome of it comes back to the page, and the page's lines still
// queued for the link are withdrawn when the page goes.
//
// A batch sends its next line only after the link's outcome of the previous
// one and the batch's interval since it was sent; it ends complete when every
// line was written, or failed at the first line that was not (the rest are
// not sent, and the user is told which line failed). signal_SendCommandsEnded
// comes at the end either way, so a page that disabled its controls for the
// batch can enable them again. A batch belongs to the link it went out on: at
// that link's end (Session_LinkEnded naming it or none, or
// Session_Disconnected) the rest of it is withdrawn, its failure a link's end.
//
// Each page owns its widget group (change tracking of its input widgets) and
// has the style property "xWidgetType", whose values select background and
// frame variants of the page area (genStyleSheet).
//
// GUI thread only.

#include "core/xTxItem.h"
#include "core/xqMsgPort.h"

#include <QStringList>

#include <deque>
#include <QVariant>
#include <QWidget>

class QTextDocument;
class xqTxPacer;
class xqWidgetGroup;

class xqWidget : public QWidget, public xqMsgPort
{
    Q_OBJECT
    Q_INTERFACES(xqMsgPort)
public:
    enum xSendDataFlags {
        xSendData_NMEA0183 = 0x01,                 // checksum where missing, echoed in the console
        xSendData_ATCommand = 0x02,                // the text unchanged
        xSendData_WithoutChecksum = 0x04,          // normalised and CR LF, no checksum
        xSendData_WithoutPromptInConsole = 0x08,   // single sends: not echoed
        xSendData_CompleteSignal = 0x10,           // batches: signal_SendCommandsComplete at the end
        xSendData_ProgressBar = 0x20,              // batches: busy progress bar while running
    };

    static constexpr int DefaultIntervalMs = 50;
    static const QString m_PropertyName; // "xWidgetType"

    explicit xqWidget(QWidget* parent = nullptr);
    ~xqWidget() override;

    // --- message tree -----------------------------------------------------
    // Adopts a bus component (xqWidget, xqObject or xqDialog): messages flow
    // both ways, each hop queued. Adopting it again adds nothing. False, and
    // nothing connected, for any other object.
    bool addChildWidget(QObject* child);
    // Ends the child's upward link to this page; its other connections and
    // the downward link stay.
    void delChildWidget(QObject* child);
    void emitMsgToParent(int msg, const QVariant& var);
    // To the page's own handler and its children, without the re-polish.
    void emitToChild(int msg, const QVariant& var);

    xqMsgFanOut& msgFanOut() { return m_FanOut; }

    // --- selected tab -----------------------------------------------------
    // Emits signal_TabSelectedChange when the flag changes.
    void setCurrentWidget(bool isSelected);
    bool isCurrentWidget() const { return m_Selected; }

    // --- change tracking --------------------------------------------------
    xqWidgetGroup* widgetGroup() const { return m_WidgetGroup; }
    void addWidgetGroup(const QVariant& widget);

    // --- sending ----------------------------------------------------------
    // One line, at once. flags exactly 4: no checksum; exactly 8: not echoed
    // (Send_NMEA0183_Data_WithoutPromptInConsole); exactly 2: the text
    // unchanged; anything else: the ordinary NMEA send. The item's id, which
    // its outcome carries (0: nothing was sent). A line the wire guard
    // refuses (a line the device would drop) is not sent: the user is told
    // the reason; one that finds no link or loses it, the status bar and the
    // window tell.
    quint64 sendCommand(const QString& text, int flags = xSendData_NMEA0183);
    quint64 emitToOutsidelSendCommand(const QString& text, bool addChecksum, bool promptInConsole);
    quint64 emitToOutsidelSendATCommand(const QString& text);
    // Starts a paced batch of the document's non-empty lines, the first one
    // `interval` ms after the call; a line that carries a secret (xqSecretLine)
    // leaves without console echo. While a batch runs, or when the interval
    // is negative or longer than a minute, it is refused (false, with a debug
    // line) and a running batch goes on. A batch with a line the wire guard
    // would refuse is refused whole (false), the user told which line and why.
    bool sendCommands(const QTextDocument* doc, int flags, int interval);
    // Lines for the device agent's paced queue (Send_DelayToSendComamnds),
    // each going trimmed, as it stands, with CR LF. Refused whole, the user
    // told which line and why, when the wire guard would refuse one (false).
    bool sendAgentCommands(const QStringList& lines);
    // The first of `lines` the wire guard would refuse, each as sendCommands
    // sends it with `flags`, or that sendCommand would refuse for a line
    // break inside: its index (-1 when every line may go), the line as it
    // would go (a key masked, no line end) and the reason.
    struct xLineRefusal
    {
        int index = -1;
        QString line;
        QString reason;
    };
    static xLineRefusal firstRefusedLine(const QStringList& lines, int flags);
    // Why the batch of these lines, each as sendCommands sends it with
    // `flags`, cannot go whole: the first line the road's wire guard would
    // refuse, named with the reason; empty when every line may go. A batch
    // refused midway leaves the device with some of its lines: a page asks
    // this before it sends any.
    static QString batchRefusal(const QStringList& lines, int flags);
    bool isSendingCommands() const;
    // Why the last batch stopped before its end: its first unwritten line's
    // outcome (its reason e.g. "cancelled"); an empty reason after a complete
    // batch.
    xTxOutcome sendCommandsFailure() const { return m_BatchFailure; }
    // Stops the running batch: its lines not yet sent are not sent.
    void cancelCommands();
    // The link is about to end (a way out stops a keyed transmitter first):
    // a batch still going out stops now, as the end would stop it.
    void cutBatchForTheEnd() { batchLinkEnded(0); }
    // The key this page's lines carry on the road to the device.
    QString txSender() const;
    // The line that leaves for `text`: trimmed at its ends, the rest as it
    // stands (a tab is the wire guard's to refuse); the checksum appended
    // when asked and the text is a sentence without one; CR LF.
    static QString prepareCommand(const QString& text, bool addChecksum);
    // The page shows edits of device settings not yet programmed (a lost link
    // drops them, and the user is told).
    virtual bool hasUnsentEdits() const { return false; }

    // --- style ------------------------------------------------------------
    void setTheProperty(const QVariant& value);
    // The rules of the "xWidgetType" variants, in the current theme.
    static QString genStyleSheet();

signals:
    void signalMsgToChild(int msg, const QVariant& var);
    void signalMsgToParent(int msg, const QVariant& var);
    void signal_DataChanged(bool changed); // for derived pages; the base never emits it
    void signal_TabSelectedChange(bool isSelected);
    void signal_SendCommandsComplete();
    // The batch ended: complete, or failed or cancelled (failedIndex is then
    // the first line not written).
    void signal_SendCommandsEnded(bool complete, int failedIndex);
    // The batch started (sent 0), or a line of it was handed to the link:
    // `sent` of `total` so far.
    void signal_SendCommandsProgress(int sent, int total);

public slots:
    void slotMsgFromParent(int msg, const QVariant& var) override;
    void slotMsgFromChild(int msg, const QVariant& var);

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    void init(QWidget* w);
    // Links the batch sender to the page; calling this again adds nothing.
    // Derived pages declare their own, which hides this one.
    void setupConnection();
    // Lets style-sheet backgrounds, borders and radii apply to the page.
    void paintEvent(QPaintEvent* event) override;

    // True, and the user told the first line and the reason, when the wire
    // guard would refuse one of the lines as a batch with `flags` sends them.
    bool refuseLines(const QStringList& lines, int flags);
    // A refused spin box of this widget: the reason told, true; nothing goes.
    // The page's sends (sendCommand, sendCommands, sendAgentCommands) ask it:
    // what they compose may carry the box's value.
    bool refuseSpinBox();
    // Sends bytes as they stand under the page's sender key (msg: one of the
    // send ids); the item's id, which its outcome carries. A line the wire
    // guard refuses is not sent (0), the user told the reason. The spin boxes
    // are not asked: a stop composed of no box must go whatever they hold.
    quint64 sendItem(int msg, const QByteArray& bytes);

private:
    static int m_Count;
    // From the destructor: to the bus, whatever the adopting parent does.
    void lastWords(int msg, const QVariant& var);
    // The end of `link` (0: the link, whichever it was): a batch still going
    // out on it stops.
    void batchLinkEnded(int link);
    void batchLineSent(int sent, int total);
    void batchFinished(bool complete, int failedIndex, const xTxOutcome& failure);
    void singleOutcome(const xTxOutcome& outcome);

    xqWidgetGroup* m_WidgetGroup = nullptr;
    xqTxPacer* m_Pacer = nullptr;
    bool m_Selected = false;
    bool m_HasSent = false; // something of this page may still wait for the link
    bool m_Going = false;   // in the destructor
    int m_Number = 0;
    int m_CommandFlags = 0;
    int m_CommandInterval = DefaultIntervalMs;
    xTxOutcome m_BatchFailure;
    int m_BatchLink = 0;         // the link the batch went out on (xZarnAppConfig::sessionLink)
    bool m_CutByLinkEnd = false; // while the batch is withdrawn at its link's end
    // The single lines of sendCommand still waiting for their outcome, oldest
    // first (a few at most: each gets one).
    std::deque<quint64> m_SingleIds;
    xqMsgFanOut m_FanOut;
};
