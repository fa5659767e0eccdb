/*
 * Checks that the tree of the object view mirrors the tables of xAisObjectViewText: the same rows
 * in the same order, and each value text in its own row. The helpers flatten the tree and read its
 * texts back, so that the tests can compare them index by index with rows() and values(). Records
 * go in through updateDispData(), and each test builds its own view.
 */
#include "pages/traffic/qwAisObjectView.h"

#include "widgets/views/xqTreeWidget.h"

#include <QLabel>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace {
struct tShownRow
{
    // Both pointers are borrowed from the view's tree, so a row must not outlive the view it was
    // read from.
    QTreeWidgetItem* item;
    QWidget* value;
};

// The tree's rows in display order.
QList<tShownRow> shownRows(const qwAisObjectView& view)
{
    QList<tShownRow> out;
    // The iterator visits a parent before its children, expanded or not, which is what lets index
    // i here stand for rows()[i].
    for (QTreeWidgetItemIterator it(view.tree()); *it; ++it)
        out << tShownRow{*it, view.tree()->itemWidget(*it, 1)};
    return out;
}

QString labelText(QWidget* w)
{
    // The cast gives null for another widget class and for a null pointer alike, so "<group>"
    // alone does not prove that a widget is there.
    const auto* label = qobject_cast<QLabel*>(w);
    return label ? label->text() : QStringLiteral("<group>");
}

// What the tree shows per value row, in Value order.
QStringList valueTexts(const qwAisObjectView& view)
{
    QStringList out;
    for (int v = 0; v < xAisObjectViewText::ValueCount; ++v)
        out << view.valueText(xAisObjectViewText::Value(v));
    return out;
}
} // namespace

class tst_qwAisObjectView : public QObject
{
    Q_OBJECT
private slots:
    void newViewShowsTheRowsEmpty();
    void recordFillsEveryValueRow_data();
    void recordFillsEveryValueRow();
    void timeOfAnEarlierTargetIsNotKept();
    void consecutiveNames();
};

void tst_qwAisObjectView::newViewShowsTheRowsEmpty()
{
    qwAisObjectView view;
    const QList<tShownRow> rows = shownRows(view);
    // A failed QCOMPARE leaves the test, so the loop below cannot index past the end of rows().
    QCOMPARE(rows.size(), xAisObjectViewText::RowCount);
    for (int i = 0; i < rows.size(); ++i) {
        const xAisObjectViewText::Row& spec = xAisObjectViewText::rows()[size_t(i)];
        QCOMPARE(rows[i].item->text(0), QString::fromLatin1(spec.caption));
        QCOMPARE(rows[i].item->toolTip(0), QString::fromLatin1(spec.toolTip));
        QCOMPARE(labelText(rows[i].value), spec.value >= 0 ? QStringLiteral("--") : QStringLiteral("<group>"));
        QVERIFY(rows[i].value);
        if (spec.value >= 0)
            QCOMPARE(rows[i].value->property("xLabelType").toInt(), qwAisObjectView::ValueLabelType);
        else
            QVERIFY(rows[i].item->isExpanded());
        // spec.parent is an index into rows(), negative for a top-level row, whose missing parent
        // is compared as an empty string.
        QCOMPARE(rows[i].item->parent() ? rows[i].item->parent()->text(0) : QString(),
                 spec.parent >= 0 ? QString::fromLatin1(xAisObjectViewText::rows()[size_t(spec.parent)].caption)
                                  : QString());
    }
    QCOMPARE(view.tree()->headerItem()->text(0), QStringLiteral("Property"));
    QCOMPARE(view.tree()->headerItem()->text(1), QStringLiteral("Value"));
}

void tst_qwAisObjectView::recordFillsEveryValueRow_data()
{
    QTest::addColumn<int>("category");
    QTest::newRow("nothing-known") << int(xData_AisObject::Other);
    QTest::newRow("class-a") << int(xData_AisObject::ClassA);
    QTest::newRow("aton") << int(xData_AisObject::AtoN);
}

// Each value row shows its text of the record, whatever the category.
void tst_qwAisObjectView::recordFillsEveryValueRow()
{
    QFETCH(int, category);
    xData_AisObject o;
    // The "nothing-known" case skips this block and shows a default-constructed record.
    if (category != xData_AisObject::Other) {
        o.m_Category = uint8_t(category);
        o.m_MMSI = 992001001;
        o.m_ShipName = "EVER GIVEN@@";
        o.m_AtoNName = "NORTH PIER";
        o.m_Sog = 123;
        o.m_Cog = 2345;
        o.m_Latitude = 25 * 600000;
        o.m_Longitude = -121 * 600000;
        o.m_UtcYear = 2024, o.m_UtcMonth = 5, o.m_UtcDay = 7;
        o.m_UtcHour = 5, o.m_UtcMinute = 7, o.m_UtcSecond = 9;
        o.m_AtoNStatus = 229;
        o.m_NavStatus = 15;
    }
    qwAisObjectView view;
    view.updateDispData(o);
    // The expected texts come from values() itself, so this test covers their way into the rows,
    // not their formatting.
    const QStringList expected = xAisObjectViewText::values(o, 2);
    QCOMPARE(valueTexts(view), expected);
    const QList<tShownRow> rows = shownRows(view); // each text in its own row
    for (int i = 0; i < rows.size(); ++i) {
        const int value = xAisObjectViewText::rows()[size_t(i)].value;
        if (value >= 0)
            QCOMPARE(labelText(rows[i].value), expected.at(value));
    }
}

// A target without UTC time after one with it: "--", not the earlier time.
void tst_qwAisObjectView::timeOfAnEarlierTargetIsNotKept()
{
    qwAisObjectView view;
    xData_AisObject first;
    first.m_UtcHour = 5, first.m_UtcMinute = 7, first.m_UtcSecond = 9;
    view.updateDispData(first);
    QCOMPARE(view.valueText(xAisObjectViewText::UtcTime), QStringLiteral("05:07:09"));
    xData_AisObject second;
    // Hour 24 is the AIS value for "not available". The same view is reused, so a skipped update
    // would still show 05:07:09.
    second.m_UtcHour = 24;
    view.updateDispData(second);
    QCOMPARE(view.valueText(xAisObjectViewText::UtcTime), QStringLiteral("--"));
}

void tst_qwAisObjectView::consecutiveNames()
{
    qwAisObjectView a;
    qwAisObjectView b;
    // Only the step between two views is fixed, since earlier tests have already created some: if
    // a ends in "_7", na is 7 and b must end in "_8".
    const int na = a.objectName().section('_', 1).toInt();
    QVERIFY(a.objectName().startsWith(QLatin1String("qwAisObjectView_")));
    QCOMPARE(b.objectName(), QStringLiteral("qwAisObjectView_%1").arg(na + 1));
}

QTEST_MAIN(tst_qwAisObjectView)
#include "tst_qwAisObjectView.moc"
