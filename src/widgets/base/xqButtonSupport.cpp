/*
 * Carries out what the buttons share: a text taken away and given back, a hover cursor, a drop
 * shadow and a recoloured icon. Only HiddenText keeps state between calls; the rest acts on the
 * widget handed in, and each entry point copes with a null one.
 */
#include "widgets/base/xqButtonSupport.h"

#include "core/ui/xqIcon.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>

void xqButtonSupport::HiddenText::setHidden(QAbstractButton* button, bool hide)
{
    if (!button)
        return;
    if (hide) {
        // A second hide would store the already empty text over the real one.
        if (isHidden(button))
            return;
        m_Text = button->text();
        m_Taken = true;
        button->setText(QString());
        return;
    }
    // Text set since the hide makes isHidden false, so it stays.
    if (isHidden(button))
        button->setText(m_Text);
    m_Taken = false;
}

bool xqButtonSupport::HiddenText::isHidden(const QAbstractButton* button) const
{
    return m_Taken && button && button->text().isEmpty();
}

QCursor xqButtonSupport::hoverCursor(const QWidget* button)
{
    return QCursor(button && button->isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

void xqButtonSupport::installDropShadow(QWidget* widget)
{
    if (!widget)
        return;
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(Qt::white);
    shadow->setBlurRadius(3.0);
    shadow->setOffset(1.0, 1.0);
    widget->setGraphicsEffect(shadow); // the widget owns it from here
    widget->show();
}

bool xqButtonSupport::recolourIcon(QAbstractButton* button, const QIcon& icon, const QColor& color)
{
    if (!button || icon.isNull())
        return false;
    button->setIcon(xqIcon::updateIconTheme(icon, color));
    return true;
}
