/*
 * Applies the shared default properties on construction and builds a small font and alignment rule
 * for widgets that ask for it.
 */
#include "widgets/base/xqRadioButton.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

xqRadioButton::xqRadioButton(QWidget* parent) : QRadioButton(parent)
{
    init(this);
}

xqRadioButton::xqRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    init(this);
}

void xqRadioButton::init(QWidget* w)
{
    xqStyleSheet::setDefaultProperties(w);
}

QString xqRadioButton::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QRadioButton")).setFont_Default(QString());
    b.addContent(QStringLiteral("text-align: left;"));
    return b.genStyleSheet();
}

void xqRadioButton::setupStyleSheet(QWidget* w)
{
    // The sheet is a string built at this moment; later font changes reach the widget through
    // another call.
    if (w)
        w->setStyleSheet(genStyleSheet());
}
