/*
 * Tests the container widgets at two levels: the style rule text their generators return, and the
 * size or pixels a live widget gets once such rules are applied. Rule rows go through the shared
 * rule table for each theme, while the live tests put a child into a red host, so that whatever is
 * transparent shows up as red. The current theme is shared by all tests; it must be set before a
 * sheet is generated, and it is put back after each run. The remaining tests read plain properties
 * without any host.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"
#include "widgets/views/xqFrame.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqStackedWidget.h"
#include "xRuleTable.h"

#include <QLabel>
#include <QSplitterHandle>
#include <QVBoxLayout>
#include <QtTest>

namespace {
using xRuleTable::colour;
using xRuleTable::themeName;

// A host painted red, holding `child` edge to edge under the application's
// rules for the containers.
struct tHost
{
    // The layout makes the child a child of the host, which then deletes it, so callers pass a
    // widget created with new and must not delete it themselves. With margins of 0 the child fills
    // the host from (0, 0), so positions inside the child are also positions inside the host.
    explicit tHost(QWidget* child, const QString& sheet)
    {
        // A splitter handle of 1 px leaves 100 px of this width for two panes.
        host.resize(101, 40);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::red);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
        host.setStyleSheet(sheet);
        host.show();
    }
    // grab() renders the host together with its children, so the pixel is the final colour after
    // everything is painted on top of the red.
    QRgb pixel(const QPoint& at) { return host.grab().toImage().pixel(at); }
    QWidget host;
};
} // namespace

// The small containers: frames and lines, scroll area, splitter, page stack.
class tst_xqFrame : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and every data row, even after a failed check,
    // so a theme set by one test can't reach the next.
    void cleanup() { xqStyleSheet::setTheme(xqStyleSheet::xTheme_None); }

    void rules_data();
    void rules();
    void linesHaveTheirFixedSide_data();
    void linesHaveTheirFixedSide();
    void frameTypeSelectsTheLineRule_data();
    void frameTypeSelectsTheLineRule();
    void backgroundColourIsOpaque();
    void splitterHandleLook_data();
    void splitterHandleLook();
    void scrollAreaCornerOnlyWithATheme();
    void stackKeepsTabSettingsOnly();
};

void tst_xqFrame::rules_data()
{
    xRuleTable::addColumns();
    using S = xqStyleSheet;
    for (int theme : xRuleTable::kThemes) {
        const QString line = colour(theme, S::xSC_SPLITTER);
        // Both rules use %1, and one arg() call fills every occurrence of it, so the horizontal
        // and the vertical line share one colour.
        xRuleTable::addRow("frame-lines", &xqFrame::genStyleSheet, theme,
            QStringLiteral("QFrame[xFrameType=\"1\"] {outline: none;margin: 0px;padding: 0px;border: none;"
                           "max-height: 1;background-color: #%1;}"
                           "QFrame[xFrameType=\"0\"] {outline: none;margin: 0px;padding: 0px;border: none;"
                           "max-width: 1;background-color: #%1;}")
                .arg(line));
        xRuleTable::addRow("scroll-area", &xqScrollArea::genStyleSheet, theme,
                           QStringLiteral("QScrollArea {background-color: transparent;}"
                                          "QScrollArea > QWidget > QWidget {background-color: transparent;}"));
        // Passing both colours to a single arg() call replaces %1 and %2 in one pass, so text from
        // the first colour is never taken for a marker.
        xRuleTable::addRow(
            "splitter", &xqSplitter::genStyleSheet, theme,
            QStringLiteral("QSplitter {padding: 0px;border: none;}"
                           "QSplitter::handle, QSplitter[xSplitterType=\"0\"]::handle:horizontal "
                           "{background-color: #%1;padding: 0px;}"
                           "QSplitter[xSplitterType=\"1\"]::handle {background: transparent;}"
                           "QSplitter::handle:horizontal {max-width: 1px;}"
                           "QSplitter::handle:vertical {height: 1px;}"
                           "QSplitter[xSplitterType=\"0\"]::handle:pressed, "
                           "QSplitter[xSplitterType=\"1\"]::handle:pressed {background-color: #%2;}"
                           "QSplitter::handle:horizontal:pressed {max-width: 4px;background-color: #%2;}"
                           "QSplitterHandle:hover {} ")
                .arg(colour(theme, S::xSC_SPLITTER_COLOR), colour(theme, S::xSC_SPLITTER_PRESSED)));
        // This handle rule doesn't use the splitter colour of the theme: the dark theme expects
        // opaque white and any other theme opaque black, written with alpha first.
        xRuleTable::addRow("splitter-own-handle", &xqSplitter::genStyleSheet_Handle, theme,
                           QStringLiteral("QSplitter::handle {background-color: #%1;}")
                               .arg(theme == S::xTheme_Dark ? "ffffffff" : "ff000000"));
        xRuleTable::addRow("stack", &xqStackedWidget::genStyleSheet, theme,
                           QStringLiteral("QStackedWidget {border: none;}"
                                          "QStackedWidget > QWidget {background: transparent;}"));
    }
}

void tst_xqFrame::rules()
{
    xRuleTable::compare();
}

void tst_xqFrame::linesHaveTheirFixedSide_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    // QWIDGETSIZE_MAX is Qt's default maximum size, so a side with this value is unlimited.
    const int free = QWIDGETSIZE_MAX;
    // A horizontal line is fixed in height only: minimum and maximum height are both 1, while the
    // width may run from 0 to the maximum. The vertical line mirrors this, and a box keeps both
    // sides free.
    QTest::newRow("hline-fixed-height") << int(QFrame::HLine) << QSize(0, 1) << QSize(free, 1);
    QTest::newRow("vline-fixed-width") << int(QFrame::VLine) << QSize(1, 0) << QSize(1, free);
    QTest::newRow("box-free") << int(QFrame::Box) << QSize(0, 0) << QSize(free, free);
}

void tst_xqFrame::linesHaveTheirFixedSide()
{
    QFETCH(int, shape);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    // The line comes back without a parent, so nothing else would delete it; the unique_ptr does.
    std::unique_ptr<QFrame> line(xqFrame::getLine(QFrame::Shape(shape)));
    QVERIFY(!line->parent());
    xqFrame frame;
    frame.setLineShape(QFrame::Shape(shape));
    // The ready-made line and a frame given the same shape afterwards must end up alike, so both
    // go through the same checks.
    for (QFrame* f : {line.get(), static_cast<QFrame*>(&frame)}) {
        QCOMPARE(f->frameShape(), QFrame::Shape(shape));
        QCOMPARE(f->frameShadow(), QFrame::Plain);
        QCOMPARE(f->lineWidth(), 1);
        QCOMPARE(f->contentsMargins(), QMargins());
        QCOMPARE(f->minimumSize(), minimum);
        QCOMPARE(f->maximumSize(), maximum);
    }
}

// The line rules, once applied, limit the frame's size: "max-height: 1".
void tst_xqFrame::frameTypeSelectsTheLineRule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("maximum");
    const int free = QWIDGETSIZE_MAX;
    QTest::newRow("1-horizontal-line") << 1 << QSize(free, 1);
    QTest::newRow("0-vertical-line") << 0 << QSize(1, free);
    // No rule selects type 5, so neither side is limited.
    QTest::newRow("5-no-line-rule") << 5 << QSize(free, free);
}

void tst_xqFrame::frameTypeSelectsTheLineRule()
{
    QFETCH(int, type);
    QFETCH(QSize, maximum);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    // Not deleted here, because the host below takes it over as a child.
    auto* frame = new xqFrame(nullptr, type);
    tHost host(frame, xqFrame::genStyleSheet());
    QCOMPARE(frame->property("xFrameType").toInt(), type);
    QCOMPARE(frame->maximumSize(), maximum);
    // The host is 40 high and the layout would give the frame all of it; the rule's maximum cuts
    // this down to 1.
    if (type == 1)
        QCOMPARE(frame->height(), 1);
}

void tst_xqFrame::backgroundColourIsOpaque()
{
    xqFrame frame;
    frame.resize(20, 20);
    // The alpha of 64 is dropped: the sheet names the colour as #ff0000ff, with alpha first, and
    // the grabbed pixel is plain blue.
    frame.setBackgroundColor(QColor(0, 0, 255, 64));
    QCOMPARE(frame.styleSheet(), QStringLiteral("background-color: #ff0000ff;"));
    QCOMPARE(frame.grab().toImage().pixel(10, 10), qRgb(0, 0, 255));
    QCOMPARE(frame.setBackgroundLinerGradient(Qt::red, Qt::blue),
             QStringLiteral("background-color: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                            "stop: 0 yellow, stop: 1 green);"));
}

// Under the application's splitter rules: a visible handle is a line in the
// splitter colour, an invisible one lets the background through, and a
// pressed one of either kind shows the pressed colour. Handles stay 1 px.
void tst_xqFrame::splitterHandleLook_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("role"); // -1: the host's red
    using S = xqStyleSheet;
    for (int theme : xRuleTable::kThemes) {
        // A splitter whose kind was never set must look like a visible one; the rule's first
        // selector, without a type, covers it.
        QTest::addRow("unset-%s", themeName(theme)) << theme << "unset" << false << int(S::xSC_SPLITTER_COLOR);
        QTest::addRow("visible-%s", themeName(theme)) << theme << "visible" << false << int(S::xSC_SPLITTER_COLOR);
        QTest::addRow("invisible-%s", themeName(theme)) << theme << "invisible" << false << -1;
        QTest::addRow("visible-pressed-%s", themeName(theme))
            << theme << "visible" << true << int(S::xSC_SPLITTER_PRESSED);
        QTest::addRow("invisible-pressed-%s", themeName(theme))
            << theme << "invisible" << true << int(S::xSC_SPLITTER_PRESSED);
    }
}

void tst_xqFrame::splitterHandleLook()
{
    QFETCH(int, theme);
    QFETCH(QString, kind);
    QFETCH(bool, pressed);
    QFETCH(int, role);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    auto* splitter = new xqSplitter;
    splitter->addWidget(new QLabel);
    splitter->addWidget(new QLabel);
    // Set before the sheet is applied, because Qt evaluates property selectors when it styles the
    // widget; a later change would need the widget to be styled again.
    if (kind != QLatin1String("unset"))
        splitter->setTheVisible(kind == QLatin1String("visible"));
    tHost host(splitter, xqSplitter::genStyleSheet());
    QCOMPARE(splitter->handleWidth(), 1);
    // Handle 0 lies before the first widget and stays hidden, so the one between the two labels
    // has index 1.
    QSplitterHandle* handle = splitter->handle(1);
    QCOMPARE(handle->contentsRect().width(), 1); // Qt widens the grab area around it
    // The button stays down until after the pixel is read, since the pressed rule applies only
    // while it is held. The point is in handle coordinates, halfway down the 40 px height.
    if (pressed)
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(0, 20));
    // Role -1 expects the host's red, which can be seen only if the handle itself paints nothing.
    const QColor want = role < 0 ? QColor(Qt::red) : xqStyleSheet::getColor(role);
    // The handle's geometry is relative to the splitter, which fills the host from its top left
    // corner, so the centre can be used as a host position unchanged.
    QCOMPARE(QColor(host.pixel(handle->geometry().center())), want);
    if (pressed)
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(0, 20));
    // The stored value is 0 for visible and 1 for invisible, the same numbers the xSplitterType
    // selectors match.
    if (kind != QLatin1String("unset"))
        QCOMPARE(splitter->theProperty().toInt(), kind == QLatin1String("visible") ? 0 : 1);
}

void tst_xqFrame::scrollAreaCornerOnlyWithATheme()
{
    xqScrollArea native;
    QVERIFY(!native.cornerWidget());
    QVERIFY(native.widgetResizable());
    QCOMPARE(native.frameShape(), QFrame::NoFrame);
    // The second area is built after this call and has its corner widget at once, while the first
    // was built with no theme set and has none.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    xqScrollArea themed;
    QVERIFY(qobject_cast<xqWidget*>(themed.cornerWidget()));
}

void tst_xqFrame::stackKeepsTabSettingsOnly()
{
    xqStackedWidget stack;
    // The tab bar starts disabled and the position at north; both are then changed, so the later
    // checks can't pass on the defaults.
    QVERIFY(!stack.isTabBarEnabled());
    QCOMPARE(stack.tabPosition(), QTabWidget::North);
    stack.setTabBarEnabled(true);
    stack.setTabPosition(QTabWidget::West);
    QVERIFY(stack.isTabBarEnabled());
    QCOMPARE(stack.tabPosition(), QTabWidget::West);
}

QTEST_MAIN(tst_xqFrame)
#include "tst_xqFrame.moc"
