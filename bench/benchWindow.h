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

#include <QTest>

#include <chrono>
#include <cstdio>
#include <memory>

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
