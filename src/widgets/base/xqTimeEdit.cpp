#include "widgets/base/xqTimeEdit.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStepRules.h"
#include "widgets/base/xqStyledWidget.h"

xqTimeEdit::xqTimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    xqStyledWidget::joinPageGroup(this);
    init(this);
}

void xqTimeEdit::init(QWidget* widget)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    xqStyleSheet::setDefaultProperties(widget);
}

void xqTimeEdit::setPropertyStatus(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, "xStatus", value);
}

void xqTimeEdit::updatePreviousData()
{
    m_PreviousData = time();
}

bool xqTimeEdit::isChanged() const
{
    return time() != m_PreviousData;
}

QString xqTimeEdit::genStyleSheet()
{
    using S = xqStyleSheet;
    S b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit")).setEdit_Default();
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit:disabled")).setEdit_Disable();
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit:hover")).setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit:focus")).setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    const QString time = QStringLiteral("QTimeEdit");
    out += xqStepRules::button(time, true) + xqStepRules::button(time, false) + xqStepRules::buttonHover(time)
           + xqStepRules::arrow(time, true) + xqStepRules::arrow(time, false) + xqStepRules::hoverStatus(time);
    return out;
}

void xqTimeEdit::setupStyleSheet(QWidget* target)
{
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

void xqTimeEdit::enterEvent(QEvent* event)
{
    emit hovered(true);
    QTimeEdit::enterEvent(event);
    xqStyledWidget::showToolTipNow(this);
}

void xqTimeEdit::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QTimeEdit::leaveEvent(event);
}
