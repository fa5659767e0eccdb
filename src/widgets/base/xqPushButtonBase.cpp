/*
 * Keeps a button's style value in two places: m_Property is the value to return to, and the
 * dynamic property is what style sheet selectors match. setTheProperty() writes both and
 * setHighlight() writes the second alone, so ending a highlight loses nothing. The constructor
 * just connects signals; metrics, number and colour role come from prepare(). A painted icon id or
 * a colour role set on the button shows once rethemeIcon() runs.
 */
#include "widgets/base/xqPushButtonBase.h"

#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqStyledWidget.h"

#include <QEvent>

#include <algorithm>

const QString xqPushButtonBase::m_PropertyName = QStringLiteral("xBtnType");

xqPushButtonBase::xqPushButtonBase(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { setHighlight(false); });
    connect(this, &QPushButton::toggled, this, &xqPushButtonBase::handle_Toggled);
}

void xqPushButtonBase::prepare(const char* className, int& counter)
{
    setIconSize(xqStyleSheet::iconSize());
    setMinimumHeight(xqStyleSheet::minimumHight());
    m_ColorId = xqStyleSheet::xSC_BTN_COLOR;
    m_Number = xqStyledWidget::takeNumber(counter);
    xqStyledWidget::nameForDebug(this, className, m_Number, false);
    m_IconId = -1;
    setMouseTracking(true);
    m_HiddenText = xqButtonSupport::HiddenText();
    m_SourceText.clear();
}

bool xqPushButtonBase::event(QEvent* event)
{
    const bool done = QPushButton::event(event);
    const QEvent::Type type = event->type();
    // The base has handled the event by now, so the hint is measured in the new style and font.
    // The minimum can fall as well as rise: with a floor of 24, a hint of 31 gives 31 and a later
    // hint of 20 gives 24.
    if (type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::FontChange) {
        const int least = std::max(xqStyleSheet::minimumHight(), QPushButton::sizeHint().height());
        if (least != minimumHeight())
            setMinimumHeight(least);
    }
    return done;
}

void xqPushButtonBase::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
    m_Property = value;
}

// With a kept value of 3, on shows 1 and off shows 3 again. With no value kept, off passes an
// invalid QVariant, which removes the dynamic property.
void xqPushButtonBase::setHighlight(bool on)
{
    // A page sets it after every reply: the same look again costs no repolish.
    const QVariant value = on ? QVariant(int(HighlightValue)) : m_Property;
    if (property(m_PropertyName.toLatin1().constData()) != value)
        xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqPushButtonBase::setTheIcon(int standardPixmap, const QSize& size)
{
    const QIcon icon = xqStyleSheet::getIcon(QStyle::StandardPixmap(standardPixmap));
    if (icon.isNull())
        return;
    setTheIcon(icon, size);
}

void xqPushButtonBase::setTheIcon(const QIcon& icon, const QSize& size)
{
    setIcon(icon);
    setIconSize(size);
}

void xqPushButtonBase::setTextHide(bool hide)
{
    m_HiddenText.setHidden(this, hide);
}

void xqPushButtonBase::updateText()
{
    // The source is taken once and stays the key for later calls. Translating the shown text
    // instead would fail at the second language change, because that text is already a
    // translation.
    if (m_SourceText.isEmpty())
        m_SourceText = m_HiddenText.isHidden(this) ? m_HiddenText.text() : text();
    setText(xqLanguist::tr(m_SourceText.toUtf8().constData()));
}

void xqPushButtonBase::handle_Toggled()
{
    // The kept value is tested, not the dynamic property, so a switch still changes its glyph
    // while it is highlighted.
    if (!isCheckable() || m_Property != QVariant(int(SwitchValue)))
        return;
    const int glyph = isChecked() ? xqIcon::Icon_SwitchOn : xqIcon::Icon_SwitchOff;
    setIcon(QIcon(xqIcon::getIcon(glyph, 0, iconSize())));
}

void xqPushButtonBase::rethemeIcon()
{
    if (isCheckable() && m_Property == QVariant(int(SwitchValue))) {
        handle_Toggled(); // the switch glyph keeps its own colours
        return;
    }
    const QIcon icon = m_IconId >= 0 ? QIcon(xqIcon::getIcon(m_IconId, 0, QSize(24, 24))) : this->icon();
    xqButtonSupport::recolourIcon(this, icon, xqStyleSheet::getColor(m_ColorId));
}

void xqPushButtonBase::enterEvent(QEvent* event)
{
    // Set before the signal, so a slot on hovered(true) already finds isHovered() true.
    m_Hovered = true;
    emit hovered(true);
    xqStyledWidget::showToolTipNow(this);
    QPushButton::enterEvent(event);
    if (m_Property.toInt() != NoCursorValue)
        m_Cursor.push(xqButtonSupport::hoverCursor(this));
    update();
}

void xqPushButtonBase::leaveEvent(QEvent* event)
{
    m_Hovered = false;
    emit hovered(false);
    QPushButton::leaveEvent(event);
    m_Cursor.pop();
    update();
}

void xqPushButtonBase::hideEvent(QHideEvent* event)
{
    m_Hovered = false; // no leave follows
    QPushButton::hideEvent(event);
}
