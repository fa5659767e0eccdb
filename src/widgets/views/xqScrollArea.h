#pragma once
// The frameless, resizable, transparent scroll area that wraps the content of
// almost every page. While a theme of the program's own is in use, a page
// widget fills the corner between the two scroll bars, so the corner takes
// the page's look instead of the native one.
//
// GUI thread only.

#include <QScrollArea>
#include <QString>

class QLayout;

class xqScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    static int m_Count;

    explicit xqScrollArea(QWidget* parent = nullptr);

    void init();
    static QString genStyleSheet();
    // Makes `content` the whole of `page`: with an `inner` widget, the content
    // sits on it inside a scroll area filling the page (for pages that may be
    // larger than the window); without one, it is the page's own layout.
    static void setPageLayout(QWidget* page, QLayout* content, QWidget* inner = nullptr);

private:
    int m_Number = 0;
};
