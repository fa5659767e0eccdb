#include "pages/traffic/xTextLog.h"

#include "core/xZarnAppConfig.h"
#include "core/xqSecretLine.h"
#include "pages/traffic/xTextLogExport.h"

xTextLog::xTextLog(View* view, xLogFileWriter::Clock clock) : m_View(view), m_FileWriter(std::move(clock)) {}

void xTextLog::appendTheString(const QString& text)
{
    std::lock_guard<std::mutex> lock(m_PendingLock);
    m_PendingText += m_Secrets.masked(text);
}

void xTextLog::appendTheString(const QByteArray& bytes)
{
    if (m_HexMode)
        appendRawData(bytes);
    else
        appendTheString(decodeText(bytes));
}

void xTextLog::appendRawData(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(m_PendingLock);
    m_PendingText += hexText(m_Secrets.masked(bytes));
}

QString xTextLog::decodeText(const QByteArray& bytes)
{
    // Every byte that came, a NUL too: a recording holds the line whole.
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString xTextLog::hexText(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out(bytes.size() * 4, Qt::Uninitialized);
    QChar* p = out.data();
    for (const char c : bytes) {
        const auto b = uchar(c);
        *p++ = QLatin1Char('x');
        *p++ = QLatin1Char(digits[b >> 4]);
        *p++ = QLatin1Char(digits[b & 0x0F]);
        *p++ = QLatin1Char(' ');
    }
    return out;
}

QString xTextLog::viewChunk(const QString& chunk)
{
    if (chunk.isEmpty() || chunk.endsWith(QLatin1Char('\n')))
        return chunk;
    return chunk + QStringLiteral("\r\n");
}

QString xTextLog::takePending()
{
    QString out;
    std::lock_guard<std::mutex> lock(m_PendingLock);
    out.swap(m_PendingText);
    return out;
}

bool xTextLog::flush()
{
    return flush(m_DisplayOn);
}

bool xTextLog::flush(bool show)
{
    if (m_Flushing)
        return false;
    const QString chunk = takePending();
    if (chunk.isEmpty())
        return false;
    m_Flushing = true;
    m_FileWriter.fileWrite(chunk);
    if (show && m_View != nullptr)
        m_View->appendChunk(viewChunk(chunk));
    m_Flushing = false;
    return true;
}

void xTextLog::clear()
{
    flush();
    if (m_View != nullptr)
        m_View->clear();
}

QString xTextLog::setLogFileName(const QString& name)
{
    m_LogName = name;
    if (!xZarnAppConfig::isZarnDataLogger())
        return QString();
    return m_FileWriter.setFileName(name);
}

xLogFileWriter::Result xTextLog::exportToFile(const QString& path, const xTextLogExport& exporter)
{
    flush(true);
    return exporter.write(path, m_View != nullptr ? m_View->plainText() : QString());
}
