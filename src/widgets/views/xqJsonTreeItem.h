#pragma once
// One node of a JSON key/value tree. An item owns its children; its parent
// pointer is not owning. Objects and arrays have children and no value; a
// scalar keeps its value as QJsonValue::toVariant gives it.

#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVector>

class xqJsonTreeItem
{
public:
    xqJsonTreeItem(const QString& key, const QVariant& value, QJsonValue::Type type,
                   xqJsonTreeItem* parent = nullptr);
    // A node carrying per-column texts (the model's header root). Its type is
    // Object until set.
    explicit xqJsonTreeItem(const QVector<QVariant>& columnData, xqJsonTreeItem* parent = nullptr);
    ~xqJsonTreeItem();
    xqJsonTreeItem(const xqJsonTreeItem&) = delete;
    xqJsonTreeItem& operator=(const xqJsonTreeItem&) = delete;

    // Takes ownership; the caller has set the child's parent.
    void appendChild(xqJsonTreeItem* child);
    xqJsonTreeItem* child(int row) const;
    xqJsonTreeItem* parentItem() const { return m_Parent; }
    int childCount() const { return m_Children.size(); }
    int columnCount() const { return m_ColumnData.size(); }
    QVariant data(int column) const;
    // Index among the parent's children; 0 without a parent, -1 when the
    // parent does not list this item.
    int row() const;

    void setKey(const QString& key) { m_Key = key; }
    QString key() const { return m_Key; }
    void setValue(const QVariant& value) { m_Value = value; }
    QVariant value() const { return m_Value; }
    void setType(QJsonValue::Type type) { m_Type = type; }
    QJsonValue::Type type() const { return m_Type; }

    // A new subtree for `value`, keyed "root": object members in key order,
    // array elements keyed by their index. The caller sets the type of the
    // returned item when it is an object or an array.
    static xqJsonTreeItem* load(const QJsonValue& value, xqJsonTreeItem* parent = nullptr);

private:
    QString m_Key;
    QVariant m_Value;
    QJsonValue::Type m_Type = QJsonValue::Object;
    QVector<xqJsonTreeItem*> m_Children;
    QVector<QVariant> m_ColumnData;
    xqJsonTreeItem* m_Parent = nullptr;
};
