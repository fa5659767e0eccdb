// The window at font sizes 9 and 12 as the program starts it, in both
// themes and every personality: it opens within a 1366 x 768 screen and
// keeps its size while the user changes the link's kind, visits the pages,
// changes the language, unfolds the page list, connects and loses the link;
// with a device connected (its own pages shown) no text, header, cell, group
// title or button on any page is cut or out of sight.
//
// CI runs each personality (and each of the other rows' kinds) at one of the
// two sizes, the size turning from one to the next (xSweepSample.h);
// ZARN_WINDOW_SWEEP=full runs every row.
//
// With ZARN_SIZES_LOG set, each row's least and opening sizes are written to
// the test's output.
//
// With ZARN_SHOTS set to a folder, every page of every row is written there
// as a PNG grab.

#include "app/qwStatusBar.h"
#include "app/xAppLoop.h"
#include "widgets/base/xqLabel.h"
#include "core/qZarnAgent.h"
#include "support/xSweepSample.h"
#include "support/xWholeRoad.h"
#include "tLookKit.h"
#include "tWindowKit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontDatabase>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStatusBar>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Product)

namespace {
using C = xZarnAppConfig;
} // namespace

class tst_MainWindowFontSizes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingCutAtEitherFontSize_data();
    void nothingCutAtEitherFontSize();

private:
    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowFontSizes::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    tWorkInWithTranslations(m_Dir.path());
    // Without one the Chinese texts fall back to boxes of the Latin font's
    // size, and what they need is not measured.
    QVERIFY2(!QFontDatabase().families(QFontDatabase::TraditionalChinese).isEmpty(),
             "no Traditional Chinese font: scripts/install-deps.sh installs fonts-noto-cjk");
    // The sizes are those of the tests' own fonts, whatever else the machine
    // has: the typewriter face of a Debian desktop, which also stands in for
    // the style's Windows families.
    QVERIFY2(xqStyleSheet::monospacedFont() == QLatin1String("Noto Sans Mono"),
             qPrintable(QStringLiteral("typewriter face %1: ctest names tests/fonts/fonts.conf in FONTCONFIG_FILE, "
                                       "scripts/install-deps.sh installs fonts-noto-mono")
                            .arg(xqStyleSheet::monospacedFont())));
}

void tst_MainWindowFontSizes::nothingCutAtEitherFontSize_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<int>("appType");
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<bool>("inSample");
    // Each kind of row is a group of the sample; its option is the size.
    int group = 0;
    const auto sampled = [&group](int size) { return xSweepSample::runs(group, size == 9 ? 0 : 1, 2); };
    const struct {
        int app;
        xSimDevice::Product product;
    } personalities[] = {
        {C::AppType_Default, xSimDevice::K765},
        {C::AppType_Configuration, xSimDevice::K765},
        {C::AppType_AtoN, xSimDevice::T573},
        {C::AppType_AisClassB, xSimDevice::K765},
        {C::AppType_FirmwareUpgrade, xSimDevice::T573},
        {C::AppType_Certification, xSimDevice::K765},
        {C::AppType_DeviceFunctionality, xSimDevice::K765},
        {C::AppType_ZarnDataLogger, xSimDevice::K765},
    };
    for (const auto& p : personalities) {
        for (int size : {9, 12})
            QTest::addRow("app%d-%d-light", p.app, size)
                << size << int(C::Theme_Light) << false << p.app << p.product << sampled(size);
        ++group;
    }
    // The datalogger's Auxiliary page shows the connected product's pin
    // table: the other products with a table of their own.
    for (xSimDevice::Product product : {xSimDevice::T573, xSimDevice::R310}) {
        for (int size : {9, 12})
            QTest::addRow("app%d-%d-light-%s", int(C::AppType_ZarnDataLogger), size,
                          QMetaEnum::fromType<xSimDevice::Product>().valueToKey(product))
                << size << int(C::Theme_Light) << false << int(C::AppType_ZarnDataLogger) << product
                << sampled(size);
        ++group;
    }
    // The dark theme's own paddings, on the personality with the most pages.
    for (int size : {9, 12})
        QTest::addRow("app%d-%d-dark", int(C::AppType_Configuration), size)
            << size << int(C::Theme_Dark) << false << int(C::AppType_Configuration) << xSimDevice::K765
            << sampled(size);
    ++group;
    // The narrowest window: its pages' shorter Chinese texts leave the status
    // bar the least room.
    for (int size : {9, 12})
        QTest::addRow("app%d-%d-light-chinese", int(C::AppType_Default), size)
            << size << int(C::Theme_Light) << true << int(C::AppType_Default) << xSimDevice::K765
            << sampled(size);
}

namespace {
// Lets queued layout and polish events run.
void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

// "class text" of every shown button under `root` that lies partly outside
// what the window shows. Inside a scroll area only the sideways direction
// counts: the page scrolls up and down; sideways only where its scroll bar
// says so (the datalogger's pages, beside the engineering panel). A pane
// the user folded away in a splitter hides what it holds on purpose.
QStringList buttonsOutOfSight(QWidget* root)
{
    QStringList out;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!b->isVisible())
            continue;
        QAbstractScrollArea* scroll = nullptr;
        for (QWidget* up = b->parentWidget(); up && !scroll; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up); area && area->viewport()->isAncestorOf(b))
                scroll = area;
        if (tInFoldedPane(b))
            continue;
        bool out_ = false;
        if (scroll) {
            const QRect inView(b->mapTo(scroll->viewport(), QPoint(0, 0)), b->size());
            out_ = scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                   && (inView.left() < 0 || inView.right() >= scroll->viewport()->width());
        } else {
            out_ = b->visibleRegion().boundingRect() != b->rect();
        }
        if (out_)
            out << QStringLiteral("%1 %2").arg(QLatin1String(b->metaObject()->className()), b->text());
    }
    return out;
}
} // namespace

// The window as the program starts it at a font size (the application font,
// shown at its own size): it keeps its size while the user changes the
// link's kind and visits every page; with a device connected (its own pages
// shown) no text, group title or button on any page is cut or out of sight.
void tst_MainWindowFontSizes::nothingCutAtEitherFontSize()
{
    QFETCH(int, fontSize);
    QFETCH(int, theme);
    QFETCH(bool, chinese);
    QFETCH(int, appType);
    QFETCH(xSimDevice::Product, product);
    QFETCH(bool, inSample);
    ZARN_SKIP_UNLESS_SAMPLED(inSample);
    m_Seam.m_Asked.clear();
    tConfigure(appType, C::Brand_Default, theme);
    C::setFontSize(fontSize);
    xqStyleSheet::setTheFontSize(fontSize);
    const QFont font = QApplication::font();
    QApplication::setFont(xAppLoop::applicationFont());
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(font); });
    const auto start = [this] {
        auto made = std::make_unique<MainWindow>(Qt::Window, nullptr);
        made->setMsgBoxSeam(&m_Seam);
        made->agent()->setIntervals(xWholeRoad::FastIntervals);
        return made;
    };
    auto window = tStartInLanguage(start, chinese);
    xAppLoop::runOne(window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    settle();

    // A common laptop screen, less a title bar and a task bar.
    const QSize screen(1366, 768 - 70);
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (qEnvironmentVariableIsSet("ZARN_SIZES_LOG"))
        qInfo().noquote() << QStringLiteral("least %1x%2, hint %3x%4, opened %5x%6")
                                 .arg(least.width())
                                 .arg(least.height())
                                 .arg(window->sizeHint().width())
                                 .arg(window->sizeHint().height())
                                 .arg(window->width())
                                 .arg(window->height());
    QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(),
             qPrintable(QStringLiteral("opened %1x%2").arg(window->width()).arg(window->height())));
    const QSize size = window->size();
    const auto sizeKept = [&](const QString& when) {
        return window->size() == size
                   ? QString()
                   : QStringLiteral("%1: window %2x%3 from %4x%5")
                         .arg(when)
                         .arg(window->width())
                         .arg(window->height())
                         .arg(size.width())
                         .arg(size.height());
    };
    QStringList problems;
    for (int turn = 0; turn < 2; ++turn) {
        window->sessionConnection()->toggleButton()->click();
        settle();
        problems << sizeKept(QStringLiteral("link kind toggled"));
    }
    xqTabWidget* tabs = window->tabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tTabs(*window)->isTabVisible(i))
            continue;
        tabs->setCurrentIndex(i);
        settle();
        problems << sizeKept(tabs->widget(i)->objectName());
    }
    tabs->setCurrentIndex(0);
    // The other language and back keep the window's size, whichever it
    // started in: a text that needs more room than the other language's
    // is elided or wraps.
    for (bool other : {!chinese, chinese}) {
        chooseLanguage(*window, other);
        settle();
        problems << sizeKept(QStringLiteral("language changed"));
    }
    // The vertical page list unfolded to its titles.
    if (xZarnAppConfig::getMenuIndexBarOrientation() == 1) {
        window->tabWidget()->tabBar()->setFolding(false);
        settle();
        problems << sizeKept(QStringLiteral("page list unfolded"));
        window->tabWidget()->tabBar()->setFolding(true);
    }
    problems.removeAll(QString());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    xSimDevice device(product);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(xZarnDeviceInfo::productType(), xSimDevice::info(product).productType, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    settle();
    problems << sizeKept(QStringLiteral("connected"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tTabs(*window)->isTabVisible(i))
            continue;
        tabs->setCurrentIndex(i);
        settle();
        QWidget* page = tabs->widget(i);
        for (const QString& cut : cutTexts(window.get()) + cutGroupTitles(window.get()) + buttonsOutOfSight(window.get()))
            problems << page->objectName() + QStringLiteral(": ") + cut;
        saveShot(window.get(), QStringLiteral("%1-%2").arg(QLatin1String(QTest::currentDataTag()), page->objectName()));
    }
    // The link lost: the status bar says so and keeps saying it, in the room
    // it has.
    tabs->setCurrentIndex(0);
    device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
    // The firmware upgrade tool has no status bar: a box says it.
    const QString lostText = QStringLiteral("The connection to the device was lost");
    if (C::isFirmwarUpgrade())
        QTRY_VERIFY(!m_Seam.m_Asked.filter(lostText).isEmpty());
    else
        QTRY_VERIFY(window->statusBarComponent()->notice()->isVisible());
    settle();
    problems << sizeKept(QStringLiteral("link lost"));
    if (!C::isFirmwarUpgrade())
        for (const QString& cut : cutTexts(window->statusBar()))
            problems << QStringLiteral("link lost: ") + cut;
    // And a language change and back with the notice shown.
    for (bool other : {!chinese, chinese}) {
        chooseLanguage(*window, other);
        settle();
        problems << sizeKept(QStringLiteral("link lost, language changed"));
    }
    if (qEnvironmentVariableIsSet("ZARN_SIZES_LOG"))
        qInfo().noquote() << QStringLiteral("after the lost link and a language change %1x%2")
                                 .arg(window->width())
                                 .arg(window->height());
    const QSize leastAfter = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (leastAfter.width() > least.width() || leastAfter.height() > least.height())
        problems << QStringLiteral("link lost: least size %1x%2 from %3x%4")
                        .arg(leastAfter.width())
                        .arg(leastAfter.height())
                        .arg(least.width())
                        .arg(least.height());
    problems.removeAll(QString());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_MainWindowFontSizes)
#include "tst_MainWindowFontSizes.moc"
