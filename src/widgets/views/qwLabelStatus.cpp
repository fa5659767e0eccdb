/*
 * Shows a caption and a lamp that displays one of two stored pixmaps. init() must create the
 * labels and pixmaps before setupDisp() places them and reset() shows the off image.
 */
#include "widgets/views/qwLabelStatus.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqLabel.h"

#include <QHBoxLayout>

qwLabelStatus::qwLabelStatus(QWidget* parent) : xqWidget(parent)
{
    init(this);
    setupDisp(this);
    reset();
}

void qwLabelStatus::init(QWidget* w)
{
    m_Label = new xqLabel(w);
    m_Lamp = new xqLabel(w);
    const auto lamp = [](const QString& image) {
        // Stretched to exactly the icon size without keeping proportions, so both images take
        // equal space.
        return QPixmap(image).scaled(xqStyleSheet::iconSize_Large(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    m_Off = lamp(QStringLiteral(":/gray.png"));
    m_On = lamp(QStringLiteral(":/green.png"));
}

void qwLabelStatus::setupDisp(QWidget* w)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_Label);
    row->addStretch(1);
    row->addWidget(m_Lamp);
    w->setLayout(row);
}

void qwLabelStatus::setText(const QString& text)
{
    m_Label->setText(text);
}

QString qwLabelStatus::text() const
{
    return m_Label->text();
}

void qwLabelStatus::setStatus(bool on)
{
    m_Lamp->setPixmap(on ? m_On : m_Off);
}

// The current on/off state is not stored, so the lamp cannot be redrawn from here.
void qwLabelStatus::setStatusPixmap(const QPixmap& off, const QPixmap& on)
{
    m_Off = off;
    m_On = on;
}

void qwLabelStatus::reset()
{
    setStatus(false);
}
