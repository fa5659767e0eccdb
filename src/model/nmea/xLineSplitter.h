#pragma once
// Cuts a file's bytes into lines, the one way every reader of a log or a
// settings file does: a line ends at CR, LF or CR LF (the ends people's files
// have); a UTF-8 byte-order mark opening the input is an editor's, no part of
// the first line; a line longer than the bound (a binary file, a log without
// line breaks) is never held: its bytes are read through and it is told as
// too long once its end is reached.
//
// The bytes come in pieces of any size, a line may run over several: a
// line within one piece is a view into it, one over several is gathered in
// the splitter's own bounded copy. Plain C++, so the Qt-free analysis uses
// it as the device readers do (xLogLineReader).

#include <cstddef>
#include <string>
#include <string_view>

class xLineSplitter
{
public:
    enum xTake {
        Line,    // `line` holds the next line, without its end
        TooLong, // a line past the bound has ended; its bytes are dropped
        More,    // every byte of the piece taken: the line goes on in the next
    };

    explicit xLineSplitter(size_t maxBytes) : m_MaxBytes(maxBytes) {}
    // For an input read from its start again (or another input).
    void restart();

    // Takes the bytes of [data, data + size) up to the end of the next line;
    // `taken` tells how many. A Line's view stays valid until the next call
    // and while the piece does.
    xTake take(const char* data, size_t size, size_t& taken, std::string_view& line);
    // At the input's end: the last line, which has no end (Line or TooLong),
    // or More when nothing is left.
    xTake finish(std::string_view& line);

    // The bytes of the last line's end: 0 at the input's end, 1 or 2. A CR
    // that closed a piece counts as 1 until takeLf() is told of its LF.
    size_t lineEndBytes() const { return m_EndBytes; }
    // The last line ended at a CR that closed its piece: an LF opening the
    // next piece belongs to that end.
    bool afterCr() const { return m_AfterCr; }
    // For a reader that looked past the piece: the LF after that CR, taken.
    void takeLf();
    // The last too-long line held white space only.
    bool tooLongWasBlank() const { return m_LongBlank; }
    // Inside a line past the bound, reading it through.
    bool readingThrough() const { return m_Overlong; }

private:
    size_t m_MaxBytes;
    std::string m_Pending;   // a line's bytes from earlier pieces
    bool m_LineHeld = false; // m_Pending is the line last given
    bool m_Overlong = false; // in a line past the bound
    bool m_LongBlank = true; // and all of it so far white space
    bool m_AfterCr = false;
    bool m_AtStart = true; // a byte-order mark may still come
    size_t m_MarkSeen = 0; // of its bytes, seen at the start
    size_t m_EndBytes = 0;
};
