#pragma once
// Replays a settings file into the receive road one line per tick, so that a
// file of any size keeps the window responsive and the bus short.
//
// A file above the size limit is refused before anything is read: a settings
// export holds a few hundred lines (a T57X with its largest station table
// stays well under one MiB), so a bigger file is a recording picked by
// mistake. A line above the session engine's line limit is one the link
// would never have delivered: it is passed over in bounded slices (a file
// without a line end never sits in memory), counted, and the count is told
// once, when the replay reaches the end of the file; one of white space
// only is a blank line however long, passed over uncounted. A line holding a byte
// from 0x80 up is one no device sent (the link drops such bytes, and a
// sentence carries printable ASCII only): it is refused, not replayed in
// some decoding of the owner's, counted and told the same way, so that
// nothing of it reaches a store and goes out changed on the next Program.
// A byte-order mark at the file's start is an editor's, no part of its first
// line.
//
// Each tick reads at most sliceBytes: a tick hands on one line, or passes over
// part of a long line, or skips the lines the owner's filter refuses and
// hands on the next one within the slice.
//
// The owner decides what a line becomes (signalLine carries its bytes, line
// end removed, a Wi-Fi module's passphrase masked as on the live link:
// xqSecretLine::StreamLines::receivedLine). A file of the largest size takes
// about half an hour at the program's pace, so a replay reports on the bus
// (setReport) while it runs:
// how far it is in the progress dialog's text and the status bar's bar,
// about once a second; and how it ended (complete, cancelled by the user,
// stopped by a lost link or by the owner's stop rule, or nothing imported
// without a link), in one notice. An empty line (white space only) sets
// nothing: it is passed over, neither handed on nor counted.
// cancel() is the user's way out; the main window's progress dialog
// offers it while an import runs.
//
// The lines cross the receive road's threads after the replay handed them on,
// the road a device's lines run: the AtoN store tells an imported alarm text
// (the user's, which Program sends) from one the device reported by the
// fields of its sentences, which the replay notes there as it hands each
// line on. Before its first line it writes off the answers the unit still
// owes (xReplyOrder): a file's line is no answer to a query; and it notes
// each line there too, so that such an answer, sent late, does not replace
// what the line set.
//
// An owner that sets awaitRoad has the replay, at the file's end, put
// ImportSetting_Passed on the bus behind its last line and end complete only
// when the data router passes it back (takePassed): "complete" then means the
// pages were handed what the file set, and a Program right after it sends the
// file's values, however far the road was behind.
//
// What an import is to the user: a file exported from one unit and imported
// into another gives it the file's settings, while the connected unit keeps
// its own identity (its VER, and the identifier its TAG-block commands
// address: settingNotApplied). Without a link an import, the menu's or the
// Diagnostics page's, ends NotConnected ("Not connected"); one import runs at
// a time, another is refused (Busy), saying why. While one runs or waits,
// Program and a page's Refresh/Read are refused, saying why (qImportRunning);
// when it waits for the unit's identity or read, and what a VER reply does
// meanwhile, is the agent's (qZarnAgent).
//
// GUI thread (any one thread); no locks.

#include "core/xLogLineReader.h"
#include "core/xqSecretLine.h"
#include "nmea/xNmea0183.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QList>
#include <QPair>
#include <QObject>
#include <QString>
#include <QTimer>

#include <QVariant>

#include <atomic>
#include <functional>

// Tells that an import started or ended (qImportReplay::isAnyRunning may
// have changed), on the replay's thread: what is refused meanwhile (Program,
// a read) is shown again.
class qImportRunning : public QObject
{
    Q_OBJECT
signals:
    void changed();
};

class qImportReplay : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr qint64 kSliceBytes = 256 * 1024;

    // The session engine's line limit (qSessionEngine::kMaxLineLength).
    static int engineLineLimit();
    // Tests lower them; the program keeps the defaults.
    struct xLimits
    {
        qint64 maxFileBytes = kMaxFileBytes;
        // A line whose bytes, line end included, exceed this is skipped.
        int maxLineBytes = engineLineLimit();
        qint64 sliceBytes = kSliceBytes;
    };
    // Busy: another replay of the program runs (or waits); one import at a time.
    enum class xStart { Started, CannotOpen, TooLarge, Busy };
    // How a replay ended.
    enum class xEnd { Complete, Cancelled, LinkLost, NotConnected, Stopped };
    Q_ENUM(xEnd)
    // Puts one message on the bus (the owner's way up).
    using xReport = std::function<void(int msg, const QVariant& var)>;
    // Progress is reported after at least this many lines, or a new percent.
    static constexpr int kReportLines = 100;
    // True for a line that is to be passed over without a tick of its own.
    using xSkip = std::function<bool(const QByteArray& line)>;

    explicit qImportReplay(QObject* parent = nullptr);
    ~qImportReplay() override;

    void setLimits(const xLimits& limits) { m_Limits = limits; }
    const xLimits& limits() const { return m_Limits; }
    void setSkip(xSkip skip) { m_Skip = std::move(skip); }
    // Why the connected unit takes no setting from a line (empty when it
    // takes one): such a line is passed over, not handed on, and the end
    // tells how many were, reason by reason, so that "complete" claims
    // nothing that was not applied.
    using xNotApplied = std::function<QString(const QByteArray& line)>;
    void setNotApplied(xNotApplied rule) { m_NotApplied = std::move(rule); }
    // The program's rule: the identity of the unit a file was made from (the
    // connected unit keeps its own), a line no store takes a setting from
    // (notTaken), a setting only another product reads, and the encryption
    // rows of a file for a unit that reported it offers no encryption (its
    // Program sends none).
    static QString settingNotApplied(const QByteArray& line);
    // Why no store takes a setting from a line on the connected product
    // (empty when one does, and before a unit is identified): the road's
    // reading refuses it (qNmea0183Module::read), or the store its sentence
    // goes to reads no setting from that form. Each store answers for its
    // own sentences.
    static QString notTaken(const QByteArray& line, int product);
    // The reason for a report in its store's form whose values the store refuses.
    static QString refusedValueText();
    // Whether a line's fields (without the checksum) are a setting only
    // another product's store reads: another parameter group or function,
    // an own ship or debug setting into an AtoN station, a station's
    // sentence into a transponder. Nothing is said before the unit is
    // identified, nor of a sentence several products read.
    static bool isOtherProductsLine(const QByteArrayList& fields, int product);
    // Why the replay must not hand on a line now (empty: it may). While it
    // says why, the replay waits before its next line, the progress dialog
    // telling the user so, and goes on once it says nothing.
    using xHold = std::function<QString()>;
    void setHold(xHold hold) { m_Hold = std::move(hold); }
    // Why the replay cannot go on at all (empty: it may), asked before the
    // hold: once it says why, the replay ends there (Stopped), telling the
    // user that reason.
    void setStopRule(xHold rule) { m_StopRule = std::move(rule); }
    // At the file's end, wait for the road before ending complete (above).
    void setAwaitRoad(bool on) { m_AwaitRoad = on; }
    // ImportSetting_Passed from the bus: ends the replay complete when it is
    // this replay's end, back from the data router.
    void takePassed(int payload);
    // Where the progress and the end go (Update_ProgressDialogText,
    // Update_ProgressBar, MsgBox_AutoClose); nothing is reported without one.
    void setReport(xReport report) { m_Report = std::move(report); }

    // Opens the file and starts the replay, one line every intervalMs. While
    // any replay of the program runs (this one too), a file that would start
    // is refused (Busy); CannotOpen, TooLarge and Busy leave it going.
    xStart start(const QString& path, int intervalMs);
    // start() into the connected device, as both imports (the menu's and the
    // Diagnostics page's) start: with no link, the started replay ends at
    // once NotConnected, nothing handed on.
    xStart startOnLink(const QString& path, int intervalMs);
    // Ends every running replay of the program (Stopped), telling `why`: the
    // lines still to come were meant for what is no longer there (another
    // unit answered on the link).
    static void stopRunning(const QString& why);
    // Ends the replay where it stands; nothing more is emitted or reported
    // (a newer replay takes its place, or the owner goes).
    void stop();
    // Ends a running replay and reports how (a cancel by the user, a lost
    // link). A replay that is not running reports `how` as well when it is
    // NotConnected: it was never started.
    void end(xEnd how);
    void cancel() { end(xEnd::Cancelled); }
    // From start() until it ends (reading the file, or waiting for the road).
    bool isRunning() const { return m_Running; }
    // Whether any replay of the program runs (or waits): a read of the
    // device's settings now would replace what the file's lines set.
    static bool isAnyRunning() { return s_Running.load() > 0; }
    // Why a read the user asks for is refused while an import runs.
    static QString readRefusedText();
    // Why an import asked for while another runs is refused.
    static QString busyText();
    // readRefusedText() while an import runs, else empty.
    static QString readRefusal() { return isAnyRunning() ? readRefusedText() : QString(); }
    // Why Program is refused while an import runs: it would send the settings
    // before the file's lines set them.
    static QString programRefusedText();
    static QString programRefusal() { return isAnyRunning() ? programRefusedText() : QString(); }
    static qImportRunning& runningNotice();
    // The size of the file the last start looked at.
    qint64 fileBytes() const { return m_FileBytes; }
    // Lines handed on by the current (or last) replay.
    int lines() const { return m_Lines; }
    // Of the file read so far, in percent.
    int percent() const;

    // What the user is told (translated in the context "xqLanguist").
    static QString tooLargeText(qint64 fileBytes, qint64 limitBytes);
    static QString skippedText(int lines, int limitBytes);
    static QString refusedText(int lines);
    static QString progressText(int percent, int lines);
    // Lines not applied, by reason, in the order the reasons came: how many,
    // and the numbers in the file of the first kNamedLines of them.
    struct xNotAppliedCount
    {
        QString reason;
        int lines = 0;
        QList<int> numbers;
    };
    using xNotAppliedCounts = QList<xNotAppliedCount>;
    static constexpr int kNamedLines = 10;
    static QString notAppliedText(const xNotAppliedCount& count);
    // `stopReason`: why a Stopped replay was stopped.
    static QString endText(xEnd how, int lines, int skippedLines, int limitBytes, int refusedLines = 0,
                           const xNotAppliedCounts& notApplied = {}, const QString& stopReason = {});
    // Whether a line (without its line end) is empty or white space only.
    static bool isBlank(const QByteArray& line);
    // Whether a line (without its line end) holds a byte from 0x80 up.
    static bool hasByteAboveAscii(const QByteArray& line);
    // Whether a line is a VER sentence (any talker), whatever stands before
    // its '$' (white space, a TAG block): the identity of the unit a file was
    // made from, which an import passes over. A line that merely holds "VER," (a ship named "DOVER")
    // is a setting like any other.
    static bool isIdentityLine(const QByteArray& line);
    // A line that an earlier version's export wrote as a command though it
    // stands for what the device holds (the AtoN station's destination,
    // "$AIAID,...,D,C", and an XDR slot, "$PZRN,C,USER,289,..."), as the
    // report it stands for, so that the import takes it; its checksum, when
    // it has one, made again. Any other line as it is.
    static QByteArray asReport(const QByteArray& line);

signals:
    // One line of the file, without its line end (CR, LF or CR LF), in file order, its
    // bytes as the file holds them (a passphrase the lines before it ask for
    // masked).
    void signalLine(const QByteArray& line);
    // The replay ended (how; lines handed on; lines above the line limit;
    // lines refused for a byte above ASCII).
    void signalEnded(qImportReplay::xEnd how, int lines, int skippedLines, int refusedLines);

private:
    // BlankLong: a line above the limit of white space only.
    enum class xRead { Line, TooLong, BlankLong, Pending, End };
    xRead next(QByteArray& line, qint64& budget);
    void onTick();
    // The file is read to its end: complete now, or once the road passed it.
    void fileEnded();
    // Reported at the first tick, then at a new percent or every kReportLines lines.
    void reportProgress();
    void report(int msg, const QVariant& var) const;
    // Before a line goes on the road: what a store must know is the file's
    // and not the device's (an alarm text's MEB sentences) is noted there.
    void noteImported(const QByteArray& line);

    xLimits m_Limits;
    xSkip m_Skip;
    xNotApplied m_NotApplied;
    xNotAppliedCounts m_NotAppliedCounts;
    xHold m_Hold;
    xHold m_StopRule;
    QString m_StopReason; // why the owner's rule stopped the replay
    QString m_HoldShown; // the reason the user was told the replay waits for
    bool m_Shown = false; // the progress dialog shows the replay (its wait or progress)
    bool m_AwaitRoad = false;
    bool m_Running = false;
    void setRunning(bool on);
    static inline std::atomic<int> s_Running{0}; // replays running, program-wide
    bool m_AwaitingRoad = false; // the file is read; its end is on the road
    int m_Number = 0;            // this replay's, in ImportSetting_Passed
    static inline int s_Started = 0;
    static inline QList<qImportReplay*> s_Replays; // every replay of the program (one thread)
    QTimer m_Timer;
    QFile m_File;
    xLogLineReader m_Reader{0}; // set up for each file by start()
    int m_Skipped = 0;
    int m_Refused = 0; // lines with a byte above ASCII
    xqSecretLine::StreamLines m_Secrets; // the file's lines, for its module passphrases
    xNmea0183 m_Parser;                  // the file's lines as the road's parser cuts them
    qint64 m_FileBytes = 0;   // the file the last start looked at
    qint64 m_ReplayBytes = 0; // the file being replayed (a refused start leaves it)
    int m_Lines = 0;
    int m_LineNumber = 0; // of the file's last line read, counted from 1
    int m_ReportedLines = 0;
    int m_ReportedPercent = -1;
    xReport m_Report;
};
