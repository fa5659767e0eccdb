/*
 * Tracks a set of input widgets and answers for them together: stores their current state as the
 * previous one, tells whether one has changed or holds an error, and refreshes texts. Each added
 * widget becomes an entry, and the per-widget helpers find its class in a table of rows and call
 * the function kept there. The group-wide calls walk the entries; the overloads taking a widget
 * run the same helper on a temporary entry, so that widget need not have been added.
 */
#include "widgets/base/xqWidgetGroup.h"

#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTimeEdit.h"

#include <QDebug>

const std::vector<xqWidgetGroup::Row>& xqWidgetGroup::rows()
{
    // A widget belongs to the first row it is an instance of. A class built
    // later fills its row in place: Row::tracked<xqCheckBox>() for a widget
    // with a previous value, Row::trackedWithError<xqLineEdit>(),
    // Row::texted<xqPushButton>().
    static const std::vector<Row> table = {
        Row::tracked<xqCheckBox>(),
        Row::tracked<xqComboBox>(),
        Row::trackedWithError<xqLineEdit>(),
        Row::named("xqGroupBox"), // widgets/views: recognised, never changed
        Row::tracked<xqSpinBox>(),
        Row::tracked<xqTimeEdit>(),
        Row::tracked<qwLabelSwitchButton>(),
        Row::texted<xqPushButton>(),
    };
    return table;
}

xqWidgetGroup::xqWidgetGroup(QObject* parent) : xqObject(parent) {}

xqWidgetGroup::Entry xqWidgetGroup::entryOf(const QVariant& widget)
{
    QObject* object = widget.value<QObject*>();
    // isObject keeps that there was an object at this moment: a null object later then means a
    // destroyed widget, while a variant without an object has isObject false from the start.
    return {widget, object, object != nullptr};
}

void xqWidgetGroup::addWidget(const QVariant& widget)
{
    m_Widgets.push_back(entryOf(widget));
}

QVector<QVariant> xqWidgetGroup::widgets() const
{
    QVector<QVariant> out;
    // The variant of a destroyed widget would still hold its old address, so it is left out; a
    // variant that never held an object stays in.
    for (const Entry& e : m_Widgets)
        if (!e.isObject || e.object)
            out << e.widget;
    return out;
}

const xqWidgetGroup::Row* xqWidgetGroup::rowOf(QObject* object)
{
    if (!object)
        return nullptr;
    // inherits() also accepts subclasses and the first match wins, so a row for a derived class
    // must stand before the row of its base.
    for (const Row& row : rows())
        if (object->inherits(row.className))
            return &row;
    return nullptr;
}

// --- one widget ------------------------------------------------------------

void xqWidgetGroup::storeOne(const Entry& entry)
{
    if (entry.isObject && !entry.object)
        return; // destroyed before its page
    if (const Row* row = rowOf(entry.object)) {
        // A known class without this function is passed over silently; the debug line is for
        // entries with no row.
        if (row->updatePreviousData)
            row->updatePreviousData(entry.object);
        return;
    }
    qDebug("updatePreviousData: unknow class");
}

bool xqWidgetGroup::changedOne(const Entry& entry)
{
    if (entry.isObject && !entry.object)
        return false;
    if (const Row* row = rowOf(entry.object))
        return row->isChanged && row->isChanged(entry.object);
    qDebug("unknow widget status during check isChange");
    return false;
}

bool xqWidgetGroup::errorOne(const Entry& entry)
{
    // Needs no check for a destroyed widget: rowOf gives null for a null object, which counts as
    // no error.
    const Row* row = rowOf(entry.object);
    return row && row->isError && row->isError(entry.object);
}

void xqWidgetGroup::textOne(const Entry& entry)
{
    if (entry.isObject && !entry.object)
        return;
    const Row* row = rowOf(entry.object);
    // Unlike in storeOne, a known class without the function also reaches the debug line.
    if (row && row->updateText) {
        row->updateText(entry.object);
        return;
    }
    qDebug("updateText: unknow class");
}

// --- queries -----------------------------------------------------------------

void xqWidgetGroup::updatePreviousData()
{
    untilTrue([](const Entry& e) {
        storeOne(e);
        return false;
    });
}

void xqWidgetGroup::updatePreviousData(const QVariant& widget)
{
    storeOne(entryOf(widget));
}

bool xqWidgetGroup::isChanged()
{
    return untilTrue(&changedOne);
}

bool xqWidgetGroup::isChanged(const QVariant& widget)
{
    return changedOne(entryOf(widget));
}

bool xqWidgetGroup::hasError()
{
    return untilTrue(&errorOne);
}

bool xqWidgetGroup::hasError(const QVariant& widget)
{
    return errorOne(entryOf(widget));
}

void xqWidgetGroup::updateText()
{
    untilTrue([](const Entry& e) {
        textOne(e);
        return false;
    });
}

void xqWidgetGroup::updateText(const QVariant& widget)
{
    textOne(entryOf(widget));
}
