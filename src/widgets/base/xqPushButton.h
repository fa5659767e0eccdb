#pragma once
// The styled push button: the most widely created control of the program.
//
// On top of what it shares with the self-painted button (xqPushButtonBase:
// style value and highlight, icon colouring, switch glyph, text hiding and
// retranslation, hover) it has the style rules of the "xBtnType" variants:
//   0 plain: gradient face, white text       1 highlight: green face
//   3 flat                                    5, 6 window buttons (6: red hover)
//   11, 12 group header (11: no hover cursor) 13 small padding
//   14 toggle switch (base rules, switch glyph as icon)
// A value without rules of its own shows the plain look.
//
// Every push button sits in one registry while it lives; after a theme change
// updateAllIconTheme() recolours the icons of all of them. Made with a page as
// parent, a button joins the page's change tracking: never changed, and the
// group's updateText() retranslates it.
//
// GUI thread only.

#include "widgets/base/xqPushButtonBase.h"

#include <QList>
#include <QStringList>

class QPainter;

class xqPushButton : public xqPushButtonBase
{
    Q_OBJECT
public:
    // The number the next instance takes.
    static int nextNumber() { return m_Count; }

    explicit xqPushButton(QWidget* parent = nullptr);
    ~xqPushButton() override;

    void init(QWidget* w);

    void setTheIconId(int id) { m_IconId = id; }
    // This button's icon in its colour role's theme colour, then a re-polish.
    void updateIconTheme();
    // Recolours the icon of every live push button (painted icon id first).
    static void updateAllIconTheme();
    // Recorded only: the button's face is QPushButton's and is not rotated.
    void setIconRotateDeg(double degrees);
    double iconRotateDeg() const { return m_IconRotateDeg; }

    // Its size hint fits the widest of `texts` (switching between them moves
    // nothing) and is as tall as a line of Chinese (switching languages moves
    // nothing either), yet a layout short of room may narrow it down to its least
    // width (an explicit one, else its icon and an ellipsis): the text then
    // shows elided. So a translation wider than the room it has never widens
    // the window.
    void setElidingTexts(const QStringList& texts);
    // The text as the button draws it at its width: elided when it is
    // eliding and narrower than its text needs, else text().
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setupGraphicsEffect();
    // One own rule: this background colour (replaces any own style sheet).
    void setBackgroundColor(const QColor& color);
    // Gives `w` the flat, transparent button declarations as its own sheet.
    void setupStyleSheet(QWidget* w);

    static QString genStyleSheet();
    static QString genStyleSheet_Flat();
    static QString genStyleSheet_Small();
    static QString genStyleSheet_GroupBox();
    static QString genStyleSheet_Menu_MaxMin();
    static QString genStyleSheet_Highlight();
    static QString genStyleSheet_Text(); // not part of genStyleSheet()

    // Window-button glyphs, drawn on the glyph painter; nothing without one.
    void paintEvent_DrawBorder(QPainter* painter);
    void paintMinimum(QPaintEvent* event);
    void paintMaximum(QPaintEvent* event);
    void paintClose(QPaintEvent* event);

public slots:
    void handle_Msg(int msg, const QVariant& var);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The painter paintMinimum and paintMaximum draw on; null: they draw nothing.
    void setGlyphPainter(QPainter* painter) { m_Painter = painter; }

private:
    static int m_Count; // instance counter, 1 before the first button
    static QList<xqPushButton*> m_BtnList;
    // What QPushButton's size hint would be with `text` shown.
    QSize hintFor(const QString& text) const;

    double m_IconRotateDeg = 0.0;
    QStringList m_ElidingTexts; // empty: QPushButton's sizes and face
    QPainter* m_Painter = nullptr;
};
