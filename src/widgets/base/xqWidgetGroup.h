#pragma once
// A page's registry of its input widgets and the change-tracking queries over
// them. Each input widget made with a page as its parent registers itself
// (xqStyledWidget::joinPageGroup); the page then asks the group as a whole:
// updatePreviousData() after showing values read from the device, isChanged()
// after each edit, hasError() before using the input.
//
// The group only dispatches: every widget class keeps its own unchanged value
// and decides itself whether it changed. A widget is handled as the first
// class of the dispatch table (rows()) it is an instance of, derived classes
// included; classes the table does not know are reported on the debug log.
//
// The group does not own its widgets. It holds guarded pointers: the entry of
// a widget destroyed before its page is skipped, never touched.
//
// GUI thread only.

#include "core/xqObject.h"

#include <QPointer>
#include <QVariant>

#include <vector>

class xqWidgetGroup : public xqObject
{
    Q_OBJECT
public:
    // One row of the dispatch: the class (matched by name with
    // QObject::inherits, so a class of a layer above needs no link to it) and
    // what the queries call on its widgets. A null operation means: nothing
    // to do, never changed, no error; only updateText reports a class without
    // one.
    struct Row
    {
        const char* className;
        void (*updatePreviousData)(QObject*);
        bool (*isChanged)(QObject*);
        bool (*isError)(QObject*);
        void (*updateText)(QObject*);

        // Recognised, with nothing to call.
        static Row named(const char* className) { return {className, nullptr, nullptr, nullptr, nullptr}; }
        // Keeps a previous value: updatePreviousData() and isChanged().
        template <class W>
        static Row tracked()
        {
            Row row = named(W::staticMetaObject.className());
            row.updatePreviousData = [](QObject* o) {
                if (W* w = qobject_cast<W*>(o))
                    w->updatePreviousData();
            };
            row.isChanged = [](QObject* o) {
                W* w = qobject_cast<W*>(o);
                return w && w->isChanged();
            };
            return row;
        }
        // As tracked, and reports an error state with isError().
        template <class W>
        static Row trackedWithError()
        {
            Row row = tracked<W>();
            row.isError = [](QObject* o) {
                W* w = qobject_cast<W*>(o);
                return w && w->isError();
            };
            return row;
        }
        // Never changed; refreshes its text with updateText().
        template <class W>
        static Row texted()
        {
            Row row = named(W::staticMetaObject.className());
            row.updateText = [](QObject* o) {
                if (W* w = qobject_cast<W*>(o))
                    w->updateText();
            };
            return row;
        }
    };
    // The dispatch table, in the order a widget is tested.
    static const std::vector<Row>& rows();

    explicit xqWidgetGroup(QObject* parent);

    // Appends the widget (a QVariant of its own pointer type); no check of
    // type or duplicates: a widget registered twice is asked twice.
    void addWidget(const QVariant& widget);
    // The registered widgets that still exist, in registration order.
    QVector<QVariant> widgets() const;

    void updatePreviousData();
    void updatePreviousData(const QVariant& widget);
    // True at the first widget that reports a change (later ones are not asked).
    bool isChanged();
    bool isChanged(const QVariant& widget);
    // True at the first widget in its error state (line edits).
    bool hasError();
    bool hasError(const QVariant& widget);
    void updateText();
    void updateText(const QVariant& widget);
    // Nothing needs restyling through the group; kept for the pages that call it.
    void updateStyleSheet() {}
    void updateStyleSheet(const QVariant&) {}

private:
    struct Entry
    {
        QVariant widget;
        QPointer<QObject> object; // null once the widget is gone
        bool isObject;            // the variant held a QObject at all
    };

    static Entry entryOf(const QVariant& widget);
    // The row of a live widget; null for a class the table does not know.
    static const Row* rowOf(QObject* object);
    static void storeOne(const Entry& entry);
    static bool changedOne(const Entry& entry);
    static bool errorOne(const Entry& entry);
    static void textOne(const Entry& entry);
    // Asks the entries in registration order until one answers true. A
    // widget's own operation may add to the group, so this goes by index and
    // takes each entry by value.
    template <class F>
    bool untilTrue(F ask)
    {
        for (size_t i = 0; i < m_Widgets.size(); ++i)
            if (ask(Entry(m_Widgets[i])))
                return true;
        return false;
    }

    std::vector<Entry> m_Widgets;
};
