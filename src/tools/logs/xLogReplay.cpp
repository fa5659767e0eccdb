#include "xLogReplay.h"

#include "core/xMsg.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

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

QString xLogReplay::lineText(const QByteArray& line)
{
    return QString::fromUtf8(line.constData(), line.size()).simplified() + QStringLiteral("\r\n");
}

xLogReplay::xSend xLogReplay::route(const QString& text, bool connected)
{
    if (connected)
        return {xMsg::Send_NMEA0183_Data, text};
    return {xMsg::Session_DataReceive, text.toUtf8()};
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
