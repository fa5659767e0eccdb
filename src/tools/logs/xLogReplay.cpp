#include "xLogReplay.h"

#include "core/xMsg.h"
#include "pages/traffic/xLogFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <fstream>
#include <limits>
#ifdef Q_OS_WIN
#include <filesystem>
#endif

xLogReplay::xCheck xLogReplay::checkInputFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Check_NotExist;
    if (info.isDir())
        return Check_OpenFail;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Check_OpenFail;
    return Check_Ok;
}

qint64 xLogReplay::fileLineCount(const QString& path)
{
    if (QFileInfo(path).isDir())
        return -1;
#ifdef Q_OS_WIN
    std::ifstream in(std::filesystem::path(path.toStdWString()));
#else
    std::ifstream in(QFile::encodeName(path).toStdString());
#endif
    if (!in.is_open())
        return -1;
    // A line is passed over, not held: a file without line ends costs no memory.
    qint64 lines = 0;
    for (;;) {
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        if (in.gcount() == 0)
            break;
        ++lines;
        if (!in)
            break;
    }
    return lines;
}

QString xLogReplay::checkText(xCheck check)
{
    switch (check) {
    case Check_Ok: return QLatin1String(CloseText);
    case Check_NotExist: return QLatin1String(NotExistText);
    case Check_OpenFail: break;
    }
    return QLatin1String(OpenFailText);
}

QStringList xLogReplay::dropPaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path))
            paths << path;
    }
    return paths;
}

QByteArray xLogReplay::lineBytes(const QByteArray& line)
{
    // A log's line ends are no part of its lines: a CR left over from a CR
    // CR LF file, or blanks and tabs after "*hh", would make the sentence
    // one the device drops. Inside the line every byte stays.
    return line.trimmed() + "\r\n";
}

bool xLogReplay::isSentenceText(const QByteArray& bytes)
{
    const int end = bytes.endsWith("\r\n") ? bytes.size() - 2 : bytes.size();
    for (int i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

bool xLogReplay::opensWithCutMark(QByteArray head)
{
    // A recording copied through an editor may have lost its CRs, or its
    // LFs, or gained blanks at its lines' ends.
    const auto lines = [](const QByteArray& bytes) {
        QByteArray out;
        out.reserve(bytes.size());
        int blanks = 0; // held until the line goes on
        for (int i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == ' ' || c == '\t') {
                ++blanks;
                continue;
            }
            if (c == '\r' || c == '\n') {
                if (c == '\r' || i == blanks || bytes[i - 1 - blanks] != '\r')
                    out += '\n';
            } else {
                out.append(bytes.constData() + i - blanks, blanks);
                out += c;
            }
            blanks = 0;
        }
        return out;
    };
    static const QByteArray mark = lines(xLogFileWriter::CutMark);
    head = lines(head);
    // The mark's last line may close the file without its end.
    return head.startsWith(mark) || head == mark.left(mark.size() - 1);
}

xLogReplay::xSend xLogReplay::route(const QByteArray& bytes, bool connected)
{
    if (!connected)
        return {xMsg::Session_DataReceive, bytes};
    return {isSentenceText(bytes) ? int(xMsg::Send_NMEA0183_Data) : int(xMsg::Session_DataTransmit_RawData), bytes};
}

int xLogReplay::batchSize(int linesPerTick, bool connected)
{
    return connected ? 1 : std::max(1, linesPerTick);
}

xLogReplay::xProgress xLogReplay::progress(qint64 done, qint64 size)
{
    size = std::max<qint64>(size, 0);
    done = std::clamp<qint64>(done, 0, size);
    if (size <= INT_MAX)
        return {int(done), int(size)};
    return {int(done * 1000 / size), 1000};
}

QString xLogReplay::progressText(const xProgress& p)
{
    return QString::fromLatin1(ProgressText).arg(p.value).arg(p.maximum);
}
