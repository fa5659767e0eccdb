/*
 * Lists a folder, reads a log file into stations and writes filtered lines back to disk. Opening
 * runs in three steps, existingEntry, scanFile and takeScan, which openEntry chains on the calling
 * thread; the scan fills a separate log, so the held one changes only after success. m_SourcePath
 * and m_Log are set and cleared together, because saveLog relies on the path to protect the file
 * the stations came from. Lines go out to a view through shownLine and come back through
 * savedBytes, which matches them by that same shown form.
 */
#include "xClassBLogExtractor.h"

#include "core/qNmea0183Module.h"
#include "core/xqByteText.h"
#include "pages/traffic/xLogFileWriter.h"
#include "xClassBLogScanner.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <utility>
#include <vector>

bool xClassBLogExtractor::changeFolder(const QString& folder)
{
    qDebug().noquote() << "clearFileNameList";
    m_FileNames.clear();
    qDebug().noquote() << "clearMmsiList";
    m_Log.clear();
    m_SourcePath.clear();
    m_Folder = folder;
    const QDir dir(folder);
    // An empty path needs its own test, since QDir takes it as the current directory, which
    // exists. The folder is already stored at this point, even when the result is false.
    if (folder.isEmpty() || !dir.exists()) {
        qDebug().noquote() << "folder does not exits." << folder;
        return false;
    }
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (!name.isEmpty())
            m_FileNames << name;
    return true;
}

QString xClassBLogExtractor::entryPath(const QString& folder, const QString& name)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

xClassBLogExtractor::Open xClassBLogExtractor::openEntry(const QString& name)
{
    const QString path = existingEntry(name);
    if (path.isEmpty())
        return Open::Missing;
    xClassBLog log;
    const bool scanned = scanFile(path, log);
    return takeScan(path, scanned, std::move(log));
}

QString xClassBLogExtractor::existingEntry(const QString& name) const
{
    const QString path = entryPath(m_Folder, name);
    qDebug().noquote() << "file path:" << path;
    if (!QFileInfo::exists(path)) {
        qDebug().noquote() << "file does not exits.";
        return QString();
    }
    qDebug().noquote() << "file does exits.";
    return path;
}

xClassBLogExtractor::Open xClassBLogExtractor::takeScan(const QString& path, bool scanned, xClassBLog log)
{
    if (!scanned) {
        qDebug().noquote() << "file open error." << path;
        return Open::OpenError;
    }
    qDebug().noquote() << "clearMmsiList";
    setLog(path, std::move(log));
    return Open::Opened;
}

bool xClassBLogExtractor::scanFile(const QString& path, xClassBLog& out, const std::atomic<bool>* stop)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    xClassBLogScanner scanner;
    std::vector<char> chunk(size_t(1) << 20);
    qint64 n = 0;
    while ((n = file.read(chunk.data(), qint64(chunk.size()))) > 0) {
        // The flag is looked at once per chunk of up to 1 MiB, so a stop takes effect after the
        // next read. Relaxed order is enough because no other data is passed along with the flag.
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        scanner.feed(chunk.data(), size_t(n));
    }
    if (n < 0)
        return false; // a read error part-way: half a file's stations would mislead
    scanner.finish();
    // The result is handed over only here, so each earlier return leaves the caller's log as it
    // was.
    out = scanner.takeLog();
    return true;
}

void xClassBLogExtractor::setLog(const QString& sourcePath, xClassBLog log)
{
    m_SourcePath = sourcePath;
    m_Log = std::move(log);
}

QStringList xClassBLogExtractor::stationLines(quint32 mmsi) const
{
    QStringList out;
    const xClassBStation* station = m_Log.find(mmsi);
    if (station == nullptr)
        return out;
    out.reserve(int(station->m_Lines.size()));
    for (const xClassBLineRef& ref : station->m_Lines)
        out << shownLine(m_Log.line(ref));
    return out;
}

QList<QByteArray> xClassBLogExtractor::stationBytes(quint32 mmsi) const
{
    QList<QByteArray> out;
    const xClassBStation* station = m_Log.find(mmsi);
    if (station == nullptr)
        return out;
    out.reserve(int(station->m_Lines.size()));
    for (const xClassBLineRef& ref : station->m_Lines) {
        const std::string_view line = m_Log.line(ref);
        // This constructor copies the bytes, so the list stays usable after the log is replaced.
        out << QByteArray(line.data(), int(line.size()));
    }
    return out;
}

QString xClassBLogExtractor::shownLine(std::string_view bytes)
{
    QString out = xqByteText::text(bytes);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // The pictures lie at U+2400 plus the code: NUL becomes U+2400 and CR (0x0D) becomes
        // U+240D. DEL falls outside that run and has its own picture.
        if ((u < 0x20 && u != '\t') || u == 0x7F)
            c = QChar(char16_t(u == 0x7F ? 0x2421 : 0x2400 + u));
        else if (u == 0x2028 || u == 0x2029)
            c = QChar::ReplacementCharacter;
    }
    return out;
}

QByteArray xClassBLogExtractor::savedBytes(const QStringList& viewLines, const QList<QByteArray>& station)
{
    // The log's lines by how they show, each taken once, in file order.
    QHash<QString, QList<int>> shown;
    for (int i = 0; i < station.size(); ++i) {
        const QByteArray& line = station.at(i);
        // Different bytes can look the same once shown, for example a real CR and the character
        // U+240D in the text. The list of indexes keeps all such lines apart.
        shown[shownLine(std::string_view(line.constData(), size_t(line.size())))].append(i);
    }
    QByteArray data;
    for (int i = 0; i < viewLines.size(); ++i) {
        if (i > 0)
            data += "\r\n";
        // Each match uses up one index. If two log lines look alike, the first such view line gets
        // the earlier one's bytes and the second the later one's; a third copy finds the list
        // empty and is written from its text.
        const auto it = shown.find(viewLines.at(i));
        if (it != shown.end() && !it->isEmpty())
            data += station.at(it->takeFirst());
        else
            data += xqByteText::bytes(viewLines.at(i));
    }
    return data;
}

QString xClassBLogExtractor::outputPath(quint32 mmsi) const
{
    return entryPath(m_Folder, QStringLiteral("%1_Filter.txt").arg(mmsi));
}

QString xClassBLogExtractor::outputPath() const
{
    if (m_Folder.isEmpty())
        return QString();
    return entryPath(m_Folder, QStringLiteral("Filter.txt"));
}

xClassBLogExtractor::Save xClassBLogExtractor::saveLog(const QString& text, const QString& path) const
{
    // Empty parts are kept, so a final line end survives: "a\r\n" splits into "a" and an empty
    // line, which savedBytes joins to "a\r\n" again.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // With no station lines to match, each line is written from its text.
    return saveLog(lines, {}, path);
}

xClassBLogExtractor::Save xClassBLogExtractor::saveLog(const QStringList& viewLines, const QList<QByteArray>& station,
                                                       const QString& path) const
{
    const QFileInfo target(path);
    // Canonical paths resolve links and "..", so the source is recognised under another spelling
    // too. Qt returns an empty canonical path for a file that does not exist; without the exists()
    // test, a new target and a source that has since vanished would compare equal and the save
    // would be refused.
    if (!m_SourcePath.isEmpty() && target.exists()
        && target.canonicalFilePath() == QFileInfo(m_SourcePath).canonicalFilePath()) {
        qDebug().noquote() << "file save refused, it is the log being read." << path;
        return Save::RefusedSource;
    }
    if (path.isEmpty() || target.isDir()) {
        qDebug().noquote() << "file open error." << path;
        return Save::OpenError;
    }
    // Replaced whole or not at all: a failed write keeps the file it replaces.
    switch (xLogFileWriter::replaceFile(path, savedBytes(viewLines, station))) {
    case xLogFileWriter::Ok:
        return Save::Saved;
    case xLogFileWriter::OpenFailed:
        qDebug().noquote() << "file open error." << path;
        return Save::OpenError;
    case xLogFileWriter::WriteFailed:
        break;
    }
    qDebug().noquote() << "file write error." << path;
    return Save::WriteError;
}

QString xClassBLogExtractor::saveText(Save result, const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (result) {
    case Save::Saved: return QStringLiteral("Saved to %1").arg(name);
    case Save::RefusedSource: return QStringLiteral("Not saved: %1 is the log being read").arg(name);
    case Save::OpenError:
        if (path.isEmpty())
            return QStringLiteral("Not saved: no output file named");
        // The Save result does not tell a folder from a file that failed to open, so the path is
        // examined again for the message.
        if (QFileInfo(path).isDir())
            return QStringLiteral("Not saved: %1 is a folder, not a file").arg(name);
        return QStringLiteral("Not saved: %1 cannot be opened for writing").arg(name);
    case Save::WriteError: return QStringLiteral("Not saved: writing %1 failed").arg(name);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new result is not handled.
    return QString();
}

QString xClassBLogExtractor::latitudeText(const xClassBStation& station)
{
    return station.m_HasPosition ? qNmea0183Module::formatPos(station.m_Latitude, 2, 'N') : QString();
}

QString xClassBLogExtractor::longitudeText(const xClassBStation& station)
{
    return station.m_HasPosition ? qNmea0183Module::formatPos(station.m_Longitude, 2, 'E') : QString();
}
