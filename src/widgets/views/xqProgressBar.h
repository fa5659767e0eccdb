#pragma once
// The linear progress bar (main window, status bar, firmware upgrade, splash).
// Range, value and text are QProgressBar's. Its rules are not in the
// application sheet: they reach a bar only through setupStyleSheet.
//
// GUI thread only.

#include <QProgressBar>
#include <QString>

class xqProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit xqProgressBar(QWidget* parent = nullptr);

    void init();
    // Sets genStyleSheet() as `widget`'s own sheet.
    void setupStyleSheet(QWidget* widget);
    // The rules setupStyleSheet installs, in the current theme.
    static QString genStyleSheet();
    // The application sheet's rules for progress dialogs: the theme's
    // background and text, so the dark theme's light text never sits on the
    // platform's light grey.
    static QString genStyleSheet_Dialog();

private:
    static int m_Count;
    int m_Number = 0;
};
