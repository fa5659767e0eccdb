/*
 * Gives the styled widgets common steps for style properties, rule building, debug names, page
 * registration and tool tips. A property change goes through setStyleProperty(), which repolishes
 * the widget so that selectors on the property are matched again. Sheets come from generator
 * functions that read the theme and font size held by xqStyleSheet; generate() swaps these for one
 * call and puts them back.
 */
#include "widgets/base/xqStyledWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqWidget.h"

#include <QCursor>
#include <QDebug>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

void xqStyledWidget::repolish(QWidget* widget)
{
    if (!widget)
        return;
    QStyle* style = widget->style();
    // Qt does not match property selectors again when a dynamic property changes; taking the style
    // off and applying it anew forces that.
    style->unpolish(widget);
    style->polish(widget);
}

void xqStyledWidget::setStyleProperty(QWidget* widget, const char* name, const QVariant& value)
{
    if (!widget)
        return;
    widget->setProperty(name, value);
    repolish(widget);
}

void xqStyledWidget::setStyleProperty(QWidget* widget, const QString& name, const QVariant& value)
{
    setStyleProperty(widget, name.toUtf8().constData(), value);
}

QString xqStyledWidget::variantSelector(const QString& qtClass, const QString& property, int value)
{
    return QStringLiteral("%1[%2=\"%3\"]").arg(qtClass, property).arg(value);
}

xqStyleSheet& xqStyledWidget::rule(xqStyleSheet& builder, const QString& selector)
{
    // The builder is reused from rule to rule, and without this the declarations of the previous
    // one would carry over. Returning it lets the caller chain the first declaration.
    builder.clear();
    builder.setTagName(selector);
    return builder;
}

QString xqStyledWidget::generate(Generator generator, xqStyleSheet::xTheme theme, int fontSize)
{
    if (!generator)
        return QString();
    // Both settings are shared by the whole program, so they are saved before the generator runs
    // and restored before returning.
    const xqStyleSheet::xTheme oldTheme = xqStyleSheet::getTheme();
    const int oldSize = xqStyleSheet::getFontSize();
    xqStyleSheet::setTheme(theme);
    xqStyleSheet::setTheFontSize(fontSize);
    const QString text = generator();
    xqStyleSheet::setTheme(oldTheme);
    xqStyleSheet::setTheFontSize(oldSize);
    return text;
}

void xqStyledWidget::setupStyleSheet(QWidget* target, Generator generator)
{
    if (target && generator)
        target->setStyleSheet(generator());
}

int xqStyledWidget::takeNumber(int& counter)
{
    // The caller gets the count before the increase: a counter at 1 yields 1 and is left at 2.
    return counter++;
}

void xqStyledWidget::nameForDebug(QWidget* widget, const char* className, int number, bool setObjectName)
{
    if (!widget || !xqStyleSheet::isDebugEnabled())
        return;
    const QString name = QStringLiteral("%1 %2").arg(QLatin1String(className)).arg(number);
    widget->setToolTip(name);
    qDebug().noquote() << name;
    if (setObjectName)
        widget->setObjectName(name);
}

bool xqStyledWidget::joinPageGroup(QObject* parent, const QVariant& widget)
{
    // Just the given parent is tested, not its ancestors. A null parent or one of another class
    // gives false and registers nothing.
    auto* page = qobject_cast<xqWidget*>(parent);
    if (!page)
        return false;
    page->addWidgetGroup(widget);
    return true;
}

void xqStyledWidget::showToolTipNow(QWidget* widget)
{
    // An empty tool tip text makes QToolTip hide a tip still on screen, so one from another widget
    // does not linger.
    if (widget)
        QToolTip::showText(QCursor::pos(), widget->toolTip(), widget);
}

QColor xqStyledWidget::stateTextColor(bool pressed)
{
    // In the light theme one blue serves both states, so pressed matters in the dark theme alone.
    if (xqStyleSheet::isThemeLight())
        return QColor(0x00, 0x5A, 0x9E); // 5.8:1 on the hover face, 5.9:1 on the pressed one, 6:1 on a page
    // The dark theme's accent on its hover face (4.6:1); black on the pale
    // pressed face (9.8:1).
    return pressed ? QColor(Qt::black) : xqStyleSheet::getColor(xqStyleSheet::xSC_EDIT_BORDER_HOVER);
}
