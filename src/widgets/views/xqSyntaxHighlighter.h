#pragma once
// Paints every match of up to six regular expressions in a document: bold
// white text on one fixed colour per pattern. Where matches of two patterns
// overlap, the higher index wins. A pattern change applies to blocks
// highlighted after it. An empty pattern, or one that does not compile,
// highlights nothing; the others keep working.
//
// GUI thread only.

#include <QColor>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

class xqSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    static constexpr int PatternCount = 6;

    explicit xqSyntaxHighlighter(QTextDocument* document);

    // Replaces the pattern of entry index modulo 6 (negative indexes wrap
    // too), case-sensitive. Does not re-highlight.
    void updatePattern(int index, const QString& pattern);
    // Dark red, magenta, cyan, green, blue, yellow for 0 to 5; dark grey
    // otherwise.
    static QColor getPatternColor(int index);

protected:
    void highlightBlock(const QString& text) override;

private:
    void init();

    struct Entry
    {
        QRegularExpression expression;
        QTextCharFormat format;
    };
    std::array<Entry, PatternCount> m_Entries;
};
