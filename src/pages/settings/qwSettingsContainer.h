#pragma once
// Base of the three settings containers (Advanced Setting, Configuration,
// Auxiliary): a tab widget with a "Default" tab holding an empty page and
// one tab per product model; the container shows the tab of the connected
// model. The tab bar sits below the pages, hidden except in app type 7,
// where any model's page can be opened by hand; once shown it stays.
//
// A product whose page is not built has no tab: selecting it selects tab 0.
// Pages are adopted in tab order, so a bus message reaches the container
// first and each page one queued hop later.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QString>
#include <QVariant>

#include <map>
#include <string>
#include <vector>

class xqTabWidget;

class qwSettingsContainer : public xqWidget
{
    Q_OBJECT
public:
    explicit qwSettingsContainer(QWidget* parent);

    xqTabWidget* tabWidget() const { return m_TabWidget; }
    QWidget* defaultPage() const { return m_Default; }
    // The page shown for a product type; null when it has none.
    QWidget* pageFor(int productType) const;
    // The settings export of the product type's page; empty when it has none.
    std::vector<std::string> settingCmdsOf(int productType) const;
    // Selects the page of the product type, tab 0 when it has none.
    void selectProduct(int productType);
    void showTabBar();
    // Update_AppType 7 shows the tab bar.
    void followAppType(int msg, const QVariant& var);
    bool isTabBarShown() const { return m_TabBarShown; }

public slots:
    // Runs the container's table (each serves its own).
    virtual void handleMsg(int msg, const QVariant& var) = 0;

protected:
    // Tab widget (tab bar separate, South) and the "Default" page.
    void initTabs();
    // What a product page is built under, once initTabs() ran
    // (xqTabWidget::pageParent).
    QWidget* pageParent() const;
    // Adds the page as a tab and adopts it; productTypes lists the types that
    // select it.
    void addProductPage(xqWidget* page, const QString& title, std::initializer_list<int> productTypes);
    // Vertical box of the pages and the tab bar below; the bar hidden
    // unless the app type is 7.
    void layoutTabs(bool relayoutWhenHidden);

private:
    xqTabWidget* m_TabWidget = nullptr;
    QWidget* m_Default = nullptr;
    std::map<int, QWidget*> m_Pages;
    bool m_TabBarShown = false;
};
