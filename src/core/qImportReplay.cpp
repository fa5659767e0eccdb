#include "core/qImportReplay.h"

#include "core/qSessionEngine.h"
#include "core/xqLanguist.h"

#include <QDebug>
#include <QLocale>

#include <algorithm>

int qImportReplay::engineLineLimit()
{
    return qSessionEngine::kMaxLineLength;
}

qImportReplay::qImportReplay(QObject* parent) : QObject(parent)
{
    connect(&m_Timer, &QTimer::timeout, this, &qImportReplay::onTick);
}

qImportReplay::xStart qImportReplay::start(const QString& path, int intervalMs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("Import \"%1\": %2").arg(path, file.errorString());
        return xStart::CannotOpen;
    }
    m_FileBytes = file.size();
    if (m_FileBytes > m_Limits.maxFileBytes) {
        qWarning().noquote() << QStringLiteral("Import \"%1\": %2 bytes, above the limit of %3")
                                    .arg(path)
                                    .arg(m_FileBytes)
                                    .arg(m_Limits.maxFileBytes);
        return xStart::TooLarge;
    }
    file.close();
    stop();
    m_File.setFileName(path);
    if (!m_File.open(QIODevice::ReadOnly))
        return xStart::CannotOpen;
    m_PassingOver = false;
    m_Skipped = 0;
    m_Secrets.restart();
    m_Timer.start(std::max(0, intervalMs));
    return xStart::Started;
}

void qImportReplay::stop()
{
    m_Timer.stop();
    m_File.close();
    m_PassingOver = false;
}

QString qImportReplay::tooLargeText(qint64 fileBytes, qint64 limitBytes)
{
    const QLocale locale;
    return xqLanguist::tr("File too large to import: %1 (limit %2)")
        .arg(locale.formattedDataSize(fileBytes, 1, QLocale::DataSizeIecFormat),
             locale.formattedDataSize(limitBytes, 1, QLocale::DataSizeIecFormat));
}

QString qImportReplay::skippedText(int lines, int limitBytes)
{
    return xqLanguist::tr("%1 line(s) longer than %2 bytes skipped").arg(lines).arg(limitBytes);
}

void qImportReplay::onTick()
{
    qint64 budget = std::max<qint64>(1, m_Limits.sliceBytes);
    QByteArray line;
    while (budget > 0) {
        switch (next(line, budget)) {
        case xRead::Line: {
            const QByteArray shown = m_Secrets.receivedLine(line); // a skipped line tells what follows too
            if (m_Skip && m_Skip(line))
                continue; // the next line goes in this tick
            emit signalLine(shown);
            return;
        }
        case xRead::TooLong: ++m_Skipped; continue;
        case xRead::Pending: return;
        case xRead::End: {
            const int skipped = m_Skipped;
            stop();
            emit signalFinished(skipped);
            return;
        }
        }
    }
}

bool qImportReplay::passOverLongLine(qint64& budget)
{
    char piece[4096];
    while (budget > 0) {
        const qint64 n = m_File.readLine(piece, qint64(sizeof piece));
        if (n <= 0)
            return true; // the long line ends with the file
        budget -= n;
        if (piece[n - 1] == '\n')
            return true;
    }
    return false;
}

qImportReplay::xRead qImportReplay::next(QByteArray& line, qint64& budget)
{
    if (m_PassingOver) {
        if (!passOverLongLine(budget))
            return xRead::Pending;
        m_PassingOver = false;
        return xRead::TooLong;
    }
    const int limit = std::max(1, m_Limits.maxLineBytes);
    // readLine reads at most size - 1 bytes: a line of `limit` bytes without
    // its line feed among them would be longer than the limit with it.
    line.resize(limit + 1);
    const qint64 n = m_File.readLine(line.data(), limit + 1);
    if (n <= 0) {
        line.clear();
        return xRead::End;
    }
    budget -= n;
    line.resize(int(n));
    if (line.endsWith('\n')) {
        line.chop(line.endsWith("\r\n") ? 2 : 1);
        return xRead::Line;
    }
    if (n < limit)
        return xRead::Line; // the last line, without a line feed
    line.clear();
    m_PassingOver = true;
    if (!passOverLongLine(budget))
        return xRead::Pending;
    m_PassingOver = false;
    return xRead::TooLong;
}
