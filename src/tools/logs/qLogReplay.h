#pragma once
// The log replay of the "Play Log" page without its widgets: opens a log,
// and on each tick of its timer reads the next lines and puts each on the
// bus, into the receive road (Session_DataReceive) while no device session
// is open and to the device (Send_NMEA0183_Data) while one is.
//
// Towards the receive road a tick sends "Jambo Line" lines and the next
// tick follows after TickMs, so the event loop runs between batches. To a
// device a tick sends one line and waits for the link's outcome of it; the
// next line goes when that came and at least DevicePaceMs after the line was
// sent. So the replay goes at the link's own pace, never ahead of it, and
// Pause or Stop withdraw the one line that may still wait for the link: at
// most that line reaches the device after them. A line Pause withdrew is
// sent again first when the replay resumes, so every line of the log
// reaches the device once, in order, however often it is paused; a line the
// link did not write for another reason is named in the pane. A replay to the
// device ends with its link, heard even while it waits out its pace, so a
// unit connected since gets none of its lines: it pauses, its lines never
// turn into received data, and the pane tells the line that may have reached
// the device and the line the next Play starts at.
//
// Lines are read as bytes, one at a time; a line longer than MaxLineBytes is
// skipped with one pane line. Pane lines, the progress and the state (with
// how it was entered: xLogReplay::controls) are reported by signals. The
// tick is public, so tests step the replay themselves.
//
// GUI thread; the page adopts it with addChildWidget so that its lines
// leave through the page and their outcomes come back to it.

#include "core/xTxItem.h"
#include "core/xqObject.h"
#include "core/xqSecretLine.h"
#include "core/xqSenderLink.h"
#include "core/xLogLineReader.h"
#include "xLogReplay.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

class qLogReplay : public xqObject
{
    Q_OBJECT
public:
    explicit qLogReplay(QObject* parent = nullptr);
    ~qLogReplay() override = default;

    // --- choosing the log (the path field's change) ----------------------------------
    // Stops a running replay, checks the path ("File not exist", "File open
    // fail", or "File close") and, when it can be read, opens it from the
    // start (playLog_Set). State NoLog (Entry_CheckFailed) or Ready
    // (Entry_CheckOk).
    xLogReplay::xCheck checkInputFile(const QString& path);
    QString path() const { return m_Path; }
    // Opens the log at path from its start (its size in the pane, its lines
    // counted, the progress at 0), as playLog_Set does, but leaves the state
    // and the output options alone; false when it cannot be read.
    bool playLog(const QString& path);

    // --- the buttons ---------------------------------------------------------------------
    // "Play Log": plays (from the start again after the end) or pauses.
    void onPlayLog();
    void playLog_Play();
    void playLog_Pause();
    // "Stop": stops and rewinds, so the next play starts with the first line.
    void onStop();
    // "Jambo Line".
    void setLinesPerTick(int lines) { m_LinesPerTick = lines; }
    int linesPerTick() const { return m_LinesPerTick; }

    // --- the tick ----------------------------------------------------------------------------
    // Sends the next batch, then ends the replay at the end of the log or
    // arms the next tick. Nothing while not playing.
    void onTimerOut();
    // Intervals (the program keeps xLogReplay::TickMs and DevicePaceMs).
    void setIntervals(int tickMs, int devicePaceMs);
    // The wait the armed tick has; -1 while none is armed.
    int armedInterval() const { return m_Timer.isActive() ? m_Timer.interval() : -1; }

    // --- what the page shows ---------------------------------------------------------------
    xLogReplay::xState state() const { return m_State; }
    xLogReplay::xProgress progress() const { return xLogReplay::progress(m_Done, m_FileSize); }
    qint64 fileSize() const { return m_FileSize; }
    // Line breaks plus one of a log under CountLimitBytes; 0 for larger ones.
    qint64 lineCount() const { return m_LineCount; }
    // Lines sent since the last rewind.
    qint64 sentLines() const { return m_SentLines; }
    // The user took a way out that ends the link: a replay to the device
    // pauses now as at the end, and a line still on its way is the last.
    void stopForTheEnd();

public slots:
    // The page's bus handler: the outcomes of the lines sent to the device.
    void handleMsg(int msg, const QVariant& var);

signals:
    // A line for the log pane.
    void signal_LogLine(const QString& text);
    // The state and how it was entered (xLogReplay::controls(entry)).
    void signal_StateChanged(int state, int entry);
    // After each batch and on every rewind; "%1/%2" is progressText.
    void signal_Progress(int value, int maximum);
    // A log was opened: the output options derive their paths from it.
    void signal_SourcePath(const QString& path);

private:
    static const xqMsgTable<qLogReplay>& msgTable();
    // Opens the path field's log from its start; false (state NoLog) when it
    // cannot.
    bool playLog_Set(xLogReplay::xEntry failedEntry);
    void playLog_End();
    void enter(xLogReplay::xEntry entry);
    void reportProgress();
    void countLines();
    // Asks the link to withdraw the line waiting for it, if any; its outcome
    // still comes (written, or withdrawn).
    void withdrawLine();
    // Forgets the line sent to the device and one held back: after Stop or a
    // new log, their outcomes change nothing.
    void forgetLines();
    // Reads the next line of the log into m_Line (an xLogLineReader::xRead;
    // a line too long is named in the pane and left out).
    int readNext();
    // Puts m_Line on its road (into the receive road as `received`, a
    // module's passphrase masked); true when it went to the device (the
    // replay then waits for its outcome).
    bool sendLine(qint64 lineNo, const QByteArray& received);
    // The outcome of the line sent to the device.
    void lineDone(const xTxOutcome& outcome);
    // The link of a replay to the device ended: m_Held* holds the line the
    // next Play starts with (none: the one after the last line read).
    void linkEnded();
    // Session_LinkEnded or Session_Disconnected came.
    void linkEndHeard(int msg, const QVariant& var);
    // Arms the next tick, or ends the replay when nothing is left to send.
    void next(int delayMs);
    bool hasMore() const;
    QString sender() const;

    QString m_Path;
    QFile m_PlayFile;
    xLogLineReader m_Reader{xLogReplay::MaxLineBytes};
    QTimer m_Timer;
    QByteArray m_Line; // reused for every line
    xqSecretLine::StreamLines m_Secrets; // the file's lines, for its module passphrases
    xLogReplay::xState m_State = xLogReplay::State_NoLog;
    int m_LinesPerTick = xLogReplay::DefaultLinesPerTick;
    int m_TickMs = xLogReplay::TickMs;
    int m_DevicePaceMs = xLogReplay::DevicePaceMs;
    qint64 m_FileSize = 0;
    qint64 m_Done = 0;
    qint64 m_LineNo = 0;
    qint64 m_LineCount = 0;
    qint64 m_SentLines = 0;
    bool m_InTick = false;
    bool m_ToDevice = false; // this replay's lines go to the device (until its link ends)
    xqSenderLink m_Link;     // the link they go on
    quint64 m_AwaitedId = 0;   // the line sent to the device, until its outcome
    qint64 m_AwaitedLineNo = 0;
    QByteArray m_AwaitedLine;
    QByteArray m_AwaitedReceived;
    bool m_Withdrawing = false; // Pause asked the link to withdraw it
    bool m_EndComing = false;   // the link ends next: the line on its way is the last
    // A line withdrawn from the link: the next one sent on resuming.
    QByteArray m_HeldLine;
    QByteArray m_HeldReceived;
    qint64 m_HeldLineNo = 0;
    QElapsedTimer m_SentAt;
};
