/*
 * Runs a splash window from timers queued up front: a sorted list of random percentages is drawn,
 * one shot per entry moves the progress bar, and a last shot closes the window. The shots carry no
 * value of their own; each takes the next entry through the shared index. They fire only while an
 * event loop runs, so the list is in place before the first one.
 */
#include "widgets/views/xqSplashScreen.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/views/xqProgressBar.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

xqSplashScreen::xqSplashScreen(const QPixmap& pixmap, QWidget*, int durationMs)
    : QSplashScreen(pixmap), m_Duration(durationMs), m_RunTime(durationMs)
{
    m_ProgressBar = new xqProgressBar(this);
    m_ProgressBar->setRange(0, 100);
    m_ProgressBar->setValue(0);
    m_ProgressIndex = 0;
    genRandomNumber();
    setProgress();
    setupStyleSheet();
}

void xqSplashScreen::init(QWidget*)
{
    m_ProgressIndex = 0;
    m_Duration = m_RunTime;
    genRandomNumber();
    setProgress();
}

void xqSplashScreen::genRandomNumber()
{
    m_RandomNumbers.clear();
    // The remainder by 101 includes both 0 and 100. Duplicates can occur, and the bar then stands
    // still for a step.
    for (int i = 0; i < Steps; ++i)
        m_RandomNumbers.append(int(QRandomGenerator::global()->generate() % 101));
    std::sort(m_RandomNumbers.begin(), m_RandomNumbers.end());
}

void xqSplashScreen::setProgress()
{
    // 5000 / 100 = 50, so the shots fall at 0, 50 and so on up to 4950 ms and the close at 5000. A
    // duration under 100 gives a step of 0.
    const int step = m_Duration / Steps;
    for (int i = 0; i < Steps; ++i)
        QTimer::singleShot(i * step, this, &xqSplashScreen::slot_UpdateProgress);
    QTimer::singleShot(m_Duration, this, [this] { close(); });
}

void xqSplashScreen::slot_UpdateProgress()
{
    if (m_ProgressIndex >= m_RandomNumbers.size())
        return;
    m_ProgressBar->setValue(m_RandomNumbers.at(m_ProgressIndex));
    ++m_ProgressIndex;
}

void xqSplashScreen::setupDisp(QWidget* widget)
{
    if (!widget)
        return;
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_ProgressBar, 0);
    widget->setLayout(layout);
}

QString xqSplashScreen::genStyleSheet()
{
    if (!xqStyleSheet::useCustomizeStyle())
        return QString();
    xqStyleSheet b;
    b.addContent(QStringLiteral("border: 10px solid red;"));
    return b.getContent();
}

void xqSplashScreen::setupStyleSheet()
{
    if (xqStyleSheet::useCustomizeStyle())
        setStyleSheet(genStyleSheet());
}

void xqSplashScreen::drawContents(QPainter* painter)
{
    QSplashScreen::drawContents(painter);
}
