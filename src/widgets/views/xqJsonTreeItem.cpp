/*
 * Builds and frees the nodes of a JSON key/value tree. load() recurses through a QJsonValue, and
 * on the way back each parent names, types and lists the child just built; deleting the top node
 * then frees the whole subtree through the child lists.
 */
#include "widgets/views/xqJsonTreeItem.h"

#include <QJsonArray>
#include <QJsonObject>

xqJsonTreeItem::xqJsonTreeItem(const QString& key, const QVariant& value, QJsonValue::Type type,
                               xqJsonTreeItem* parent)
    : m_Key(key), m_Value(value), m_Type(type), m_Parent(parent)
{
}

xqJsonTreeItem::xqJsonTreeItem(const QVector<QVariant>& columnData, xqJsonTreeItem* parent)
    : m_ColumnData(columnData), m_Parent(parent)
{
}

xqJsonTreeItem::~xqJsonTreeItem()
{
    qDeleteAll(m_Children);
}

void xqJsonTreeItem::appendChild(xqJsonTreeItem* child)
{
    m_Children.append(child);
}

xqJsonTreeItem* xqJsonTreeItem::child(int row) const
{
    return row >= 0 && row < m_Children.size() ? m_Children.at(row) : nullptr;
}

QVariant xqJsonTreeItem::data(int column) const
{
    return column >= 0 && column < m_ColumnData.size() ? m_ColumnData.at(column) : QVariant();
}

int xqJsonTreeItem::row() const
{
    if (!m_Parent)
        return 0;
    // A linear search, so the cost grows with the number of siblings.
    return m_Parent->m_Children.indexOf(const_cast<xqJsonTreeItem*>(this));
}

xqJsonTreeItem* xqJsonTreeItem::load(const QJsonValue& value, xqJsonTreeItem* parent)
{
    auto* item = new xqJsonTreeItem(QVector<QVariant>{}, parent);
    item->setKey(QStringLiteral("root"));
    // The nested load() keys its result "root" and leaves a container typed Object by default, so
    // both are overwritten here. For [[7]] the child ends up keyed "0" with type Array, and its
    // own child "0" is a Double.
    const auto adopt = [item](const QString& key, const QJsonValue& member) {
        xqJsonTreeItem* child = load(member, item);
        child->setKey(key);
        child->setType(member.type());
        item->appendChild(child);
    };
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            adopt(it.key(), it.value());
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            adopt(QString::number(i), array.at(i));
    } else {
        item->setValue(value.toVariant());
        item->setType(value.type());
    }
    return item;
}
