// The menu bar: its actions, the messages it sends, the window-state look,
// retranslation and icon recolouring.

#include "app/qwMenuBar.h"
#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqMenu.h"

#include <QAction>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {
// Renders an icon at 16 by 16 and converts the result to one fixed pixel format, so that two icons
// can be compared as images and single pixels read the same way on any platform. A null icon gives
// a null image, with no pixels at all.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every visible pixel is opaque black.
bool blackShape(const QIcon& icon)
{
    // Works on the 16 by 16 rendering, so detail that only shows at larger sizes is not examined.
    const QImage image = iconImage(icon);
    // Remembers whether a visible pixel was met. Without it a null or fully transparent icon would
    // pass, since the loops would find nothing to object to.
    bool any = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only alpha 0 is skipped, as the colour of such a pixel cannot be seen. A
            // half-transparent edge pixel is still checked and must have red, green and blue at 0.
            if (qAlpha(p) == 0)
                continue;
            any = true;
            if (qRed(p) != 0 || qGreen(p) != 0 || qBlue(p) != 0)
                return false;
        }
    return any;
}
} // namespace

// Each test builds its own qwMenuBar and works it from two sides: it triggers actions, clicks
// buttons or emits the title's signals and reads the outgoing messages with a spy on
// signalMsgToParent, or it passes a message to handleMsg() and reads the look that results. Qt
// Test runs a slot once for each row of the slot with the same name plus _data. The theme and the
// tab orientation are static settings that outlive a bar, so cleanup() has to put them back.
class tst_qwMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void actions_data();
    void actions();
    void checksFollowTheStart_data();
    void checksFollowTheStart();
    void windowButtons_data();
    void windowButtons();
    void windowState_data();
    void windowState();
    void titleStrip();
    void retranslation();
    void iconsTurnBlack();
};

// Qt Test calls this after every row, also after a failed one. Otherwise a bar built after the
// "dark-left" row would start with Dark and Vertical checked.
void tst_qwMenuBar::cleanup()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    xZarnAppConfig::setMenuIndexBarOrientation(0);
}

void tst_qwMenuBar::actions_data()
{
    // The one number serves as the position in bar.actions() and as the value of the message sent,
    // so the xMsg::MenuAction_ values and the order of the actions must change together.
    QTest::addColumn<int>("index"); // the action, also its place in the menus
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("icon");

    // Held as int because the "menu" column is int: a row's values must have exactly the type
    // their column was declared with.
    const int file = qwMenuBar::xMenuId_File, view = qwMenuBar::xMenuId_View,
              language = qwMenuBar::xMenuId_Language, help = qwMenuBar::xMenuId_Help;
    QTest::newRow("import") << int(xMsg::MenuAction_ImportSetting)
                          << file << "Import" << "Import setting" << false << true;
    QTest::newRow("export") << int(xMsg::MenuAction_ExportSetting)
                          << file << "Export" << "Export setting" << false << true;
    QTest::newRow("exit") << int(xMsg::MenuAction_Exit) << file << "Exit" << "Exit the tool" << false << false;
    QTest::newRow("light") << int(xMsg::MenuAction_ThemeLight)
                          << view << "Light" << "Set theme light" << true << false;
    QTest::newRow("dark") << int(xMsg::MenuAction_ThemeDark) << view << "Dark" << "Set theme dark" << true << false;
    QTest::newRow("horizontal") << int(xMsg::MenuAction_TabsOnTop)
                          << view << "Horizontal" << "Set menu index horizontal" << true << false;
    QTest::newRow("vertical") << int(xMsg::MenuAction_TabsOnLeft)
                          << view << "Vertical" << "Set menu index vertical" << true << false;
    QTest::newRow("increase") << int(xMsg::MenuAction_FontLarger)
                          << view << "Increase" << "Increase font size" << false << true;
    QTest::newRow("decrease") << int(xMsg::MenuAction_FontSmaller)
                          << view << "Decrease" << "Decrease font size" << false << true;
    QTest::newRow("english") << int(xMsg::MenuAction_English) << language << "English" << "English" << false << false;
    QTest::newRow("chinese") << int(xMsg::MenuAction_Chinese) << language << "Chinese (Traditional Chinese)"
                             << "Chinese (Traditional Chinese)" << false << false;
    QTest::newRow("about") << int(xMsg::MenuAction_About) << help << "About" << "About" << false << false;
}

void tst_qwMenuBar::actions()
{
    QFETCH(int, index);
    QFETCH(int, menu);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(bool, checkable);
    QFETCH(bool, icon);

    qwMenuBar bar;
    // Checked before at(index): a failed QCOMPARE leaves the test, so a shorter list is reported
    // here and not read past its end.
    QCOMPARE(bar.actions().size(), 12);
    QAction* action = bar.actions().at(index);
    QCOMPARE(action->text(), text);
    // The data holds the English source text, which must survive a change of language;
    // retranslation() checks that part.
    QCOMPARE(action->data().toString(), text);
    QCOMPARE(action->toolTip(), toolTip); // Qt shows the text where no tip is set
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(!action->icon().isNull(), icon);
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(bar.menu(qwMenuBar::xMenuId(menu))->actions().contains(action));

    // Choosing it sends its index; a checked one sends it again and stays checked.
    QSignalSpy sent(&bar, &xqWidget::signalMsgToParent);
    // The second trigger tells a choice among alternatives from a plain toggle. Dark starts
    // unchecked here: a toggle would go on and then off, while the test expects it on after both
    // triggers.
    action->trigger();
    if (checkable)
        action->trigger();
    // Waits while events are processed, so the message may arrive directly or through the event
    // loop.
    QTRY_COMPARE(sent.count(), checkable ? 2 : 1);
    for (const QList<QVariant>& message : sent) {
        QCOMPARE(message.at(0).toInt(), int(xMsg::MenuAction));
        QCOMPARE(message.at(1), QVariant(index));
    }
    if (checkable)
        QVERIFY(action->isChecked());
}

void tst_qwMenuBar::checksFollowTheStart_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("checked");

    QTest::newRow("light-top") << int(xqStyleSheet::xTheme_Light) << 0 << "Light Horizontal";
    QTest::newRow("dark-left") << int(xqStyleSheet::xTheme_Dark) << 1 << "Dark Vertical";
    // No menu entry stands for xTheme_None, so Light has to carry the mark.
    QTest::newRow("native-counts-as-light") << int(xqStyleSheet::xTheme_None) << 0 << "Light Horizontal";
}

void tst_qwMenuBar::checksFollowTheStart()
{
    QFETCH(int, theme);
    QFETCH(int, orientation);
    QFETCH(QString, checked);

    // Both settings come before the bar is built, because no message follows that could correct
    // its marks: they must be right from construction.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    xZarnAppConfig::setMenuIndexBarOrientation(orientation);
    qwMenuBar bar;
    QStringList got;
    for (QAction* action : bar.actions())
        if (action->isChecked())
            got << action->text();
    // The whole list is compared, so an extra mark fails as a missing one does. The theme comes
    // first because its actions stand before the orientation's in the list.
    QCOMPARE(got.join(QLatin1Char(' ')), checked);
    // Language entries carry no check mark.
    QVERIFY(!bar.actions().at(9)->isCheckable());
    QVERIFY(!bar.actions().at(10)->isCheckable());
}

void tst_qwMenuBar::windowButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("minimise") << int(qwMenuBar::SysBtn_Min) << "Minimize" << int(xMsg::QT_SetWindowState)
                              << QVariant(int(Qt::WindowMinimized));
    // Toggling and closing carry no value, so the row expects an invalid QVariant.
    QTest::newRow("maximise") << int(qwMenuBar::SysBtn_Max) << "Maxmize" << int(xMsg::Update_ToggleMax) << QVariant();
    QTest::newRow("close") << int(qwMenuBar::SysBtn_Close) << "Close" << int(xMsg::Event_Close) << QVariant();
}

void tst_qwMenuBar::windowButtons()
{
    QFETCH(int, button);
    QFETCH(QString, toolTip);
    QFETCH(int, msg);
    QFETCH(QVariant, value);

    qwMenuBar bar;
    xqPushButton* b = bar.systemButton(qwMenuBar::xSysBtn(button));
    QCOMPARE(b->size(), QSize(32, 32));
    QCOMPARE(b->toolTip(), toolTip);
    QSignalSpy sent(&bar, &xqWidget::signalMsgToParent);
    // A real press and release on the button, so the test covers its connection as well as the
    // message.
    QTest::mouseClick(b, Qt::LeftButton);
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toInt(), msg);
    QCOMPARE(sent.at(0).at(1), value);
}

void tst_qwMenuBar::windowState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("icon");

    QTest::newRow("maximised") << QVariant(int(Qt::WindowMaximized)) << "Restore Down" << int(xqIcon::Icon_Restore);
    // The state is a set of flags: the maximised flag decides, even with the active flag beside
    // it.
    QTest::newRow("maximised-and-active") << QVariant(int(Qt::WindowMaximized | Qt::WindowActive)) << "Restore Down"
                                          << int(xqIcon::Icon_Restore);
    QTest::newRow("no-state") << QVariant(int(Qt::WindowNoState)) << "Maxmize" << int(xqIcon::Icon_Maximum);
    QTest::newRow("minimised") << QVariant(int(Qt::WindowMinimized)) << "Maxmize" << int(xqIcon::Icon_Maximum);
    QTest::newRow("full-screen") << QVariant(int(Qt::WindowFullScreen)) << "Maxmize" << int(xqIcon::Icon_Maximum);
    // A value that is no window state, like the empty one below, must give the same look as a
    // window that is not maximised.
    QTest::newRow("not-a-state") << QVariant(QStringLiteral("max")) << "Maxmize" << int(xqIcon::Icon_Maximum);
    QTest::newRow("empty") << QVariant() << "Maxmize" << int(xqIcon::Icon_Maximum);
}

void tst_qwMenuBar::windowState()
{
    QFETCH(QVariant, state);
    QFETCH(QString, toolTip);
    QFETCH(int, icon);

    qwMenuBar bar;
    xqPushButton* max = bar.systemButton(qwMenuBar::SysBtn_Max);
    // From the other look first, so each row shows a change.
    bar.handleMsg(xMsg::Update_WindowState, icon == xqIcon::Icon_Restore ? int(Qt::WindowNoState)
                                                                          : int(Qt::WindowMaximized));
    bar.handleMsg(xMsg::Update_WindowState, state);
    QCOMPARE(max->toolTip(), toolTip);
    // QIcon has no comparison of its own, so the expected icon is built anew and both are compared
    // as rendered pixels.
    QCOMPARE(iconImage(max->icon()), iconImage(QIcon(xqIcon::getIcon(icon, 0, QSize(24, 24)))));
}

void tst_qwMenuBar::titleStrip()
{
    qwMenuBar bar;
    bar.handleMsg(xMsg::Update_AppTitle, QStringLiteral("ZARN AIS Utility"));
    QCOMPARE(bar.titleLabel()->text(), QStringLiteral("ZARN AIS Utility"));
    QCOMPARE(bar.titleLabel()->alignment(), Qt::AlignCenter);
    QCOMPARE(bar.logoLabel()->margin(), 2);
    QCOMPARE(bar.getMenuButton()->popupMode(), QToolButton::InstantPopup);
    // The cast gives both sides the type QMenu*, as QCOMPARE needs matching types.
    QCOMPARE(bar.getMenuButton()->menu(), static_cast<QMenu*>(bar.menu(qwMenuBar::xMenuId_Main)));
    QStringList titles;
    for (QAction* a : bar.menu(qwMenuBar::xMenuId_Main)->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"File ", "View ", "Language ", "Help "}));

    // Dragging the title moves the window by each step; a double click toggles it.
    QSignalSpy sent(&bar, &xqWidget::signalMsgToParent);
    // The signals are emitted directly, without mouse events. The point is a step relative to the
    // last position, and it must be passed on unchanged, negative part included.
    emit bar.titleLabel()->signal_mouseDrag(QPoint(5, -3));
    emit bar.titleLabel()->doubleClicked();
    QTRY_COMPARE(sent.count(), 2);
    QCOMPARE(sent.at(0).at(0).toInt(), int(xMsg::Update_WindowPosition));
    QCOMPARE(sent.at(0).at(1).toPoint(), QPoint(5, -3));
    QCOMPARE(sent.at(1).at(0).toInt(), int(xMsg::Update_ToggleMax));
}

void tst_qwMenuBar::retranslation()
{
    qwMenuBar bar;
    QTranslator translator;
    // ZARN_QM_DIR is a string set at build time; if the file is missing there, the test ends here.
    QVERIFY(translator.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("translate_zh_TW.qm"))));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    bar.handleMsg(xMsg::Update_Language, QVariant());
    // Taken out before the checks: the bar must keep the texts it fetched while handling the
    // message, and a failing check then leaves no translator behind for later tests.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(bar.menu(qwMenuBar::xMenuId_View)->title(), QString::fromUtf8("檢視 "));
    QCOMPARE(bar.menu(qwMenuBar::xMenuId_Language)->title(), QString::fromUtf8("語言 "));
    QCOMPARE(bar.actions().at(1)->text(), QString::fromUtf8("匯出"));
    QCOMPARE(bar.actions().at(8)->text(), QString::fromUtf8("縮小字型"));
    // Tool tips stay English; the source text stays the key.
    QCOMPARE(bar.actions().at(8)->toolTip(), QStringLiteral("Decrease font size"));
    // If the key were overwritten with the Chinese text, the next change of language would find no
    // translation for it and could not return to English.
    QCOMPARE(bar.actions().at(8)->data().toString(), QStringLiteral("Decrease"));

    // Without the translator every text is its source again.
    bar.handleMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(bar.actions().at(1)->text(), QStringLiteral("Export"));
    QCOMPARE(bar.getMenuButton()->toolTip(), QStringLiteral("Menu"));
}

void tst_qwMenuBar::iconsTurnBlack()
{
    qwMenuBar bar;
    bar.handleMsg(xMsg::Update_StyleSheet, QVariant());
    for (int i = 0; i < bar.actions().size(); ++i) {
        const QIcon icon = bar.actions().at(i)->icon();
        // Import, Export, Increase and Decrease, the rows with an icon in actions_data().
        // Recolouring must turn these black and must not give the other actions an icon. An action
        // inserted before them shifts these positions.
        if (i == 0 || i == 1 || i == 7 || i == 8)
            QVERIFY2(blackShape(icon), qPrintable(QString::number(i)));
        else
            QVERIFY2(icon.isNull(), qPrintable(QString::number(i)));
    }
}

// Supplies main() with a QApplication, which must exist before any widget is built. The moc file
// is included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_qwMenuBar)
#include "tst_qwMenuBar.moc"
