/*
 * Checks how a page's widget group tracks its input widgets, by running rows of small scenarios
 * against a real page. Each row names the widgets to build, and the kind table turns those names
 * into widgets and supplies the edits. The runner then stores the shown values as the baseline,
 * applies the row's edits and errors by index, and runs one query. It compares both the answer and
 * the debug lines logged during that query, so a silent result and a reported one count as
 * different outcomes. A separate test covers which parents let a widget register at all.
 */
#include "support/xLogCapture.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPaintButton.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSlider.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/base/xqTimeEdit.h"
#include "widgets/base/xqWidget.h"
#include "widgets/base/xqWidgetGroup.h"

#include <QGroupBox>
#include <QPointer>
#include <QtTest>

#include <functional>

// Stands in for the group box of the views layer, which the group recognises
// by its class name alone.
class xqGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
};

// A page's own kind of line edit.
class tHexEdit : public xqLineEdit
{
    Q_OBJECT
public:
    using xqLineEdit::xqLineEdit;
};

namespace {
// The widget kinds the rows below are made of. A styled class adds its kind:
// how to make one on a page (its constructor registers it in the page's
// group), how to edit it so that it differs from its stored value, and how to
// put it in its error state (both optional).
struct tKind
{
    // The new widget must be in the page's group when this returns, because queries() reads the
    // group's last entry straight afterwards. The page is the parent and so owns the widget.
    std::function<QObject*(xqWidget* page)> make;
    // Empty for a kind that has no edit. Calling an empty std::function throws, so a row may list
    // an index as edited only if its kind supplies this.
    std::function<void(QObject*)> edit;
    // Supplied by the two line edit kinds; a row that puts any other kind in error would call an
    // empty function.
    std::function<void(QObject*)> setError;
};

const QHash<QString, tKind>& kinds()
{
    // Built once, on the first call. The lambdas just sit in the table until a row calls them, so
    // building it creates no widget.
    static const QHash<QString, tKind> table = {
        // No styled class: a plain widget registered by hand.
        {"plain", {[](xqWidget* page) {
                       auto* w = new QWidget(page);
                       // The variant carries the static type QWidget*, which gives the group no
                       // styled class to recognise. The "unknown class" rows rest on this.
                       page->addWidgetGroup(QVariant::fromValue(w));
                       return w;
                   },
                   nullptr, nullptr}},
        {"groupbox", {[](xqWidget* page) {
                          auto* w = new xqGroupBox(page);
                          // The inherited QGroupBox constructors know nothing of pages, so the box
                          // has to join the group explicitly.
                          xqStyledWidget::joinPageGroup(w);
                          // Making a group box checkable also checks it, so the edit's
                          // setChecked(false) is a real change of state.
                          w->setCheckable(true);
                          return w;
                      },
                      [](QObject* w) { static_cast<QGroupBox*>(w)->setChecked(false); }, nullptr}},
        {"checkbox", {[](xqWidget* page) { return new xqCheckBox(page); },
                      [](QObject* w) { static_cast<xqCheckBox*>(w)->toggle(); }, nullptr}},
        {"combobox", {[](xqWidget* page) {
                          auto* w = new xqComboBox(page);
                          // Two entries are needed because the edit selects index 1.
                          w->addItem_Int(QStringLiteral("Off"), 0);
                          w->addItem_Int(QStringLiteral("On"), 1);
                          return w;
                      },
                      [](QObject* w) { static_cast<xqComboBox*>(w)->setCurrentIndex(1); }, nullptr}},
        {"lineedit", {[](xqWidget* page) { return new xqLineEdit(page); },
                      [](QObject* w) { static_cast<xqLineEdit*>(w)->setText(QStringLiteral("edited")); },
                      [](QObject* w) { static_cast<xqLineEdit*>(w)->setTheError(true); }}},
        {"derived-lineedit", {[](xqWidget* page) { return new tHexEdit(page); },
                              [](QObject* w) { static_cast<xqLineEdit*>(w)->setText(QStringLiteral("FF")); },
                              [](QObject* w) { static_cast<xqLineEdit*>(w)->setTheError(true); }}},
        {"spinbox", {[](xqWidget* page) { return new xqSpinBox(page); },
                     [](QObject* w) { static_cast<xqSpinBox*>(w)->stepUp(); }, nullptr}},
        {"timeedit", {[](xqWidget* page) { return new xqTimeEdit(page); },
                      [](QObject* w) {
                          auto* t = static_cast<xqTimeEdit*>(w);
                          // The step is relative to the time shown, so the new value differs
                          // whatever the start. QTime wraps at midnight: 23:59 becomes 00:00.
                          t->setTime(t->time().addSecs(60));
                      },
                      nullptr}},
        {"labelswitch", {[](xqWidget* page) { return new qwLabelSwitchButton(page); },
                         [](QObject* w) {
                             // The inner switch gets a press without a release, so the row
                             // expecting a change relies on the press alone to flip it.
                             QTest::mousePress(static_cast<qwLabelSwitchButton*>(w)->switchButton(),
                                               Qt::LeftButton);
                         },
                         nullptr}},
        {"slider", {[](xqWidget* page) { return new xqSlider(page); },
                    [](QObject* w) { static_cast<xqSlider*>(w)->setValue(5); }, nullptr}},
        // Buttons register themselves; an edit is a new text and a check.
        {"pushbutton", {[](xqWidget* page) { return new xqPushButton(page); },
                        [](QObject* w) {
                            auto* b = static_cast<QPushButton*>(w);
                            b->setText(QStringLiteral("changed"));
                            // Must come before setChecked(), which a button that is not checkable
                            // ignores.
                            b->setCheckable(true);
                            b->setChecked(true);
                        },
                        nullptr}},
        {"paintbutton", {[](xqWidget* page) { return new xqPaintButton(page); },
                         [](QObject* w) { static_cast<QPushButton*>(w)->setText(QStringLiteral("changed")); },
                         nullptr}},
    };
    return table;
}

// The captured lines are compared for equality, so the spelling has to match the group's messages
// exactly. The shared part "unknow" is also the filter text queries() gives to the log capture.
const char* const kUnknownStore = "updatePreviousData: unknow class";
const char* const kUnknownChanged = "unknow widget status during check isChange";
const char* const kUnknownText = "updateText: unknow class";
} // namespace

// The page's registry of input widgets and its change-tracking queries, as a
// table: which widgets stand in the group (in registration order), which of
// them were edited or put in error, one query, its result and its debug lines.
//
// Widgets: a kind of kinds(); "same" registers the widget before it again;
// "value" registers a QVariant that holds no widget; "gone:<kind>" is made,
// registered and destroyed before the query.
class tst_xqWidgetGroup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with queries() through the _data suffix and runs queries() once for each
    // row.
    void queries_data();
    void queries();
    void onlyWidgetsOfAPageRegister();
};

void tst_xqWidgetGroup::queries_data()
{
    // Names and types must match the QFETCH calls in queries(), and each row streams its values in
    // this column order. The numbers in "edited" and "inError" are zero-based positions in
    // "widgets".
    QTest::addColumn<QStringList>("widgets");
    QTest::addColumn<QList<int>>("edited");
    QTest::addColumn<QList<int>>("inError");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("logged");
    const QList<int> none;

    QTest::newRow("empty-not-changed") << QStringList{} << none << none << "isChanged" << false << QStringList{};
    QTest::newRow("empty-no-error") << QStringList{} << none << none << "hasError" << false << QStringList{};
    // A store gives no answer, so the result column is false in such rows and the logged lines
    // carry the real check.
    QTest::newRow("empty-store") << QStringList{} << none << none << "updatePreviousData" << false << QStringList{};

    QTest::newRow("unknown-class-asked-if-changed")
        << QStringList{"plain"} << none << none << "isChanged" << false << QStringList{kUnknownChanged};
    // Registering the same widget again adds a second entry instead of being merged, hence two
    // lines. It also shows that an unknown entry does not stop the query.
    QTest::newRow("unknown-class-registered-twice-asked-twice")
        << QStringList{"plain", "same"} << none << none << "isChanged" << false
        << QStringList{kUnknownChanged, kUnknownChanged};
    QTest::newRow("unknown-class-stored") << QStringList{"plain"} << none << none << "updatePreviousData" << false
                                          << QStringList{kUnknownStore};
    QTest::newRow("unknown-class-texts") << QStringList{"plain", "plain"} << none << none << "updateText" << false
                                         << QStringList{kUnknownText, kUnknownText};
    QTest::newRow("no-widget-in-the-value") << QStringList{"value"} << none << none << "isChanged" << false
                                            << QStringList{kUnknownChanged};
    QTest::newRow("one-unknown-widget-asked") << QStringList{"plain"} << none << none << "isChanged(one)" << false
                                              << QStringList{kUnknownChanged};

    // The edit unchecks the box, yet the expected answer is false with an empty log: the class is
    // recognised but its check state is not tracked.
    QTest::newRow("groupbox-never-changed") << QStringList{"groupbox"} << QList<int>{0} << none << "isChanged"
                                            << false << QStringList{};
    QTest::newRow("groupbox-nothing-to-store") << QStringList{"groupbox"} << none << none << "updatePreviousData"
                                               << false << QStringList{};
    // Being recognised depends on the query: the group box passes isChanged and updatePreviousData
    // quietly but is reported here.
    QTest::newRow("groupbox-has-no-text-to-update") << QStringList{"groupbox"} << none << none << "updateText"
                                                    << false << QStringList{kUnknownText};
    QTest::newRow("error-query-skips-other-classes-quietly")
        << QStringList{"plain", "groupbox", "value"} << none << none << "hasError" << false << QStringList{};

    // One widget of each class the group tracks.
    const QStringList all{"checkbox", "combobox", "lineedit", "groupbox", "spinbox", "timeedit", "labelswitch"};
    QTest::newRow("each-class-unchanged") << all << none << none << "isChanged" << false << QStringList{};
    // One row per tracked class with a single edit among seven widgets, so a true answer can come
    // only from that one. For i = 4 the row is "spinbox-changed" with edited {4}. The group box is
    // left out because its edit does not count as a change.
    for (int i = 0; i < all.size(); ++i)
        if (all[i] != QLatin1String("groupbox"))
            QTest::newRow(qPrintable(all[i] + QStringLiteral("-changed")))
                << all << QList<int>{i} << none << "isChanged" << true << QStringList{};
    // Index 3, the group box, is left out of the edits. The other six are changed, which must not
    // be taken for an error.
    QTest::newRow("each-class-no-error") << all << QList<int>{0, 1, 2, 4, 5, 6} << none << "hasError" << false
                                         << QStringList{};
    QTest::newRow("line-edit-error-without-change") << all << none << QList<int>{2} << "hasError" << true
                                                    << QStringList{};
    // The second store makes the six edited values the new baseline, so the isChanged that follows
    // answers false.
    QTest::newRow("each-class-stored-again") << all << QList<int>{0, 1, 2, 4, 5, 6} << none
                                             << "updatePreviousData,isChanged" << false << QStringList{};
    // tHexEdit adds nothing to xqLineEdit, so a page's own subclass must be tracked like its base
    // and not be reported as unknown.
    QTest::newRow("derived-line-edit-changed") << QStringList{"derived-lineedit"} << QList<int>{0} << none
                                               << "isChanged" << true << QStringList{};
    QTest::newRow("derived-line-edit-error") << QStringList{"derived-lineedit"} << none << QList<int>{0}
                                             << "hasError" << true << QStringList{};
    QTest::newRow("one-line-edit-asked-for-its-error") << QStringList{"lineedit"} << none << QList<int>{0}
                                                       << "hasError(one)" << true << QStringList{};
    // The slider is no class the group knows: it is reported, once, on the
    // way to the changed spin box after it; a changed spin box before it ends
    // the query first.
    QTest::newRow("slider-then-changed-spinbox") << QStringList{"slider", "spinbox"} << QList<int>{1} << none
                                                 << "isChanged" << true << QStringList{kUnknownChanged};
    QTest::newRow("changed-spinbox-then-slider") << QStringList{"spinbox", "slider"} << QList<int>{0} << none
                                                 << "isChanged" << true << QStringList{};
    QTest::newRow("changed-slider-never-counts") << QStringList{"slider"} << QList<int>{0} << none << "isChanged"
                                                 << false << QStringList{kUnknownChanged};
    QTest::newRow("stored-slider-reported") << QStringList{"spinbox", "slider"} << none << none
                                            << "updatePreviousData" << false << QStringList{kUnknownStore};
    QTest::newRow("spinboxes-have-no-text-to-update") << QStringList{"spinbox", "spinbox"} << none << none
                                                      << "updateText" << false
                                                      << QStringList{kUnknownText, kUnknownText};
    QTest::newRow("push-button-never-changed") << QStringList{"pushbutton"} << QList<int>{0} << none << "isChanged"
                                               << false << QStringList{};
    QTest::newRow("push-button-nothing-to-store") << QStringList{"pushbutton"} << none << none
                                                  << "updatePreviousData" << false << QStringList{};
    // The line logged for the plain widget proves that the query went on past the edited push
    // button.
    QTest::newRow("edited-push-button-unchanged-so-the-next-is-asked")
        << QStringList{"pushbutton", "plain"} << QList<int>{0} << none << "isChanged" << false
        << QStringList{kUnknownChanged};
    // Three widgets but two lines: the push button in the middle is handled without a report.
    QTest::newRow("push-button-texts-others-logged")
        << QStringList{"plain", "pushbutton", "plain"} << none << none << "updateText" << false
        << QStringList{kUnknownText, kUnknownText};
    QTest::newRow("push-button-no-error") << QStringList{"pushbutton"} << none << none << "hasError" << false
                                          << QStringList{};
    // Unlike xqPushButton, a paint button counts as an unknown class, so its changed text gives a
    // report and not a change.
    QTest::newRow("paint-button-unknown-when-asked-if-changed")
        << QStringList{"paintbutton"} << QList<int>{0} << none << "isChanged" << false << QStringList{kUnknownChanged};
    QTest::newRow("paint-button-unknown-when-stored") << QStringList{"paintbutton"} << none << none
                                                      << "updatePreviousData" << false << QStringList{kUnknownStore};
    QTest::newRow("paint-button-has-no-text-to-update")
        << QStringList{"paintbutton", "pushbutton"} << none << none << "updateText" << false
        << QStringList{kUnknownText};

    // A live plain widget would be reported here, so the empty log shows that destroying it
    // removed its entry.
    QTest::newRow("destroyed-widget-skipped") << QStringList{"gone:plain"} << none << none << "isChanged" << false
                                              << QStringList{};
    // The group box and the plain widget each log one line under updateText; a third line would
    // mean the destroyed box was still visited.
    QTest::newRow("destroyed-widget-skipped-between-others")
        << QStringList{"groupbox", "gone:groupbox", "plain"} << none << none << "updateText" << false
        << QStringList{kUnknownText, kUnknownText};
}

void tst_xqWidgetGroup::queries()
{
    QFETCH(QStringList, widgets);
    QFETCH(QList<int>, edited);
    QFETCH(QList<int>, inError);
    QFETCH(QString, query);
    QFETCH(bool, result);
    QFETCH(QStringList, logged);

    xqWidget page;
    // Holds one slot per name in the row, so the row's indexes fit both lists. A QPointer turns
    // null once its widget is deleted.
    QList<QPointer<QObject>> made;
    // The entry registered most recently: "same" adds it again and the "(one)" queries pass it. A
    // row therefore cannot start with "same", as there is nothing yet to repeat.
    QVariant last;
    // Counts the entries expected in the group, not distinct widgets: "same" and "value" add one
    // each, a destroyed widget adds none.
    int alive = 0;
    for (const QString& name : widgets) {
        if (name == QLatin1String("same")) {
            page.addWidgetGroup(last);
            made << made.last();
            ++alive;
            continue;
        }
        if (name == QLatin1String("value")) {
            last = QVariant(42);
            page.addWidgetGroup(last);
            // The null placeholder keeps later indexes aligned; a row must not list this position
            // as edited or in error.
            made << nullptr;
            ++alive;
            continue;
        }
        const bool gone = name.startsWith(QLatin1String("gone:"));
        // Drops the five characters of "gone:", so "gone:groupbox" becomes "groupbox".
        const QString kind = gone ? name.mid(5) : name;
        // Looking up a missing key in a const QHash yields a default tKind whose make is empty.
        // Stopping here fails the row with the misspelt name instead of an exception.
        QVERIFY2(kinds().contains(kind), qPrintable(kind));
        QObject* widget = kinds()[kind].make(&page);
        // Registration happened inside make, so the variant is read back from the group. This has
        // to precede the delete, which takes the entry out again. After a "gone:" widget it still
        // holds the old pointer, so such a row must not use "same" or a "(one)" query next.
        last = page.widgetGroup()->widgets().last();
        made << widget;
        if (gone)
            delete widget;
        else
            ++alive;
    }
    // Checks the setup before any query. For "groupbox", "gone:groupbox", "plain" the group must
    // hold 2 entries; a kind that failed to register or registered twice would show up here.
    QCOMPARE(page.widgetGroup()->widgets().size(), alive);
    page.widgetGroup()->updatePreviousData(); // what the page shows is now unchanged
    // The name is looked up directly as a kind, so an index must not point at "same", "value" or a
    // "gone:" entry.
    for (int i : edited)
        kinds()[widgets[i]].edit(made[i]);
    for (int i : inError)
        kinds()[widgets[i]].setError(made[i]);

    // Started only now because the baseline store above also reports unknown classes, and those
    // lines would be added to the ones the row expects.
    const xLogCapture unknown(QtDebugMsg, QStringLiteral("unknow"));
    // Stays false for queries that return nothing. The query text must match one of the strings
    // below exactly; any other name runs no query and leaves this false.
    bool answer = false;
    xqWidgetGroup* group = page.widgetGroup();
    if (query == QLatin1String("isChanged"))
        answer = group->isChanged();
    else if (query == QLatin1String("isChanged(one)"))
        answer = group->isChanged(last);
    else if (query == QLatin1String("hasError"))
        answer = group->hasError();
    else if (query == QLatin1String("hasError(one)"))
        answer = group->hasError(last);
    else if (query == QLatin1String("updatePreviousData,isChanged")) {
        group->updatePreviousData();
        answer = group->isChanged();
    }
    else if (query == QLatin1String("updatePreviousData"))
        group->updatePreviousData();
    else if (query == QLatin1String("updateText"))
        group->updateText();
    QCOMPARE(answer, result);
    QCOMPARE(unknown.lines(), logged);
}

// A widget registers only when its direct parent is a page; inside a frame
// or group box of the page it is not tracked.
void tst_xqWidgetGroup::onlyWidgetsOfAPageRegister()
{
    xqWidget page;
    auto* direct = new xqGroupBox(&page);
    // A plain widget between the page and the inner box, so the page is an ancestor of that box
    // but not its parent.
    auto* frame = new QWidget(&page);
    auto* inner = new xqGroupBox(frame);
    QVERIFY(xqStyledWidget::joinPageGroup(direct));
    QVERIFY(!xqStyledWidget::joinPageGroup(inner));
    QWidget noPage;
    // The box still belongs to noPage, which deletes it at the end of the test although it was
    // refused registration.
    QVERIFY(!xqStyledWidget::joinPageGroup(new xqGroupBox(&noPage)));
    const QVector<QVariant> registered = page.widgetGroup()->widgets();
    // The two refused boxes must have left no entry, so the one that remains is the page's direct
    // child.
    QCOMPARE(registered.size(), 1);
    QCOMPARE(registered.front().value<QObject*>(), direct);
    // The variant must keep the concrete pointer type and not a plain QObject*, since the class
    // name is what identifies a group box to the group.
    QCOMPARE(QByteArray(registered.front().typeName()), QByteArray("xqGroupBox*"));
}

// Supplies main() with the application object that widgets need before they can be created. The
// .moc include after it is required because the Q_OBJECT classes are defined in this source and
// not in a header.
QTEST_MAIN(tst_xqWidgetGroup)
#include "tst_xqWidgetGroup.moc"
