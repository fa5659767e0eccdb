#include "widgets/base/xqComboBox.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqListView.h"
#include "widgets/base/xqStepRules.h"
#include "widgets/base/xqStyledWidget.h"

#include <QEvent>
#include <QStandardItemModel>

xqComboBox::xqComboBox(QWidget* parent) : QComboBox(parent)
{
    xqStyledWidget::joinPageGroup(this);
    setMaxVisibleItems(10);
    xqStyleSheet::setDefaultProperties(this);
    xqStyleSheet::setThefontFamily(this, xqStyleSheet::monospacedFont());
    m_Building = false;
}

bool xqComboBox::event(QEvent* event)
{
    // QComboBox makes a popup of its own to handle these (a click, a wheel
    // turn or a typed letter on the closed box, a later font): the xqListView
    // is made first. A popup made with Qt's list under a style sheet and the
    // list swapped after opens without its frame.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress
        || (type == QEvent::FontChange && !m_Building))
        ensureView();
    return QComboBox::event(event);
}

void xqComboBox::changeEvent(QEvent* event)
{
    // QComboBox hands a new font to its popup, making the popup for it: the
    // fonts set while the box is built skip that (no size hint is computed
    // yet, and the popup takes the box's font when it is made).
    if (m_Building && event->type() == QEvent::FontChange) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void xqComboBox::init(QWidget* widget)
{
    setupView(widget);
}

void xqComboBox::showPopup()
{
    ensureView();
    QComboBox::showPopup();
}

void xqComboBox::setItemDelegate(QAbstractItemDelegate* delegate)
{
    ensureView();
    QComboBox::setItemDelegate(delegate);
}

void xqComboBox::ensureView()
{
    if (m_ViewMade)
        return;
    setView(new xqListView(this)); // the combo box takes it over
    m_ViewMade = true;
    // The popup takes the box's font as a font change hands it over: under a
    // style sheet a popup window inherits no font from its box.
    QEvent fontChange(QEvent::FontChange);
    QComboBox::changeEvent(&fontChange);
}

void xqComboBox::setupView(QWidget* fontTarget)
{
    setView(new xqListView(fontTarget)); // the combo box takes it over
    m_ViewMade = true;
    setMaxVisibleItems(10);
    xqStyleSheet::setDefaultProperties(fontTarget);
    xqStyleSheet::setThefontFamily(this, xqStyleSheet::monospacedFont());
}

void xqComboBox::addItem_Int(const QString& text, int value)
{
    addItem(text, QVariant(value));
}

void xqComboBox::setCurrentIndexByValue(int value)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toInt() == value) {
            setCurrentIndex(i);
            m_PreviousData = currentIndex();
            return;
        }
    }
}

int xqComboBox::getIndexByValue(const QVariant& value) const
{
    for (int i = 0; i < count(); ++i)
        if (QVariant(itemData(i).toInt()) == value)
            return i;
    return -1;
}

int xqComboBox::getCurrentItemDataValue() const
{
    return getItemDataValue(this, currentIndex());
}

int xqComboBox::getItemDataValue(const QComboBox* box, int i)
{
    if (!box)
        return 0;
    return box->itemData(i < 0 ? 0 : i).toInt();
}

char xqComboBox::getItemData_Char(const QComboBox* box)
{
    if (!box || box->currentIndex() < 0)
        return 0;
    const QVariant data = box->currentData();
    if (!data.canConvert<QChar>())
        return 0;
    const ushort code = data.toChar().unicode();
    return code > 255 ? 0 : char(code);
}

void xqComboBox::setItemEnabled(int index, bool enabled)
{
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (index < 0 || index >= count() || !items)
        return;
    QStandardItem* item = items->item(index);
    if (!item)
        return;
    const Qt::ItemFlags both = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    item->setFlags(enabled ? item->flags() | both : item->flags() & ~both);
}

void xqComboBox::setItemShow(int index, bool show)
{
    if (index < 0 || index >= count())
        return;
    ensureView(); // the rows hidden on the list the popup shows
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setRowHidden(index, !show);
    setItemEnabled(index, show);
}

void xqComboBox::adjustWidth()
{
    update();
    int longest = 0;
    for (int i = 0; i < count(); ++i)
        longest = qMax(longest, itemText(i).size());
    setMinimumWidth((xqStyleSheet::getFontSize() + 1) * longest);
    update();
}

void xqComboBox::setPropertyStatus(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, "xStatus", value);
}

void xqComboBox::updatePreviousData()
{
    m_PreviousData = currentIndex();
}

bool xqComboBox::isChanged() const
{
    return currentIndex() != m_PreviousData;
}

QString xqComboBox::genStyleSheet()
{
    using S = xqStyleSheet;
    const QString padding = QStringLiteral("%1: %2px;");
    const int pad = S::getThePadding();
    S b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QComboBox")).setEdit_Default();
    b.addContent(QStringLiteral("font-family: \"%1\";").arg(S::monospacedFont()));
    for (const char* side : {"padding-top", "padding-bottom", "padding-right", "padding-left"})
        b.addContent(padding.arg(QLatin1String(side)).arg(pad));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QComboBox QAbstractItemView"))
        .addContent(QStringLiteral("padding: 0px;margin: 0px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QComboBox::disabled")).setEdit_Disable();
    out += b.genStyleSheet();
    // The next two keep the tag and add a state to it.
    b.clear();
    b.setTagName(QStringLiteral("QComboBox::disabled"));
    b.setPseudoStates(QStringLiteral("focus"));
    b.setBorderColor(S::getColor(S::xSC_BORDER_FOCUS));
    out += b.genStyleSheet();
    b.clear();
    b.setTagName(QStringLiteral("QComboBox::disabled"));
    b.setPseudoStates(QStringLiteral("hover"));
    b.setBorderColor(S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QComboBox QAbstractItemView::item:disabled"))
        .setForegroundColor(S::getColor(S::xSC_COLOR_DISABLED));
    out += b.genStyleSheet();
    const auto subControl = [&b](const char* sub, const char* state) -> xqStyleSheet& {
        xqStyledWidget::rule(b, QStringLiteral("QComboBox"));
        b.setSubControl(QLatin1String(sub));
        b.setPseudoStates(QLatin1String(state));
        return b;
    };
    subControl("drop-down", "")
        .addContent(QStringLiteral("padding: 0px;subcontrol-origin: padding;subcontrol-position: bottom right;"
                                   "border-width: 1px;"));
    b.setTheColor(QStringLiteral("background-color"), QColor(242, 242, 247));
    out += b.genStyleSheet();
    subControl("drop-down", "hover").setTheColor(QStringLiteral("background-color"), QColor(142, 142, 147));
    out += b.genStyleSheet();
    subControl("drop-down", "disable").addContent(QStringLiteral("background-color: none;"));
    out += b.genStyleSheet();
    out += xqStepRules::arrow(QStringLiteral("QComboBox"), false);
    xqStyledWidget::rule(b, QStringLiteral("QComboBox::down-arrow:disabled"))
        .addContent(QStringLiteral("background-color: none;"));
    out += b.genStyleSheet();
    return out + xqStepRules::hoverStatus(QStringLiteral("QComboBox"));
}

void xqComboBox::setupStyleSheet(QWidget* target)
{
    xqStyledWidget::setupStyleSheet(target, &genStyleSheet);
}

void xqComboBox::enterEvent(QEvent* event)
{
    emit hovered(true);
    QComboBox::enterEvent(event);
    m_Cursor.push(QCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor));
    xqStyledWidget::showToolTipNow(this);
}

void xqComboBox::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QComboBox::leaveEvent(event);
    m_Cursor.pop();
}

QSize xqComboBoxItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(1, 40);
}
