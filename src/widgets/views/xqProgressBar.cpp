/*
 * Numbers and names each bar, and builds two separate sets of rules from the theme's colours: one
 * for progress bars, one for progress dialogs and their labels.
 */
#include "widgets/views/xqProgressBar.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

int xqProgressBar::m_Count = 1;

xqProgressBar::xqProgressBar(QWidget* parent) : QProgressBar(parent)
{
    init();
}

void xqProgressBar::init()
{
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(this, "xqProgressBar", m_Number, false);
}

void xqProgressBar::setupStyleSheet(QWidget* widget)
{
    if (widget)
        widget->setStyleSheet(genStyleSheet());
}

QString xqProgressBar::genStyleSheet()
{
    using S = xqStyleSheet;
    QString out;
    S b;
    xqStyledWidget::rule(b, QStringLiteral("QProgressBar")).setForegroundColor(S::getColor(S::xSC_COLOR));
    out += b.genStyleSheet();
    // The state rules are equally specific, so the later one wins where they clash: a bar both
    // focused and hovered gets the hover border.
    xqStyledWidget::rule(b, QStringLiteral("QProgressBar")).setPseudoStates(QStringLiteral("focus"));
    b.setBorderColor(S::getColor(S::xSC_BORDER_FOCUS));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QProgressBar")).setPseudoStates(QStringLiteral("hover"));
    b.setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QProgressBar")).setPseudoStates(QStringLiteral("disabled"));
    b.setForegroundColor(S::getColor(S::xSC_COLOR_DISABLED));
    return out + b.genStyleSheet();
}

QString xqProgressBar::genStyleSheet_Dialog()
{
    // Without a customized style the result is empty, so dialogs get no rules from here.
    if (!xqStyleSheet::useCustomizeStyle())
        return QString();
    xqStyleSheet b;
    b.setTagName(QStringLiteral("QProgressDialog"));
    b.setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_CONTENT_BK));
    QString rules = b.genStyleSheet();
    // The builder is used again for the label, so it is emptied first to keep the dialog's
    // background out of the second rule.
    b.clear();
    b.setTagName(QStringLiteral("QProgressDialog QLabel"));
    b.setForegroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR));
    // Lets the dialog's own background show through behind the label's text.
    b.addContent(QStringLiteral("background-color: transparent;"));
    return rules + b.genStyleSheet();
}
