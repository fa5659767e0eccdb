#pragma once
// The program's menus and the title strip.
//
// The menus hang under one menu button (getMenuButton) that the main window
// puts in its top row: File, View, Language and Help. Every choice leaves as
// MenuAction with its action (xMsg::xMenuAction); the main window carries it
// out. The strip (this widget: brand icon, title, minimise,
// maximise and close) sends window requests; the main window decides whether
// it is shown.
//
// Menu titles and action texts are translated in the context "xqLanguist"
// with the English text as the key; tool tips stay English.
//
// A bus component; GUI thread only.

#include "core/xMsg.h"
#include "widgets/base/xqWidget.h"

#include <QIcon>
#include <QList>
#include <QVariant>

#include <array>

class QAction;
class QActionGroup;
class QHBoxLayout;
class QMenu;
class QSignalMapper;
class xqLabel;
class xqMenu;
class xqPushButton;
class xqToolButton;

class qwMenuBar : public xqWidget
{
    Q_OBJECT
public:
    enum xSysBtn { SysBtn_Min = 0, SysBtn_Max = 1, SysBtn_Close = 2, SysBtn_Count = 3 };
    enum xMenuId { xMenuId_Main = 0, xMenuId_View = 1, xMenuId_File = 2, xMenuId_Language = 3, xMenuId_Help = 4,
                   xMenuId_Count = 5 };

    explicit qwMenuBar(QWidget* parent = nullptr);

    xqToolButton* getMenuButton() const { return m_MenuButton; }

    // For the window and tests.
    xqMenu* menu(xMenuId id) const { return m_Menu[std::size_t(id)]; }
    xqPushButton* systemButton(xSysBtn id) const { return m_SysBtn[std::size_t(id)]; }
    xqLabel* titleLabel() const { return m_Title; }
    xqLabel* logoLabel() const { return m_Logo; }
    // Every action of the four submenus, in creation order (= action index).
    const QList<QAction*>& actions() const { return m_ActionList; }

    void updateText();
    void updateStyleSheet();

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwMenuBar>& msgTable();
    void init();
    void setupMenu();
    void setupMenu_File();
    void setupMenu_View();
    void setupMenu_Language();
    void setupMenu_Help();
    void setupDisp();
    void setupConnection();
    QAction* addTheAction(QMenu* menu, const QIcon& icon, const QString& text, xMsg::xMenuAction action);
    void showWindowState(const QVariant& var);

    QHBoxLayout* m_Layout = nullptr;
    QSignalMapper* m_Mapper = nullptr;
    std::array<xqPushButton*, SysBtn_Count> m_SysBtn{};
    std::array<xqMenu*, xMenuId_Count> m_Menu{};
    xqToolButton* m_MenuButton = nullptr;
    xqLabel* m_Logo = nullptr;
    xqLabel* m_Title = nullptr;
    QActionGroup* m_ThemeGroup = nullptr;
    QActionGroup* m_OrientationGroup = nullptr;
    QList<QAction*> m_ActionList;
};
