#pragma once
// Paints a cell that carries a pin record (qCablePinDef* in role 257) as the
// wire: the whole cell in the wire's colour, a stripe of the second colour
// between 1/20 and 2/20 of the width, and the colour name from 2/20 on in the
// cell's foreground colour. Any other cell, and a record without colours, is
// painted by the base class.
//
// A column-0 cell whose display value is itself a pin record gets a read-only
// styled label (xqLabel) as its editor, and nothing is written back from it.
//
// GUI thread only.

#include <QStyledItemDelegate>

class qCablePinDef;

class xqStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum xStyleItemDelegateType {};
    Q_ENUM(xStyleItemDelegateType)

    explicit xqStyledItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The record a value holds, or null.
    static qCablePinDef* pinRecord(const QVariant& value);
};
