#pragma once
// The recording file of a text log, without its strip: the folder "LogFile"
// one level above the working directory, the file names, the "<Log Info>"
// start and stop markers and the appending of the log's text as the bytes
// it was made of (xqByteText).
//
// Every write is flushed at once and checked, so the file is complete up to
// the last text at any moment and a full disk, a vanished drive or a removed
// file or folder is noticed: a failed write ends the recording (the file is
// closed) and is reported to the caller and to the failure handler, which
// unticks the strip's box and warns. The clock that names files and stamps markers is a seam.
//
// GUI thread only: the strip's clicks and the text log's flush call it.

#include <QDateTime>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

class xLogFileWriter
{
public:
    using Clock = std::function<QDateTime()>;
    enum Result { Ok, OpenFailed, WriteFailed };
    using FailureHandler = std::function<void(Result)>;
    enum Marker { Marker_Stop = 0, Marker_Start = 1 };

    static constexpr const char* DEFAULT_FOLDER = "LogFile";
    // Warnings of the strip and the export; translated in the context "xqLanguist".
    static constexpr const char* OpenFailText = QT_TRANSLATE_NOOP("xqLanguist", "File open fail");
    static constexpr const char* WriteFailText = QT_TRANSLATE_NOOP("xqLanguist", "File write fail");
    // The strip's Browse dialog.
    static constexpr const char* BrowseCaption = QT_TRANSLATE_NOOP("xqLanguist", "Select the file to record to");
    static constexpr const char* BrowseFilter = "Text Files(*.txt)";

    // Without a clock the local time is used.
    explicit xLogFileWriter(Clock clock = {});
    // An open recording is flushed and closed without a stop marker.
    ~xLogFileWriter();
    xLogFileWriter(const xLogFileWriter&) = delete;
    xLogFileWriter& operator=(const xLogFileWriter&) = delete;

    // --- names ---------------------------------------------------------------
    // Keeps the log name (the first part of every file name) and returns a
    // fresh file name for it (newFileName).
    QString setFileName(const QString& logName);
    QString logName() const { return m_FileName; }
    // "<working directory>/../LogFile/<log name>_<yyyy-MM-dd_HHmmss>.txt" at
    // the clock's time, with the system's separators.
    QString newFileName() const;
    static QString recordingPath(const QString& logName, const QDateTime& now);
    // "<working directory>/../LogFile", with the system's separators: where
    // the strip's Browse starts.
    static QString defaultFolder();
    // "yyyyMMdd_HHmmss": markers, exports, reports and firmware names.
    static QString timeStamp(const QDateTime& now);
    // The same for the local time now.
    static QString getCurrentTimeStamp();
    // The same at the clock's time.
    QString currentTimeStamp() const;
    // One marker block, byte for byte.
    static QByteArray marker(Marker kind, const QString& stamp);
    // After the bytes of a line the link ended in: lines of their own in the
    // markers' style, which no sentence can hold (a replay passes them over).
    static constexpr const char* CutMark =
        "<Log Info>\r\nLine cut: the link ended before its line end\r\n</Log Info>\r\n";

    // --- recording -------------------------------------------------------------
    // Opens the file for appending (missing folders and the file are
    // created; existing content is kept) and writes the start marker. Not Ok:
    // nothing is recording and the file is closed. Already recording: Ok,
    // nothing changes.
    Result startRecording(const QString& path);
    // While recording: the bytes of the whole text (xqByteText::bytes: UTF-8,
    // a NUL and a byte that came as no UTF-8 too), written and flushed. A failure ends the recording and calls the failure
    // handler. Not recording: nothing, Ok.
    Result fileWrite(const QString& text);
    // As fileWrite(text) of the pieces joined, without joining them.
    Result fileWrite(const std::vector<QString>& pieces);
    // Writes the stop marker, flushes and closes. A failed marker gives
    // WriteFailed (the handler is not called: the caller is there to warn);
    // the recording ends all the same.
    Result stopRecording();
    bool isRecording() const { return m_Recording; }
    // The file being recorded; empty while idle.
    QString recordingFile() const { return m_Recording ? m_File.fileName() : QString(); }
    // Called when fileWrite ends a recording because the write failed: the
    // text log's flush calls fileWrite, so the strip learns it here.
    void setFailureHandler(FailureHandler handler) { m_OnFailure = std::move(handler); }

    // Opens a file for appending at its end: an existing one write-only in
    // append mode, a missing one created new (after its folders when
    // makeFolders). False when it cannot be opened.
    static bool openForAppend(QFile& file, bool makeFolders);
    // Writes and flushes the bytes; false unless all of them reached the file.
    static bool writeAll(QFile& file, const QByteArray& bytes);
    // Appends the bytes to the file (created when missing, its folder not),
    // then closes it: OpenFailed for an empty path or a file that cannot be
    // opened, WriteFailed unless every byte reached it.
    static Result appendToFile(const QString& path, const QByteArray& bytes);
    // Makes the bytes the file's whole content (created when missing, its
    // folder not): what a save dialog that offered to replace the file
    // promised. A regular file is replaced only once every byte was written
    // (a failure leaves it as it was); a device is written in place, never
    // replaced by a file. OpenFailed and WriteFailed as appendToFile.
    static Result replaceFile(const QString& path, const QByteArray& bytes);

private:
    void end();

    Clock m_Clock;
    QString m_FileName;
    QFile m_File;
    bool m_Recording = false;
    FailureHandler m_OnFailure;
};
