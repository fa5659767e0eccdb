#pragma once
// What the push, paint and tool buttons share beyond the styled-widget
// convention: the text a button hides and gives back, the hover cursor, the
// drop shadow and the theme colouring of an icon.
//
// GUI thread only.

#include <QCursor>
#include <QIcon>
#include <QString>

class QAbstractButton;
class QWidget;

class xqButtonSupport
{
public:
    xqButtonSupport() = delete;

    // The text a button takes away while it shows none. Hiding a button that
    // is hidden already, or restoring one that is not hidden (nothing taken,
    // or a text set on it since), changes nothing: no text is lost.
    class HiddenText
    {
    public:
        void setHidden(QAbstractButton* button, bool hide);
        // Hidden: the button's text was taken and it still shows none.
        bool isHidden(const QAbstractButton* button) const;
        // The text taken by the last hide.
        const QString& text() const { return m_Text; }

    private:
        QString m_Text;
        bool m_Taken = false;
    };

    // The override cursor of a button under the pointer: a pointing hand, or
    // the forbidden sign while the button is disabled.
    static QCursor hoverCursor(const QWidget* button);

    // A white drop shadow (blur 3, offset 1, 1) as the widget's graphics
    // effect, replacing (and so deleting) any effect it had; then shows it.
    static void installDropShadow(QWidget* widget);

    // The button's icon recoloured in `color` (xqIcon::updateIconTheme); a
    // null icon stays as it is and false is returned.
    static bool recolourIcon(QAbstractButton* button, const QIcon& icon, const QColor& color);
};
