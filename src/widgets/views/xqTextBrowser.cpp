/*
 * Builds the style sheet text for text browsers out of the theme's colours at the moment of the
 * call, so a theme change shows only once the text is generated again.
 */
#include "widgets/views/xqTextBrowser.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

const QString xqTextBrowser::m_PropertyName = QStringLiteral("xTextBrowser");

xqTextBrowser::xqTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    xqStyleSheet::setDefaultProperties(this);
}

void xqTextBrowser::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

QString xqTextBrowser::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QTextBrowser")).addContent(QStringLiteral("border-style: solid;"));
    b.setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_TAB_CONTENT_BK));
    return b.genStyleSheet() + setupStyleSheet_Flat();
}

QString xqTextBrowser::setupStyleSheet_Flat()
{
    xqStyleSheet b;
    // A flat browser matches the plain QTextBrowser rule too, so this rule must override border
    // and background itself; whatever it leaves out still comes from the plain one.
    xqStyledWidget::rule(b, xqStyledWidget::variantSelector(QStringLiteral("QTextBrowser"), m_PropertyName, 1))
        .addContent(QStringLiteral("border: none;"));
    b.setForegroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR));
    b.addContent(QStringLiteral("background: transparent;"));
    return b.genStyleSheet();
}
