/*
 * Shows a JSON document as an editable tree of keys and values and writes the tree back as text.
 * loadJson parses the bytes and replaces the tree of xqJsonTreeItem nodes under m_RootItem; the
 * other load functions and the constructors end there. Model indexes carry raw pointers to these
 * nodes, and the root itself is represented by the invalid index. For output, genJson turns the
 * nodes into Qt JSON values, and the valueToJson family formats those with its own indentation and
 * escaping.
 */
#include "widgets/views/xqJsonItemModel.h"

#include "widgets/views/xqJsonTreeItem.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace {
const char kLineEnd[] = "\r\n";

// Four spaces a level: level 2 gives eight, level 0 none.
void indent(QByteArray& out, int level)
{
    out.append(QByteArray(4 * level, ' '));
}

void appendHex4(QByteArray& out, ushort unit)
{
    out.append("\\u");
    out.append(QByteArray::number(unit, 16).rightJustified(4, '0'));
}
} // namespace

// Turns UTF-16 text into the inside of a JSON string, encoded as UTF-8; the caller adds the
// quotes.
QByteArray escapedString(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const ushort u = text.at(i).unicode();
        // Here continue moves on to the next character of the loop, skipping the encoding steps
        // below the switch.
        switch (u) {
        case '\b': out.append("\\b"); continue;
        case '\t': out.append("\\t"); continue;
        case '\n': out.append("\\n"); continue;
        case '\f': out.append("\\f"); continue;
        case '\r': out.append("\\r"); continue;
        case '"': out.append("\\\""); continue;
        case '\\': out.append("\\\\"); continue;
        default: break;
        }
        if (u < 0x20) {
            appendHex4(out, u);
        } else if (u < 0x80) {
            out.append(char(u));
        } else if (u < 0x800) {
            // Two bytes: U+00E9 becomes c3 a9.
            out.append(char(0xc0 | (u >> 6)));
            out.append(char(0x80 | (u & 0x3f)));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            // The increment consumes the low half of the pair, so the loop does not meet it again.
            // The pair d83d de00 is U+1F600 and becomes f0 9f 98 80.
            const uint code = QChar::surrogateToUcs4(u, text.at(++i).unicode());
            out.append(char(0xf0 | (code >> 18)));
            out.append(char(0x80 | ((code >> 12) & 0x3f)));
            out.append(char(0x80 | ((code >> 6) & 0x3f)));
            out.append(char(0x80 | (code & 0x3f)));
        } else if (QChar::isSurrogate(u)) {
            // A surrogate without its partner has no valid UTF-8 form, so it is kept as an escape.
            appendHex4(out, u);
        } else {
            // Three bytes: U+20AC becomes e2 82 ac.
            out.append(char(0xe0 | (u >> 12)));
            out.append(char(0x80 | ((u >> 6) & 0x3f)));
            out.append(char(0x80 | (u & 0x3f)));
        }
    }
    return out;
}

xqJsonItemModel::xqJsonItemModel(QObject* parent) : QAbstractItemModel(parent)
{
    m_Headers << QStringLiteral("key") << QStringLiteral("value");
    m_RootItem = new xqJsonTreeItem(QVector<QVariant>{m_Headers.at(0), m_Headers.at(1)});
    // An empty object as root lets json() work before anything is loaded: it then writes a pair of
    // braces.
    m_RootItem->setType(QJsonValue::Object);
}

xqJsonItemModel::xqJsonItemModel(const QString& fileName, QObject* parent) : xqJsonItemModel(parent)
{
    // The result is not reported: after a failed load the model simply keeps the empty root. The
    // other loading constructors behave the same way.
    load(fileName);
}

xqJsonItemModel::xqJsonItemModel(QIODevice* device, QObject* parent) : xqJsonItemModel(parent)
{
    load(device);
}

xqJsonItemModel::xqJsonItemModel(const QByteArray& json, QObject* parent) : xqJsonItemModel(parent)
{
    loadJson(json);
}

xqJsonItemModel::~xqJsonItemModel()
{
    delete m_RootItem;
}

bool xqJsonItemModel::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    return loadJson(bytes);
}

bool xqJsonItemModel::load(QIODevice* device)
{
    // The device must already be open for reading; a null device gives false.
    return device && loadJson(device->readAll());
}

bool xqJsonItemModel::loadJson(const QByteArray& json)
{
    // Parsing comes before the reset, so invalid input leaves the present tree and its indexes
    // untouched.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isNull()) {
        qDebug() << "bool xqJsonItemModel::loadJson(const QByteArray&)"
                 << "cannot load json";
        return false;
    }
    // The reset has to start before the old root is deleted, because existing indexes point into
    // that tree. Views and persistent indexes are told to drop them.
    beginResetModel();
    delete m_RootItem;
    if (document.isArray()) {
        m_RootItem = xqJsonTreeItem::load(QJsonValue(document.array()));
        // The root's type decides later whether json() writes square brackets or braces.
        m_RootItem->setType(QJsonValue::Array);
    } else {
        m_RootItem = xqJsonTreeItem::load(QJsonValue(document.object()));
        m_RootItem->setType(QJsonValue::Object);
    }
    endResetModel();
    return true;
}

xqJsonTreeItem* xqJsonItemModel::itemOf(const QModelIndex& index) const
{
    // Mapping the invalid index to the root lets index() and rowCount() treat the top level like
    // any other.
    return index.isValid() ? static_cast<xqJsonTreeItem*>(index.internalPointer()) : m_RootItem;
}

QVariant xqJsonItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const xqJsonTreeItem* item = itemOf(index);
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return item->key();
        if (index.column() == 1)
            return item->value();
    } else if (role == Qt::EditRole && index.column() == 1) {
        return item->value();
    }
    return QVariant();
}

bool xqJsonItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
        return false;
    itemOf(index)->setValue(value);
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

QVariant xqJsonItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // QStringList::value gives an empty string for a section out of range instead of failing.
    return m_Headers.value(section);
}

Qt::ItemFlags xqJsonItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const QJsonValue::Type type = itemOf(index)->type();
    // The value of an array or object is its children, so it is not offered for editing.
    if (index.column() == 1 && type != QJsonValue::Array && type != QJsonValue::Object)
        return QAbstractItemModel::flags(index) | Qt::ItemIsEditable;
    return QAbstractItemModel::flags(index);
}

QModelIndex xqJsonItemModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks row and column against rowCount and columnCount, which also refuses negative
    // numbers.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    xqJsonTreeItem* child = itemOf(parent)->child(row);
    // Both columns of a row carry the same node pointer; the column alone tells key from value.
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex xqJsonItemModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    xqJsonTreeItem* parentItem = itemOf(index)->parentItem();
    // A top-level node's parent is the root, which views know as the invalid index.
    if (!parentItem || parentItem == m_RootItem)
        return QModelIndex();
    // Column 0, because rowCount gives children to that column alone.
    return createIndex(parentItem->row(), 0, parentItem);
}

int xqJsonItemModel::rowCount(const QModelIndex& parent) const
{
    // The invalid index has column -1, so it passes this test and yields the number of top-level
    // rows.
    if (parent.column() > 0)
        return 0;
    return itemOf(parent)->childCount();
}

int xqJsonItemModel::columnCount(const QModelIndex&) const
{
    return 2;
}

// Works from the leaves upwards by recursion. Containers are recognised by their stored type and
// not by having children, so an empty array stays an array.
QJsonValue xqJsonItemModel::genJson(xqJsonTreeItem* item) const
{
    if (item->type() == QJsonValue::Object) {
        QJsonObject object;
        for (int i = 0; i < item->childCount(); ++i) {
            xqJsonTreeItem* child = item->child(i);
            // QJsonObject keeps its keys sorted and unique: the output follows the keys, not the
            // rows, and of two children with equal keys the later one remains.
            object.insert(child->key(), genJson(child));
        }
        return object;
    }
    if (item->type() == QJsonValue::Array) {
        QJsonArray array;
        for (int i = 0; i < item->childCount(); ++i)
            array.append(genJson(item->child(i)));
        return array;
    }
    const QVariant value = item->value();
    if (value.type() == QVariant::Bool)
        return value.toBool();
    return value.toString();
}

// Writes the outermost brackets itself, at level 0, and the content at level 1, always in the
// indented form. The text ends with a line end.
QByteArray xqJsonItemModel::json()
{
    const QJsonValue tree = genJson(m_RootItem);
    QByteArray out;
    if (tree.isArray()) {
        out.append('[').append(kLineEnd);
        arrayContentToJson(tree.toArray(), out, 1, false);
        out.append(']').append(kLineEnd);
    } else {
        out.append('{').append(kLineEnd);
        objectContentToJson(tree.toObject(), out, 1, false);
        out.append('}').append(kLineEnd);
    }
    return out;
}

// The opening bracket gets no indent, since it follows a key or an indent the caller has written;
// the closing one is indented to the caller's level.
void xqJsonItemModel::valueToJson(const QJsonValue& value, QByteArray& out, int level, bool compact)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        break;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // The shortest digits that read back as the same number, without an exponent: 0.1 is
        // written as 0.1.
        if (std::isfinite(d))
            out.append(QByteArray::number(d, 'f', QLocale::FloatingPointShortest));
        else
            out.append("null"); // JSON has no infinity or NaN
        break;
    }
    case QJsonValue::String:
        out.append('"').append(escapedString(value.toString())).append('"');
        break;
    case QJsonValue::Array:
    case QJsonValue::Object: {
        const bool array = value.isArray();
        out.append(array ? '[' : '{');
        if (!compact)
            out.append(kLineEnd);
        // The compact form passes the level on unchanged, so starting from level 0 it gets no
        // spaces at any depth.
        const int inner = compact ? level : level + 1;
        if (array)
            arrayContentToJson(value.toArray(), out, inner, compact);
        else
            objectContentToJson(value.toObject(), out, inner, compact);
        // An empty container in the indented form therefore spans two lines: the opening bracket,
        // then the closing one.
        indent(out, level);
        out.append(array ? ']' : '}');
        break;
    }
    default:
        out.append("null");
        break;
    }
}

void xqJsonItemModel::objectToJson(const QJsonObject& object, QByteArray& out, int level, bool compact)
{
    valueToJson(object, out, level, compact);
    if (!compact)
        out.append(kLineEnd);
}

void xqJsonItemModel::objectContentToJson(const QJsonObject& object, QByteArray& out, int level, bool compact)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The separator goes before each member except the first, so no comma trails after the
        // last one.
        if (it != object.begin())
            out.append(compact ? "," : ",\r\n");
        indent(out, level);
        out.append('"').append(escapedString(it.key())).append(compact ? "\":" : "\": ");
        valueToJson(it.value(), out, level, compact);
    }
    // Ends the last member's line so that the caller's closing bracket starts a new one. An empty
    // object skips this, as the line end after the opening bracket already serves.
    if (!object.isEmpty() && !compact)
        out.append(kLineEnd);
}

void xqJsonItemModel::arrayToJson(const QJsonArray& array, QByteArray& out, int level, bool compact)
{
    valueToJson(array, out, level, compact);
    if (!compact)
        out.append(kLineEnd);
}

void xqJsonItemModel::arrayContentToJson(const QJsonArray& array, QByteArray& out, int level, bool compact)
{
    // Same scheme as for objects, but without keys, and in the array's own order.
    for (int i = 0; i < array.size(); ++i) {
        if (i > 0)
            out.append(compact ? "," : ",\r\n");
        indent(out, level);
        valueToJson(array.at(i), out, level, compact);
    }
    if (!array.isEmpty() && !compact)
        out.append(kLineEnd);
}
