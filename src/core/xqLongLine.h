#pragma once
// A received line as a view shows it: a peer can send lines of tens of
// kilobytes, fast, and a text view holding thousands of them outgrows what a
// text document holds. A view shows a line up to MaxChars characters, then
// note() saying how much it left out; a record, a recording and an export of
// the traffic keep every byte.
//
// Thread-safe: plain functions over their arguments.

#include <QString>

class xqLongLine
{
public:
    xqLongLine() = delete;

    // A few screen widths: a longer line, laid out whole at every paint,
    // held the window for tens of milliseconds a line shown.
    static constexpr int MaxChars = 1000;

    // What stands after a cut line: " … (N characters not shown)".
    static QString note(int hidden);
    // The text with each line (up to its LF, a CR before the LF no part of
    // it) longer than MaxChars cut there and followed by note(); line ends
    // and short lines unchanged. A character is kept whole or not at all.
    // `lines`, when given, gets the text's count of line feeds.
    static QString cut(const QString& text, int* lines = nullptr);
    // cut(text).size(), without making it: a flood's lines are counted as
    // they come and cut only when a view takes them.
    static int cutSize(const QString& text, int* lines = nullptr);
};
