#include "xLogLineReader.h"

#include <algorithm>

xLogLineReader::xRead xLogLineReader::readLine(QIODevice& in, qint64 maxBytes, QByteArray& line)
{
    // QIODevice::readLine(char*, n) reads at most n - 1 bytes: room for one
    // byte past the bound tells a line that is too long.
    line.resize(int(maxBytes + 2));
    const qint64 n = in.readLine(line.data(), maxBytes + 2);
    if (n <= 0) {
        line.clear();
        return End;
    }
    line.resize(int(n));
    if (line.endsWith('\n')) {
        line.chop(line.endsWith("\r\n") ? 2 : 1);
        return Line;
    }
    if (n <= maxBytes)
        return Line; // the last line, without a line break
    // Too long: the rest of it is read in bounded pieces and dropped.
    char piece[4096];
    for (qint64 m; (m = in.readLine(piece, sizeof piece)) > 0;)
        if (piece[m - 1] == '\n')
            break;
    line.clear();
    return TooLong;
}

qint64 xLogLineReader::countLines(QIODevice& in)
{
    qint64 breaks = 0;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(piece.data(), piece.size())) > 0;)
        breaks += std::count(piece.constData(), piece.constData() + n, '\n');
    return breaks + 1;
}
