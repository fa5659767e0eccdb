#pragma once
// The rules of the log replay, without the page and without a file: the
// path check and the drops, how a log line leaves (into the receive road
// while no device is connected, to the device otherwise), how many lines a
// tick may send, the progress bar's numbers and the controls of each state.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QByteArray>
#include <QtGlobal>

#include <array>

class xLogReplay
{
public:
    // --- the page's fixed texts and settings -------------------------------------
    static constexpr const char* DefaultPath = "D:/Log/Utility_PlayLog_Test/K740_1.txt";
    static constexpr const char* BrowseCaption = "Open log File";
    static constexpr const char* BrowseFolder = ".\\";
    static constexpr const char* BrowseFilter = "Text(*.txt);;All Files (*.*)";
    // Log pane lines.
    static constexpr const char* NotExistText = "File not exist";
    static constexpr const char* OpenFailText = "File open fail";
    static constexpr const char* CloseText = "File close";
    static constexpr const char* SizeText = "File size: %1";
    static constexpr const char* SkippedText = "Line %1 skipped: longer than %2 bytes";
    static constexpr const char* CutText = "Line %1 skipped: cut, the link ended before its line end";
    static constexpr const char* NotSentText = "Line %1 not sent: %2";
    // A replay to the device ends with its link: the line on its way then,
    // and where the next Play goes on.
    static constexpr const char* MayHaveReachedText = "Line %1 may have reached the device: the link ended while it "
                                                      "was on its way";
    static constexpr const char* LinkEndedText = "Link ended: the replay paused; the next Play starts at line %1";
    // The engineering panel closed while the replay played (translated).
    static constexpr const char* PanelClosedText =
        QT_TRANSLATE_NOOP("xqLanguist", "Panel closed: the replay paused");
    static constexpr const char* ProgressText = "%1/%2";
    static constexpr const char* LineCountFailText = "File is not exist";

    // "Jambo Line": lines per tick while no device is connected.
    static constexpr int DefaultLinesPerTick = 10;
    static constexpr int TickMs = 1;
    // To a device: one line at a time, each after the link wrote the one
    // before, and never faster than one per DevicePaceMs.
    static constexpr int DevicePaceMs = 10;
    // Longer lines are skipped, never held whole.
    static constexpr qint64 MaxLineBytes = 64 * 1024;
    // Logs under this size have their lines counted when opened.
    static constexpr qint64 CountLimitBytes = 10000000;

    // --- states and controls ------------------------------------------------------
    enum xState : int { State_NoLog, State_Ready, State_Playing, State_Paused, State_Finished };
    // How a state was entered: the controls depend on it.
    enum xEntry : int {
        Entry_Startup,     // construction: nothing checked yet
        Entry_CheckFailed, // the path check failed
        Entry_CheckOk,     // the path check succeeded and the log was opened
        Entry_SetFailed,   // Stop, or Play after the end, could not reopen the log
        Entry_Stop,        // Stop rewound the log
        Entry_Play,        // Play from Ready, Paused or Finished
        Entry_Pause,       // Play while playing
        Entry_End,         // the log ran to its end
        EntryCount
    };
    enum class xAccess { Enabled, Disabled, Unchanged };
    struct xControls
    {
        xEntry entry;
        xState state;
        bool timerRunning;
        bool playEnabled; // "Play Log"
        bool pauseIcon;   // "Play Log" shows media-pause (else media-play)
        xAccess path;     // the path field and the browse button
        xAccess analysis; // "Analysis file"
    };
    // The path field is locked only while a replay plays: after Stop, at the
    // end of the log, or when the log cannot be reopened, another log can be
    // chosen or dropped.
    static constexpr std::array<xControls, EntryCount> StateTable{{
        {Entry_Startup, State_NoLog, false, false, false, xAccess::Enabled, xAccess::Disabled},
        {Entry_CheckFailed, State_NoLog, false, false, false, xAccess::Enabled, xAccess::Disabled},
        {Entry_CheckOk, State_Ready, false, true, false, xAccess::Enabled, xAccess::Enabled},
        {Entry_SetFailed, State_NoLog, false, false, false, xAccess::Enabled, xAccess::Unchanged},
        {Entry_Stop, State_Ready, false, true, false, xAccess::Enabled, xAccess::Unchanged},
        {Entry_Play, State_Playing, true, true, true, xAccess::Disabled, xAccess::Unchanged},
        {Entry_Pause, State_Paused, false, true, false, xAccess::Enabled, xAccess::Unchanged},
        {Entry_End, State_Finished, false, true, false, xAccess::Enabled, xAccess::Unchanged},
    }};
    static const xControls& controls(xEntry entry) { return StateTable[size_t(entry)]; }

    // --- choosing the log -----------------------------------------------------------
    enum xCheck { Check_Ok, Check_NotExist, Check_OpenFail };
    // Whether the path names a file that can be read: a missing path or an
    // empty one does not exist; a folder or an unreadable file cannot be
    // opened.
    static xCheck checkInputFile(const QString& path);
    // The pane line of a check: "File close", "File not exist", "File open fail".
    static QString checkText(xCheck check);
    // The local paths of the dropped URLs that name an existing file or
    // folder, in order: the page writes each into the path field (the last
    // one stays).
    static QStringList dropPaths(const QList<QUrl>& urls);
    // The lines of a file as a standard input stream reads them one by one
    // (a last line without a line end counts); -1 when it is no file that
    // can be read.
    static qint64 fileLineCount(const QString& path);

    // --- stepping ----------------------------------------------------------------------
    // A log line (without its line end) as it leaves: its white space at
    // both ends (blanks, tabs, CRs) removed, CR LF appended. Inside, the
    // file's bytes stay as they are: no white space simplified (two blanks in
    // a text field are the text, and a checksum covers them), no checksum, no
    // conversion of bytes that are not UTF-8 or ASCII; an empty line (or one
    // of blanks) is a bare CR LF.
    static QByteArray lineBytes(const QByteArray& line);
    // Whether a line (as lineBytes gives it) is printable ASCII before its
    // CR LF: the bytes a sentence may hold.
    static bool isSentenceText(const QByteArray& bytes);
    // Whether the bytes after a line open with the recorder's mark of a line
    // the link ended in (xLogFileWriter::CutMark), in any line ends, blanks
    // before them or not: that line is no line the device sent. CutMarkBytes
    // of them tell.
    static bool opensWithCutMark(QByteArray head);
    static constexpr int CutMarkLines = 3;
    static constexpr qint64 CutMarkBytes = 256;
    // Where it goes: into the receive road (Session_DataReceive) while no
    // device session is open; to the device otherwise, as a sentence
    // (Send_NMEA0183_Data, shown in the console) when it is printable ASCII,
    // else unchanged as bytes (Session_DataTransmit_RawData, marked a line:
    // xTxItem::rawLine), which the road neither converts nor shows as text
    // but still holds to the rules of a line.
    struct xSend
    {
        int msg;
        QByteArray bytes;
    };
    static xSend route(const QByteArray& bytes, bool connected);
    // Lines one tick may send: "Jambo Line" (at least 1), one to a device.
    static int batchSize(int linesPerTick, bool connected);

    // The progress bar: bytes read of the size, or per mille when the size
    // does not fit the bar's int (2 GiB and more).
    struct xProgress
    {
        int value = 0;
        int maximum = 0;
        bool operator==(const xProgress& o) const { return value == o.value && maximum == o.maximum; }
    };
    static xProgress progress(qint64 done, qint64 size);
    // "%1/%2" of the bar's value and maximum.
    static QString progressText(const xProgress& p);
};
