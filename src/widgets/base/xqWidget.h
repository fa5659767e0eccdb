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
// sendCommands for a paced batch, one line per tick, with progress reports.
// A line is normalised (white space simplified), then a sentence starting
// with "$" or "!" without "*" gets its checksum, then CR LF; the checksum is
// always that of the text the device receives.
//
// Each page owns its widget group (change tracking of its input widgets) and
// has the style property "xWidgetType", whose values select background and
// frame variants of the page area (genStyleSheet).
//
// GUI thread only.

#include "core/xqMsgPort.h"

#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class QTextDocument;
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
    static int m_Count;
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

    QMetaObject::Connection connectMsgToParent(QObject* receiver, xqMsgHandler up) override;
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
    // unchanged; anything else: the ordinary NMEA send.
    void sendCommand(const QString& text, int flags = xSendData_NMEA0183);
    void emitToOutsidelSendCommand(const QString& text, bool addChecksum, bool promptInConsole);
    void emitToOutsidelSendATCommand(const QString& text);
    // Starts a paced batch of the document's non-empty lines, the first one
    // `interval` ms after the call; a line that carries a secret (xqSecretLine)
    // leaves without console echo. While a batch runs, a new one is refused
    // (false, with a debug line) and the running one goes on.
    bool sendCommands(const QTextDocument* doc, int flags, int interval);
    bool isSendingCommands() const { return m_Timer.isActive(); }
    // The line that leaves for `text`: white space simplified, the checksum
    // appended when asked and the text is a sentence without one, CR LF.
    static QString prepareCommand(const QString& text, bool addChecksum);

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

public slots:
    void slotMsgFromParent(int msg, const QVariant& var) override;
    void slotMsgFromChild(int msg, const QVariant& var);
    void slot_Timer_SendCommands();

protected:
    void init(QWidget* w);
    // The pacing timer drives slot_Timer_SendCommands; calling this again
    // adds nothing. Derived pages declare their own, which hides this one.
    void setupConnection();
    // Lets style-sheet backgrounds, borders and radii apply to the page.
    void paintEvent(QPaintEvent* event) override;

private:
    // The bytes the batch's line `index` left as.
    QByteArray batchLineBytes(int index) const;
    // Ends the running batch when `line` is one of its sent lines.
    void stopBatchOnFailedLine(const QByteArray& line);

    xqWidgetGroup* m_WidgetGroup = nullptr;
    QTimer m_Timer;
    QStringList m_Commands;
    bool m_Selected = false;
    int m_CommandIndex = 0;
    int m_Number = 0;
    int m_CommandFlags = 0;
    xqMsgFanOut m_FanOut;
};
