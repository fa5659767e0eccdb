#pragma once
// What the main-window tests share: stub pages put under real page ids, a
// message-box seam that answers at once, and a fresh configuration per case.

#include "app/MainWindow.h"
#include "app/xMsgBoxSeam.h"
#include "app/xPageRegistry.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqWidget.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabWidget.h"

#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>

#include <algorithm>
#include <initializer_list>

#include <memory>
#include <vector>

// A page that records the ids of the bus messages it receives.
class tStubPage : public xqWidget
{
public:
    tStubPage(int id, QWidget* parent) : xqWidget(parent), m_Id(id)
    {
        setObjectName(QStringLiteral("stub%1").arg(id));
        connect(this, &xqWidget::signalMsgToChild, this, [this](int msg, const QVariant&) { m_Received << msg; });
    }
    int m_Id;
    QList<int> m_Received;
};

// Stub pages under every id of the page table while it lives, but the ids
// in `real`, which keep their own pages.
class tStubPages
{
public:
    explicit tStubPages(std::initializer_list<int> real = {})
    {
        for (const xPageRegistry::Row& row : xPageRegistry::rows()) {
            if (std::find(real.begin(), real.end(), row.id) != real.end())
                continue;
            m_Overrides.push_back(std::make_unique<xPageRegistry::Override>(
                row.id, [id = row.id](QWidget* parent) -> QWidget* { return new tStubPage(id, parent); }));
        }
    }

private:
    std::vector<std::unique_ptr<xPageRegistry::Override>> m_Overrides;
};

class tSeam : public xMsgBoxSeam
{
public:
    int ask(xqMessageBox& box) override
    {
        m_Asked << box.text();
        m_Buttons = box.standardButtons();
        m_Default = box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::NoButton;
        return m_Answer;
    }
    void notify(xqMessageBox&, const QString& text) override { m_Notices << text; }

    int m_Answer = QMessageBox::No;
    QStringList m_Asked;
    QStringList m_Notices;
    QMessageBox::StandardButtons m_Buttons;
    QMessageBox::StandardButton m_Default = QMessageBox::NoButton;
};

// The configuration and the device stores as a freshly started process has
// them, then the personality.
inline void tConfigure(int appType, int brand, int theme = xZarnAppConfig::Theme_Light)
{
    xZarnAppConfig::restoreStartValues();
    xZarnAppConfig::setBrand(xZarnAppConfig::xBrand(brand));
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    xZarnAppConfig::setTheme(xZarnAppConfig::xZarnAppTheme(theme));
    xData_NmeaCommon::reset();
    xZarnDeviceInfo::reset();
}

// A window of the personality, built as a freshly started process builds
// it, whose boxes the seam answers.
inline std::unique_ptr<MainWindow> tWindow(int appType, int brand, xMsgBoxSeam* seam,
                                           int theme = xZarnAppConfig::Theme_Light)
{
    tConfigure(appType, brand, theme);
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->setMsgBoxSeam(seam);
    return window;
}

// The horizontal form of the page tabs (titles and visibility).
inline QTabBar* tTabs(const MainWindow& window)
{
    return window.tabWidget()->tabBar()->findChild<QTabBar*>();
}

// "Home Page|-Configuration|...": every tab's title, "-" before a hidden one.
inline QString tTabLine(const MainWindow& window)
{
    QStringList out;
    const QTabBar* tabs = tTabs(window);
    for (int i = 0; i < tabs->count(); ++i)
        out << (tabs->isTabVisible(i) ? QString() : QStringLiteral("-")) + tabs->tabText(i);
    return out.join(QLatin1Char('|'));
}

inline QString tCurrentTab(const MainWindow& window)
{
    const QTabBar* tabs = tTabs(window);
    return tabs->tabText(window.tabWidget()->currentIndex());
}
