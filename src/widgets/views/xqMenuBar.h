#pragma once
// The menu bar; its rules style every menu bar of the application.
//
// GUI thread only.

#include <QMenuBar>
#include <QString>

class xqMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit xqMenuBar(QWidget* parent = nullptr);

    // Gives `widget` the default font.
    void init(QWidget* widget);

    static QString genStyleSheet();
};
