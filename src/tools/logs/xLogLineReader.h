#pragma once
// Reads a log one line at a time without ever holding more than a bounded
// line: a line longer than the bound (a binary file, a log without line
// breaks) is read through to its line feed and reported as too long, its
// bytes dropped.

#include <QByteArray>
#include <QIODevice>

class xLogLineReader
{
public:
    enum xRead { Line, TooLong, End };

    // The next line of `in` into `line`, without its LF or CR LF. TooLong:
    // more than maxBytes before the line feed (line left empty). End: nothing
    // left to read.
    static xRead readLine(QIODevice& in, qint64 maxBytes, QByteArray& line);
    // Line breaks plus one, from the current position to the end, read in
    // pieces: a large log is never held whole.
    static qint64 countLines(QIODevice& in);
};
