#pragma once
// A temporary working directory for the recording and export tests: the
// recordings go to its "../LogFile", which lies inside the temporary tree.
//
//   <tmp>/work      the working directory while the object lives
//   <tmp>/LogFile   where recordings go (missing until the first recording)

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <csignal>

class tstLogDir
{
public:
    tstLogDir() : m_Previous(QDir::currentPath())
    {
        QDir(m_Tmp.path()).mkpath(QStringLiteral("work"));
        QDir::setCurrent(m_Tmp.path() + QStringLiteral("/work"));
    }
    ~tstLogDir() { QDir::setCurrent(m_Previous); }

    QString root() const { return m_Tmp.path(); }
    QString logFolder() const { return m_Tmp.path() + QStringLiteral("/LogFile"); }
    QString path(const QString& relative) const { return m_Tmp.path() + QLatin1Char('/') + relative; }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // The marker blocks as the recording file format has them, written out
    // here rather than taken from the writer.
    static QByteArray startMarker(const char* stamp)
    {
        return QByteArray("\r\n<Log Info>\r\nStart recording ") + stamp + "\r\n</Log Info>\r\n\r\n";
    }
    static QByteArray stopMarker(const char* stamp)
    {
        return QByteArray("\r\n<Log Info>\r\nStop recording ") + stamp + "\r\n</Log Info>\r\n\r\n";
    }

private:
    QString m_Previous;
    QTemporaryDir m_Tmp;
};

// While it lives, files of this process cannot grow past the given size: a
// write beyond it fails as on a full disk, after the file was opened.
class tstFileSizeLimit
{
public:
    explicit tstFileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_Saved);
        rlimit lower = m_Saved;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~tstFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_Saved); }

private:
    rlimit m_Saved{};
};
