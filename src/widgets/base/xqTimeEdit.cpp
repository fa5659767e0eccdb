#include "widgets/base/xqTimeEdit.h"

#include "core/ui/xqStyleSheet.h"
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
    const QString radius = QString::number(S::getTheRadius());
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
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit::up-button"))
        .addContent(QStringLiteral("background-color: none;subcontrol-position: right top;border: none;"
                                   "border-top-right-radius: %1px;")
                        .arg(radius));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit::down-button"))
        .addContent(QStringLiteral("background-color: none;subcontrol-position: right bottom;border: none;"
                                   "border-bottom-right-radius: %1px;")
                        .arg(radius));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit::up-button:hover, QTimeEdit::down-button:hover"))
        .setTheColor(QStringLiteral("background-color"), QColor(242, 242, 247));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit::up-arrow"))
        .addContent(QStringLiteral("image: url(:/triangle_up.png);width: 7px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit::down-arrow"))
        .addContent(QStringLiteral("image: url(:/triangle_down.png);width: 7px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTimeEdit[xStatus=\"%1\"]").arg(QStringLiteral("hover")))
        .setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    return out;
}

void xqTimeEdit::setupStyleSheet(QWidget* target)
{
    if (target)
        target->setStyleSheet(genStyleSheet());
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
