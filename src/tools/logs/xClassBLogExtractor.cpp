#include "xClassBLogExtractor.h"

#include "core/qNmea0183Module.h"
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
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        scanner.feed(chunk.data(), size_t(n));
    }
    if (n < 0)
        return false; // a read error part-way: half a file's stations would mislead
    scanner.finish();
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
        out << QByteArray(line.data(), int(line.size()));
    }
    return out;
}

QString xClassBLogExtractor::shownLine(std::string_view bytes)
{
    QString out = textOf(bytes);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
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
        shown[shownLine(std::string_view(line.constData(), size_t(line.size())))].append(i);
    }
    QByteArray data;
    for (int i = 0; i < viewLines.size(); ++i) {
        if (i > 0)
            data += "\r\n";
        const auto it = shown.find(viewLines.at(i));
        if (it != shown.end() && !it->isEmpty())
            data += station.at(it->takeFirst());
        else
            data += bytesOf(viewLines.at(i));
    }
    return data;
}

namespace {
constexpr char16_t kByteEscape = 0xDC00; // + the byte, 0x80 to 0xFF

// The length of the UTF-8 sequence that starts at `at`, 0 when none does
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF,
// cut short).
int utf8Length(std::string_view bytes, size_t at)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char c = b(at);
    int n = 0;
    unsigned lowest = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        lowest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + size_t(n) > bytes.size())
        return 0;
    unsigned code = c & (0x7Fu >> n);
    for (int k = 1; k < n; ++k) {
        if ((b(at + size_t(k)) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (b(at + size_t(k)) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}
} // namespace

QString xClassBLogExtractor::textOf(std::string_view bytes)
{
    QString out;
    out.reserve(int(bytes.size()));
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += QChar(c);
            ++i;
            continue;
        }
        const int n = utf8Length(bytes, i);
        if (n == 0) {
            out += QChar(char16_t(kByteEscape + c));
            ++i;
            continue;
        }
        out += QString::fromUtf8(bytes.data() + i, n);
        i += size_t(n);
    }
    return out;
}

QByteArray xClassBLogExtractor::bytesOf(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    int run = 0; // start of the characters not yet written
    for (int i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const bool escaped = u >= kByteEscape + 0x80 && u <= kByteEscape + 0xFF
                             && (i == 0 || !text.at(i - 1).isHighSurrogate());
        if (!escaped)
            continue;
        out += text.midRef(run, i - run).toUtf8();
        out += char(u - kByteEscape);
        run = i + 1;
    }
    out += text.midRef(run).toUtf8();
    return out;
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
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return saveLog(lines, {}, path);
}

xClassBLogExtractor::Save xClassBLogExtractor::saveLog(const QStringList& viewLines, const QList<QByteArray>& station,
                                                       const QString& path) const
{
    const QFileInfo target(path);
    if (!m_SourcePath.isEmpty() && target.exists()
        && target.canonicalFilePath() == QFileInfo(m_SourcePath).canonicalFilePath()) {
        qDebug().noquote() << "file save refused, it is the log being read." << path;
        return Save::RefusedSource;
    }
    QFile file(path);
    if (path.isEmpty() || target.isDir() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug().noquote() << "file open error." << path;
        return Save::OpenError;
    }
    const QByteArray data = savedBytes(viewLines, station);
    const bool written = file.write(data) == data.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        qDebug().noquote() << "file write error." << path;
        return Save::WriteError;
    }
    return Save::Saved;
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
        if (QFileInfo(path).isDir())
            return QStringLiteral("Not saved: %1 is a folder, not a file").arg(name);
        return QStringLiteral("Not saved: %1 cannot be opened for writing").arg(name);
    case Save::WriteError: return QStringLiteral("Not saved: writing %1 failed").arg(name);
    }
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
