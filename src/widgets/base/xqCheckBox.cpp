/*
 * Adds hover signals, a typed state signal and a changed test to QCheckBox, and builds its style
 * rules. The constructor joins the page's group and links stateChanged to handle_stateChanged,
 * which emits checkStateChanged. updatePreviousData stores the checked state as the baseline for
 * isChanged, so a value shown without a new baseline counts as a change. One helper writes the
 * rules, once for plain boxes and once for the title variant.
 */
#include "widgets/base/xqCheckBox.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

const QString xqCheckBox::m_PropertyName = QStringLiteral("xCheckBoxType");
int xqCheckBox::m_Indicator_width = 16;
int xqCheckBox::m_Indicator_height = 16;

xqCheckBox::xqCheckBox(QWidget* parent) : QCheckBox(parent)
{
    xqStyledWidget::joinPageGroup(this);
    init();
}

void xqCheckBox::init()
{
    xqStyleSheet::setDefaultProperties(this);
    connect(this, &QCheckBox::stateChanged, this, &xqCheckBox::handle_stateChanged, Qt::UniqueConnection);
}

void xqCheckBox::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqCheckBox::updatePreviousData()
{
    m_PreviousData = isChecked();
}

bool xqCheckBox::isChanged() const
{
    return isChecked() != m_PreviousData;
}

void xqCheckBox::handle_stateChanged(int state)
{
    // Qt numbers the states 0 unchecked, 1 partial and 2 checked, so the integer converts straight
    // to the enum.
    emit checkStateChanged(Qt::CheckState(state));
}

namespace {
// The plain rules and the title rules differ only in their selector and the
// title's text size.
QString checkBoxRules(const QString& selector, bool title)
{
    using S = xqStyleSheet;
    const QString padding = QStringLiteral("padding: %1px;").arg(S::getThePadding());
    S b;
    QString out;
    xqStyledWidget::rule(b, selector).setFont_Default(QString());
    b.addContent(padding);
    if (title)
        b.addContent(QStringLiteral("font-size: 18px;"));
    b.setForegroundColor(S::getColor(S::xSC_COLOR));
    out += b.genStyleSheet();
    // The accent blue was 4.4:1 on the light theme's pages.
    xqStyledWidget::rule(b, QStringLiteral("%1:hover").arg(selector))
        .setForegroundColor(xqStyledWidget::stateTextColor(false));
    out += b.genStyleSheet();
    // Comes after the hover rule: of two rules of equal weight the later one wins, so a disabled
    // box under the pointer keeps the disabled colour.
    xqStyledWidget::rule(b, QStringLiteral("%1:disabled").arg(selector))
        .setForegroundColor(S::getColor(S::xSC_COLOR_DISABLED));
    out += b.genStyleSheet();
    return out;
}
} // namespace

QString xqCheckBox::genStyleSheet()
{
    return checkBoxRules(QStringLiteral("QCheckBox"), false) + genStyleSheet_Title();
}

QString xqCheckBox::genStyleSheet_Title()
{
    const QString title = xqStyledWidget::variantSelector(QStringLiteral("QCheckBox"), m_PropertyName, 1);
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("%1:indicator").arg(title))
        .addContent(QStringLiteral("width: 24px;height: 24px;"));
    return checkBoxRules(title, true) + b.genStyleSheet();
}

void xqCheckBox::setupStyleSheet(QWidget* target)
{
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

void xqCheckBox::enterEvent(QEvent* event)
{
    // A disabled box emits no hover signal, yet the base handler and the tooltip still run.
    if (isEnabled())
        emit hovered(true);
    QCheckBox::enterEvent(event);
    xqStyledWidget::showToolTipNow(this);
}

void xqCheckBox::leaveEvent(QEvent* event)
{
    if (isEnabled())
        emit hovered(false);
    QCheckBox::leaveEvent(event);
}
