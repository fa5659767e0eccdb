/*
 * Checks the path from JSON bytes into a tree of xqJsonTreeItem rows and back to text, together
 * with the editing and signals a view depends on. Loading through the model and writing with
 * json() turns numbers and nulls into strings. The static writers take Qt JSON values directly and
 * keep them as numbers and null, so the two groups of tests expect different text for the same
 * value. Each test builds its own model, and most of the editing and loading tests share the
 * report fragment kReport.
 */
#include "support/xLogCapture.h"
#include "widgets/views/xqJsonItemModel.h"
#include "widgets/views/xqJsonTreeItem.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {
// A loaded diagnosis-report fragment: objects, arrays, every scalar kind.
const QByteArray kReport = R"({"mmsi": 244123456, "name": "PILOT 7", "ok": true, "alarms": [{"id": 1, "text": null}],
                              "gnss": {"fix": 3.5, "sats": []}})";
} // namespace

// The JSON key/value tree: loading, editing, and its text format.
class tst_xqJsonItemModel : public QObject
{
    Q_OBJECT
private slots:
    void writtenBytes_data();
    void writtenBytes();
    void escapes_data();
    void escapes();
    void numbers_data();
    void numbers();
    void compactKeepsIndentation();
    void treeOfAnArray();
    void flagsAndEdits_data();
    void flagsAndEdits();
    void headers();
    void badInputKeepsTheTree();
    void loadsFromFileDeviceAndBytes();
    void passesTheModelTester();
};

// json() after loading: numbers and nulls come back as strings.
void tst_xqJsonItemModel::writtenBytes_data()
{
    QTest::addColumn<QByteArray>("input"); // empty: never loaded
    QTest::addColumn<QByteArray>("written");
    // Array elements are written without their index keys, four spaces deep, with CRLF line ends
    // and one more after the closing bracket.
    QTest::newRow("array-of-numbers") << QByteArray("[1,2]") << QByteArray("[\r\n    \"1\",\r\n    \"2\"\r\n]\r\n");
    QTest::newRow("object-with-array-of-booleans")
        << QByteArray(R"({"a":"1","b":[true,false]})")
        << QByteArray("{\r\n    \"a\": \"1\",\r\n    \"b\": [\r\n        true,\r\n        false\r\n    ]\r\n}\r\n");
    // An empty object still takes two lines, the closing brace indented to the level of its key.
    QTest::newRow("nested-empty-object") << QByteArray(R"({"a":{}})")
                                         << QByteArray("{\r\n    \"a\": {\r\n    }\r\n}\r\n");
    // Null has no text of its own in the tree, so it comes back as an empty string.
    QTest::newRow("null-and-double") << QByteArray(R"({"n":null,"x":0.5})")
                                     << QByteArray("{\r\n    \"n\": \"\",\r\n    \"x\": \"0.5\"\r\n}\r\n");
    QTest::newRow("empty-array") << QByteArray("[]") << QByteArray("[\r\n]\r\n");
    // A model without data writes an empty object, not an empty text.
    QTest::newRow("never-loaded") << QByteArray() << QByteArray("{\r\n}\r\n");
}

void tst_xqJsonItemModel::writtenBytes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    xqJsonItemModel model;
    if (!input.isEmpty())
        QVERIFY(model.loadJson(input));
    QCOMPARE(model.json(), written);
}

void tst_xqJsonItemModel::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("quote") << QStringLiteral("a\"b") << QByteArray("a\\\"b");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("a\\\\b");
    QTest::newRow("named-controls") << QStringLiteral("\b\t\n\f\r") << QByteArray("\\b\\t\\n\\f\\r");
    QTest::newRow("other-control") << QString(QChar(0x01)) << QByteArray("\\u0001");
    QTest::newRow("control-1f") << QString(QChar(0x1f)) << QByteArray("\\u001f");
    // Escaping is optional for both characters in JSON, so they pass through unchanged.
    QTest::newRow("slash-and-del-unescaped") << QStringLiteral("/\x7f") << QByteArray("/\x7f");
    QTest::newRow("latin-1-letter") << QStringLiteral("\u00e9") << QByteArray("\xc3\xa9");
    QTest::newRow("three-bytes") << QStringLiteral("\u20ac") << QByteArray("\xe2\x82\xac");
    // The two UTF-16 halves d83d and dea2 are joined into one character of four UTF-8 bytes. The
    // next two rows use the same halves alone.
    QTest::newRow("surrogate-pair") << QString::fromUtf8("\xf0\x9f\x9a\xa2") << QByteArray("\xf0\x9f\x9a\xa2");
    QTest::newRow("lone-high-surrogate") << (QString(QChar(0xd83d)) + QLatin1Char('x')) << QByteArray("\\ud83dx");
    QTest::newRow("lone-low-surrogate") << QString(QChar(0xdea2)) << QByteArray("\\udea2");
    QTest::newRow("high-surrogate-at-end") << (QStringLiteral("a") + QChar(0xd800)) << QByteArray("a\\ud800");
}

void tst_xqJsonItemModel::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(escapedString(text), escaped);
    // Keys go through the same escapes.
    QJsonObject object;
    // The value true is written bare, so only the key can differ between rows: the key a"b gives
    // "a\"b":true.
    object.insert(text, true);
    QByteArray out;
    // Writes the members without the surrounding braces, which is why none are expected below.
    xqJsonItemModel::objectContentToJson(object, out, 0, true);
    QCOMPARE(out, QByteArray("\"") + escaped + QByteArray("\":true"));
}

// These go straight to the static writer, so a number stays a number here, unlike in json().
void tst_xqJsonItemModel::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("tenth") << 0.1 << QByteArray("0.1");
    // Digits in full, where a shortest-form conversion would give 1e+20.
    QTest::newRow("1e20-without-exponent") << 1e20 << QByteArray("100000000000000000000");
    QTest::newRow("negative") << -2.5 << QByteArray("-2.5");
    // JSON has no notation for NaN or infinity; null keeps the output readable by a parser.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QByteArray("null");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QByteArray("null");
}

void tst_xqJsonItemModel::numbers()
{
    QFETCH(double, value);
    QFETCH(QByteArray, written);
    QByteArray out;
    xqJsonItemModel::valueToJson(QJsonValue(value), out, 0, false);
    QCOMPARE(out, written);
}

// The third argument is the indentation level and the fourth asks for compact text. Compact drops
// the line breaks and the space after the colon, but not the indentation of the level passed in.
void tst_xqJsonItemModel::compactKeepsIndentation()
{
    const QJsonObject object{{"a", QJsonArray{1, QJsonObject{}}}, {"b", QJsonValue()}};
    QByteArray flat;
    xqJsonItemModel::objectToJson(object, flat, 0, true);
    QCOMPARE(flat, QByteArray("{\"a\":[1,{}],\"b\":null}"));
    QByteArray nested;
    xqJsonItemModel::objectToJson(object, nested, 1, true);
    // At level 1 every item and closing bracket gets four spaces, and inner levels do not add
    // more: the empty object inside the array is still written with four.
    QCOMPARE(nested, QByteArray("{    \"a\":[    1,    {    }    ],    \"b\":null    }"));
    QByteArray wide;
    xqJsonItemModel::arrayToJson(QJsonArray{true}, wide, 0, false);
    QCOMPARE(wide, QByteArray("[\r\n    true\r\n]\r\n"));
}

void tst_xqJsonItemModel::treeOfAnArray()
{
    xqJsonItemModel model;
    QVERIFY(model.loadJson("[1,2]"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("0"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(model.index(1, 1).data().toDouble(), 2.0);
    // The item remembers that it was loaded as a number, although genJson() below returns the
    // string "1" for its neighbour.
    QCOMPARE(static_cast<xqJsonTreeItem*>(model.index(1, 0).internalPointer())->type(), QJsonValue::Double);
    QCOMPARE(model.genJson(static_cast<xqJsonTreeItem*>(model.index(0, 0).internalPointer())), QJsonValue("1"));
}

// Each row: a path of rows to the item, the column, the role; the flag and
// what an edit does.
void tst_xqJsonItemModel::flagsAndEdits_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("accepted");
    // Rows of kReport in key order: alarms, gnss, mmsi, name, ok.
    const int edit = Qt::EditRole;
    QTest::newRow("number-value") << QList<int>{2} << 1 << edit << true << true;
    QTest::newRow("string-value") << QList<int>{3} << 1 << edit << true << true;
    QTest::newRow("bool-value") << QList<int>{4} << 1 << edit << true << true;
    // Follows alarms, then its first element, then that object's second key, "text", whose value
    // is null.
    QTest::newRow("null-in-array-object") << QList<int>{0, 0, 1} << 1 << edit << true << true;
    QTest::newRow("key-column") << QList<int>{2} << 0 << edit << false << false;
    // The flag and setData() disagree for objects and arrays: a view opens no editor for them, but
    // a direct call is accepted and changes what the value column shows.
    QTest::newRow("object-value") << QList<int>{1} << 1 << edit << false << true;
    QTest::newRow("array-value") << QList<int>{0} << 1 << edit << false << true;
    // The cell is editable, but only an edit under EditRole is taken.
    QTest::newRow("display-role") << QList<int>{2} << 1 << int(Qt::DisplayRole) << true << false;
}

void tst_xqJsonItemModel::flagsAndEdits()
{
    QFETCH(QList<int>, path);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(bool, editable);
    QFETCH(bool, accepted);
    xqJsonItemModel model(kReport);
    QModelIndex parent;
    // Walks all but the last row number through column 0, which carries the children. For {0, 0,
    // 1} it runs twice; for {2} not at all, so the parent stays the invalid root index.
    for (int i = 0; i < path.size() - 1; ++i)
        parent = model.index(path[i], 0, parent);
    const QModelIndex index = model.index(path.last(), column, parent);
    QVERIFY(index.isValid());
    QCOMPARE(bool(model.flags(index) & Qt::ItemIsEditable), editable);
    QVERIFY(model.flags(index) & Qt::ItemIsEnabled);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QVariant before = index.data(Qt::DisplayRole);
    QCOMPARE(model.setData(index, QStringLiteral("edited"), role), accepted);
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    if (accepted) {
        // The third signal argument lists the changed roles, and EditRole is the only one named.
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::EditRole});
        QCOMPARE(index.data(Qt::EditRole).toString(), QStringLiteral("edited"));
        // An object or array is written from its children, never its value.
        QCOMPARE(model.json().contains("\"edited\""), editable);
    } else {
        QCOMPARE(index.data(Qt::DisplayRole), before);
    }
    // The invalid index is the root, which can be neither selected nor edited.
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

void tst_xqJsonItemModel::headers()
{
    xqJsonItemModel model;
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("key"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("value"));
    // A section past the last column reads as empty text.
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void tst_xqJsonItemModel::badInputKeepsTheTree()
{
    // The explicit QByteArray selects the constructor that takes JSON bytes; a QString would be
    // taken as a file path.
    xqJsonItemModel model(QByteArray(R"({"a":"1"})"));
    // Created after the first load, so it counts only resets caused by the failing calls. A reset
    // there would make views lose their selection and expanded rows for nothing.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    {
        xLogCapture debug(QtDebugMsg);
        QVERIFY(!model.loadJson("{\"a\": "));
        // The expected line contains the full signature of loadJson(), so it has to follow any
        // change to the text reported there.
        QCOMPARE(debug.lines(),
                 QStringList{QStringLiteral("bool xqJsonItemModel::loadJson(const QByteArray&) cannot load json")});
    }
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.json(), QByteArray("{\r\n    \"a\": \"1\"\r\n}\r\n"));

    {
        xLogCapture debug(QtDebugMsg);
        QVERIFY(!model.load(QStringLiteral("/nonexistent/dir/report.json")));
        QCOMPARE(debug.lines(), QStringList{}); // nothing reported for a file that cannot be opened
    }
    QCOMPARE(model.rowCount(), 1);
}

void tst_xqJsonItemModel::loadsFromFileDeviceAndBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kReport);
    // Closing flushes the buffered bytes; the model opens the same path on its own and would
    // otherwise find an incomplete file.
    file.close();

    xqJsonItemModel fromFile(path);
    QBuffer buffer;
    // QBuffer accepts setData() only while it is closed, so this comes before open().
    buffer.setData(kReport);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    xqJsonItemModel fromDevice(&buffer);
    xqJsonItemModel fromBytes(kReport);
    QCOMPARE(fromFile.rowCount(), 5);
    QCOMPARE(fromDevice.json(), fromFile.json());
    QCOMPARE(fromBytes.json(), fromFile.json());
    QVERIFY(fromFile.json().startsWith("{\r\n    \"alarms\": [\r\n        {\r\n            \"id\": \"1\",\r\n"));

    // Written text reads back into the same tree.
    xqJsonItemModel again(fromFile.json());
    // Numbers and null became strings in the first round, such as "id": "1", so the text no longer
    // changes from here on, but the original types are not restored.
    QCOMPARE(again.json(), fromFile.json());
}

void tst_xqJsonItemModel::passesTheModelTester()
{
    xqJsonItemModel model;
    // Attached while the model is empty, so the tester also follows the first load and every reset
    // after it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.loadJson(kReport));
    // Replaces a filled tree with a deeper one, which tests that no index of the old tree is still
    // in use.
    QVERIFY(model.loadJson("[[1,[2,[3]]],{}]"));
    // The parent is the inner array [1,[2,[3]]], so this edits its first value, the 1.
    model.setData(model.index(0, 1, model.index(0, 0)), QStringLiteral("x"), Qt::EditRole);
    // A refused load must leave the model consistent for the tester as well.
    QVERIFY(!model.loadJson("nope"));
}

QTEST_MAIN(tst_xqJsonItemModel)
#include "tst_xqJsonItemModel.moc"
