#include "pages/traffic/xTextLog.h"

#include "core/xZarnAppConfig.h"
#include "core/xqByteText.h"
#include "core/xqLongLine.h"
#include "core/xqSecretLine.h"
#include "pages/traffic/xTextLogExport.h"

#include <algorithm>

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
    // Every byte that came, a NUL and a byte that is no UTF-8 too: a
    // recording and an export hold the line as it came.
    return xqByteText::text(bytes);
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
    if (show && m_View != nullptr) {
        const QString shown = xqLongLine::cut(viewChunk(chunk));
        keepShown(shown);
        // A chunk larger than the view shows only its end.
        const int from = keptFrom(shown, MaxViewLines, MaxViewChars);
        m_View->appendChunk(xqByteText::shownText(from == 0 ? shown : shown.mid(from)));
    }
    m_Flushing = false;
    return true;
}

namespace {

// Where the last `lines` lines of the text begin.
int lastLinesFrom(const QString& text, int lines)
{
    int from = text.size() - 1; // the text's own last line feed
    for (int n = 0; n < lines; ++n) {
        if (from <= 0)
            return 0;
        from = text.lastIndexOf(QLatin1Char('\n'), from - 1);
    }
    return from + 1;
}

} // namespace

int xTextLog::keptFrom(const QString& text, int lines, int chars)
{
    const int from = lastLinesFrom(text, lines);
    if (text.size() - from <= chars)
        return from;
    // The first line that starts at or after the first character that fits;
    // the last line whole when it alone is longer.
    const int fits = text.size() - chars;
    const int lf = text.indexOf(QLatin1Char('\n'), fits - 1);
    const int start = lf + 1;
    return start < text.size() ? std::max(from, start) : lastLinesFrom(text, 1);
}

void xTextLog::keepShown(const QString& chunk)
{
    m_Shown += chunk;
    m_ShownLines += int(chunk.count(QLatin1Char('\n')));
    if (m_ShownLines <= 2 * MaxViewLines && m_Shown.size() <= 2 * MaxViewChars)
        return;
    const int from = keptFrom(m_Shown, MaxViewLines, MaxViewChars);
    m_ShownLines -= int(QStringRef(&m_Shown, 0, from).count(QLatin1Char('\n')));
    m_Shown.remove(0, from);
}

QString xTextLog::shownText() const
{
    if (m_ShownLines <= MaxViewLines && m_Shown.size() <= MaxViewChars)
        return m_Shown;
    return m_Shown.mid(keptFrom(m_Shown, MaxViewLines, MaxViewChars));
}

void xTextLog::clear()
{
    flush();
    m_Shown.clear();
    m_ShownLines = 0;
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
    return exporter.write(path, shownText());
}
