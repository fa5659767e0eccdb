#pragma once
// An item delegate whose editor is a styled label (xqLabel): the cell's text is shown, not
// edited, and a non-empty label text is written back.
//
// GUI thread only.

#include <QItemDelegate>

class xqItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit xqItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
