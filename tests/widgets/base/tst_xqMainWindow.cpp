/*
 * Checks the main window's frame rule as generated text and its two dynamic properties by their
 * effect. The rule is compared per theme with a full expected string, while the property test
 * paints a real window and reads a pixel back. The tests share no state.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqMainWindow.h"
#include "widgets/base/xqStyledWidget.h"

#include <QtTest>

class tst_xqMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void frameRule_data();
    void frameRule();
    void propertiesRepolishTheWindow();
};

void tst_xqMainWindow::frameRule_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(xqStyleSheet::xTheme_Light);
    QTest::newRow("dark") << int(xqStyleSheet::xTheme_Dark);
}

void tst_xqMainWindow::frameRule()
{
    QFETCH(int, theme);
    const QString background =
        xqStyleSheet::colorText(xqStyleSheet::getColor(theme, xqStyleSheet::xSC_MAIN_WINDOW_BK));
    // The theme goes in as an argument, so the program's current theme need not be switched. Only
    // the background colour varies between the rows.
    QCOMPARE(xqStyledWidget::generate(&xqMainWindow::genStyleSheet, xqStyleSheet::xTheme(theme), 11),
             QStringLiteral("QMainWindow {font-family: \"Arial\";background: #%1;border-top-width: 0px;"
                            "border-right-width: 1px;border-bottom-width: 1px;border-left-width: 1px;"
                            "border-style: solid;margin: 1px;}")
                 .arg(background));
}

// Both properties are set and take effect at once; the window-state one
// selects nothing in the program's own rules.
void tst_xqMainWindow::propertiesRepolishTheWindow()
{
    xqMainWindow window;
    window.resize(60, 60);
    // Colours are written alpha first, so both are opaque: red without the property, green once it
    // is 1.
    window.setStyleSheet(QStringLiteral("QMainWindow {background-color: #ffff0000;}"
                                        "QMainWindow[xqMainWindowType=\"1\"] {background-color: #ff00ff00;}"));
    const auto centre = [&] { return window.grab().toImage().pixel(30, 30); };
    QCOMPARE(centre(), qRgb(255, 0, 0));
    window.setTheProperty(1);
    QCOMPARE(window.property("xqMainWindowType").toInt(), 1);
    QCOMPARE(centre(), qRgb(0, 255, 0));
    window.setTheWindowState(2);
    QCOMPARE(window.property("xqMainWindowType_WindowState").toInt(), 2);
    QCOMPARE(centre(), qRgb(0, 255, 0));
    // This also rules out the window-state property, whose name begins with the same text.
    QVERIFY(!xqMainWindow::genStyleSheet().contains(QLatin1String("xqMainWindowType")));
}

QTEST_MAIN(tst_xqMainWindow)
#include "tst_xqMainWindow.moc"
