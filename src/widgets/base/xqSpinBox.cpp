#include "widgets/base/xqSpinBox.h"

#include "core/ui/xqStyleSheet.h"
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
    const QString radius = QString::number(S::getTheRadius());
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
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::up-button"))
        .addContent(QStringLiteral("background-color: none;subcontrol-position: right top;border: none;"
                                   "border-top-right-radius: %1px;")
                        .arg(radius));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::up-button:hover, QSpinBox::down-button:hover"))
        .setTheColor(QStringLiteral("background-color"), QColor(242, 242, 247));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::down-button"))
        .addContent(QStringLiteral("background-color: none;subcontrol-position: right bottom;border: none;"
                                   "border-bottom-right-radius: %1px;")
                        .arg(radius));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::up-arrow:disabled, QSpinBox::down-arrow:disabled"))
        .addContent(QStringLiteral("background-color: none;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::up-arrow"))
        .addContent(QStringLiteral("image: url(:/triangle_up.png);width: 7px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox::down-arrow"))
        .addContent(QStringLiteral("image: url(:/triangle_down.png);width: 7px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QSpinBox[xStatus=\"%1\"]").arg(QStringLiteral("hover")))
        .setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    return out;
}

void xqSpinBox::setupStyleSheet(QWidget* target)
{
    if (target)
        target->setStyleSheet(genStyleSheet());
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
