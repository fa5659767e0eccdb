/*
 * Puts a stretching label above a progress bar and paints a translucent background beneath both.
 */
#include "widgets/views/xqPopupMessage.h"

#include "core/ui/xqStyleSheet.h"

#include <QPainter>
#include <QVBoxLayout>

xqPopupMessage::xqPopupMessage(QWidget* parent) : QWidget(parent)
{
    init(this);
    setupDisp(this);
    hide();
}

void xqPopupMessage::init(QWidget* widget)
{
    // An empty range from 0 to 0 turns the bar into Qt's busy indicator.
    m_ProgressBar.setRange(0, 0);
    xqStyleSheet::setDefaultProperties(widget);
    widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void xqPopupMessage::setupDisp(QWidget* widget)
{
    // The layout makes both members children of the widget; being members, they are destroyed
    // before the QWidget base could delete them.
    auto* layout = new QVBoxLayout;
    layout->addWidget(&m_Label, 1);
    layout->addWidget(&m_ProgressBar, 0);
    widget->setLayout(layout);
}

void xqPopupMessage::setText(const QString& text)
{
    m_Label.setText(text);
}

void xqPopupMessage::paintEvent(QPaintEvent*)
{
    QColor light = palette().color(QPalette::Current, QPalette::Light);
    light.setAlpha(200);
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), height()), light);
}
