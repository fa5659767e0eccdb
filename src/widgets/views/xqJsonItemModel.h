#pragma once
// A JSON document as a two-column tree (key, value) for any item view. Scalar
// values are editable in the value column; json() writes the tree back.
//
// The written text is a fixed format that readers rely on: CR LF line ends,
// four blanks per level, booleans as true/false and every other scalar
// (numbers and nulls included) as a string. Object members come out in key
// order.
//
// A load that fails (unreadable file, text that is not JSON) returns false and
// leaves the tree shown as it was.
//
// Lives on the thread that owns it; nothing is locked.

#include <QAbstractItemModel>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

class QIODevice;
class xqJsonTreeItem;

// The text as UTF-8 with JSON escapes; a lone surrogate becomes \uXXXX.
QByteArray escapedString(const QString& text);

class xqJsonItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit xqJsonItemModel(QObject* parent = nullptr);
    xqJsonItemModel(const QString& fileName, QObject* parent = nullptr);
    xqJsonItemModel(QIODevice* device, QObject* parent = nullptr);
    xqJsonItemModel(const QByteArray& json, QObject* parent = nullptr);
    ~xqJsonItemModel() override;

    bool load(const QString& fileName);
    bool load(QIODevice* device);
    bool loadJson(const QByteArray& json);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

    // The whole tree as indented text.
    QByteArray json();
    QJsonValue genJson(xqJsonTreeItem* item) const;

    // The writer's steps; `indent` is the level (four blanks each). Compact
    // drops line breaks and the blank after a colon, not the indentation.
    static void valueToJson(const QJsonValue& value, QByteArray& out, int indent, bool compact);
    static void objectToJson(const QJsonObject& object, QByteArray& out, int indent, bool compact);
    static void objectContentToJson(const QJsonObject& object, QByteArray& out, int indent, bool compact);
    static void arrayToJson(const QJsonArray& array, QByteArray& out, int indent, bool compact);
    static void arrayContentToJson(const QJsonArray& array, QByteArray& out, int indent, bool compact);

private:
    xqJsonTreeItem* itemOf(const QModelIndex& index) const;

    xqJsonTreeItem* m_RootItem = nullptr;
    QStringList m_Headers;
};
