/*
 * Exercises the plain-text pane: its state after construction, the save, clear, append and restore
 * cycle, the copy keys, the style rules and the trimming of old lines. A _data function declares
 * typed columns and rows; Qt Test then runs the test of the same name once per row, and QFETCH
 * reads the columns by name. Clipboard and theme outlive a row, so cleanup() clears the first and
 * the test that changes the theme puts it back. Rule texts go through xRuleTable, while the pane's
 * actual look is read from grabbed pixels.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"
#include "support/xLogCapture.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "xRuleTable.h"

#include <QClipboard>
#include <QScrollBar>
#include <QtTest>

namespace {
// Numbered lines without a trailing newline: a count of 3 and the prefix "a" give "a 0\na 1\na 2",
// and a count of 0 gives an empty string. The prefix is filled in before the number, so it must
// not hold a place marker such as %1 itself.
QString lines(int count, const QString& prefix)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return out.join(QLatin1Char('\n'));
}
} // namespace

// The text pane of consoles, log panes and command previews.
class tst_xqPlainTextEdit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each row; the clipboard belongs to the whole process, so copied
    // text would otherwise reach the next test.
    void cleanup() { QGuiApplication::clipboard()->clear(); }

    void construction();
    void rewriteKeepsCaretAndScroll_data();
    void rewriteKeepsCaretAndScroll();
    void copyKeys_data();
    void copyKeys();
    void rules_data();
    void rules();
    void wifiKindTakesItsRule();
    void keepLastCharsDropsWholeOldestLines_data();
    void keepLastCharsDropsWholeOldestLines();
};

void tst_xqPlainTextEdit::construction()
{
    xqPlainTextEdit pane;
    QCOMPARE(pane.font().family(), xqStyleSheet::monospacedFont());
    QCOMPARE(pane.font().pointSize(), xqStyleSheet::getFontSize());
    // An explicit minimum, even of 1, takes precedence over the minimum size hint, so a layout may
    // squeeze the pane almost to nothing.
    QCOMPARE(pane.minimumWidth(), 1);
    // The cast gives null both for a missing corner widget and for a plain QWidget, so one check
    // covers the two cases.
    QVERIFY(qobject_cast<xqWidget*>(pane.cornerWidget()));
    QVERIFY(pane.objectName().isEmpty());
    QVERIFY(pane.toolTip().isEmpty());
}

// The page's rewrite: save, clear, append the new text, restore.
void tst_xqPlainTextEdit::rewriteKeepsCaretAndScroll_data()
{
    QTest::addColumn<int>("newLines");
    QTest::addColumn<bool>("clamped");
    // The caret goes to 1500 in each row. 200 lines hold 3289 characters, so it fits there and in
    // the longer text; 3 lines hold 44, so the caret has to end at 44, and at 0 in the empty
    // document.
    QTest::newRow("longer-text") << 400 << false;
    QTest::newRow("same-length") << 200 << false;
    QTest::newRow("shorter-than-the-caret") << 3 << true;
    QTest::newRow("empty") << 0 << true;
}

void tst_xqPlainTextEdit::rewriteKeepsCaretAndScroll()
{
    QFETCH(int, newLines);
    QFETCH(bool, clamped);
    xqPlainTextEdit pane;
    pane.resize(300, 200);
    pane.show();
    // The scroll range depends on the laid-out viewport, so the pane has to be on screen before
    // the scroll bar is used.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.setPlainText(lines(200, QStringLiteral("$PZRN,C,line")));
    QTextCursor caret = pane.textCursor();
    caret.setPosition(1500);
    pane.setTextCursor(caret);
    // Set after the caret, because moving the caret can scroll the pane to show it. The value is
    // read back since the bar clamps what it is given.
    pane.verticalScrollBar()->setValue(90);
    const int scroll = pane.verticalScrollBar()->value();
    QVERIFY(scroll > 0);

    // Has to come before clear(), which resets both the caret and the scroll position.
    pane.saveTextCursor();
    pane.clear();
    if (newLines > 0)
        pane.appendPlainText(lines(newLines, QStringLiteral("$PZRN,C,line")));
    {
        // QTextCursor logs a warning when it is given a position past the end, so an empty capture
        // shows that the restore clamps the position before setting it. The block limits the
        // capture to this one call.
        xLogCapture warnings(QtWarningMsg);
        pane.restoreTextCursor();
        QCOMPARE(warnings.lines(), QStringList{});
    }
    // characterCount() includes the final paragraph separator, so the last valid caret position is
    // one less; an empty document counts 1 and gives 0.
    const int end = pane.document()->characterCount() - 1;
    QCOMPARE(pane.textCursor().position(), clamped ? end : 1500);
    QVERIFY(!pane.textCursor().hasSelection());
    // With less text the bar's maximum shrinks, and the old value can be reached no further than
    // that.
    QCOMPARE(pane.verticalScrollBar()->value(), qMin(scroll, pane.verticalScrollBar()->maximum()));
}

// Ctrl+C copies the selection, also in a read-only log pane; Ctrl+Shift+C
// and Ctrl+C without a selection leave the clipboard alone.
void tst_xqPlainTextEdit::copyKeys_data()
{
    QTest::addColumn<int>("interaction");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("clipboard");
    const int editable = Qt::TextEditorInteraction;
    // Neither editing nor keyboard selection is allowed with this flag, yet the copy key still has
    // to work.
    const int mouseOnly = Qt::TextSelectableByMouse;
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("ctrl-c-editable") << editable << ctrl << true << "VER";
    QTest::newRow("ctrl-c-read-only-pane") << mouseOnly << ctrl << true << "VER";
    QTest::newRow("ctrl-shift-c-adds-nothing") << mouseOnly << ctrlShift << true << "before";
    QTest::newRow("ctrl-c-without-selection") << mouseOnly << ctrl << false << "before";
}

void tst_xqPlainTextEdit::copyKeys()
{
    QFETCH(int, interaction);
    QFETCH(int, modifiers);
    QFETCH(bool, select);
    QFETCH(QString, clipboard);
    xqPlainTextEdit pane;
    pane.setPlainText(QStringLiteral("$AIAIQ,VER*3C"));
    pane.setTextInteractionFlags(Qt::TextInteractionFlags(interaction));
    if (select) {
        QTextCursor cursor = pane.textCursor();
        // The first call moves anchor and caret to 7, the second moves the caret alone to 10,
        // which selects "VER". The cursor is a copy, so the pane sees the selection through
        // setTextCursor().
        cursor.setPosition(7);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        pane.setTextCursor(cursor);
    }
    // A known text put there first tells an untouched clipboard from one that was emptied or
    // overwritten.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(&pane, Qt::Key_C, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void tst_xqPlainTextEdit::rules_data()
{
    xRuleTable::addColumns();
    using S = xqStyleSheet;
    for (int theme : xRuleTable::kThemes) {
        const auto c = [theme](int role) { return xRuleTable::colour(theme, role); };
        QColor border = S::getColor(theme, S::xSC_BORDER);
        // The border role is used at alpha 127, about half opaque. The helper above takes a bare
        // role, so this changed colour is passed to colorText() directly.
        border.setAlpha(127);
        const QString frame = QStringLiteral("border-width: 1px;border-style: solid;border-radius: 4px;margin: 1px;");
        // Kept apart because it is expected twice: alone from the WiFi generator and at the end of
        // the default sheet. Background and border share %3, so the border blends in.
        const QString wifi = QStringLiteral("QPlainTextEdit[xqPlainTextEdit=\"1\"] {%1font-family: \"Arial\";"
                                            "font-size: 10pt;font-weight: bold;color: #%2;background-color: #%3;"
                                            "border-color: #%3;padding: 10px;}")
                                 .arg(frame, c(S::xSC_COLOR), c(S::xSC_BTN_BK));
        xRuleTable::addRow("default", &xqPlainTextEdit::genStyleSheet, theme,
            QStringLiteral("QPlainTextEdit {%1font-family: \"{MONO}\";color: #%2;background-color: #%3;"
                           "border-color: #%4;}"
                           "QPlainTextEdit:hover {background-color: #%3;border-color: #%5;}"
                           "QPlainTextEdit QScrollBar::horizontal, QPlainTextEdit QScrollBar::vertical "
                           "{background-color: #%3;}"
                           "QPlainTextEdit QAbstractScrollArea::corner {background-color: #%3;}")
                .arg(frame, c(S::xSC_COLOR), c(S::xSC_CONSOLE_BK), S::colorText(border),
                c(S::xSC_BORDER_FOCUS))
                + wifi);
        xRuleTable::addRow("wifi", &xqPlainTextEdit::genStyleSheet_WiFi, theme, wifi);
        xRuleTable::addRow("console", &xqPlainTextEdit::genStyleSheet_console, theme,
            QStringLiteral("QPlainTextEdit[xqPlainTextEdit=\"2\"] {%1font-family: \"{MONO}\";"
                           "background-color: #%2;border-color: #%3;}")
                .arg(frame, c(S::xSC_CONSOLE_BK), S::colorText(border)));
    }
}

void tst_xqPlainTextEdit::rules()
{
    xRuleTable::compare();
}

// Value 1 takes the button colours; value 2 has no rule in the pane's sheet
// and looks like a default pane.
void tst_xqPlainTextEdit::wifiKindTakesItsRule()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    xqPlainTextEdit pane;
    pane.resize(120, 80);
    pane.setupStyleSheet(&pane);
    // The middle of the 120 by 80 pane, away from the frame, and the pane holds no text, so the
    // pixel shows the plain background. grab() paints the widget without showing it.
    const auto centre = [&] { return QColor(pane.grab().toImage().pixel(60, 40)); };
    QCOMPARE(centre(), xqStyleSheet::getColor(xqStyleSheet::xSC_CONSOLE_BK));
    // Qt does not re-evaluate property selectors when a property changes, so the grab right after
    // this call also shows that setTheProperty() refreshes the style.
    pane.setTheProperty(1);
    QCOMPARE(centre(), xqStyleSheet::getColor(xqStyleSheet::xSC_BTN_BK));
    pane.setTheProperty(2);
    QCOMPARE(centre(), xqStyleSheet::getColor(xqStyleSheet::xSC_CONSOLE_BK));
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
}

void tst_xqPlainTextEdit::keepLastCharsDropsWholeOldestLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("kept");
    // Newlines count towards the bound: this text is exactly 5 characters long and stays
    // untouched.
    QTest::newRow("within-the-bound") << "ab\ncd" << 5 << "ab\ncd";
    QTest::newRow("a-line-boundary-exactly") << "ab\ncd\nef" << 5 << "cd\nef";
    // The last 5 of 8 characters would start at the newline that ends "abc"; that line goes
    // together with its newline, and 4 characters remain.
    QTest::newRow("inside-a-line-drops-it-whole") << "abc\nd\nef" << 5 << "d\nef";
    // The bound gives way here: the last line is kept although its 6 characters exceed 3.
    QTest::newRow("the-last-line-stays-whole") << "ab\ncdefgh" << 3 << "cdefgh";
}

// A pane of received lines keeps its last characters within the bound, in
// whole lines.
void tst_xqPlainTextEdit::keepLastCharsDropsWholeOldestLines()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, kept);
    xqPlainTextEdit edit;
    edit.setPlainText(text);
    edit.keepLastChars(maxChars);
    QCOMPARE(edit.toPlainText(), kept);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_MAIN(tst_xqPlainTextEdit)
#include "tst_xqPlainTextEdit.moc"
