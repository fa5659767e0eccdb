#pragma once
// The tab widget every page set and inner tab set of the program is built
// on: a tab bar (xqMyTabBar), a page stack in a page container, and a
// separator line between bar and pages when the tabs are on the left or
// right. A caller may lay the bar out elsewhere (setTabBarSeparate) and keep
// only the pages here.
//
// Selection protocol: a page (xqWidget) learns that it is shown or hidden
// only through its signal_TabSelectedChange. On every selection the stack
// shows the selected page, the page selected before hears false and then the
// newly selected page true; selecting the selected tab again tells no page;
// other widgets are shown and hidden but never told. currentChanged follows
// once per selection, repeats included. Should a page's own handler select
// another tab, that newer selection wins and the older one stops telling.
//
// Adding keeps the current page: the first page added is selected, later
// ones wait in the stack until selected. The tab widget never deletes a page
// by itself; pages die with it.
//
// Bad input changes nothing: a null page, a page added twice, an index
// outside the tabs, a page never added.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QIcon>
#include <QString>
#include <QTabWidget>
#include <QVariant>

class xqFrame;
class xqMyTabBar;
class xqStackedWidget;

class xqTabWidget : public xqWidget
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xTabWidgetType"

    explicit xqTabWidget(QWidget* parent = nullptr);

    // Appends a tab; returns its index, or -1 for a null page or one already
    // added.
    int addTab(QWidget* page, const QIcon& icon, const QString& title);
    int addTab(QWidget* page, const QString& title);
    int addTheTab(QWidget* page, const QIcon& icon, const QString& title);
    // What a page is best built under: adding it then moves it nowhere. A
    // built page moved to another parent has every widget in it styled again.
    QWidget* pageParent() const;

    int count() const;
    int currentIndex() const;
    int indexOf(QWidget* page) const;
    void setCurrentIndex(int index);
    // Selects the tab of the page.
    void setCurrentWidget(QWidget* page);
    using xqWidget::setCurrentWidget; // the page's own selected flag, when it is a page itself
    QWidget* currentWidget() const;
    QWidget* widget(int index) const;
    xqMyTabBar* tabBar() const { return m_TabBar; }

    QTabWidget::TabPosition tabPosition() const { return m_Position; }
    void setTabPosition(QTabWidget::TabPosition position);
    bool isTabBarSeparate() const { return m_Separate; }
    void setTabBarSeparate(bool separate);
    // Lays bar, line and pages out again for the position and mode.
    void setupDisp();

    // Hides or shows tab and page. A page is shown only while it is the
    // current one: showing another tab's entry leaves its page in the stack.
    // Hiding the current tab moves the selection to a visible neighbour when
    // there is one; otherwise the page area stays empty until a visible tab
    // is selected.
    void setTabVisible(int index, bool visible);
    void setTabIcon(QWidget* page, const QIcon& icon);

    void updateText();
    void updateStyleSheet();
    void setTabBtnProperty(const QVariant& value);
    void setTheProperty(const QVariant& value);
    void setFrameProperty(const QVariant& value);

    static QString genStyleSheet();

signals:
    void currentChanged(int index);

private:
    void handel_currentChanged(int index);
    bool isTab(int index) const { return index >= 0 && index < count(); }

    xqMyTabBar* m_TabBar = nullptr;
    xqStackedWidget* m_Stack = nullptr;
    xqWidget* m_PageContainer = nullptr;
    xqFrame* m_Line = nullptr;
    QTabWidget::TabPosition m_Position = QTabWidget::North;
    bool m_Separate = false;
    unsigned m_Selection = 0; // counts selections, so a newer one is noticed
};
