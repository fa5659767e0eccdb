#include "pages/traffic/xTextLog.h"

#include "core/xZarnAppConfig.h"
#include "core/xqByteText.h"
#include "core/xqLongLine.h"
#include "core/xqSecretLine.h"
#include "pages/traffic/xTextLogExport.h"

#include <algorithm>
#include <climits>
#include <utility>

xTextLog::xTextLog(View* view, xLogFileWriter::Clock clock) : m_View(view), m_FileWriter(std::move(clock)) {}

void xTextLog::appendTheString(const QString& text)
{
    std::lock_guard<std::mutex> lock(m_PendingLock);
    pend(m_Secrets.masked(text));
}

void xTextLog::pend(QString text)
{
    if (text.isEmpty())
        return;
    // A surrogate pair cut between two appends goes on in one piece: the
    // file writer turns each piece into bytes on its own.
    if (!m_Pending.empty() && std::as_const(m_Pending.back()).back().isHighSurrogate())
        m_Pending.back() += text;
    else
        m_Pending.push_back(std::move(text));
}

std::vector<QString> xTextLog::takePieces()
{
    std::vector<QString> out;
    std::lock_guard<std::mutex> lock(m_PendingLock);
    out.swap(m_Pending);
    // About as many pieces come until the next flush.
    m_Pending.reserve(std::min<size_t>(out.size(), 1 << 16));
    return out;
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
    pend(hexText(m_Secrets.masked(bytes)));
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
    const std::vector<QString> pieces = takePieces();
    if (pieces.size() == 1)
        return pieces.front();
    int size = 0;
    for (const QString& piece : pieces)
        size += piece.size();
    QString out;
    out.reserve(size);
    for (const QString& piece : pieces)
        out += piece;
    return out;
}

bool xTextLog::flush()
{
    return flush(m_DisplayOn, INT_MAX);
}

bool xTextLog::flushTurn()
{
    flush(m_DisplayOn, MaxViewTurnChars);
    return viewBacklog();
}

bool xTextLog::flush(bool show, int viewChars)
{
    if (m_Flushing)
        return false;
    const std::vector<QString> pieces = takePieces();
    if (pieces.empty() && !viewBacklog())
        return false;
    m_Flushing = true;
    if (!pieces.empty()) {
        m_FileWriter.fileWrite(pieces);
        if (show && m_View != nullptr)
            showPieces(pieces);
    }
    showWaiting(viewChars);
    m_Flushing = false;
    return !pieces.empty();
}

void xTextLog::showPieces(const std::vector<QString>& pieces)
{
    // Whole lines for the shown text and the view, as viewChunk() of the
    // pieces joined would hold them: a long piece that ends a line goes on
    // shared, short ones are gathered, so neither a flood of long lines is
    // copied nor the shown text made of one allocation per short line. Each
    // chunk waits for the view on its own: joining a flush's chunks into one
    // text copied megabytes into fresh memory every turn of a flood, and
    // trimming that text copied it again.
    constexpr int GatherChars = 4096;
    QString gathered;
    const auto take = [&](const QString& whole) {
        int lines = 0;
        // The export keeps the lines whole; only the view cuts a long one.
        const int shownChars = xqLongLine::cutSize(whole, &lines);
        keepShown(whole, lines);
        queueForView(whole, lines, shownChars);
    };
    for (const QString& piece : pieces) {
        const bool endsLine = piece.endsWith(QLatin1Char('\n'));
        // A piece the view cuts is copied anyway, but only as far as the
        // view shows it; gathered, the whole of it was copied once more.
        if (gathered.isEmpty() && endsLine && (piece.size() >= GatherChars || piece.size() > MaxLineChars)) {
            take(piece);
            continue;
        }
        if (gathered.isEmpty())
            gathered.reserve(GatherChars + piece.size());
        gathered += piece;
        if (gathered.size() >= GatherChars && endsLine) {
            take(gathered);
            gathered = QString();
        }
    }
    if (!gathered.isEmpty())
        take(viewChunk(gathered));
}

void xTextLog::makeReady(ViewPiece& piece)
{
    if (piece.ready)
        return;
    piece.text = xqByteText::shownText(xqLongLine::cut(piece.text));
    piece.ready = true;
}

void xTextLog::queueForView(const QString& chunk, int lines, int shownChars)
{
    ViewPiece piece{chunk, lines, shownChars, false};
    // Made at once: a chunk larger than the view, which shows only its end,
    // and one whose long lines are most of it, so that a backlog of cut
    // lines holds no more than about twice what the view shows.
    if (lines > MaxViewLines || shownChars > MaxViewChars || 2 * shownChars < chunk.size()) {
        makeReady(piece);
        if (lines > MaxViewLines || shownChars > MaxViewChars) {
            piece.text = piece.text.mid(keptFrom(piece.text, MaxViewLines, MaxViewChars));
            piece.lines = int(piece.text.count(QLatin1Char('\n')));
        }
        piece.chars = piece.text.size();
    }
    if (piece.chars == 0)
        return;
    m_ViewWaitingChars += piece.chars;
    m_ViewWaitingLines += piece.lines;
    m_ViewWaiting.push_back(std::move(piece));
    // What the view would drop at once never reaches it: the chunks before
    // the last MaxViewLines lines and MaxViewChars characters go whole, the
    // first one kept from a line's start.
    while (m_ViewWaitingLines > MaxViewLines || m_ViewWaitingChars > MaxViewChars) {
        ViewPiece& first = m_ViewWaiting.front();
        const int firstChars = first.chars - m_ViewFrom;
        const int restLines = m_ViewWaitingLines - first.lines;
        const int restChars = m_ViewWaitingChars - firstChars;
        bool whole = true; // the first chunk goes whole
        int cut = 0;       // where what stays of it begins
        if (m_ViewWaiting.size() == 1 || (restLines < MaxViewLines && restChars < MaxViewChars)) {
            makeReady(first);
            if (m_ViewWaiting.size() == 1) {
                cut = keptFrom(first.text, MaxViewLines, MaxViewChars);
                whole = false;
            } else {
                const QString rest = first.text.mid(m_ViewFrom);
                const int keep = keptFrom(rest, MaxViewLines - restLines, MaxViewChars - restChars);
                if (rest.size() - keep <= MaxViewChars - restChars) {
                    cut = m_ViewFrom + keep;
                    whole = false;
                }
            }
            whole = whole || cut >= first.text.size();
        }
        if (whole) {
            m_ViewWaitingChars -= firstChars;
            m_ViewWaitingLines -= first.lines;
            m_ViewWaiting.pop_front();
            m_ViewFrom = 0;
            continue;
        }
        const int dropped = int(QStringRef(&first.text, m_ViewFrom, cut - m_ViewFrom).count(QLatin1Char('\n')));
        first.lines -= dropped;
        m_ViewWaitingLines -= dropped;
        m_ViewWaitingChars -= cut - m_ViewFrom;
        m_ViewFrom = cut;
        break;
    }
}

void xTextLog::showWaiting(int chars)
{
    // Whole lines up to the turn's characters, or the first line whole; each
    // chunk made as the view shows it only now.
    QString piece;
    int budget = chars;
    while (!m_ViewWaiting.empty() && budget > 0) {
        ViewPiece& first = m_ViewWaiting.front();
        makeReady(first);
        const int left = first.text.size() - m_ViewFrom;
        if (left <= budget) {
            if (piece.isEmpty() && m_ViewFrom == 0) {
                piece = first.text;
            } else {
                if (piece.capacity() < piece.size() + left)
                    piece.reserve(piece.size() + std::min(m_ViewWaitingChars, budget));
                piece += QStringRef(&first.text, m_ViewFrom, left);
            }
            budget -= left;
            m_ViewWaitingChars -= left;
            m_ViewWaitingLines -= first.lines;
            m_ViewWaiting.pop_front();
            m_ViewFrom = 0;
            continue;
        }
        int lf = first.text.lastIndexOf(QLatin1Char('\n'), m_ViewFrom + budget - 1);
        if (lf < m_ViewFrom) {
            if (!piece.isEmpty())
                break;
            lf = first.text.indexOf(QLatin1Char('\n'), m_ViewFrom);
        }
        const QStringRef part(&first.text, m_ViewFrom, lf + 1 - m_ViewFrom);
        const int lines = int(part.count(QLatin1Char('\n')));
        piece += part;
        first.lines -= lines;
        m_ViewWaitingLines -= lines;
        m_ViewWaitingChars -= part.size();
        m_ViewFrom = lf + 1;
        break;
    }
    if (!piece.isEmpty())
        m_View->appendChunk(piece);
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

void xTextLog::keepShown(const QString& chunk, int chunkLines)
{
    // A chunk larger than the view is kept from where the view's text
    // starts.
    const int from = chunkLines <= MaxViewLines && chunk.size() <= MaxViewChars
                         ? 0
                         : keptFrom(chunk, MaxViewLines, MaxViewChars);
    const QString kept = from == 0 ? chunk : chunk.mid(from);
    const int lines = from == 0 ? chunkLines : int(kept.count(QLatin1Char('\n')));
    m_Shown.emplace_back(kept, lines);
    m_ShownChars += kept.size();
    m_ShownLines += lines;
    while (m_Shown.size() > 1) {
        const auto& first = m_Shown.front();
        if (m_ShownLines - first.second < MaxViewLines && m_ShownChars - first.first.size() < MaxViewChars)
            break;
        m_ShownChars -= first.first.size();
        m_ShownLines -= first.second;
        m_Shown.pop_front();
    }
}

QString xTextLog::shownText() const
{
    QString all;
    all.reserve(m_ShownChars);
    for (const auto& chunk : m_Shown)
        all += chunk.first;
    if (m_ShownLines <= MaxViewLines && all.size() <= MaxViewChars)
        return all;
    return all.mid(keptFrom(all, MaxViewLines, MaxViewChars));
}

void xTextLog::clear()
{
    flush();
    m_Shown.clear();
    m_ShownChars = 0;
    m_ViewWaiting.clear();
    m_ViewFrom = 0;
    m_ViewWaitingChars = 0;
    m_ViewWaitingLines = 0;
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
    flush(true, INT_MAX);
    return exporter.write(path, shownText());
}
