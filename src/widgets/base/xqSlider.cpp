/*
 * Adds a remembered value, a status property and hover signals to a slider, and builds a sheet for
 * it. The stored value starts at 0 and moves when updatePreviousData() is called, so isChanged()
 * compares against the last such call. The sheet is put together rule by rule in one reused
 * builder and also covers spin boxes inside the styled widget.
 */
#include "widgets/base/xqSlider.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStepRules.h"
#include "widgets/base/xqStyledWidget.h"

xqSlider::xqSlider(QWidget* parent) : QSlider(parent)
{
    xqStyledWidget::joinPageGroup(this);
}

void xqSlider::setPropertyStatus(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, "xStatus", value);
}

void xqSlider::updatePreviousData()
{
    m_PreviousData = value();
}

// QSlider bounds the value to its present range. If 80 was stored and the maximum is now 50, the
// slider goes to 50 and isChanged() stays true.
void xqSlider::setPreviousData()
{
    setValue(m_PreviousData);
}

bool xqSlider::isChanged() const
{
    return value() != m_PreviousData;
}

QString xqSlider::genStyleSheet()
{
    using S = xqStyleSheet;
    S b;
    QString out;
    // rule() empties the builder, so the text of one rule has to be appended to out before the
    // next rule starts.
    xqStyledWidget::rule(b, QStringLiteral("QSlider")).setFont_Content();
    b.setEdit_Default();
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSlider:hover")).setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    // Hover, focus and disabled selectors weigh the same in a style sheet, so the later rule wins:
    // a focused slider under the pointer shows the focus border.
    xqStyledWidget::rule(b, QStringLiteral("QSlider:focus")).setBorderColor(S::getColor(S::xSC_BORDER_FOCUS));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSlider:disabled")).setEdit_Disable();
    out += b.genStyleSheet();
    // Spin boxes inside a widget styled by the slider's sheet get wide buttons.
    const std::pair<const char*, const char*> spinRules[] = {
        {"QSpinBox::up-button", "width: 28px;background-color: none;subcontrol-position: right top;"},
        {"QSpinBox::down-button", "width: 28px;background-color: none;subcontrol-position: right bottom;"},
        {"QSpinBox::up-button:disabled", "width: 28px;background-color: none;"},
        {"QSpinBox::down-button:disabled", "width: 28px;"},
        {"QSpinBox::up-arrow:disabled", "width: 28px;background-color: none;"},
        {"QSpinBox::down-arrow:disabled, QSpinBox::down-arrow:off", "width: 28px;color: red;"},
    };
    for (const auto& r : spinRules) {
        xqStyledWidget::rule(b, QLatin1String(r.first)).addContent(QLatin1String(r.second));
        out += b.genStyleSheet();
    }
    return out + xqStepRules::hoverStatus(QStringLiteral("QSpinBox"));
}

void xqSlider::setupStyleSheet(QWidget* target)
{
    // The generator is passed as a function, so a null target costs no sheet building.
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

void xqSlider::enterEvent(QEvent* event)
{
    emit hovered(true);
    QSlider::enterEvent(event);
    xqStyledWidget::showToolTipNow(this);
}

void xqSlider::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QSlider::leaveEvent(event);
}
