/*
 * Styles splitter handles through a dynamic property: setTheVisible turns a flag into a type
 * value, setTheProperty stores it and passes it to the style helper, and the attribute selectors
 * in genStyleSheet choose the look by that value. genStyleSheet_Handle is a separate, simpler rule
 * for one widget's own sheet.
 */
#include "widgets/views/xqSplitter.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

const QString xqSplitter::m_PropertyType = QStringLiteral("xSplitterType");

xqSplitter::xqSplitter(QWidget* parent) : QSplitter(parent)
{
    init();
}

void xqSplitter::init()
{
    setHandleWidth(1);
}

void xqSplitter::setTheProperty(const QVariant& value)
{
    m_Property = value;
    xqStyledWidget::setStyleProperty(this, m_PropertyType, value);
}

void xqSplitter::setTheVisible(bool visible)
{
    setTheProperty(visible ? xVisible : xInvisible);
}

void xqSplitter::setupStyleSheet(QWidget* widget)
{
    if (widget)
        widget->setStyleSheet(genStyleSheet_Handle());
}

QString xqSplitter::genStyleSheet_Handle()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QSplitter::handle"))
        .setBackgroundColor(xqStyleSheet::isThemeDark() ? QColor(255, 255, 255) : QColor(0, 0, 0));
    return b.genStyleSheet();
}

QString xqSplitter::genStyleSheet()
{
    // The first argument is the property's name, the second its value as text, so the visible
    // selector becomes QSplitter[xSplitterType="0"]::handle. Changing the enum values changes the
    // selectors with them.
    const QString format = QStringLiteral("QSplitter[%1=\"%2\"]::handle");
    const QString visible = format.arg(m_PropertyType).arg(xVisible);
    const QString invisible = format.arg(m_PropertyType).arg(xInvisible);
    const QColor pressed = xqStyleSheet::getColor(xqStyleSheet::xSC_SPLITTER_PRESSED);
    QString out;
    xqStyleSheet b;
    const auto add = [&] { out += b.genStyleSheet(); };

    xqStyledWidget::rule(b, QStringLiteral("QSplitter")).addContent(QStringLiteral("padding: 0px;border: none;"));
    add();
    // The bare QSplitter::handle covers splitters whose property is not set. It also matches
    // invisible ones, but the rule for those has an attribute selector and outranks it.
    xqStyledWidget::rule(b, QStringLiteral("QSplitter::handle, %1:horizontal").arg(visible))
        .setTheColor(QStringLiteral("background-color"), xqStyleSheet::getColor(xqStyleSheet::xSC_SPLITTER_COLOR));
    b.addContent(QStringLiteral("padding: 0px;"));
    add();
    xqStyledWidget::rule(b, invisible).addContent(QStringLiteral("background: transparent;"));
    add();
    xqStyledWidget::rule(b, QStringLiteral("QSplitter::handle:horizontal"))
        .addContent(QStringLiteral("max-width: 1px;"));
    add();
    xqStyledWidget::rule(b, QStringLiteral("QSplitter::handle:vertical")).addContent(QStringLiteral("height: 1px;"));
    add();
    xqStyledWidget::rule(b, QStringLiteral("%1:pressed, %2:pressed").arg(visible, invisible))
        .setBackgroundColor(pressed);
    add();
    // Two pseudo-states outrank the single one of the 1px rule, so the limit rises to 4px while
    // pressed. The colour is set again because the rule above matches only splitters that have the
    // property.
    xqStyledWidget::rule(b, QStringLiteral("QSplitter::handle:horizontal:pressed"))
        .addContent(QStringLiteral("max-width: 4px;"));
    b.setBackgroundColor(pressed);
    add();
    return out + QStringLiteral("QSplitterHandle:hover {} ");
}
