/*
 * Holds buttons in a flat list and serves each one to Qt views as a row, with its fields picked by
 * column.
 */
#include "widgets/views/xqButtonListModel.h"

xqButtonListModel::xqButtonListModel(QObject* parent) : QAbstractListModel(parent) {}

void xqButtonListModel::appendButton(const xqButton& button)
{
    // The size before the append is the new row's number: with two buttons held, the third is
    // announced as row 2. The announcement must precede the change.
    const int row = m_Buttons.size();
    beginInsertRows(QModelIndex(), row, row);
    m_Buttons.append(button);
    endInsertRows();
}

int xqButtonListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a button, and buttons have no children.
    return parent.isValid() ? 0 : m_Buttons.size();
}

int xqButtonListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant xqButtonListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_Buttons.size())
        return QVariant();
    const xqButton& button = m_Buttons.at(index.row());
    switch (index.column()) {
    case 0: return button.m_Icon;
    case 1: return button.m_Text;
    case 2: return button.m_ExtraIcon;
    default: return QVariant();
    }
}
