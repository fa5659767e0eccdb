#include "widgets/base/xqSpinBox.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStepRules.h"
#include "widgets/base/xqStyledWidget.h"

xqSpinBox::xqSpinBox(QWidget* parent) : QSpinBox(parent)
{
    xqStyledWidget::joinPageGroup(this);
    init(this);
}

void xqSpinBox::init(QWidget*)
{
    m_FixedWidth = 0;
    xqStyleSheet::setDefaultProperties(this);
}

void xqSpinBox::setPropertyStatus(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, "xStatus", value);
}

void xqSpinBox::updatePreviousData()
{
    m_PreviousData = value();
}

void xqSpinBox::setPreviousData()
{
    setValue(m_PreviousData);
}

bool xqSpinBox::isChanged() const
{
    return value() != m_PreviousData;
}

void xqSpinBox::setFixedWidth(int digits)
{
    m_FixedWidth = digits;
}

QString xqSpinBox::textFromValue(int value) const
{
    return QStringLiteral("%1").arg(value, m_FixedWidth, 10, QLatin1Char('0'));
}

QString xqSpinBox::genStyleSheet()
{
    using S = xqStyleSheet;
    S b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox")).setEdit_Default();
    b.setBackgroundColor(S::getColor(S::xSC_EDIT_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox:hover, QSpinBox:focus"))
        .setBorderColor(S::getColor(S::xSC_EDIT_BORDER_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox:disabled")).setEdit_Disable();
    out += b.genStyleSheet();
    const QString spin = QStringLiteral("QSpinBox");
    out += xqStepRules::button(spin, true) + xqStepRules::buttonHover(spin) + xqStepRules::button(spin, false);
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::up-arrow:disabled, QSpinBox::down-arrow:disabled"))
        .addContent(QStringLiteral("background-color: none;"));
    out += b.genStyleSheet();
    out += xqStepRules::arrow(spin, true) + xqStepRules::arrow(spin, false) + xqStepRules::hoverStatus(spin);
    return out;
}

void xqSpinBox::setupStyleSheet(QWidget* target)
{
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

void xqSpinBox::enterEvent(QEvent* event)
{
    emit hovered(true);
    QSpinBox::enterEvent(event);
    xqStyledWidget::showToolTipNow(this);
}

void xqSpinBox::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QSpinBox::leaveEvent(event);
}
