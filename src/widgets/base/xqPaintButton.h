#pragma once
// A push button that paints its whole face itself, in the colours of the
// styled push button's plain rules: a vertical gradient in the theme's
// colours, a rounded border, white text and a white icon, with the theme's
// focus, hover, pressed and disabled colours. The application style sheet
// does not reach its face: its style values (the highlight among them) only
// decide the hover cursor, as for the push button.
//
// It keeps a registry and an instance counter of its own, apart from the push
// button's. Made with a page as parent it registers in the page's group,
// which does not know the class (debug lines, never changed).
//
// GUI thread only.

#include "widgets/base/xqPushButtonBase.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>

class xqPaintButton : public xqPushButtonBase
{
    Q_OBJECT
public:
    // The number the next instance takes.
    static int nextNumber() { return m_Count; }

    explicit xqPaintButton(QWidget* parent = nullptr);
    ~xqPaintButton() override;

    // The construction set-up once more: registers the button again and gives
    // it a new instance number; empties the hidden and source texts.
    void init(QWidget* w);

    // Recolours the icon of every live paint button.
    static void updateAllIconTheme();

    // Where the face's content goes on a button of size `button`, with an
    // icon of `icon` (an empty size: no icon) and a text of `text`. A null
    // rectangle is not drawn; the text is drawn centred in its rectangle.
    struct Layout
    {
        QRect icon;
        QRect text;
    };
    static Layout layoutFace(const QSize& button, const QSize& icon, const QSize& text, bool hovered);

    // The face's colours in a state; a fill without a colour is the gradient.
    struct Colors
    {
        QColor fill;
        QColor border;
        QColor text; // of the text beside an icon
    };
    static Colors colorsFor(bool focused, bool hovered, bool pressed, bool disabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static int m_Count; // instance counter, 1 before the first button
    void prepareFace();

    static QList<xqPaintButton*> m_BtnList;
};
