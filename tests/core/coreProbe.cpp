// Test-only helper program: runs the log handler and the start-up configuration
// in a process of their own, as the application does, for tests that read its
// output.
//
//   core_probe log on|off|other-type  logs a few messages (see below)
//   core_probe threads N M            N threads log M lines each at once
//   core_probe config PATH ARGS...    start-up defaults, then the arguments;
//                                     prints "appType brand theme fontSize orientation"

#include "core/myMessageOutput.h"
#include "core/xZarnAppConfig.h"

#include <QByteArray>
#include <QDebug>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
int logMessages(const char* mode)
{
    myMessageOutput_init();
    if (std::strcmp(mode, "off") == 0)
        myMessageOutput_setMsgEnabled(0, false);
    else if (std::strcmp(mode, "other-type") == 0)
        myMessageOutput_setMsgEnabled(1, false); // only type 0 switches
    qDebug("hello");
    qWarning("careful %s", "%1 stays");
    qCritical("broken");
    qInfo("note");
    return 0;
}

int logFromThreads(int threads, int lines)
{
    myMessageOutput_init();
    const QString filler(200, QLatin1Char('x'));
    std::vector<QThread*> workers;
    for (int t = 0; t < threads; ++t) {
        workers.push_back(QThread::create([=] {
            for (int i = 0; i < lines; ++i)
                qDebug().noquote() << QStringLiteral("t%1 n%2 %3 end").arg(t).arg(i).arg(filler);
        }));
    }
    for (QThread* w : workers)
        w->start();
    for (QThread* w : workers) {
        w->wait();
        delete w;
    }
    return 0;
}

int configure(int argc, char** argv)
{
    xZarnAppConfig::proccessBrand("none");
    xZarnAppConfig::checkProcessName("none");
    xZarnAppConfig::proccessThemeArg("light");
    xZarnAppConfig::parserArg(std::vector<std::string>(argv, argv + argc));
    std::printf("%d %d %d %d %d\n", xZarnAppConfig::getAppType(), xZarnAppConfig::getBrand(),
                xZarnAppConfig::getTheme(), xZarnAppConfig::getFontSize(),
                xZarnAppConfig::getMenuIndexBarOrientation());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(myMessageOutput);
    if (argc >= 3 && std::strcmp(argv[1], "log") == 0)
        return logMessages(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "threads") == 0)
        return logFromThreads(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    if (argc >= 3 && std::strcmp(argv[1], "config") == 0)
        return configure(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: core_probe log|threads|config ...\n");
    return 2;
}
