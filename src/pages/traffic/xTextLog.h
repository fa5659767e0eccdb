#pragma once
// The text log without its widgets. Any thread hands it text, which collects
// in a pending buffer; the GUI thread's 100 ms flush takes the whole buffer
// out under the lock and, with the lock released, hands it to the recording
// file and then to the view. Nothing runs under the lock but the append and
// the take, so a flush that appends (a warning, a re-entered event loop)
// never waits on itself, and appenders never wait for the disk or the view.
//
// The view keeps the most recent MaxViewLines lines and MaxViewChars
// characters, each line cut after MaxLineChars characters with a note of what
// was left out; the recording file gets every byte of every line. Bytes are taken as text that gives them back (xqByteText), a
// NUL and a byte that is no UTF-8 among them, or, in hex mode, every byte as
// "xHH ". The recording file and the export write the bytes that came; the
// view shows a byte that is no text as the replacement character.

#include "core/xqLongLine.h"
#include "core/xqSecretLine.h"
#include "pages/traffic/xLogFileWriter.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

class xTextLogExport;

class xTextLog
{
public:
    // The view's bound: a log left running for days stays as fast and as
    // small as after an hour.
    static constexpr int MaxViewLines = 50000;
    // A line is shown up to here, then how much was left out (xqLongLine).
    static constexpr int MaxLineChars = xqLongLine::MaxChars;
    // The view's bound in characters, whatever the lines' lengths: about
    // MaxViewLines ordinary sentences.
    static constexpr int MaxViewChars = 4 * 1024 * 1024;
    // The view's maximum block count: the text ends with a line break, which
    // leaves one empty block after the last line.
    static constexpr int MaxViewBlocks = MaxViewLines + 1;
    static constexpr int FlushIntervalMs = 100;
    // What one turn of the widget's flush hands the view at most (a line
    // longer than this whole): laying out a flood's worth of text at once
    // holds the window for hundreds of milliseconds.
    static constexpr int MaxViewTurnChars = 32 * 1024;

    // Where the log's text is shown: the widget's plain-text view.
    class View
    {
    public:
        virtual ~View() = default;
        // Appends at the end; a chunk always ends with a line break.
        virtual void appendChunk(const QString& chunk) = 0;
        // Empties the view.
        virtual void clear() = 0;
    };

    // The view is not owned and may be null (nothing shown); the clock names
    // the recording files and stamps their markers.
    explicit xTextLog(View* view = nullptr, xLogFileWriter::Clock clock = {});
    xTextLog(const xTextLog&) = delete;
    xTextLog& operator=(const xTextLog&) = delete;

    // --- appending ---------------------------------------------------------------
    // Any thread. Whatever the log is (raw data, a record, an export), a
    // secret in the text goes no further masked (xqSecretLine, judged with
    // the log's texts before it): view, recording file and export all get the
    // masked text, the rest unchanged.
    void appendTheString(const QString& text);
    // A literal is text, whatever the hex mode.
    void appendTheString(const char* text) { appendTheString(QString::fromUtf8(text)); }
    // Hex mode: appendRawData; otherwise the bytes as text (decodeText).
    void appendTheString(const QByteArray& bytes);
    // The bytes (masked first) as hexText.
    void appendRawData(const QByteArray& bytes);

    // The bytes as text that gives them back (xqByteText::text).
    static QString decodeText(const QByteArray& bytes);
    // Each byte as "x", two upper-case hex digits and a blank: 24 41 -> "x24 x41 ".
    static QString hexText(const QByteArray& bytes);
    // The chunk as the view shows it: a chunk that does not end with a line
    // feed gets "\r\n".
    static QString viewChunk(const QString& chunk);
    // Where the part of the text within `lines` lines and `chars` characters
    // begins: at a line's start, the whole of the last line kept. The text
    // ends with a line feed.
    static int keptFrom(const QString& text, int lines, int chars);

    // --- flushing (GUI thread) -----------------------------------------------------
    // Takes the pending text out; the file writer gets it unchanged while it
    // records, the view gets viewChunk(text) while the display is on (and the
    // shown text keeps it). False
    // when nothing was pending. A flush called from inside a flush (a
    // failure handler's message box runs an event loop) does nothing, so
    // chunks reach file and view in the order appended.
    bool flush();
    // As flush(), but the view gets at most MaxViewTurnChars of what waits
    // for it (a line whole); the rest waits, bounded as the view is (its
    // last MaxViewLines lines and MaxViewChars characters), for the next
    // turn. The file writer and the shown text get everything at once. True
    // while text waits for the view.
    bool flushTurn();
    bool viewBacklog() const { return !m_ViewWaiting.empty(); }
    // Takes the pending text out, empty when none.
    QString takePending();
    // Flushes, then empties the view: the view (and an export) then holds
    // only what is appended after the clear; the recording file loses
    // nothing.
    void clear();
    // What the view holds, as its chunks came (line ends and every byte as
    // appended, xqByteText, long lines cut): its last MaxViewLines lines and
    // MaxViewChars characters, a lone CR no line end. Empty without a view.
    QString shownText() const;

    // The "Recording" switch: while off, flushed text reaches the file only
    // and is never shown.
    void setDisplayOn(bool on) { m_DisplayOn = on; }
    bool isDisplayOn() const { return m_DisplayOn; }
    void setHexMode(bool on) { m_HexMode = on; }
    bool isHexMode() const { return m_HexMode; }

    xLogFileWriter& fileWriter() { return m_FileWriter; }
    View* view() const { return m_View; }

    // Keeps the log name; in the datalogger app type it also names the
    // recording files and the fresh file name for the strip's path field is
    // returned (empty in the other app types, whose strips start empty).
    QString setLogFileName(const QString& name);
    QString logFileName() const { return m_LogName; }

    // Flushes first, showing the pending text whatever the "Recording"
    // switch says, so that everything appended before the export is in it
    // (a settings export appends its lines and exports at once), then writes
    // the shown text with the export's header (xTextLogExport::write): the
    // lines the view holds, as they came, never its plain text (which turns a
    // no-break space into a blank and every line end into a line feed).
    xLogFileWriter::Result exportToFile(const QString& path, const xTextLogExport& exporter);

private:
    // Under m_PendingLock.
    void pend(QString text);
    std::vector<QString> takePieces();
    bool flush(bool show, int viewChars);
    void showPieces(const std::vector<QString>& pieces);
    void keepShown(const QString& chunk, int lines);
    void queueForView(const QString& chunk, int lines, int shownChars);
    void showWaiting(int chars);

    View* m_View;
    // What the view holds as it came, as the chunks came (each ends with a
    // line feed, its line count beside it): a chunk goes once the ones after
    // it hold MaxViewLines lines or MaxViewChars characters, so a flush
    // copies none of the text kept (GUI thread).
    std::deque<std::pair<QString, int>> m_Shown;
    int m_ShownChars = 0; // in m_Shown
    int m_ShownLines = 0; // in m_Shown
    // A chunk waiting for the view: as it came until the view takes it
    // (`ready` false), or already cut as the view shows it. Its lines and its
    // characters as shown are counted as it comes, so the backlog is bounded
    // exactly without making what the view may never take: cutting a
    // flood's megabytes on arrival held the window for tens of milliseconds
    // a turn.
    struct ViewPiece
    {
        QString text;
        int lines = 0; // line feeds
        int chars = 0; // as shown
        bool ready = false;
    };
    static void makeReady(ViewPiece& piece);
    // What waits for the view, the first chunk from m_ViewFrom on (only a
    // ready first chunk is taken in part) (GUI thread): a backlog of
    // megabytes is neither moved nor reallocated every flush.
    std::deque<ViewPiece> m_ViewWaiting;
    int m_ViewFrom = 0;
    int m_ViewWaitingChars = 0;
    int m_ViewWaitingLines = 0;
    xLogFileWriter m_FileWriter;
    QString m_LogName;
    std::mutex m_PendingLock; // a standard mutex, so ThreadSanitizer sees it
    // The pending text as it was appended, each piece shared with its
    // appender: a flood's lines are never copied into one growing text (a
    // text of megabytes reallocated on every append and dropped after every
    // flush left the heap ever larger). A character is never split between
    // two pieces.
    std::vector<QString> m_Pending;
    // The log's texts in order, so a secret split over two lines (a VDL key's
    // fragments) is masked in both; guarded by m_PendingLock.
    xqSecretLine::StreamLines m_Secrets;
    std::atomic<bool> m_HexMode{false};
    bool m_DisplayOn = true;
    bool m_Flushing = false;
};
