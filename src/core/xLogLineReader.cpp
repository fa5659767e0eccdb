#include "xLogLineReader.h"

#include <algorithm>

namespace {

// A first look small enough for a sentence, so that a file of short lines is
// not copied a large piece per line; longer lines are read on in larger ones.
constexpr qint64 kFirstPiece = 256;
constexpr qint64 kPiece = 4096;

} // namespace

xLogLineReader::xRead xLogLineReader::readLine(QIODevice& in, QByteArray& line)
{
    line.clear();
    char piece[kPiece];
    std::string_view got;
    for (qint64 read = 0;;) {
        qint64 want = read == 0 ? kFirstPiece : kPiece;
        if (m_Split.readingThrough())
            want = std::min(want, m_SliceBytes - read);
        const qint64 n = in.peek(piece, want);
        if (n <= 0)
            return End;
        size_t taken = 0;
        const xLineSplitter::xTake take = m_Split.take(piece, size_t(n), taken, got);
        in.skip(qint64(taken));
        read += qint64(taken);
        if (take == xLineSplitter::More) {
            // At the file's end the long line ends too: told now, not after
            // a caller's own look at the end passed it over.
            if (m_Split.readingThrough() && read >= m_SliceBytes && !in.atEnd())
                return Later;
            continue;
        }
        // A CR that closed the piece: its LF, if one follows, is the same end.
        char next = 0;
        if (m_Split.afterCr() && in.peek(&next, 1) == 1 && next == '\n') {
            in.skip(1);
            m_Split.takeLf();
        }
        if (take == xLineSplitter::TooLong)
            return TooLong;
        line = QByteArray(got.data(), int(got.size()));
        return Line;
    }
}

xLogLineReader::xRead xLogLineReader::finish(QByteArray& line)
{
    line.clear();
    std::string_view got;
    const xLineSplitter::xTake last = m_Split.finish(got);
    if (last == xLineSplitter::More)
        return End;
    if (last == xLineSplitter::TooLong)
        return TooLong;
    line = QByteArray(got.data(), int(got.size()));
    return Line;
}

qint64 xLogLineReader::countLines(QIODevice& in)
{
    qint64 ends = 0;
    bool afterCr = false; // the byte before was a CR: an LF now is the same end
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(piece.data(), piece.size())) > 0;) {
        const char* p = piece.constData();
        for (qint64 i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '\n')
                ends += afterCr ? 0 : 1;
            else if (c == '\r')
                ++ends;
            afterCr = c == '\r';
        }
    }
    return ends + 1;
}
