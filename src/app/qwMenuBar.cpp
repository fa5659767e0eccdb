/*
 * Builds the menus and the title strip and turns clicks into messages for the parent. Each menu
 * action goes through one signal mapper, which replaces it by its action id, and setupConnection
 * sends that id out. In the other direction handleMsg looks the message up in a static table and
 * updates the title, the texts, the maximise button or the icons. The actions keep their English
 * text as data, and updateText translates from there, so it must run after setupMenu has filled
 * the action list.
 */
#include "app/qwMenuBar.h"

#include "app/qManufacture.h"
#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSignalMapper>

namespace {
// A 24 pixel icon in a 32 pixel button leaves 4 pixels free on each side.
constexpr int kSysBtnSize = 32;
constexpr QSize kSysIconSize(24, 24);

// Looks the text up under the class name of xqLanguist, the same context the QT_TRANSLATE_NOOP
// marks name. A text without a translation comes back unchanged, so the English shows.
QString translated(const QString& source)
{
    return QCoreApplication::translate(xqLanguist::staticMetaObject.className(), source.toUtf8().constData());
}

// The menu titles by menu id (the main menu has none). Texts translated in
// the context "xqLanguist" are marked where written, so lupdate finds them.
const char* const kMenuTitle[qwMenuBar::xMenuId_Count] = {
    nullptr, QT_TRANSLATE_NOOP("xqLanguist", "View "), QT_TRANSLATE_NOOP("xqLanguist", "File "),
    QT_TRANSLATE_NOOP("xqLanguist", "Language "), QT_TRANSLATE_NOOP("xqLanguist", "Help ")};
} // namespace

qwMenuBar::qwMenuBar(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwMenuBar"));
    init();
    setupMenu();
    setupDisp();
    updateText();
    setupConnection();
}

void qwMenuBar::init()
{
    m_Layout = new QHBoxLayout(this);
    m_Layout->setSpacing(0);
    m_Layout->setContentsMargins(0, 0, 0, 0);
    m_Mapper = new QSignalMapper(this);

    struct SysBtnLook {
        int type;
        const char* tip;
        int icon;
    };
    // The rows stand in the order of xSysBtn, because the loop below uses the same index for the
    // look and for the slot in m_SysBtn.
    static constexpr SysBtnLook looks[SysBtn_Count] = {
        {5, "Minimize", xqIcon::Icon_Minimum}, {5, "Maxmize", xqIcon::Icon_Maximum}, {6, "Close", xqIcon::Icon_Close}};
    for (int i = 0; i < SysBtn_Count; ++i) {
        auto* button = new xqPushButton(this);
        button->setFixedSize(kSysBtnSize, kSysBtnSize);
        button->setTheProperty(looks[i].type);
        button->setToolTip(QString::fromLatin1(looks[i].tip));
        button->setIconSize(kSysIconSize);
        button->setIcon(QIcon(xqIcon::getIcon(looks[i].icon, 0, kSysIconSize)));
        m_SysBtn[std::size_t(i)] = button;
    }

    m_Title = new xqLabel(this);
    m_Title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_Title->setAlignment(Qt::AlignCenter);

    // Taken by reference, so that the new menus land in the array itself. They must exist before
    // setupMenu, which adds actions to them and hangs four of them under the main one.
    for (auto& menu : m_Menu)
        menu = new xqMenu(this);

    m_Logo = new xqLabel(this);
    m_Logo->setPixmap(QPixmap::fromImage(qManufacture::getBrandIcon()));
    m_Logo->setMargin(2);

    // Created here but left out by setupDisp: the button is not part of the strip's layout, and
    // getMenuButton hands it out to be placed elsewhere.
    m_MenuButton = new xqToolButton(this);
    m_MenuButton->setTheProperty(3);
    m_MenuButton->setStyleSheet(xqToolButton::genStyleSheet_Flat());
    m_MenuButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_MenuButton->setIconSize(xqStyleSheet::iconSize());
    m_MenuButton->setTheColorId(xqStyleSheet::xSC_COLOR);
    m_MenuButton->setIcon(xqIcon::updateIconTheme(QIcon(xqIcon::getIcon(xqIcon::Icon_Menu, 0, xqStyleSheet::iconSize())),
                                                  xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR)));

    m_ThemeGroup = new QActionGroup(this);
    m_ThemeGroup->setExclusive(true);
    m_OrientationGroup = new QActionGroup(this);
    m_OrientationGroup->setExclusive(true);
}

QAction* qwMenuBar::addTheAction(QMenu* menu, const QIcon& icon, const QString& text, xMsg::xMenuAction index)
{
    QAction* action = menu->addAction(icon, text);
    // The English text is kept as the translation key. updateText overwrites the shown text, so
    // after one switch of language that text could no longer serve as the key for the next.
    action->setData(text);
    connect(action, &QAction::triggered, m_Mapper, qOverload<>(&QSignalMapper::map));
    // The mapper finds the id by the sending action, so an action without this entry would send
    // nothing when chosen.
    m_Mapper->setMapping(action, index);
    m_ActionList.append(action);
    return action;
}

void qwMenuBar::setupMenu_File()
{
    QMenu* menu = m_Menu[xMenuId_File];
    addTheAction(menu, QIcon(QStringLiteral(":/import.png")), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Import")), xMsg::MenuAction_ImportSetting)
        ->setToolTip(QStringLiteral("Import setting"));
    addTheAction(menu, QIcon(QStringLiteral(":/export.png")), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Export")), xMsg::MenuAction_ExportSetting)
        ->setToolTip(QStringLiteral("Export setting"));
    menu->addSeparator();
    addTheAction(menu, QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Exit")), xMsg::MenuAction_Exit)->setToolTip(QStringLiteral("Exit the tool"));
}

void qwMenuBar::setupMenu_View()
{
    QMenu* menu = m_Menu[xMenuId_View];
    // An action is made checkable and joins its group before it is checked, so that the exclusive
    // group knows which one is current. setChecked does not emit triggered, so the starting marks
    // send no MenuAction.
    const auto checkable = [](QAction* action, QActionGroup* group, const char* tip, bool checked) {
        action->setToolTip(QString::fromLatin1(tip));
        action->setCheckable(true);
        group->addAction(action);
        action->setChecked(checked);
    };
    const bool light = xqStyleSheet::isThemeLight();
    checkable(addTheAction(menu, QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Light")), xMsg::MenuAction_ThemeLight), m_ThemeGroup, "Set theme light", light);
    checkable(addTheAction(menu, QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Dark")), xMsg::MenuAction_ThemeDark), m_ThemeGroup, "Set theme dark", !light);
    menu->addSeparator();
    // 0 marks Horizontal and 1 marks Vertical; with another value neither starts checked.
    const int orientation = xZarnAppConfig::getMenuIndexBarOrientation();
    checkable(addTheAction(menu, QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Horizontal")), xMsg::MenuAction_TabsOnTop), m_OrientationGroup,
              "Set menu index horizontal", orientation == 0);
    checkable(addTheAction(menu, QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Vertical")), xMsg::MenuAction_TabsOnLeft), m_OrientationGroup,
              "Set menu index vertical", orientation == 1);
    menu->addSeparator();
    addTheAction(menu, QIcon(QStringLiteral(":/zoomin.png")), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Increase")), xMsg::MenuAction_FontLarger)
        ->setToolTip(QStringLiteral("Increase font size"));
    addTheAction(menu, QIcon(QStringLiteral(":/zoomout.png")), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Decrease")), xMsg::MenuAction_FontSmaller)
        ->setToolTip(QStringLiteral("Decrease font size"));
}

void qwMenuBar::setupMenu_Language()
{
    QMenu* menu = m_Menu[xMenuId_Language];
    addTheAction(menu, QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "English")), xMsg::MenuAction_English);
    addTheAction(menu, QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Chinese (Traditional Chinese)")), xMsg::MenuAction_Chinese);
}

void qwMenuBar::setupMenu_Help()
{
    addTheAction(m_Menu[xMenuId_Help], QIcon(), QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "About")), xMsg::MenuAction_About);
}

void qwMenuBar::setupMenu()
{
    setupMenu_File();
    setupMenu_View();
    setupMenu_Language();
    setupMenu_Help();
    xqMenu* main = m_Menu[xMenuId_Main];
    // The order of this list is the order in the popup, File first; it differs from the numbers of
    // xMenuId, where View comes before File.
    for (xMenuId id : {xMenuId_File, xMenuId_View, xMenuId_Language, xMenuId_Help})
        main->addMenu(m_Menu[id]);
    m_MenuButton->setMenu(main);
    // A press on the button opens the menu at once; no click action of the button's own is needed.
    m_MenuButton->setPopupMode(QToolButton::InstantPopup);
}

void qwMenuBar::setupDisp()
{
    m_Layout->addWidget(m_Logo, 0);
    // The title alone has a stretch, so it takes the spare width and pushes the three system
    // buttons to the right end. It is also the area that can be dragged or double-clicked.
    m_Layout->addWidget(m_Title, 1);
    for (xqPushButton* button : m_SysBtn)
        m_Layout->addWidget(button, 0);
}

void qwMenuBar::setupConnection()
{
    serve(this, msgTable());
    // One connection serves all the actions: the mapper delivers the id given in addTheAction, and
    // it travels as the value of MenuAction.
    connect(m_Mapper, &QSignalMapper::mappedInt, this,
            [this](int index) { emitMsgToParent(xMsg::MenuAction, index); });
    connect(m_SysBtn[SysBtn_Min], &QPushButton::clicked, this, [this] {
        emitMsgToParent(xMsg::QT_SetWindowState, int(Qt::WindowStates(Qt::WindowMinimized)));
    });
    // The button does not change its own look here. The icon and the tool tip follow later, when
    // Update_WindowState reports the state the window really took.
    connect(m_SysBtn[SysBtn_Max], &QPushButton::clicked, this,
            [this] { emitMsgToParent(xMsg::Update_ToggleMax, QVariant()); });
    connect(m_SysBtn[SysBtn_Close], &QPushButton::clicked, this,
            [this] { emitMsgToParent(xMsg::Event_Close, QVariant()); });
    // A double click on the title toggles maximisation; dragging it moves the
    // window by each step's offset.
    connect(m_Title, &xqLabel::doubleClicked, this, [this] { emitMsgToParent(xMsg::Update_ToggleMax, QVariant()); });
    connect(m_Title, &xqLabel::signal_mouseDrag, this,
            [this](const QVariant& offset) { emitMsgToParent(xMsg::Update_WindowPosition, offset); });
}

const xqMsgTable<qwMenuBar>& qwMenuBar::msgTable()
{
    using P = qwMenuBar;
    // Built once and shared by all bars, so the handlers receive the bar as an argument instead of
    // capturing one.
    static const xqMsgTable<P> table{
        {xMsg::Update_AppTitle, [](P& bar, const QVariant& var) { bar.m_Title->setText(var.toString()); }},
        {xMsg::Update_Language, &P::updateText},
        {xMsg::Update_WindowState, &P::showWindowState},
        {xMsg::Update_StyleSheet, &P::updateStyleSheet},
    };
    return table;
}

void qwMenuBar::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwMenuBar::showWindowState(const QVariant& var)
{
    // Window states travel as int; anything else shows the maximise look.
    bool ok = false;
    const int state = var.toInt(&ok);
    // Tests the one bit, so a window that is both minimised and maximised (1 + 2 = 3) still counts
    // as maximised and offers the restore icon.
    const bool maximized = ok && (Qt::WindowStates(state) & Qt::WindowMaximized);
    xqPushButton* button = m_SysBtn[SysBtn_Max];
    button->setToolTip(maximized ? QStringLiteral("Restore Down") : QStringLiteral("Maxmize"));
    button->setIcon(
        QIcon(xqIcon::getIcon(maximized ? xqIcon::Icon_Restore : xqIcon::Icon_Maximum, 0, kSysIconSize)));
}

void qwMenuBar::updateText()
{
    // Starts at View because the main menu, id 0, has a null title in the table.
    for (int id = xMenuId_View; id < xMenuId_Count; ++id)
        m_Menu[std::size_t(id)]->setTitle(translated(QString::fromLatin1(kMenuTitle[id])));
    m_MenuButton->setToolTip(translated(QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Menu"))));
    for (QAction* action : qAsConst(m_ActionList))
        action->setText(translated(action->data().toString()));
}

void qwMenuBar::updateStyleSheet()
{
    // Each new icon is made from the one the action already has, and no picture is loaded again.
    // Actions created with an empty icon pass through here as well.
    for (QAction* action : qAsConst(m_ActionList))
        action->setIcon(xqIcon::updateIconTheme(action->icon(), QColor(0, 0, 0, 0)));
}
