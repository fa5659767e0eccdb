/*
 * Keeps a tab widget and a map from product type to page, through which selection and the settings
 * export find their page. A derived container calls initTabs() first, because pageParent(),
 * addProductPage() and layoutTabs() use the tab widget it creates.
 */
#include "qwSettingsContainer.h"

#include "pages/settings/qwSettingsPage.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabWidget.h"

#include <QVBoxLayout>

qwSettingsContainer::qwSettingsContainer(QWidget* parent) : xqWidget(parent) {}

void qwSettingsContainer::initTabs()
{
    m_TabWidget = new xqTabWidget(this);
    m_TabWidget->setTabBarSeparate(true);
    m_TabWidget->setTabPosition(QTabWidget::South);
    m_Default = new xqWidget(pageParent());
    // Has to be the first tab added: selectProduct() falls back to index 0.
    m_TabWidget->addTab(m_Default, QStringLiteral("Default"));
}

QWidget* qwSettingsContainer::pageParent() const
{
    return m_TabWidget->pageParent();
}

void qwSettingsContainer::addProductPage(xqWidget* page, const QString& title, std::initializer_list<int> productTypes)
{
    addChildWidget(page);
    m_TabWidget->addTab(page, title);
    // Several types may share one page; a type listed again goes to the later page.
    for (int type : productTypes)
        m_Pages[type] = page;
}

void qwSettingsContainer::layoutTabs(bool relayoutWhenHidden)
{
    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_TabWidget, 1);
    box->addWidget(m_TabWidget->tabBar());
    // This app type leaves the bar visible and skips the relayout.
    if (xZarnAppConfig::getAppType() == xZarnAppConfig::AppType_ZarnDataLogger) {
        m_TabBarShown = true;
        return;
    }
    m_TabWidget->tabBar()->hide();
    if (relayoutWhenHidden)
        m_TabWidget->setupDisp();
}


QWidget* qwSettingsContainer::pageFor(int productType) const
{
    // find() adds no entry for an unknown type, as operator[] would.
    const auto it = m_Pages.find(productType);
    return it == m_Pages.end() ? nullptr : it->second;
}

std::vector<std::string> qwSettingsContainer::settingCmdsOf(int productType) const
{
    // A missing page and one that is no qwSettingsPage both come out null here, giving an empty
    // list.
    const auto* page = dynamic_cast<const qwSettingsPage*>(pageFor(productType));
    return page ? page->getSettingCmds() : std::vector<std::string>();
}

void qwSettingsContainer::selectProduct(int productType)
{
    if (QWidget* page = pageFor(productType))
        m_TabWidget->setCurrentWidget(page);
    else
        m_TabWidget->setCurrentIndex(0);
}

void qwSettingsContainer::showTabBar()
{
    m_TabBarShown = true;
    m_TabWidget->tabBar()->show();
}

void qwSettingsContainer::followAppType(int msg, const QVariant& var)
{
    if (msg == xMsg::Update_AppType && var.toInt() == xZarnAppConfig::AppType_ZarnDataLogger)
        showTabBar();
}
