#pragma once
// The application's scroll bars: slim rounded handles that widen under the
// pointer, no arrow buttons, transparent tracks. The metrics keep the handle
// centred in the bar: 4 px thick at rest, 10 px under the pointer, in a 16 px
// bar.
//
// GUI thread only.

#include <QColor>
#include <QScrollBar>
#include <QString>

class xqScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    static const int m_Width_Handle;       // 4
    static const int m_Width_Handle_Hover; // 10
    static const int m_MarginHover;        // 3
    static const int m_Width_Mini;         // 20, the handle's shortest length
    static const int m_Width;              // 16
    static const int m_Margin;             // 6

    explicit xqScrollBar(QWidget* parent = nullptr);

    void init() {}

    static QString genStyleSheet();
    static QString genStyleSheet_line();
    static QString genStyleSheet_handle();
    static QString genStyleSheet_page();
    // "background-color: #ffrrggbb;": the colour made opaque.
    static QString genStyleSheet_background(QColor color);
    // Gives `bar` a sheet of its own with the opaque colour as its
    // background; it keeps that colour across theme changes.
    static void setBackgroundColor(QScrollBar* bar, QColor color);
};
