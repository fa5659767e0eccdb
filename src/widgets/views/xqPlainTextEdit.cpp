/*
 * Gives a plain text pane its look and two ways to survive changes to its text. The static
 * builders put style rules together as strings, colours read from the theme at the time of the
 * call, so a sheet already set keeps its old colours until it is built and set again. Caret and
 * scroll position are remembered as plain numbers between saveTextCursor and restoreTextCursor, so
 * they hold through a full rewrite of the text. keepLastChars cuts whole lines from the top of the
 * document.
 */
#include "widgets/views/xqPlainTextEdit.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

const QString xqPlainTextEdit::m_PropertyName = QStringLiteral("xqPlainTextEdit");
int xqPlainTextEdit::m_Count = 1;

namespace {
// The frame shared by the pane kinds: border, radius, margin and font family.
void addFrame(xqStyleSheet& b, const QString& family)
{
    // The family is filled in last, so a percent sign in its name can't be taken for a place
    // marker of an earlier value.
    b.addContent(QStringLiteral("border-width: 1px;border-style: solid;border-radius: %1px;margin: %2px;"
                                "font-family: \"%3\";")
                     .arg(xqStyleSheet::getTheRadius())
                     .arg(xqStyleSheet::getLayoutMargin())
                     .arg(family));
}

QColor translucentBorder()
{
    QColor border = xqStyleSheet::getColor(xqStyleSheet::xSC_BORDER);
    border.setAlpha(127);
    return border;
}

QString variant(int value)
{
    return xqStyledWidget::variantSelector(QStringLiteral("QPlainTextEdit"), xqPlainTextEdit::m_PropertyName, value);
}
} // namespace

xqPlainTextEdit::xqPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    init();
}

void xqPlainTextEdit::init()
{
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(this, "xqPlainTextEdit", m_Number, true);
    setCornerWidget(new xqWidget(this));
    // An explicit minimum overrides the larger minimum size hint, so a layout or splitter may
    // squeeze the pane down to one pixel.
    setMinimumWidth(1);
    xqStyleSheet::setDefaultProperties(this);
    xqStyleSheet::setThefontFamily(this, xqStyleSheet::monospacedFont());
}

void xqPlainTextEdit::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqPlainTextEdit::saveTextCursor()
{
    // Only the caret is kept, not the selection's anchor, so a selection is gone after restoring.
    m_SavedPosition = textCursor().position();
    m_SavedScroll = verticalScrollBar()->value();
}

void xqPlainTextEdit::restoreTextCursor()
{
    // The last valid position is before the document's closing paragraph mark.
    const int last = qMax(0, document()->characterCount() - 1);
    QTextCursor cursor = textCursor();
    cursor.setPosition(qBound(0, m_SavedPosition, last), QTextCursor::MoveAnchor);
    // The caret goes first because setTextCursor may scroll to make it visible; setting the scroll
    // bar afterwards has the last word, within the bar's range.
    setTextCursor(cursor);
    verticalScrollBar()->setValue(m_SavedScroll);
}

void xqPlainTextEdit::setupStyleSheet(QWidget* widget)
{
    if (widget)
        widget->setStyleSheet(genStyleSheet());
}

void xqPlainTextEdit::keyPressEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyPressEvent(event);
    // A second copy after Qt's own: the same selection either way.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C)
        copy();
}

QString xqPlainTextEdit::genStyleSheet()
{
    using S = xqStyleSheet;
    const QColor console = S::getColor(S::xSC_CONSOLE_BK);
    QString out;
    S b;
    xqStyledWidget::rule(b, QStringLiteral("QPlainTextEdit"));
    addFrame(b, S::monospacedFont());
    b.setForegroundColor(S::getColor(S::xSC_COLOR));
    b.setBackgroundColor(console);
    b.setBorderColor(translucentBorder());
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QPlainTextEdit:hover")).setBackgroundColor(console);
    b.setBorderColor(S::getColor(S::xSC_BORDER_FOCUS));
    out += b.genStyleSheet();

    for (const char* selector : {"QPlainTextEdit QScrollBar::horizontal, QPlainTextEdit QScrollBar::vertical",
                                 "QPlainTextEdit QAbstractScrollArea::corner"}) {
        xqStyledWidget::rule(b, QLatin1String(selector)).setTheColor(QStringLiteral("background-color"), console);
        out += b.genStyleSheet();
    }
    // The Wi-Fi rule comes along because its selector matches only panes whose style property is
    // 1; the others keep the general rules above.
    return out + genStyleSheet_WiFi();
}

QString xqPlainTextEdit::genStyleSheet_WiFi()
{
    using S = xqStyleSheet;
    S b;
    xqStyledWidget::rule(b, variant(1));
    addFrame(b, S::fontFamily(0));
    b.setFontSize(10);
    b.addContent(QStringLiteral("font-weight: bold;"));
    b.setForegroundColor(S::getColor(S::xSC_COLOR));
    b.setBackgroundColor(S::getColor(S::xSC_BTN_BK));
    b.setBorderColor(S::getColor(S::xSC_BTN_BK));
    b.addContent(QStringLiteral("padding: 10px;"));
    return b.genStyleSheet();
}

QString xqPlainTextEdit::genStyleSheet_console()
{
    using S = xqStyleSheet;
    S b;
    xqStyledWidget::rule(b, variant(2));
    addFrame(b, S::monospacedFont());
    b.setBackgroundColor(S::getColor(S::xSC_CONSOLE_BK));
    b.setBorderColor(translucentBorder());
    return b.genStyleSheet();
}

// Works out how many characters are too many and moves that point forward to a line start. With
// "abc", "def" and "ghi" on three lines (11 characters) and a bound of 5, over is 6, inside "def";
// the cut moves to 8 and "ghi" remains. With a bound of 7, over is 4, exactly where "def" starts,
// and the cut stays there. A last line longer than the bound is left whole, so the text can then
// exceed it.
void xqPlainTextEdit::keepLastChars(int maxChars)
{
    QTextDocument* doc = document();
    const int over = doc->characterCount() - 1 - maxChars; // the last block's end is no character
    if (over <= 0)
        return;
    // Whole lines go: up to the first line that starts where the text fits
    // the bound, the last line kept whole.
    const QTextBlock block = doc->findBlock(over);
    const int to = block.position() == over || !block.next().isValid() ? block.position() : block.next().position();
    if (to <= 0)
        return;
    // A new cursor starts with its anchor at 0, so moving only its position selects the first
    // characters up to the cut.
    QTextCursor top(doc);
    top.beginEditBlock();
    top.setPosition(to, QTextCursor::KeepAnchor);
    top.removeSelectedText();
    top.endEditBlock();
}
