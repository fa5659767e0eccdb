#pragma once
// What every styled class of the widget layer shares, written once.
//
// A styled class (xqLabel from QLabel, xqCheckBox from QCheckBox, ...) picks
// one of its visual variants by a dynamic property, its style property; the
// variants' rules select on it (`QLabel[xLabelType="12"]`). The rules come from
// the class's static generators, which build them with the style service's
// rule builder in the colours of the current theme and the application font
// size, and nothing else: a generator is a function of (theme, font size).
// The application style sheet joins them (xqAppStyleSheet, widgets/views).
//
// A class using this:
//   - setTheProperty(v): setStyleProperty(this, m_PropertyName, v);
//   - its generators: one rule after the other, each begun with
//     rule(builder, selector), the selector of a variant from variantSelector;
//   - its constructor: number = takeNumber(m_Count); nameForDebug(...);
//     xqStyleSheet::setDefaultProperties(this); where it takes part in change
//     tracking, joinPageGroup(this) (registers only under a page);
//   - its enter/leave: showToolTipNow(this) and an xqOverrideCursor member.
//
// GUI thread only.

#include "core/ui/xqStyleSheet.h"

#include <QColor>
#include <QString>
#include <QVariant>

class QObject;
class QWidget;

class xqStyledWidget
{
public:
    xqStyledWidget() = delete;

    // --- look -------------------------------------------------------------
    // Has the widget's style match the rules anew: unpolish, then polish.
    static void repolish(QWidget* widget);
    // Sets the dynamic property `name` to `value`, then re-polishes, so the
    // variant's rules apply. Setting the same value again re-polishes again.
    static void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);
    static void setStyleProperty(QWidget* widget, const QString& name, const QVariant& value);

    // The selector of one variant: `QLabel[xLabelType="12"]`.
    static QString variantSelector(const QString& qtClass, const QString& property, int value);
    // Begins the next rule of a generator: empties the builder and sets the
    // selector; the caller appends the declarations and takes genStyleSheet().
    static xqStyleSheet& rule(xqStyleSheet& builder, const QString& selector);

    using Generator = QString (*)();
    // A generator's text for a theme and a font size; both are restored after.
    static QString generate(Generator generator, xqStyleSheet::xTheme theme, int fontSize);
    // A class's whole generated text as the target's own style sheet, so its
    // rules apply inside the target whatever the application sheet holds.
    static void setupStyleSheet(QWidget* target, Generator generator);

    // --- naming -----------------------------------------------------------
    // The counter's value as the new instance's number; the counter advances.
    static int takeNumber(int& counter);
    // With the style service's debug flag on: tool tip "<className> <number>",
    // written to the debug log, and the same text as object name when asked.
    // Without it nothing happens.
    static void nameForDebug(QWidget* widget, const char* className, int number, bool setObjectName);

    // --- change tracking --------------------------------------------------
    // Registers the widget in the widget group of its direct parent when that
    // parent is a page (xqWidget), under the widget's own pointer type
    // ("xqCheckBox*"); a widget with any other parent is not tracked.
    template <class W>
    static bool joinPageGroup(W* widget)
    {
        return widget && joinPageGroup(widget->parent(), QVariant::fromValue(widget));
    }
    static bool joinPageGroup(QObject* parent, const QVariant& widget);

    // --- hover ------------------------------------------------------------
    // Shows the widget's own tool tip at once at the pointer.
    static void showToolTipNow(QWidget* widget);
    // The text colour of a hovered or pressed control in the current theme:
    // one that reads on the pale hover and pressed faces of the light theme
    // and on the dark theme's grey ones.
    static QColor stateTextColor(bool pressed);
};
