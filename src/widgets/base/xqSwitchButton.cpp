/*
 * A press flips m_Checked, and the painted knob offset m_StartX then moves towards m_EndX by
 * m_Step per timer tick until it arrives and the timer stops. The running timer is what marks a
 * slide: while it runs, paintEvent leaves the offsets alone, and at rest it derives both from the
 * current size and state. The knob is painted last, over track and text.
 */
#include "widgets/base/xqSwitchButton.h"

#include "core/xqLanguist.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

xqSwitchButton::xqSwitchButton(QWidget* parent) : QWidget(parent)
{
    m_Timer = new QTimer(this);
    m_Timer->setInterval(TickMs);
    connect(m_Timer, &QTimer::timeout, this, &xqSwitchButton::updateValue);
}

bool xqSwitchButton::isSliding() const
{
    return m_Timer->isActive();
}

// Repaints only on a real difference, so setting the value already held costs no paint.
template <class T>
void xqSwitchButton::setMember(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    update();
}

void xqSwitchButton::setSpace(int space) { setMember(m_Space, space); }
void xqSwitchButton::setRadius(int radius) { setMember(m_Radius, radius); }
void xqSwitchButton::setShowText(bool show) { setMember(m_ShowText, show); }
void xqSwitchButton::setShowCircle(bool show) { setMember(m_ShowCircle, show); }
void xqSwitchButton::setAnimation(bool animation) { setMember(m_Animation, animation); }
void xqSwitchButton::setBgColorOn(const QColor& color) { setMember(m_BgColorOn, color); }
void xqSwitchButton::setBgColorOff(const QColor& color) { setMember(m_BgColorOff, color); }
void xqSwitchButton::setSliderColorOn(const QColor& color) { setMember(m_SliderColorOn, color); }
void xqSwitchButton::setSliderColorOff(const QColor& color) { setMember(m_SliderColorOff, color); }
void xqSwitchButton::setTextColor(const QColor& color) { setMember(m_TextColor, color); }
void xqSwitchButton::setTextOn(const QString& text) { setMember(m_TextOn, text); }
void xqSwitchButton::setTextOff(const QString& text) { setMember(m_TextOff, text); }

void xqSwitchButton::setChecked(bool checked)
{
    if (m_Checked == checked)
        return;
    m_Checked = checked;
    // A slide may still be running towards its old m_EndX. The next tick finds no way left to go
    // in the new direction and stops the timer, and the paint after it takes the offset from
    // restX().
    m_StartX = restX();
    update();
}

void xqSwitchButton::updateText()
{
    m_TextOn = xqLanguist::tr("On");
    m_TextOff = xqLanguist::tr("Off");
}

void xqSwitchButton::updateValue()
{
    // At 60 by 24 px, turning on goes 0, 6, 12 up to 36 in six ticks; the seventh stops the timer.
    // It also sets the exact end, for widths where the step does not divide the way.
    if (m_Checked ? m_StartX < m_EndX : m_StartX > m_EndX) {
        m_StartX += m_Checked ? m_Step : -m_Step;
    } else {
        m_StartX = m_EndX;
        m_Timer->stop();
    }
    update();
}

void xqSwitchButton::mousePressEvent(QMouseEvent*)
{
    m_Checked = !m_Checked;
    // A slot that calls setChecked here still steers the slide, as restX() is read only
    // afterwards.
    emit statusChanged(m_Checked);
    m_Step = qMax(1, width() / 10); // a switch under 10 px still reaches its end
    m_EndX = restX();
    if (m_Animation) {
        m_Timer->start();
    } else {
        m_StartX = m_EndX;
        update();
    }
}

void xqSwitchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!painter.isActive())
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Deriving the rest position here keeps the knob at its end after a resize.
    if (!m_Timer->isActive()) {
        m_StartX = restX();
        m_EndX = m_StartX;
    }
    drawBackGround(&painter);
    drawSlider(&painter);
}

void xqSwitchButton::drawBackGround(QPainter* painter)
{
    if (!painter || !painter->isActive())
        return;
    const int w = width();
    const int h = height();
    const int d = qMin(w, h);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_Checked ? m_BgColorOn : m_BgColorOff);
    // At 60 by 24 px: circles 24 px wide at x 0 and 36, joined by a rectangle from x 12 to 48.
    QPainterPath track;
    track.setFillRule(Qt::WindingFill); // the union: overlaps stay filled
    track.addEllipse(0, 0, d, d);
    track.addEllipse(w - d, 0, d, d);
    track.addRect(d / 2, 0, w - d, h);
    painter->drawPath(track);
    painter->setPen(m_TextColor);
    painter->drawText(textRect(), Qt::AlignCenter, shownText());
    painter->restore();
}

QRect xqSwitchButton::textRect() const
{
    const int w = width();
    const int h = height();
    // At 60 by 24 px with a space of 2, s is 15: the text is centred in x 0 to 45 when on, 15 to
    // 60 when off.
    const int s = qMin(w, h) - 2 * m_Space - 5;
    return m_Checked ? QRect(0, 0, w - s, h) : QRect(s, 0, w - s, h);
}

void xqSwitchButton::drawSlider(QPainter* painter)
{
    if (!painter || !painter->isActive())
        return;
    const int knob = qMin(width(), height()) - 2 * m_Space;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_Checked ? m_SliderColorOn : m_SliderColorOff);
    painter->drawEllipse(m_StartX + m_Space, m_Space, knob, knob);
    painter->restore();
}
