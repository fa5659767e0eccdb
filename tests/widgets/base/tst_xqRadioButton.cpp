/*
 * Puts radio buttons on plain widgets and on a page, drives them with setChecked() and reads back
 * their sheet, fonts and change state. updatePreviousData() stores the selection that isChanged()
 * compares with, so it has to come before the change under test.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqRadioButton.h"
#include "widgets/base/xqWidget.h"
#include "widgets/base/xqWidgetGroup.h"
#include "xGolden.h"

#include <QtTest>

// The styled radio button: its rule, its previous selection, and no part in
// the page's change tracking.
class tst_xqRadioButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xGolden::restoreLook(); }
    void rule();
    void changedAgainstItsStoredSelection();
    void notTrackedByThePage();
};

void tst_xqRadioButton::rule()
{
    for (auto theme : {xqStyleSheet::xTheme_Light, xqStyleSheet::xTheme_Dark}) {
        xqStyleSheet::setTheme(theme);
        // The colour table is empty because the rule has no colours; only {FONT} is filled in.
        const QString golden = xGolden::fill(QStringLiteral("QRadioButton {{FONT}text-align: left;}"), {});
        QCOMPARE(xqRadioButton::genStyleSheet(), golden);
        xqRadioButton button(QStringLiteral("A"));
        QWidget target;
        button.setupStyleSheet(&target);
        QCOMPARE(target.styleSheet(), golden);
        QCOMPARE(button.styleSheet(), QString()); // only the target gets it
        QCOMPARE(button.font().family(), QStringLiteral("Arial"));
        QCOMPARE(button.font().pointSize(), xqStyleSheet::getFontSize());
    }
}

void tst_xqRadioButton::changedAgainstItsStoredSelection()
{
    QWidget host;
    auto* a = new xqRadioButton(QStringLiteral("A"), &host);
    auto* b = new xqRadioButton(&host); // one exclusive group: same parent
    a->setChecked(true);
    a->updatePreviousData();
    b->updatePreviousData();
    QVERIFY(!a->isChanged());
    b->setChecked(true); // deselects a
    QVERIFY(!a->isChecked());
    QVERIFY(a->isChanged());
    QVERIFY(b->isChanged());
    // Back at the stored selection (a on, b off) both count as unchanged: the comparison is with
    // the stored state, not with whether anything was clicked.
    a->setChecked(true);
    QVERIFY(!a->isChanged());
    QVERIFY(!b->isChanged());
}

void tst_xqRadioButton::notTrackedByThePage()
{
    xqWidget page;
    auto* button = new xqRadioButton(QStringLiteral("A"), &page);
    QVERIFY(page.widgetGroup()->widgets().isEmpty());
    // Stores the page's state first, so a tracked button would make isChanged() true after the
    // next line.
    page.widgetGroup()->updatePreviousData();
    button->setChecked(true);
    QVERIFY(!page.widgetGroup()->isChanged());
}

QTEST_MAIN(tst_xqRadioButton)
#include "tst_xqRadioButton.moc"
