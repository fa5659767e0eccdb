#include "support/xCursorStack.h"
#include "widgets/base/xSettingsList.h"
#include "widgets/base/xqSlider.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// The numeric inputs (spin box, time edit, slider): the spin box's zero-padded
// text, the previous values, and hover without any cursor change.
class tst_xqSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xCursorStack::take(); }

    void paddedText_data();
    void paddedText();
    void widthShowsAtTheNextValue();
    void previousValues();
    void hoverLeavesTheCursorAlone();
    void refusedKeysStayTyped_data();
    void refusedKeysStayTyped();
    void heldStepTakesOnlyItsText_data();
    void heldStepTakesOnlyItsText();
    void timeRefusesInSight_data();
    void timeRefusesInSight();
};

namespace {

// The label shown in `host` whose text names `reason`: the refusal in sight.
const QLabel* shownNotice(const QWidget* host, const QString& reason)
{
    for (const QLabel* label : host->findChildren<QLabel*>())
        if (label->isVisible() && !reason.isEmpty() && label->text().contains(reason))
            return label;
    return nullptr;
}

void focusOut(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

} // namespace

void tst_xqSpinBox::paddedText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("width-4") << 4 << 7 << "0007";
    QTest::newRow("width-0-plain") << 0 << 7 << "7";
    QTest::newRow("more-digits-than-width") << 2 << 1234 << "1234";
    QTest::newRow("zero") << 2 << 0 << "00";
    QTest::newRow("negative") << 4 << -7 << "-007";
}

void tst_xqSpinBox::paddedText()
{
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(QString, text);
    xqSpinBox box;
    box.setRange(-9999, 9999);
    box.setFixedWidth(width);
    box.setValue(value);
    QCOMPARE(box.text(), text);
    box.setValue(1);
    box.selectAll();
    QTest::keyClicks(&box, text); // the padded text reads back
    QTest::keyClick(&box, Qt::Key_Enter);
    QCOMPARE(box.value(), value);
}

void tst_xqSpinBox::widthShowsAtTheNextValue()
{
    xqSpinBox box;
    box.setValue(7);
    box.setFixedWidth(4);
    QCOMPARE(box.text(), QStringLiteral("7"));
    box.setValue(8);
    QCOMPARE(box.text(), QStringLiteral("0008"));
}

void tst_xqSpinBox::previousValues()
{
    xqSpinBox spin;
    spin.setValue(5);
    spin.updatePreviousData();
    QVERIFY(!spin.isChanged());
    spin.setValue(6);
    QVERIFY(spin.isChanged());
    spin.setPreviousData(); // undoes the edit
    QCOMPARE(spin.value(), 5);
    QVERIFY(!spin.isChanged());

    xqSlider slider;
    slider.setRange(0, 100);
    slider.setValue(40);
    slider.updatePreviousData();
    slider.setValue(41);
    QVERIFY(slider.isChanged());
    slider.setPreviousData();
    QCOMPARE(slider.value(), 40);

    xqTimeEdit time;
    QVERIFY(time.isChanged()); // nothing stored yet: every valid time differs
    time.updatePreviousData();
    QVERIFY(!time.isChanged());
    time.setTime(time.time().addSecs(60));
    QVERIFY(time.isChanged());
}

void tst_xqSpinBox::hoverLeavesTheCursorAlone()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    xqSpinBox spin;
    xqTimeEdit time;
    xqSlider slider;
    QSignalSpy spinHover(&spin, &xqSpinBox::hovered);
    QSignalSpy timeHover(&time, &xqTimeEdit::hovered);
    QSignalSpy sliderHover(&slider, &xqSlider::hovered);
    for (QWidget* w : std::initializer_list<QWidget*>{&spin, &time, &slider}) {
        xCursorStack::sendEnter(w);
        QCOMPARE(xCursorStack::peek(), QStringList{"busy"});
        xCursorStack::sendLeave(w);
        QCOMPARE(xCursorStack::peek(), QStringList{"busy"});
    }
    for (QSignalSpy* spy : {&spinHover, &timeHover, &sliderHover}) {
        QCOMPARE(spy->size(), 2); // an empty tool tip shows nothing; the signal comes all the same
        QCOMPARE(spy->at(0).at(0).toBool(), true);
        QCOMPARE(spy->at(1).at(0).toBool(), false);
    }
}

void tst_xqSpinBox::refusedKeysStayTyped_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed"); // over the whole text; "paste:" goes by the clipboard
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("reason"); // part of the refusal, empty: none
    QTest::addColumn<int>("value");
    const QString range100 = QStringLiteral("from 0 to 100");
    QTest::newRow("in-range") << 0 << 100 << "42" << "42" << QString() << 42;
    QTest::newRow("letter") << 0 << 100 << "1a" << "1a" << range100 << 1;
    QTest::newRow("past-maximum") << 0 << 100 << "150" << "150" << range100 << 15;
    QTest::newRow("minus-where-minimum-is-0") << 0 << 100 << "-5" << "-5" << range100 << 5;
    QTest::newRow("below-minimum") << 10 << 20 << "5" << "5" << QStringLiteral("from 10 to 20") << 10;
    QTest::newRow("paste-with-letters") << 0 << 100 << "paste:12x" << "12x" << range100 << 5;
    QTest::newRow("paste-past-maximum") << 0 << 511 << "paste:600" << "600" << QStringLiteral("from 0 to 511") << 5;
    QTest::newRow("paste-in-range") << 0 << 511 << "paste:300" << "300" << QString() << 300;
}

// What was typed stays shown, through Enter and focus out; what the range
// refuses is refused in sight with its reason while value() keeps the last
// value the box took.
void tst_xqSpinBox::refusedKeysStayTyped()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(QString, reason);
    QFETCH(int, value);
    QWidget host;
    auto* box = new xqSpinBox(&host);
    (new QVBoxLayout(&host))->addWidget(box);
    box->setRange(min, max);
    box->setValue(5);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    box->selectAll();
    if (typed.startsWith(QLatin1String("paste:"))) {
        QApplication::clipboard()->setText(typed.mid(6));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, typed);
    }
    QCOMPARE(box->text(), held);
    QCOMPARE(box->value(), value);
    QTest::keyClick(box, Qt::Key_Enter);
    focusOut(box);
    QCOMPARE(box->text(), held); // neither fixed up nor put back
    QCOMPARE(box->value(), value);
    if (reason.isEmpty()) {
        QVERIFY2(box->refusal().isEmpty(), qPrintable(box->refusal()));
        return;
    }
    QVERIFY2(box->refusal().contains(reason), qPrintable(box->refusal()));
    QVERIFY(shownNotice(&host, box->refusal()));
    // A value set by the program is one the box takes: the refusal goes.
    box->setValue(min);
    QVERIFY(box->refusal().isEmpty());
    QVERIFY(!shownNotice(&host, reason));
}

void tst_xqSpinBox::heldStepTakesOnlyItsText_data()
{
    QTest::addColumn<QString>("typed");  // over the whole text; "paste:" goes by the clipboard
    QTest::addColumn<QString>("reason"); // part of the refusal, empty: none
    QTest::addColumn<bool>("held");      // the box still stands for the device's value
    const QString range = QStringLiteral("from 10 to 255");
    QTest::newRow("device-value-typed-again") << "300" << QString() << true;
    QTest::newRow("in-range") << "42" << QString() << false;
    QTest::newRow("number-of-the-step-below-range") << "9" << range << true;
    QTest::newRow("paste-number-of-the-step-below-range") << "paste:9" << range << true;
    QTest::newRow("below-range") << "5" << range << true;
    QTest::newRow("past-maximum") << "400" << range << false; // "40" was taken on the way
}

// A box showing a device's value beyond its range (on the step below it)
// takes that value's text back, and a number of the range; the step's own
// number is no value the user can mean, and the reason names the range the
// user may type.
void tst_xqSpinBox::heldStepTakesOnlyItsText()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(bool, held);
    QWidget host;
    auto* box = new xqSpinBox(&host);
    (new QVBoxLayout(&host))->addWidget(box);
    xSettingsList::showHeld(box, 10, 255, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(box->text(), QStringLiteral("300"));

    box->selectAll();
    if (typed.startsWith(QLatin1String("paste:"))) {
        QApplication::clipboard()->setText(typed.mid(6));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, typed);
    }
    QTest::keyClick(box, Qt::Key_Enter);
    focusOut(box);
    const QString shown = typed.startsWith(QLatin1String("paste:")) ? typed.mid(6) : typed;
    QCOMPARE(box->text(), shown);
    QCOMPARE(xSettingsList::showsHeld(box), held);
    if (reason.isEmpty()) {
        QVERIFY2(box->refusal().isEmpty(), qPrintable(box->refusal()));
        return;
    }
    QVERIFY2(box->refusal().contains(reason), qPrintable(box->refusal()));
    QVERIFY(shownNotice(&host, box->refusal()));
}

void tst_xqSpinBox::timeRefusesInSight_data()
{
    QTest::addColumn<QString>("typed"); // from the first section; "paste:" over the whole text
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reason"); // part of the refusal, empty: none
    QTest::addColumn<QTime>("time");
    QTest::newRow("in-range") << "0815" << "08:15" << QString() << QTime(8, 15);
    QTest::newRow("letter") << "a" << "12:34" << "\"a\"" << QTime(12, 34);
    QTest::newRow("letter-after-a-digit") << "0x" << "0:34" << "\"x\"" << QTime(12, 34);
    QTest::newRow("minus") << "-" << "12:34" << "\"-\"" << QTime(12, 34);
    QTest::newRow("paste-letters") << "paste:ab:cd" << "12:34" << "\"ab:cd\"" << QTime(12, 34);
    QTest::newRow("paste-past-the-day") << "paste:25:00" << "12:34" << "\"25:00\"" << QTime(12, 34);
    QTest::newRow("paste-in-range") << "paste:07:45" << "07:45" << QString() << QTime(7, 45);
}

// A time edit cannot hold a text outside its format: a key or a paste it
// refuses leaves the time as it was, and the refusal is shown by the box.
void tst_xqSpinBox::timeRefusesInSight()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, reason);
    QFETCH(QTime, time);
    QWidget host;
    auto* edit = new xqTimeEdit(&host);
    (new QVBoxLayout(&host))->addWidget(edit);
    edit->setTimeRange(QTime(0, 0), QTime(23, 59));
    edit->setDisplayFormat(QStringLiteral("hh:mm"));
    edit->setTime(QTime(12, 34));
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus()); // typing goes to the section that has the cursor

    if (typed.startsWith(QLatin1String("paste:"))) {
        edit->selectAll();
        QApplication::clipboard()->setText(typed.mid(6));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        edit->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(edit, typed);
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->time(), time);
    if (reason.isEmpty()) {
        QVERIFY2(edit->refusal().isEmpty(), qPrintable(edit->refusal()));
        QVERIFY(!shownNotice(&host, QStringLiteral("not taken")));
        return;
    }
    QVERIFY2(edit->refusal().contains(reason), qPrintable(edit->refusal()));
    QVERIFY(shownNotice(&host, edit->refusal()));
    // The next key the box takes ends the refusal.
    edit->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(edit, QStringLiteral("1"));
    QVERIFY(edit->refusal().isEmpty());
    QVERIFY(!shownNotice(&host, reason));
}

QTEST_MAIN(tst_xqSpinBox)
#include "tst_xqSpinBox.moc"
