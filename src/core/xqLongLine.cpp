#include "core/xqLongLine.h"

QString xqLongLine::note(int hidden)
{
    return QStringLiteral(" %1 (%2 characters not shown)").arg(QChar(0x2026)).arg(hidden);
}

QString xqLongLine::cut(const QString& text, int* lines)
{
    if (text.size() <= MaxChars && !lines)
        return text;
    if (lines)
        *lines = 0;
    QString out;
    int copied = 0; // text[0, copied) is in `out`
    for (int start = 0; start < text.size();) {
        const int lf = text.indexOf(QLatin1Char('\n'), start);
        if (lines && lf >= 0)
            ++*lines;
        const int next = lf < 0 ? text.size() : lf + 1;
        int body = lf < 0 ? text.size() : lf; // the line without its end
        if (lf >= 0 && body > start && text.at(body - 1) == QLatin1Char('\r'))
            --body;
        if (body - start > MaxChars) {
            int keep = start + MaxChars;
            if (text.at(keep - 1).isHighSurrogate())
                --keep;
            out.append(text.constData() + copied, keep - copied);
            out += note(body - keep);
            copied = body;
        }
        start = next;
    }
    if (copied == 0)
        return text;
    out.append(text.constData() + copied, text.size() - copied);
    return out;
}
