// A received line as a view shows it: up to its limit, then what was left
// out; line ends and short lines as they came.

#include "core/xqLongLine.h"

#include <QtTest>

namespace {
constexpr int Max = xqLongLine::MaxChars;

QString repeated(char c, int n)
{
    return QString(n, QLatin1Char(c));
}
} // namespace

class tst_xqLongLine : public QObject
{
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
};

void tst_xqLongLine::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lines"); // line feeds, counted on the way

    const QString full = repeated('L', Max);
    const QString note = QStringLiteral(" \u2026 (%1 characters not shown)");
    QTest::newRow("short-line") << "$GPTXT,01,01,02,A*00\r\n" << "$GPTXT,01,01,02,A*00\r\n" << 1;
    QTest::newRow("at-the-limit") << full + "\r\n" << full + "\r\n" << 1;
    QTest::newRow("one-over-crlf-kept") << full + "X\r\n" << full + note.arg(1) + "\r\n" << 1;
    QTest::newRow("lf-only") << full + repeated('X', 25) + "\n" << full + note.arg(25) + "\n" << 1;
    // The note for 28 characters is itself 28 characters long: the cut line
    // is as long as the whole one, and still cut.
    QTest::newRow("note-as-long-as-what-it-hides")
        << full + repeated('X', 28) + "\r\n" << full + note.arg(28) + "\r\n" << 1;
    QTest::newRow("no-line-end") << full + repeated('X', 7) << full + note.arg(7) << 0;
    QTest::newRow("a-lone-cr-is-no-line-end")
        << repeated('a', Max - 1) + "\rbc\r\n" << repeated('a', Max - 1) + "\r" + note.arg(2) + "\r\n" << 1;
    QTest::newRow("only-the-long-lines-cut")
        << "a\r\n" + full + "XY\r\nb\r\n" + repeated('c', Max + 3) + "\r\nd\r\n"
        << "a\r\n" + full + note.arg(2) + "\r\nb\r\n" + repeated('c', Max) + note.arg(3) + "\r\nd\r\n" << 5;
    // What a user sees: a line of a few screen widths whole, a flood's line
    // cut there, not tens of thousands of characters laid out at each paint.
    QTest::newRow("a-thousand-characters-whole") << repeated('L', 1000) + "\r\n" << repeated('L', 1000) + "\r\n" << 1;
    const QString flood = "$GPTXT,01,01,02," + repeated('L', 30000) + "*00";
    QTest::newRow("a-flood-line-cut-after-a-thousand")
        << flood + "\r\n" << flood.left(1000) + note.arg(flood.size() - 1000) + "\r\n" << 1;
    const QString pair = QString::fromUtf8("\xF0\x9F\x9A\xA2"); // one character, two UTF-16 units
    QTest::newRow("a-character-whole-or-not-at-all")
        << repeated('a', Max - 1) + pair + "b\r\n" << repeated('a', Max - 1) + note.arg(3) + "\r\n" << 1;
}

void tst_xqLongLine::cut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, lines);
    QCOMPARE(xqLongLine::cut(text), shown);
    int counted = -1;
    QCOMPARE(xqLongLine::cut(text, &counted), shown);
    QCOMPARE(counted, lines);
    counted = -1;
    QCOMPARE(xqLongLine::cutSize(text, &counted), shown.size());
    QCOMPARE(counted, lines);
}

QTEST_GUILESS_MAIN(tst_xqLongLine)
#include "tst_xqLongLine.moc"
