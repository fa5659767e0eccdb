#pragma once
// The frameless, resizable, transparent scroll area that wraps the content of
// almost every page. While a theme of the program's own is in use, a page
// widget fills the corner between the two scroll bars, so the corner takes
// the page's look instead of the native one.
//
// It asks for its content's least width (and room for the vertical scroll
// bar): a page scrolls up and down when the window is short, never sideways,
// where the buttons and titles at its right would be out of sight unnoticed.
// With its sideways scroll bar turned back on (a tool in the engineering
// panel, as wide as the user drags it) it asks for no more than a plain
// scroll area.
//
// GUI thread only.

#include <QScrollArea>
#include <QString>

class QLayout;

class xqScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit xqScrollArea(QWidget* parent = nullptr);

    void init();
    static QString genStyleSheet();
    // Makes `content` the whole of `page`: with an `inner` widget, the content
    // sits on it inside a scroll area filling the page (for pages that may be
    // larger than the window); without one, it is the page's own layout.
    static void setPageLayout(QWidget* page, QLayout* content, QWidget* inner = nullptr);

    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int m_Count;
    int m_Number = 0;
};
