#pragma once
// The scrolling text log that many pages embed. Any thread hands it text
// (appendTheString); every 100 ms the GUI thread moves what collected into
// the view in one step and, while its strip records, into the recording
// file (xTextLog does the buffering and the order). Around the view: the
// elapsed connection time, the scroll-to-end and hex boxes, the font size,
// the "Recording" switch that pauses the display, a clear button that asks
// first and an export to a text file.
//
// The view keeps the most recent xTextLog::MaxViewLines lines and
// xTextLog::MaxViewChars characters, a long line cut and said to be, so a log
// left running for days, or fed lines of tens of kilobytes, stays as fast and
// as small as after an hour; the recording file keeps every byte.
//
// A host adopts the log with addChildWidget for it to follow the session
// (its clock) and the language and theme. Questions, notices and the export
// dialog run through the seams of xqMessageBox and xqFileDialog.
//
// appendTheString(const QString&) is for any thread; the rest is GUI only.

#include "pages/traffic/xTextLog.h"
#include "pages/traffic/xTextLogClock.h"
#include "pages/traffic/xTextLogExport.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <deque>
#include <utility>

class QTextDocument;
class qwFileWriter;
class qwLabelSwitchButton;
class xqCheckBox;
class xqLabel;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;

class qwTextLog : public xqWidget
{
    Q_OBJECT
public:
    // The clock names the recording files and stamps markers and exports;
    // without one the local time is used.
    explicit qwTextLog(QWidget* parent = nullptr, xLogFileWriter::Clock clock = {});
    ~qwTextLog() override;

    // --- appending -----------------------------------------------------------
    // Any thread: the text unchanged.
    void appendTheString(const QString& text) { m_Log.appendTheString(text); }
    void appendTheString(const char* text) { m_Log.appendTheString(text); }
    // GUI thread: hex mode renders every byte, otherwise text up to the first NUL.
    void appendTheString(const QByteArray& bytes) { m_Log.appendTheString(bytes); }
    void appendRawData(const QByteArray& bytes) { m_Log.appendRawData(bytes); }

    // Empties the view (what is pending is shown and recorded first); no
    // question, no signal, the clock goes on.
    void clear() { m_Log.clear(); }
    QTextDocument* document() const;
    bool isHexMode() const;
    // Keeps the name; in the datalogger app type the strip's path field gets
    // a fresh recording file named after it.
    void setLogFileName(const QString& name);
    // The export dialog proposing "<tag>_<identifier>_<time stamp>.txt", then
    // the log appended to the chosen file; "Export complete" only when every
    // byte was written, else a warning.
    void exportToFile(const QString& tag);

    void updateText();
    void updateStyleSheet();

    // --- parts ---------------------------------------------------------------
    xTextLog& log() { return m_Log; }
    xTextLogClock& recordClock() { return m_RecordClock; }
    // The 100 ms flush timer (a benchmark times the flushes itself).
    QTimer& flushTimer() { return m_FlushTimer; }
    qwFileWriter* fileWriter() const { return m_FileWriter; }
    // The view with everything flushed so far in it.
    xqPlainTextEdit* logView() const;
    qwLabelSwitchButton* recordSwitch() const { return m_RecordSwitch; }
    xqCheckBox* scrollBox() const { return m_ScrollBox; }
    xqCheckBox* hexBox() const { return m_HexBox; }
    xqSpinBox* fontSizeBox() const { return m_FontSize; }
    xqLabel* timeLabel() const { return m_TimeValue; }
    xqPushButton* clearButton() const { return m_ClearButton; }
    xqPushButton* saveButton() const { return m_SaveButton; }

signals:
    void signal_RecordStart(bool started);
    void signal_ClearLog();

public slots:
    void handleMsg(int msg, const QVariant& var);
    // The 100 ms flush.
    void handle_TimerUpdateText();
    // The clear button: asks "Claer log?"; Yes empties the view, zeroes the
    // clock and emits signal_ClearLog.
    void handleClaerLog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static const xqMsgTable<qwTextLog>& msgTable();
    // The view as the log fills it: each chunk inserted at the end, then
    // the scroll rules. While the view is hidden (its page not shown) the
    // chunks wait here, what the view keeps and one chunk more, and go in when it
    // shows or when anyone looks at it: laying out lines nobody sees cost a
    // busy link's log most of the GUI thread's time.
    class ViewAdapter : public xTextLog::View
    {
    public:
        explicit ViewAdapter(qwTextLog& owner) : m_Owner(owner) {}
        void appendChunk(const QString& chunk) override;
        void clear() override;
        // The waiting chunks into the view.
        void showWaiting();

    private:
        void insert(const QString& chunk);

        qwTextLog& m_Owner;
        // The chunks as they came, each with its line count: the first one
        // goes once the rest hold all the view keeps, so a hidden view's
        // backlog is neither reallocated as it grows nor moved as it is cut.
        std::deque<std::pair<QString, int>> m_Waiting;
        int m_WaitingChars = 0;
        int m_WaitingLines = 0;
    };

    void init();
    void setupDisp();
    void setupConnection();
    void setViewFontSize(int points);

    // Mutable: looking at the view puts the waiting chunks in first.
    mutable ViewAdapter m_ViewAdapter{*this};
    xTextLog m_Log;
    xTextLogExport m_Export;
    xTextLogClock m_RecordClock;
    QTimer m_FlushTimer;

    xqLabel* m_TimeCaption = nullptr;
    xqLabel* m_TimeValue = nullptr;
    xqCheckBox* m_ScrollBox = nullptr;
    xqCheckBox* m_HexBox = nullptr;
    xqLabel* m_FontCaption = nullptr;
    xqSpinBox* m_FontSize = nullptr;
    qwLabelSwitchButton* m_RecordSwitch = nullptr;
    xqPushButton* m_ClearButton = nullptr;
    xqPushButton* m_SaveButton = nullptr;
    xqPlainTextEdit* m_LogView = nullptr;
    qwFileWriter* m_FileWriter = nullptr;
};
