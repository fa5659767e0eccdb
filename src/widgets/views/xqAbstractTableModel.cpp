/*
 * Forwards the table queries of a view to the callbacks of the record in use, checking each
 * callback before the call because an empty std::function throws.
 */
#include "widgets/views/xqAbstractTableModel.h"

// The own record must be declared before the pointer, which is initialised from it.
xqAbstractTableModel::xqAbstractTableModel(QObject* parent)
    : QAbstractTableModel(parent), m_OwnApi(std::make_unique<xqItemModelApi>()), m_ItemModelApi(m_OwnApi.get())
{
}

xqAbstractTableModel::~xqAbstractTableModel() = default;

void xqAbstractTableModel::setItemModelApi(xqItemModelApi* api)
{
    m_ItemModelApi = api ? api : m_OwnApi.get();
}

int xqAbstractTableModel::rowCount(const QModelIndex& parent) const
{
    return m_ItemModelApi->m_RowCount ? m_ItemModelApi->m_RowCount(parent) : 0;
}

int xqAbstractTableModel::columnCount(const QModelIndex& parent) const
{
    return m_ItemModelApi->m_ColumnCount ? m_ItemModelApi->m_ColumnCount(parent) : 0;
}

QVariant xqAbstractTableModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes stop here, so the data callback need not check for them.
    if (!index.isValid() || !m_ItemModelApi->m_Data)
        return QVariant();
    return m_ItemModelApi->m_Data(index, role);
}

Qt::ItemFlags xqAbstractTableModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    // The callback can add flags but not take away those of the base class.
    return m_ItemModelApi->m_Flags ? base | m_ItemModelApi->m_Flags(index) : base;
}

bool xqAbstractTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The base class stores nothing and returns false.
    return QAbstractTableModel::setData(index, value, role);
}
