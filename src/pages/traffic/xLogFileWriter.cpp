/*
 * Records a log's text to a file and offers static helpers that append to or replace a whole file.
 * A recording runs from startRecording() through any number of fileWrite() calls to
 * stopRecording(), with m_File open exactly while m_Recording is true between calls. A write that
 * fails goes through end() first and then to the failure handler. The static helpers use no
 * member, so they work beside a running recording.
 */
#include "pages/traffic/xLogFileWriter.h"

#include "core/xqByteText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A file whose folder was removed, or the file itself, still takes writes
// where the system lets a removed file live on while open: only its link
// count tells that nothing written reaches a file anyone can open.
bool fileGone(const QFile& file)
{
#ifdef Q_OS_UNIX
    // fstat() asks the open handle, not the path, so a new file that has taken the old name does
    // not hide the loss.
    struct stat info {};
    return fstat(file.handle(), &info) != 0 || info.st_nlink == 0;
#else
    return !QFileInfo::exists(file.fileName());
#endif
}


QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString year(const QDate& d)
{
    return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

// Calling an empty std::function throws, so a missing clock is replaced here and the other methods
// can call m_Clock without a test.
xLogFileWriter::xLogFileWriter(Clock clock)
    : m_Clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

xLogFileWriter::~xLogFileWriter()
{
    if (m_File.isOpen()) {
        m_File.flush();
        m_File.close();
    }
}

QString xLogFileWriter::setFileName(const QString& logName)
{
    m_FileName = logName;
    return newFileName();
}

QString xLogFileWriter::newFileName() const
{
    return recordingPath(m_FileName, m_Clock());
}

QString xLogFileWriter::recordingPath(const QString& logName, const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    const QString stamp = QStringLiteral("%1-%2-%3_%4%5%6")
                              .arg(year(d), twoDigits(d.month()), twoDigits(d.day()), twoDigits(t.hour()),
                                   twoDigits(t.minute()), twoDigits(t.second()));
    // The working directory is read on each call. The log name is joined on, not passed through
    // arg(), so a "%1" in it stays as typed. "nmea" on 5 March 2024 at 09:07:02 ends in
    // "nmea_2024-03-05_090702.txt".
    return QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/../") + QLatin1String(DEFAULT_FOLDER)
                                    + QLatin1Char('/') + logName + QLatin1Char('_') + stamp
                                    + QStringLiteral(".txt"));
}

QString xLogFileWriter::defaultFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/../") + QLatin1String(DEFAULT_FOLDER));
}

QString xLogFileWriter::timeStamp(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("%1%2%3_%4%5%6")
        .arg(year(d), twoDigits(d.month()), twoDigits(d.day()), twoDigits(t.hour()), twoDigits(t.minute()),
             twoDigits(t.second()));
}

QString xLogFileWriter::getCurrentTimeStamp()
{
    return timeStamp(QDateTime::currentDateTime());
}

QString xLogFileWriter::currentTimeStamp() const
{
    return timeStamp(m_Clock());
}

QByteArray xLogFileWriter::marker(Marker kind, const QString& stamp)
{
    // The leading line break puts the marker on a line of its own even when the text before it
    // stopped in mid-line.
    QByteArray out = "\r\n<Log Info>\r\n";
    out += kind == Marker_Start ? "Start recording " : "Stop recording ";
    out += stamp.toUtf8();
    out += "\r\n</Log Info>\r\n\r\n";
    return out;
}

bool xLogFileWriter::openForAppend(QFile& file, bool makeFolders)
{
    if (file.fileName().isEmpty())
        return false;
    // An existing file needs its own open call, because NewOnly below fails on one.
    if (file.exists())
        return file.open(QIODevice::WriteOnly | QIODevice::Append);
    if (makeFolders && !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // NewOnly: a file that appeared since the look is not truncated.
    return file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::NewOnly);
}

bool xLogFileWriter::writeAll(QFile& file, const QByteArray& bytes)
{
    // write() may only fill the buffer, so a full disk can first show in flush(); both results
    // count.
    return file.write(bytes) == bytes.size() && file.flush();
}

xLogFileWriter::Result xLogFileWriter::appendToFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!openForAppend(file, false))
        return OpenFailed;
    const bool written = writeAll(file, bytes);
    file.close();
    return written ? Ok : WriteFailed;
}

xLogFileWriter::Result xLogFileWriter::replaceFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return OpenFailed;
    const QFileInfo info(path);
    // QSaveFile writes a temporary file and renames it over the path, which does not suit a
    // device. A folder comes this way too and fails to open.
    if (info.exists() && !info.isFile()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            return OpenFailed;
        const bool written = writeAll(device, bytes);
        device.close();
        return written ? Ok : WriteFailed;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OpenFailed;
    // flush(): what the write buffered reaches the disk only here, and a
    // commit after a short flush would replace the old file by a cut one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return WriteFailed;
    }
    return file.commit() ? Ok : WriteFailed;
}

xLogFileWriter::Result xLogFileWriter::startRecording(const QString& path)
{
    if (m_Recording)
        return Ok;
    // The file is closed whenever nothing is recording, which setFileName() relies on.
    m_File.setFileName(path);
    if (!openForAppend(m_File, true))
        return OpenFailed;
    if (!writeAll(m_File, marker(Marker_Start, currentTimeStamp()))) {
        m_File.close();
        return WriteFailed;
    }
    // Set only once the marker is flushed, so after a failed start fileWrite() does nothing.
    m_Recording = true;
    return Ok;
}

xLogFileWriter::Result xLogFileWriter::fileWrite(const QString& text)
{
    if (!m_Recording)
        return Ok;
    // The bytes the text was made of (a NUL and a byte that is no UTF-8
    // among them): a chunk holds many lines, and none is cut or changed.
    const QByteArray bytes = xqByteText::bytes(text);
    // Empty text returns before the check for a removed file, so it does not reveal one.
    if (bytes.isEmpty())
        return Ok;
    if (writeAll(m_File, bytes) && !fileGone(m_File))
        return Ok;
    // Ended before the handler runs: a handler that calls stopRecording() gets Ok at once and no
    // marker is tried on the failed file.
    end();
    if (m_OnFailure)
        m_OnFailure(WriteFailed);
    return WriteFailed;
}

xLogFileWriter::Result xLogFileWriter::fileWrite(const std::vector<QString>& pieces)
{
    if (!m_Recording)
        return Ok;
    bool written = true;
    // The pieces share one flush after the loop. On a failure, pieces before the failing one may
    // already be in the file.
    for (const QString& piece : pieces) {
        const QByteArray bytes = xqByteText::bytes(piece);
        if (m_File.write(bytes) != bytes.size()) {
            written = false;
            break;
        }
    }
    if (written && m_File.flush() && !fileGone(m_File))
        return Ok;
    end();
    if (m_OnFailure)
        m_OnFailure(WriteFailed);
    return WriteFailed;
}

xLogFileWriter::Result xLogFileWriter::stopRecording()
{
    if (!m_Recording)
        return Ok;
    // fileGone() needs the open handle, so the result is taken before end() closes the file.
    const bool written = writeAll(m_File, marker(Marker_Stop, currentTimeStamp())) && !fileGone(m_File);
    end();
    return written ? Ok : WriteFailed;
}

void xLogFileWriter::end()
{
    m_File.close();
    m_Recording = false;
}
