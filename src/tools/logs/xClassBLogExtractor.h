#pragma once
// The Class B log tool without its page: lists a log folder, reads one log
// file of it into its stations (messages 18 and 24 by MMSI, with their lines
// and last valid position), gives a station's lines and filter-file name, and
// saves a filtered log. Diagnostic lines go to the log handler.
//
// The page keeps one instance on the GUI thread. scanFile touches nothing
// shared, so a page runs it on a worker thread (qClassBLogRead) and hands the
// result to takeScan.

#include "xClassBLog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <string_view>

class xClassBLogExtractor
{
public:
    enum class Open : int { Opened, Missing, OpenError };
    enum class Save : int { Saved, RefusedSource, OpenError, WriteError };

    // Forgets the listed entries, the stations and the file they came from,
    // then lists the folder's entries (files, folders and drives; hidden ones
    // left out; in the order the file system gives). False when the folder
    // does not exist.
    bool changeFolder(const QString& folder);
    const QString& folder() const { return m_Folder; }
    const QStringList& fileNames() const { return m_FileNames; }

    // Reads the entry of the current folder into the stations, which it
    // replaces. Missing: the entry has vanished; OpenError: it cannot be read
    // as a file (a folder, a locked file). Either leaves the stations as they were.
    Open openEntry(const QString& name);
    // openEntry in two steps, for a scan made elsewhere: the path of the
    // entry when it exists (empty when it has vanished), then the scan's
    // result, taken or refused as openEntry does.
    QString existingEntry(const QString& name) const;
    Open takeScan(const QString& path, bool scanned, xClassBLog log);
    // The whole file's stations into out; false when it cannot be opened or
    // read, or when `stop` was set part-way (out is then left as it was).
    static bool scanFile(const QString& path, xClassBLog& out, const std::atomic<bool>* stop = nullptr);
    // Takes stations read elsewhere (scanFile on a worker thread).
    void setLog(const QString& sourcePath, xClassBLog log);
    const xClassBLog& log() const { return m_Log; }
    // The file the stations came from; empty before the first one.
    const QString& sourcePath() const { return m_SourcePath; }

    // The station's lines as a view shows them (shownLine), in file order;
    // empty for an MMSI without station.
    QStringList stationLines(quint32 mmsi) const;
    // The same lines as the log holds them.
    QList<QByteArray> stationBytes(quint32 mmsi) const;
    // A log line as a text view can show it, one line whatever it holds:
    // textOf, with a control character other than a tab (a CR inside a line,
    // a NUL) as its picture (U+2400 and on, DEL U+2421) and a Unicode line or
    // paragraph separator as U+FFFD. Blanks and tabs stay as they are.
    static QString shownLine(std::string_view bytes);
    // What Save Log writes for the lines of a view that was filled from
    // `station` (the log's lines, shown with shownLine) and may have been
    // edited since: each view line that still shows one of those lines is
    // that line's own bytes, any other line (typed, edited) its text as
    // bytesOf gives it; CR LF between lines, none after the last.
    static QByteArray savedBytes(const QStringList& viewLines, const QList<QByteArray>& station);
    // A log's bytes as text and back, the same bytes whatever they are: UTF-8
    // as its characters, and a byte that is no part of UTF-8 (a Latin-1
    // letter) as a character of its own (U+DC80 to U+DCFF, where no text
    // character stands), which bytesOf writes back as that byte.
    static QString textOf(std::string_view bytes);
    static QByteArray bytesOf(const QString& text);
    // The filter file of a station: the folder, the MMSI without leading zeros
    // and "_Filter.txt".
    QString outputPath(quint32 mmsi) const;
    // The filter file before a station is chosen: "Filter.txt" in the folder.
    QString outputPath() const;
    // Writes savedBytes of the view's lines, replacing an existing file;
    // refuses the log the stations came from.
    Save saveLog(const QStringList& viewLines, const QList<QByteArray>& station, const QString& path) const;
    // The same for a text typed from scratch (lines separated by LF or CR LF).
    Save saveLog(const QString& text, const QString& path) const;
    // What the page shows after a save: where it went, or why it did not.
    static QString saveText(Save result, const QString& path);

    // An entry of a folder, with the system's separators.
    static QString entryPath(const QString& folder, const QString& name);
    // "26°00.0000' N" / "122°00.0000' E"; empty while the station has no position.
    static QString latitudeText(const xClassBStation& station);
    static QString longitudeText(const xClassBStation& station);

private:
    QString m_Folder;
    QStringList m_FileNames;
    QString m_SourcePath;
    xClassBLog m_Log;
};
