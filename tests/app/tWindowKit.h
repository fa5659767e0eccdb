#pragma once
// What the main-window tests share: stub pages put under real page ids, a
// message-box seam that answers at once, and a fresh configuration per case.

#include "app/MainWindow.h"
#include "app/qwCommand.h"
#include "app/qwSessionConnection.h"
#include "app/xSerialPorts.h"
#include "core/qMessageCenter.h"
#include "support/xSimDevice.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "app/xMsgBoxSeam.h"
#include "app/xPageRegistry.h"
#include "app/xToolRegistry.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xSimDevice.h"
#include "widgets/base/xqWidget.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabWidget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QtDebug>
#include <QTabBar>

#include <algorithm>
#include <initializer_list>

#include <memory>
#include <utility>
#include <vector>

// Every message the window's bus carries, in order.
class tBusLog
{
public:
    explicit tBusLog(MainWindow& window)
    {
        QObject::connect(window.messageCenter(), &qMessageCenter::signal_SendMsgObject2, window.messageCenter(),
                         [this](int msg, const QVariant& var) {
                             m_Entries.push_back({msg, var});
                             ++m_Counts[msg];
                         });
    }
    QList<QVariant> payloads(int msg) const
    {
        QList<QVariant> out;
        for (const auto& e : m_Entries)
            if (e.first == msg)
                out << e.second;
        return out;
    }
    // Kept as the messages come: waits ask for counts at every event, and a
    // log kept over a whole program's rows holds many thousands.
    int count(int msg) const { return m_Counts.value(msg); }
    // The ids carried, in order.
    QList<int> ids() const
    {
        QList<int> out;
        for (const auto& e : m_Entries)
            out << e.first;
        return out;
    }
    void clear()
    {
        m_Entries.clear();
        m_Counts.clear();
    }

private:
    std::vector<std::pair<int, QVariant>> m_Entries;
    QHash<int, int> m_Counts;
};

// While it lives, the connection bar lists those of these ports that exist
// (path as name and location, no description; a pty pair that stopped has
// none) and finds every one of them free.
class tPorts
{
public:
    explicit tPorts(QStringList paths)
        : m_Override(
              [paths] {
                  QList<xSerialPortRecord> out;
                  for (const QString& path : paths)
                      if (QFileInfo::exists(path))
                          out << xSerialPortRecord{path, path, QString(), false, 0, 0};
                  return out;
              },
              [](const QString&) { return xSerialPorts::State::Free; })
    {
    }

private:
    xSerialPorts::Override m_Override;
};

// Writes ./config.ini in `folder` (the tests' current folder). The settings
// object notices a rewrite by the file's time, so each write moves it on.
inline bool tWriteConfig(const QString& folder, const QByteArray& text)
{
    static int writes = 0;
    QFile file(QDir(folder).filePath(QStringLiteral("config.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addSecs(++writes), QFileDevice::FileModificationTime);
}

// Points the connection bar at the device (its pty in the list, or the TCP
// row with the device's port) and clicks connect, as the user does.
inline void tConnectBar(qwSessionConnection& bar, const xSimDevice& device, int link)
{
    if (link == xSimDevice::LinkPty) {
        if (!bar.isSerialEnable())
            bar.toggleButton()->click();
        bar.refreshSerialPortDisp(bar.portList(), device.hostPortName());
    } else {
        if (!bar.isEthernetEnable())
            bar.toggleButton()->click();
        bar.remoteAddress()->setText(QStringLiteral("127.0.0.1"));
        bar.remotePort()->setValue(device.tcpPort());
    }
    bar.handleChange(0);
    bar.connectButton()->click();
}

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

// Stub pages under every row of the engineering panel's tool table while it
// lives, but the rows in `real` (xToolRegistry::xTool numbers): a datalogger
// window without the cost of the tools a test does not look at.
class tStubTools
{
public:
    explicit tStubTools(std::initializer_list<int> real = {})
    {
        for (const xToolRegistry::Row& row : xToolRegistry::rows()) {
            if (std::find(real.begin(), real.end(), row.number) != real.end())
                continue;
            m_Overrides.push_back(std::make_unique<xToolRegistry::Override>(
                row.number, [number = row.number](QWidget* parent) -> xqWidget* {
                    return new tStubPage(100 + number, parent);
                }));
        }
    }

private:
    std::vector<std::unique_ptr<xToolRegistry::Override>> m_Overrides;
};

class tSeam : public xMsgBoxSeam
{
public:
    int ask(xqMessageBox& box) override
    {
        m_Asked << box.text();
        m_Buttons = box.standardButtons();
        m_Default = box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::NoButton;
        return m_Answers.isEmpty() ? m_Answer : m_Answers.takeFirst();
    }
    void notify(xqMessageBox&, const QString& text) override { m_Notices << text; }

    int m_Answer = QMessageBox::No;
    QList<int> m_Answers; // answered first, in turn; then m_Answer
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
    // The pause between the two tab selections at start is for the user's
    // eye; a test would only wait it out.
    MainWindow::setSelectionPauseMs(0);
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->setMsgBoxSeam(seam);
    return window;
}

// Starts the simulated device on a link and connects the window's connection
// bar to it; false when the device cannot start or the last link's end never
// came back. That end lists the ports again (the test's pty no longer among
// them) and only then does an open asked for meanwhile go: the port is chosen
// after it, as a user does in the bar that end re-enables.
inline bool tOpenLink(MainWindow& window, xSimDevice& device, int link)
{
    if (!QTest::qWaitFor([&] { return window.sessionConnection()->endsOnRoad() == 0; }, 30000)) {
        qWarning() << "the last link's end did not come back";
        return false;
    }
    if (!device.start(xSimDevice::Link(link))) {
        qWarning() << device.errorString();
        return false;
    }
    tPorts ports({device.hostPortName()});
    tConnectBar(*window.sessionConnection(), device, link);
    return true;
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

// The tool under a title in the engineering panel of the window; null when
// the window has no panel or no such tab.
template <class Tool>
Tool* tPanelTool(const MainWindow& window, const QString& title)
{
    const qwCommand* panel = window.commandPanel();
    if (!panel)
        return nullptr;
    const QTabBar* tabs = panel->tabWidget()->tabBar()->findChild<QTabBar*>();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title)
            return qobject_cast<Tool*>(panel->tabWidget()->widget(i));
    return nullptr;
}
