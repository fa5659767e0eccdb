/*
 * Colours regular expression matches block by block. Construction gives each entry its format,
 * updatePattern later supplies the expression, and highlightBlock, which Qt calls for each block,
 * applies the entries in index order so that a later setFormat replaces an earlier one.
 */
#include "widgets/views/xqSyntaxHighlighter.h"

#include <QFont>

xqSyntaxHighlighter::xqSyntaxHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    init();
}

void xqSyntaxHighlighter::init()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    for (int index = 0; index < PatternCount; ++index) {
        format.setForeground(QBrush(Qt::white, Qt::SolidPattern));
        format.setBackground(QBrush(getPatternColor(index), Qt::SolidPattern));
        m_Entries[index].format = format;
    }
}

void xqSyntaxHighlighter::updatePattern(int index, const QString& pattern)
{
    // The remainder keeps the sign in C++, hence the second step: -1 gives -1, then 5, and 5
    // stays; 7 gives 1, then 7, then 1 again.
    const int entry = ((index % PatternCount) + PatternCount) % PatternCount;
    m_Entries[entry].expression = QRegularExpression(pattern);
}

QColor xqSyntaxHighlighter::getPatternColor(int index)
{
    static const Qt::GlobalColor colors[PatternCount] = {Qt::darkRed,   Qt::darkMagenta, Qt::darkCyan,
                                                         Qt::darkGreen, Qt::darkBlue,    Qt::darkYellow};
    return index >= 0 && index < PatternCount ? QColor(colors[index]) : QColor(Qt::darkGray);
}

void xqSyntaxHighlighter::highlightBlock(const QString& text)
{
    for (const Entry& entry : m_Entries) {
        // An empty pattern matches only empty spans; an invalid one nothing
        // (and Qt would warn on every block).
        if (entry.expression.pattern().isEmpty() || !entry.expression.isValid())
            continue;
        // The text is one block, so a match cannot run across a line break between paragraphs.
        QRegularExpressionMatchIterator matches = entry.expression.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            setFormat(match.capturedStart(0), match.capturedLength(0), entry.format);
        }
    }
}
