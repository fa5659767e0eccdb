/*
 * Stacks a logo label on a progress bar; setSteps restarts the count with a new length, and each
 * increaseStep then moves the bar on by m_StepSize until it is full.
 */
#include "app/qwSplashScreen.h"

#include "widgets/base/xqLabel.h"
#include "widgets/views/xqProgressBar.h"

#include <QPixmap>
#include <QVBoxLayout>

qwSplashScreen::qwSplashScreen(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwSplashScreen"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_Logo = new xqLabel(this);
    m_Steps = new xqProgressBar(this);
    m_Steps->setTextVisible(true);
    m_Steps->setFormat(QStringLiteral("Loading..."));
    m_Steps->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_Steps->setRange(0, 100);
    m_Steps->setValue(0);

    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->addWidget(m_Logo);
    box->addWidget(m_Steps);
}

void qwSplashScreen::setImage(const QImage& image)
{
    m_Logo->setPixmap(QPixmap::fromImage(image));
}

void qwSplashScreen::setSteps(int steps)
{
    // Zeroed before the range changes, so an old value such as 5 is not left outside a shorter new
    // range such as 0 to 3.
    m_Steps->setValue(0);
    m_Steps->setRange(0, steps);
}

void qwSplashScreen::increaseStep()
{
    int next = m_Steps->value() + m_StepSize;
    // With 8 steps, a ninth call computes 9, past the maximum, and the bar stays at 8.
    if (next < m_Steps->minimum() || next > m_Steps->maximum())
        next = m_Steps->maximum();
    m_Steps->setValue(next);
}

int qwSplashScreen::value() const
{
    return m_Steps->value();
}

int qwSplashScreen::maximum() const
{
    return m_Steps->maximum();
}

void qwSplashScreen::handleMsg(int msg, const QVariant& var)
{
    Q_UNUSED(msg)
    Q_UNUSED(var)
}
