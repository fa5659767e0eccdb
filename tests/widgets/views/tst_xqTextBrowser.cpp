/*
 * Checks how text views look, from the outside. The highlighter tests feed patterns and text to a
 * bare document, then read back the format ranges left on a block's layout. The flat-variant test
 * grabs a real window and samples one pixel. The rule tests rebuild the expected style text
 * through the xRuleText helpers and compare whole strings. Theme is global state shared by the
 * tests, so each one that depends on it sets it first and cleanup() resets it.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqSyntaxHighlighter.h"
#include "widgets/views/xqTextBrowser.h"
#include "widgets/views/xqToolTip.h"
#include "xRuleText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
// Each character of the first line: '.' plain, else the digit of the
// pattern colour it carries in bold white, '?' for any other format.
QString marks(const QTextDocument& document)
{
    const QTextBlock block = document.firstBlock();
    // A block's length counts its paragraph separator, hence one less: an empty line gives an
    // empty string.
    QString out(block.length() - 1, QLatin1Char('.'));
    // Highlighter formats live on the layout as an overlay, so the document's own character
    // formats would not show them.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        QChar mark = QLatin1Char('?');
        for (int index = 0; index < xqSyntaxHighlighter::PatternCount; ++index)
            if (range.format.background().color() == xqSyntaxHighlighter::getPatternColor(index)
                && range.format.foreground().color() == QColor(Qt::white)
                && range.format.fontWeight() == QFont::Bold)
                mark = QChar('0' + index);
        for (int i = range.start; i < range.start + range.length; ++i)
            out[i] = mark;
    }
    return out;
}
} // namespace

// Text views: the pattern highlighter, the text browser's flat variant and
// the text browser and tool-tip rules.
class tst_xqTextBrowser : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xqStyleSheet::setTheme(xqStyleSheet::xTheme_None); }
    void highlighting_data();
    void highlighting();
    void aPatternChangeAppliesToLaterLines();
    void patternColours();
    void flatVariantTakesEffect();
    void rules_data();
    void rules();
};

void tst_xqTextBrowser::highlighting_data()
{
    QTest::addColumn<QStringList>("patterns"); // "index=pattern", in the order given
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marks");

    QTest::newRow("no-pattern-changes-nothing") << QStringList() << "$GPGGA,1" << "........";
    QTest::newRow("later-index-wins-on-overlap") << QStringList{"0=GGA", "1=GPGGA"} << "$GPGGA,1" << ".11111..";
    // GPGGA,1 covers positions 1 to 7 and GGA then takes 3 to 5, leaving 0 on either side.
    QTest::newRow("earlier-index-keeps-the-rest")
        << QStringList{"0=GPGGA,1", "1=GGA"} << "$GPGGA,1" << ".0011100";
    QTest::newRow("every-match-of-a-line") << QStringList{"2=A"} << "ABAB" << "2.2.";
    QTest::newRow("case-sensitive") << QStringList{"3=gga"} << "GGA gga" << "....333";
    // 7 modulo 6 is 1, so RMC takes over the slot that held GGA, and GGA is no longer marked.
    QTest::newRow("index-7-replaces-entry-1") << QStringList{"1=GGA", "7=RMC"} << "GGA RMC" << "....111";
    // -2 + 6 gives 4 for RMC, and -13 + 18 gives 5 for GGA.
    QTest::newRow("negative-index-wraps-inside-the-six") << QStringList{"-2=RMC", "-13=GGA"} << "GGA RMC"
                                                         << "555.444";
    QTest::newRow("unbalanced-bracket-highlights-nothing-others-work")
        << QStringList{"0=[GGA", "1=GGA", "5=RMC"} << "[GGA RMC" << ".111.555";
    QTest::newRow("empty-pattern-after-a-set-one") << QStringList{"4=GGA", "4="} << "GGA" << "...";
}

void tst_xqTextBrowser::highlighting()
{
    QFETCH(QStringList, patterns);
    QFETCH(QString, text);
    QFETCH(QString, marks);
    QTextDocument document;
    document.documentLayout(); // as a text view's document: changes are announced only with a layout
    xqSyntaxHighlighter highlighter(&document);
    QCoreApplication::processEvents(); // the first highlighting pass, as the event loop runs it
    // Splits at the first '=' only, so a pattern may itself contain '='; "4=" yields an empty
    // pattern.
    for (const QString& pattern : patterns)
        highlighter.updatePattern(pattern.section(QLatin1Char('='), 0, 0).toInt(),
                                  pattern.section(QLatin1Char('='), 1));
    // Text goes in after the patterns because a pattern change does not recolour lines already
    // present.
    document.setPlainText(text);
    // The :: reaches the helper function, which the fetched variable of the same name hides.
    QCOMPARE(::marks(document), marks);
}

void tst_xqTextBrowser::aPatternChangeAppliesToLaterLines()
{
    QTextDocument document;
    document.documentLayout(); // as a text view's document: changes are announced only with a layout
    xqSyntaxHighlighter highlighter(&document);
    QCoreApplication::processEvents(); // the first highlighting pass, as the event loop runs it
    highlighter.updatePattern(0, QStringLiteral("GGA"));
    document.setPlainText(QStringLiteral("GGA RMC"));
    highlighter.updatePattern(0, QStringLiteral("RMC"));
    // The existing line still shows the old GGA match.
    QCOMPARE(marks(document), QStringLiteral("000...."));
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\nGGA RMC"));
    const QTextBlock added = document.lastBlock();
    QCOMPARE(added.layout()->formats().size(), 1);
    // Starts count from the block's beginning: RMC sits at 4, while the replaced GGA would have
    // given 0.
    QCOMPARE(added.layout()->formats().at(0).start, 4);
}

void tst_xqTextBrowser::patternColours()
{
    const QList<Qt::GlobalColor> colours = {Qt::darkRed,   Qt::darkMagenta, Qt::darkCyan,
                                            Qt::darkGreen, Qt::darkBlue,    Qt::darkYellow};
    for (int index = 0; index < colours.size(); ++index)
        QCOMPARE(xqSyntaxHighlighter::getPatternColor(index), QColor(colours.at(index)));
    // Colour lookup does not wrap as updatePattern() does: an index outside 0 to 5 gets the grey
    // fallback.
    QCOMPARE(xqSyntaxHighlighter::getPatternColor(6), QColor(Qt::darkGray));
    QCOMPARE(xqSyntaxHighlighter::getPatternColor(-1), QColor(Qt::darkGray));
}

void tst_xqTextBrowser::flatVariantTakesEffect()
{
    // Must precede genStyleSheet(), which writes the current theme's colours into its text.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    QWidget window;
    window.setStyleSheet(xqTextBrowser::genStyleSheet() + QStringLiteral("QWidget#window {background: #00ff00;}"));
    window.setObjectName(QStringLiteral("window"));
    window.resize(200, 100);
    auto* browser = new xqTextBrowser(&window);
    browser->setGeometry(10, 10, 100, 60);
    window.show();
    // Window coordinates of the browser's centre (10 + 50, 10 + 30), well away from its border.
    const QPoint inside(60, 40);

    const QColor plain = xqStyleSheet::getColor(xqStyleSheet::xSC_TAB_CONTENT_BK);
    browser->setTheProperty(0);
    QCOMPARE(window.grab().toImage().pixelColor(inside).rgb(), plain.rgb());
    // The switch happens on a widget already shown, so the new look appears only if the style is
    // applied again, not merely the property stored.
    browser->setTheProperty(1);
    // The flat background is transparent, so the window's green shows through.
    QCOMPARE(window.grab().toImage().pixelColor(inside).rgb(), QColor(0, 255, 0).rgb());
}

void tst_xqTextBrowser::rules_data()
{
    xRuleText::addThemeRows();
}

void tst_xqTextBrowser::rules()
{
    QFETCH(int, theme);
    using namespace xRuleText;
    // Set before any expected text is built, since role() looks colours up in the current theme.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    const QString flat = rule(QStringLiteral("QTextBrowser[xTextBrowser=\"1\"]"),
                              {QStringLiteral("border: none;"), role(QStringLiteral("color"), xqStyleSheet::xSC_COLOR),
                               QStringLiteral("background: transparent;")});
    QCOMPARE(xqTextBrowser::setupStyleSheet_Flat(), flat);
    // The comparison is exact, so the order of declarations and of the two rules matters, with the
    // flat rule last.
    QCOMPARE(xqTextBrowser::genStyleSheet(),
             rule(QStringLiteral("QTextBrowser"),
                  {QStringLiteral("border-style: solid;"),
                   role(QStringLiteral("background-color"), xqStyleSheet::xSC_TAB_CONTENT_BK)})
                 + flat);
    QCOMPARE(xqToolTip::genStyleSheet(),
             rule(QStringLiteral("QToolTip"),
                  {QStringLiteral("font-family: Arial;"), QStringLiteral("border-width: 1px;"),
                   QStringLiteral("border-style: solid;"), role(QStringLiteral("color"), xqStyleSheet::xSC_COLOR),
                   role(QStringLiteral("background-color"), xqStyleSheet::xSC_TOOL_TIP_BK)}));
}

// Provides the QApplication that the widget test needs; the moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_xqTextBrowser)
#include "tst_xqTextBrowser.moc"
