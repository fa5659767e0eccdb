#pragma once
// A table model whose answers come from callbacks, so a page can show a table
// without writing a model class. An empty callback answers 0 rows, 0
// columns, no data or no extra flags.
//
// The model owns the record it creates at construction; a record given to
// setItemModelApi stays the caller's and must outlive its use here.
//
// Lives on the thread that owns it.

#include <QAbstractTableModel>

#include <functional>
#include <memory>

struct xqItemModelApi
{
    std::function<QVariant(const QModelIndex&, int)> m_Data;
    std::function<int(const QModelIndex&)> m_RowCount;
    std::function<int(const QModelIndex&)> m_ColumnCount;
    // Flags added to the base class's flags.
    std::function<Qt::ItemFlags(const QModelIndex&)> m_Flags;
};

class xqAbstractTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit xqAbstractTableModel(QObject* parent = nullptr);
    ~xqAbstractTableModel() override;

    // Uses `api` from now on (null: the model's own record again). Emits no
    // reset: the caller resets views it has already shown.
    void setItemModelApi(xqItemModelApi* api);
    xqItemModelApi* itemModelApi() const { return m_ItemModelApi; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    std::unique_ptr<xqItemModelApi> m_OwnApi;
    xqItemModelApi* m_ItemModelApi = nullptr;
};
