#include "support/xCursorStack.h"
#include "widgets/base/xqSlider.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTimeEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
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
};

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

QTEST_MAIN(tst_xqSpinBox)
#include "tst_xqSpinBox.moc"
