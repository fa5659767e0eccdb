#pragma once
// Bytes as text and back, the same bytes whatever they are: what keeps a
// record, a saved row or an export byte for byte while the text in between
// is a QString (masked, matched, shown).
//
// UTF-8 stands as its characters; a byte that is no part of UTF-8 (a Latin-1
// letter of a replayed file, a stray byte) becomes a character of its own,
// U+DC80 to U+DCFF, where no text character stands (a low surrogate alone),
// and bytes() writes it back as that byte. What is not a record (a view, a
// label) may show such a character as it likes (shownText).
//
// Thread-safe: plain functions over their arguments.

#include <QByteArray>
#include <QString>

#include <string_view>

class xqByteText
{
public:
    static QString text(std::string_view bytes);
    static QString text(const QByteArray& bytes) { return text(std::string_view(bytes.constData(), size_t(bytes.size()))); }
    static QByteArray bytes(const QString& text);
    static QByteArray bytes(QStringView text);
    // The text for a view: each byte character as U+FFFD, the rest as it is.
    static QString shownText(const QString& text);
    // Whether the character stands for a byte (0x80 to 0xFF).
    static bool isByte(QChar c) { return c.unicode() >= kFirst && c.unicode() <= kLast; }

private:
    static constexpr char16_t kEscape = 0xDC00; // + the byte
    static constexpr char16_t kFirst = kEscape + 0x80;
    static constexpr char16_t kLast = kEscape + 0xFF;
};
