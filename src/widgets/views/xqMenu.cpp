/*
 * Handles a menu's tool tips and supplies its style rules. event() sees what the menu receives,
 * asks ownToolTip() for a tip on a tool-tip request, and hands the event on to QMenu in either
 * case.
 */
#include "widgets/views/xqMenu.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QAction>
#include <QHelpEvent>
#include <QToolTip>

const char xqMenu::m_PropertyName[] = "xMenuType";

xqMenu::xqMenu(QWidget* parent) : QMenu(parent)
{
    xqStyleSheet::setDefaultProperties(this);
}

void xqMenu::init(QWidget* widget)
{
    xqStyleSheet::setDefaultProperties(widget);
}

// Repeats Qt's stripping on the text and compares: "&Open..." becomes "Open", so a tip of "Open"
// counts as not set, even if it was set to exactly that.
QString xqMenu::ownToolTip(const QAction* action)
{
    // QAction answers its text, stripped of "&" and "...", for a tip never
    // set; only a tip that says something else is the action's own.
    QString text = action->text().isEmpty() ? action->iconText() : action->text();
    text.remove(QStringLiteral("..."));
    // After a removal i still moves on, past the character that slid into its place, so "A && B"
    // ends as "A & B".
    for (int i = 0; i < text.size(); ++i) // "&&" leaves one "&", as in Qt
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1);
    text = text.trimmed();
    const QString tip = action->toolTip();
    return tip == text ? QString() : tip;
}

bool xqMenu::event(QEvent* event)
{
    QAction* active = activeAction();
    const QString tip = event->type() == QEvent::ToolTip && active ? ownToolTip(active) : QString();
    // The tip is non-empty only for a ToolTip event, which is what makes the cast valid. Showing
    // an empty text hides the current tip.
    if (!tip.isEmpty())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip);
    else
        QToolTip::showText(QPoint(0, 0), QString());
    return QMenu::event(event);
}

QString xqMenu::genStyleSheet()
{
    using S = xqStyleSheet;
    QString out;
    S b;
    xqStyledWidget::rule(b, QStringLiteral("QMenu")).addContent(QStringLiteral("border: 1px solid gray;"));
    b.setBackgroundColor(S::getColor(S::xSC_TAB_CONTENT_BK));
    b.setForegroundColor(S::getColor(S::xSC_COLOR));
    b.addContent(QStringLiteral("padding: 10px;"));
    out += b.genStyleSheet();
    // Selection sets only the background and the checked state only the text colour, so an entry
    // in both states shows both.
    xqStyledWidget::rule(b, QStringLiteral("QMenu::item:selected"))
        .setBackgroundColor(S::getColor(S::xSC_BTN_CHECKED_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QMenu::item:checked"))
        .setForegroundColor(S::getColor(S::xSC_COLOR_CHECKED));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QMenu::item")).addContent(QStringLiteral("padding: 5px 15px 5px 5px;"));
    return out + b.genStyleSheet();
}
