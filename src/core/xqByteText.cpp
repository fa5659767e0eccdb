#include "core/xqByteText.h"

namespace {

// The length of the UTF-8 sequence that starts at `at`, 0 when none does
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF,
// cut short).
int utf8Length(std::string_view bytes, size_t at)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char c = b(at);
    int n = 0;
    unsigned lowest = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        lowest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + size_t(n) > bytes.size())
        return 0;
    unsigned code = c & (0x7Fu >> n);
    for (int k = 1; k < n; ++k) {
        if ((b(at + size_t(k)) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (b(at + size_t(k)) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

QString xqByteText::text(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    if (i == bytes.size()) // most lines: ASCII only
        return QString::fromLatin1(bytes.data(), int(bytes.size()));
    QString out;
    out.reserve(int(bytes.size()));
    size_t run = 0; // start of the bytes that are UTF-8 and not yet taken
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int n = utf8Length(bytes, i);
        if (n == 3 && i == run && c == 0xEF && bytes.substr(i, 3) == "\xEF\xBB\xBF") {
            // QString::fromUtf8 drops a byte-order mark that starts its input:
            // taken here, it stays one of the line's characters.
            out += QChar(0xFEFF);
            run = i += 3;
            continue;
        }
        if (n > 0) {
            i += size_t(n);
            continue;
        }
        out += QString::fromUtf8(bytes.data() + run, int(i - run));
        out += QChar(char16_t(kEscape + c));
        run = ++i;
    }
    out += QString::fromUtf8(bytes.data() + run, int(bytes.size() - run));
    return out;
}

QByteArray xqByteText::bytes(QStringView text)
{
    QByteArray out;
    qsizetype run = 0; // start of the characters not yet written
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isByte(text.at(i)) || (i > 0 && text.at(i - 1).isHighSurrogate()))
            continue;
        if (out.isEmpty())
            out.reserve(int(text.size()));
        out += text.mid(run, i - run).toUtf8();
        out += char(text.at(i).unicode() - kEscape);
        run = i + 1;
    }
    if (run == 0)
        return text.toUtf8();
    out += text.mid(run).toUtf8();
    return out;
}

QByteArray xqByteText::bytes(const QString& text)
{
    return bytes(QStringView(text));
}

QString xqByteText::shownText(const QString& text)
{
    QString out = text;
    for (int i = 0; i < out.size(); ++i)
        if (isByte(out.at(i)) && (i == 0 || !out.at(i - 1).isHighSurrogate()))
            out[i] = QChar::ReplacementCharacter;
    return out;
}
