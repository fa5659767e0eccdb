#include "core/xqLongLine.h"

namespace {

// note() in two parts around its count, built without arg(): a flood of long
// lines cuts thousands of them each turn of the window.
const QString kNoteHead = QStringLiteral(" \u2026 (");
const QString kNoteTail = QStringLiteral(" characters not shown)");

void appendNote(QString& out, int hidden)
{
    out += kNoteHead;
    out += QString::number(hidden);
    out += kNoteTail;
}

// How long the note for `hidden` characters is.
int noteLength(int hidden)
{
    int digits = 1;
    for (int n = hidden; n >= 10; n /= 10)
        ++digits;
    return kNoteHead.size() + digits + kNoteTail.size();
}

} // namespace

QString xqLongLine::note(int hidden)
{
    QString out;
    appendNote(out, hidden);
    return out;
}

namespace {

// One line of a text: where its text ends (its CR LF not counted), where
// what is shown of it ends and where the next line starts.
struct Line
{
    int next;
    int body;
    int keep;
};

Line lineAt(const QString& text, int start)
{
    const int lf = text.indexOf(QLatin1Char('\n'), start);
    Line line{lf < 0 ? int(text.size()) : lf + 1, lf < 0 ? int(text.size()) : lf, 0};
    if (lf >= 0 && line.body > start && text.at(line.body - 1) == QLatin1Char('\r'))
        --line.body;
    line.keep = line.body;
    if (line.body - start > xqLongLine::MaxChars) {
        line.keep = start + xqLongLine::MaxChars;
        // A character is kept whole or not at all.
        if (text.at(line.keep - 1).isHighSurrogate())
            --line.keep;
    }
    return line;
}

// The cut text's size, its line feeds and whether any line is cut (a note
// can be as long as what it hides).
int measure(const QString& text, int* lines, bool* cuts)
{
    int count = 0;
    int size = 0;
    bool cut = false;
    for (int start = 0; start < text.size();) {
        const Line line = lineAt(text, start);
        if (line.next > line.body)
            ++count;
        size += line.next - start;
        if (line.keep < line.body) {
            size += noteLength(line.body - line.keep) - (line.body - line.keep);
            cut = true;
        }
        start = line.next;
    }
    if (lines)
        *lines = count;
    if (cuts)
        *cuts = cut;
    return size;
}

} // namespace

int xqLongLine::cutSize(const QString& text, int* lines)
{
    return measure(text, lines, nullptr);
}

QString xqLongLine::cut(const QString& text, int* lines)
{
    if (text.size() <= MaxChars && !lines)
        return text;
    // The size first, so that the cut text is made in one allocation; a text
    // with no long line is given back shared.
    bool cuts = false;
    const int size = measure(text, lines, &cuts);
    if (!cuts)
        return text;
    QString out;
    out.reserve(size);
    for (int start = 0; start < text.size();) {
        const Line line = lineAt(text, start);
        out.append(text.constData() + start, line.keep - start);
        if (line.keep < line.body)
            appendNote(out, line.body - line.keep);
        out.append(text.constData() + line.body, line.next - line.body);
        start = line.next;
    }
    return out;
}
