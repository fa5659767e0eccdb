#pragma once
// Base of the program's main window: two style properties with their setters
// and the rule of the window's frame. It has no message protocol; the main
// window has its own.
//
// GUI thread only.

#include <QMainWindow>
#include <QVariant>

class xqMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static const QString m_PropertyName;             // "xqMainWindowType"
    static const QString m_PropertyName_WindowSate;  // "xqMainWindowType_WindowState"

    explicit xqMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Set the property and re-polish; no rule selects either of them.
    void setTheProperty(const QVariant& value);
    void setTheWindowState(const QVariant& value);

    // The QMainWindow rule, in the current theme.
    static QString genStyleSheet();
};
