#pragma once
// The status bar of the main window's status area. Its background colour,
// which the main window sets by connection and window state, lives in the
// palette; its rules give it a transparent border and bare items.
//
// GUI thread only.

#include <QColor>
#include <QStatusBar>
#include <QString>

class xqStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit xqStatusBar(QWidget* parent = nullptr);

    // Fills the background with the colour in every colour group.
    void setBackgroundColor(const QColor& color);

    static QString genStyleSheet();
};
