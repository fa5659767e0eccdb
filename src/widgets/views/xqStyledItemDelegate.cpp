/*
 * Draws and edits item view cells, treating those with a pin record apart and passing the others
 * to the base class. Painting looks for the record in qCablePinDef::Role, while the three editor
 * methods look in the display role; both go through pinRecord. A cell can therefore be painted as
 * a wire and still get an ordinary editor.
 */
#include "widgets/views/xqStyledItemDelegate.h"

#include "widgets/base/xqLabel.h"
#include "widgets/views/qCablePinDef.h"

#include <QPainter>

xqStyledItemDelegate::xqStyledItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The type check turns a value of another kind into null. Callers borrow the pointer and must test
// it, since a stored null comes back as null too.
qCablePinDef* xqStyledItemDelegate::pinRecord(const QVariant& value)
{
    return value.canConvert<qCablePinDef*>() ? value.value<qCablePinDef*>() : nullptr;
}

void xqStyledItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    const qCablePinDef* pin = pinRecord(index.data(qCablePinDef::Role));
    if (pin && !pin->m_Colors.isEmpty()) {
        const QRect cell = option.rect;
        painter->fillRect(cell, pin->m_Colors.at(0));
        // A cell 200 px wide gives 10: the stripe covers pixels 10 to 19 and the text starts at
        // 20. Below 20 px the result is 0, which leaves no stripe and no shift.
        const int w = cell.width() / 20;
        if (pin->m_Colors.size() > 1)
            painter->fillRect(QRect(cell.left() + w, cell.top(), w, cell.height()), pin->m_Colors.at(1));
        initStyleOption(&opt, index);
        opt.palette.setBrush(QPalette::WindowText, QBrush(index.data(Qt::ForegroundRole).value<QColor>()));
        // Only the copy is narrowed; the fills above use the full cell. The shift applies to a
        // one-colour wire too, so names line up across rows.
        opt.rect.setLeft(opt.rect.left() + 2 * w);
    } else {
        opt.palette.setBrush(QPalette::Active, QPalette::Window, QBrush(Qt::black));
        opt.palette.setBrush(QPalette::Active, QPalette::WindowText, QBrush(Qt::white));
    }
    // Comes last so that the text lands on top of the fills.
    QStyledItemDelegate::paint(painter, opt, index);
}

QSize xqStyledItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}

QWidget* xqStyledItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    if (pinRecord(index.data(Qt::DisplayRole)) && index.column() == 0)
        return new xqLabel(parent);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void xqStyledItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const qCablePinDef* pin = pinRecord(index.data(Qt::DisplayRole));
    auto* label = qobject_cast<QLabel*>(editor);
    if (pin && label && index.column() == 0)
        label->setText(pin->m_CableColor);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void xqStyledItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const qCablePinDef* pin = pinRecord(index.data(Qt::DisplayRole));
    // Only a cell without a record writes its editor's value back. For a record the method just
    // restores the label's text.
    if (!pin) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A record's cell is shown, never edited: nothing goes back to the model.
    if (auto* label = qobject_cast<QLabel*>(editor); label && index.column() == 0)
        label->setText(pin->m_CableColor);
}
