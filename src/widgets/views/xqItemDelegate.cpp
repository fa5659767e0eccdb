/*
 * Supplies a label where an item view expects an editor, fills it from the model and places it
 * over the cell.
 */
#include "widgets/views/xqItemDelegate.h"

#include "widgets/base/xqLabel.h"

xqItemDelegate::xqItemDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* xqItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new xqLabel(parent);
}

void xqItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cast is to QLabel, the base type, and an editor of another kind is left alone.
    if (auto* label = qobject_cast<QLabel*>(editor))
        label->setText(index.data(Qt::DisplayRole).toString());
}

void xqItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* label = qobject_cast<QLabel*>(editor);
    // An empty label writes nothing, so closing the editor cannot blank a cell.
    if (label && model && !label->text().isEmpty())
        model->setData(index, label->text(), Qt::EditRole);
}

void xqItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex&) const
{
    if (editor)
        editor->setGeometry(option.rect);
}
