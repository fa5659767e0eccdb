#pragma once
// The engineering window with stub pages and stub tools but the page under
// test, which its own tool row made; the simulated device on a pty
// or loopback TCP; what the page put on the bus and what the device got.

#include "tWindowKit.h"

#include "app/qwCommand.h"
#include "app/xToolRegistry.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"

#include <QTabBar>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Link)

// Tool: the page's row in the tool table (xToolRegistry::xTool).
template <class Page, int Tool>
struct tToolRig
{
    using C = xZarnAppConfig;

    tToolRig()
    {
        stubs = std::make_unique<tStubPages>();
        tools = std::make_unique<tStubTools>(std::initializer_list<int>{Tool});
        window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &seam);
        bus = std::make_unique<tBusLog>(*window);
        if (qwCommand* panel = window->commandPanel())
            for (int i = 0; i < panel->tabWidget()->count(); ++i)
                if (auto* p = dynamic_cast<Page*>(panel->tabWidget()->widget(i)))
                    page = p;
    }
    ~tToolRig()
    {
        window.reset(); // the link closes before the device goes
        C::setSessionConnected(false);
    }
    // The title of the page's tab in the panel.
    QString tabTitle() const
    {
        const xqTabWidget* tabs = window->commandPanel()->tabWidget();
        return tabs->tabBar()->findChild<QTabBar*>()->tabText(tabs->indexOf(page));
    }
    bool connect(xSimDevice::Link link, xSimDevice::Product product = xSimDevice::K765)
    {
        device = std::make_unique<xSimDevice>(product);
        if (!device->start(link))
            return false;
        ports = std::make_unique<tPorts>(QStringList{device->hostPortName()});
        tConnectBar(*window->sessionConnection(), *device, link);
        return QTest::qWaitFor([] { return C::isSessionConnected(); }, 15000);
    }
    // What the page sent (as the bus carries it: CR LF included).
    QByteArrayList sentFromPage(int msg) const
    {
        QByteArrayList out;
        for (const QVariant& v : bus->payloads(msg))
            out << (v.type() == QVariant::String ? v.toString().toUtf8() : v.toByteArray());
        return out;
    }
    // The lines the page under test sent itself (not the agent's queries).
    QStringList sentByPage(int msg = xMsg::Send_NMEA0183_Data) const
    {
        QStringList out;
        for (const QVariant& v : bus->payloads(msg))
            if (v.userType() == qMetaTypeId<xTxItem>() && v.value<xTxItem>().sender == page->txSender())
                out << v.value<xTxItem>().text();
        return out;
    }
    QStringList sent(int msg = xMsg::Send_NMEA0183_Data) const
    {
        QStringList out;
        for (const QByteArray& line : sentFromPage(msg))
            out << QString::fromUtf8(line);
        return out;
    }
    // The device's received lines that start with one of the prefixes, as
    // text without CR LF, and their arrival times.
    QStringList deviceLines(const QByteArray& prefix) const
    {
        QStringList out;
        for (const QByteArray& line : device->receivedStartingWith(prefix))
            out << QString::fromLatin1(line).trimmed();
        return out;
    }
    QVector<qint64> deviceTimes(const QByteArray& prefix) const
    {
        QVector<qint64> out;
        const QByteArrayList lines = device->received();
        const QVector<qint64> times = device->receivedTimes();
        for (int i = 0; i < lines.size() && i < times.size(); ++i)
            if (lines[i].startsWith(prefix))
                out << times[i];
        return out;
    }

    std::unique_ptr<xSimDevice> device;
    std::unique_ptr<tPorts> ports;
    tSeam seam;
    std::unique_ptr<tStubPages> stubs;
    std::unique_ptr<tStubTools> tools;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<tBusLog> bus;
    Page* page = nullptr;
};

// Paced lines leave one per tick: line k (from 0) never arrives before k
// ticks have passed since the click (the link may only delay them).
inline bool tPacedFrom(const QVector<qint64>& times, qint64 clickedMs, qint64 tickMs)
{
    for (int k = 0; k < times.size(); ++k)
        if (times[k] - clickedMs < k * tickMs)
            return false;
    return !times.isEmpty();
}
