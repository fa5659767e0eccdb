#pragma once
// Reads a file one line at a time without ever holding more than a bounded
// line: the lines of xLineSplitter (CR, LF or CR LF; a byte-order mark that
// opens the file dropped; a line past the bound read through and told as too
// long), taken from a device. Every reader of a log or a settings file reads
// through it, so that each sees the same lines in the same file.
//
// A too-long line is read through in bounded pieces, one per call, so no
// call holds its caller longer than reading sliceBytes does; the device's
// position is always just past what was read.
//
// One reader per file being read, on the reading thread.

#include "nmea/xLineSplitter.h"

#include <QByteArray>
#include <QIODevice>

class xLogLineReader
{
public:
    // Line: the next line, without its line end. TooLong: a line longer than
    // the bound has ended (line left empty). Later: still reading through a
    // too-long line; call again. End: nothing left to read.
    enum xRead { Line, TooLong, Later, End };
    // Bytes of a too-long line read through in one call.
    static constexpr qint64 SkipBytes = 1 << 20;

    explicit xLogLineReader(qint64 maxBytes, qint64 sliceBytes = SkipBytes)
        : m_Split(size_t(qMax<qint64>(0, maxBytes))), m_SliceBytes(qMax<qint64>(1, sliceBytes))
    {
    }
    // For a file read from its start again (or another file).
    void restart() { m_Split.restart(); }

    // End is only where the bytes end for now: a file may still be written
    // (a recording played back), so a last line without its end stays
    // pending, and a CR there may still get its LF; read on once it grew.
    xRead readLine(QIODevice& in, QByteArray& line);
    // The file is known complete: its last line without an end (Line or
    // TooLong), or End when none is pending.
    xRead finish(QByteArray& line);
    // readLine for a file read as it is: at its end the last line without
    // an end is a line too.
    xRead readComplete(QIODevice& in, QByteArray& line)
    {
        const xRead read = readLine(in, line);
        return read == End ? finish(line) : read;
    }
    // The bytes of the last line's end: 0 for a file's last line without one.
    int lineEndBytes() const { return int(m_Split.lineEndBytes()); }
    // The last too-long line held white space only.
    bool tooLongWasBlank() const { return m_Split.tooLongWasBlank(); }

    // Lines from the current position to the end (line ends, plus one for a
    // last line without one), read in pieces: a large log is never held whole.
    static qint64 countLines(QIODevice& in);

private:
    xLineSplitter m_Split;
    qint64 m_SliceBytes;
};
