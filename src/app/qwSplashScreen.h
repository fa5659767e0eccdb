#pragma once
// The splash shown while the main window is built: the brand logo above a
// step bar that advances once per page and once more after the start-up
// messages. A frameless top-level window with a translucent background; the
// main window owns it and closes it at the end of its construction.
//
// It is a page-base widget but never on the bus: it ignores every message.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QImage>

class xqLabel;
class xqProgressBar;

class qwSplashScreen : public xqWidget
{
    Q_OBJECT
public:
    explicit qwSplashScreen(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    // Bar value 0, range 0 to n.
    void setSteps(int steps);
    // One step on; a value beyond either end of the range shows as the maximum.
    void increaseStep();

    int value() const;
    int maximum() const;

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    xqLabel* m_Logo = nullptr;
    xqProgressBar* m_Steps = nullptr;
    int m_StepSize = 1;
};
