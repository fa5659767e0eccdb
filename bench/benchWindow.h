#pragma once
// What the benchmarks of the running window share: message boxes that answer
// at once, seconds since a moment, and the simulated device linked over
// loopback TCP the user's way (the connection bar's TCP row, then Connect).

#include "app/MainWindow.h"
#include "app/qwSessionConnection.h"
#include "app/xMsgBoxSeam.h"
#include "core/xZarnAppConfig.h"
#include "support/xSimDevice.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"

#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <type_traits>

// Boxes answer at once: no modal loop in a measured run.
class tQuietBoxes : public xMsgBoxSeam
{
public:
    int ask(xqMessageBox&) override { return 0; }
    void notify(xqMessageBox&, const QString&) override {}
};

// The datalogger's window (app type 7) as a freshly started process builds
// it, its boxes answered by `boxes`.
inline std::unique_ptr<MainWindow> benchDataloggerWindow(xMsgBoxSeam& boxes)
{
    xZarnAppConfig::restoreStartValues();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    MainWindow::setSelectionPauseMs(0);
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->setMsgBoxSeam(&boxes);
    return window;
}

inline double secondsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// QTest::qWait sleeps 10 ms between its turns of the loop, which a latency
// probe would count: these run the real event loop instead.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds (checked every 5 ms) or the time is up.
template <class Predicate>
bool waitFor(Predicate done, int timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || secondsSince(start) * 1000 >= timeoutMs)
            loop.quit();
    });
    poll.start(5);
    if (!done())
        loop.exec();
    return done();
}

// Starts the device on loopback TCP and connects the window to it; false,
// with the reason on stderr, when either fails.
inline bool benchConnectTcp(MainWindow& window, xSimDevice& device)
{
    if (!device.start(xSimDevice::LinkTcp)) {
        std::fprintf(stderr, "simulated device: %s\n", qPrintable(device.errorString()));
        return false;
    }
    qwSessionConnection* bar = window.sessionConnection();
    bar->toggleButton()->click();
    bar->remoteAddress()->setText(QStringLiteral("127.0.0.1"));
    bar->remotePort()->setValue(device.tcpPort());
    bar->connectButton()->click();
    if (!QTest::qWaitFor([&] { return xZarnAppConfig::isSessionConnected() && device.isHostConnected(); }, 15000)) {
        std::fprintf(stderr, "no link to the simulated device\n");
        return false;
    }
    return true;
}

// The simulated device on a thread of its own, so that making and sending its
// lines is not counted as the window's GUI time. run() calls into it there and
// waits for the result.
class tDeviceThread
{
public:
    explicit tDeviceThread(xSimDevice::Product product)
    {
        m_Context.moveToThread(&m_Thread);
        m_Thread.start();
        QMetaObject::invokeMethod(&m_Context, [&] { m_Device = new xSimDevice(product); },
                                  Qt::BlockingQueuedConnection);
    }
    ~tDeviceThread()
    {
        QMetaObject::invokeMethod(&m_Context, [&] { delete m_Device; }, Qt::BlockingQueuedConnection);
        m_Thread.quit();
        m_Thread.wait();
    }

    template <class F>
    auto run(F f)
    {
        using R = decltype(f(*m_Device));
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(&m_Context, [&] { f(*m_Device); }, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(&m_Context, [&] { result = f(*m_Device); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

private:
    QThread m_Thread;
    QObject m_Context;
    xSimDevice* m_Device = nullptr;
};

// As benchConnectTcp, with the device on its own thread.
inline bool benchConnectTcp(MainWindow& window, tDeviceThread& device)
{
    if (!device.run([](xSimDevice& d) { return d.start(xSimDevice::LinkTcp); })) {
        std::fprintf(stderr, "simulated device: %s\n",
                     qPrintable(device.run([](xSimDevice& d) { return d.errorString(); })));
        return false;
    }
    qwSessionConnection* bar = window.sessionConnection();
    bar->toggleButton()->click();
    bar->remoteAddress()->setText(QStringLiteral("127.0.0.1"));
    bar->remotePort()->setValue(device.run([](xSimDevice& d) { return int(d.tcpPort()); }));
    bar->connectButton()->click();
    const auto linked = [&] {
        return xZarnAppConfig::isSessionConnected() && device.run([](xSimDevice& d) { return d.isHostConnected(); });
    };
    if (!waitFor(linked, 15000)) {
        std::fprintf(stderr, "no link to the simulated device\n");
        return false;
    }
    return true;
}
