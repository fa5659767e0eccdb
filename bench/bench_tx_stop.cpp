// Lines that reach the device after a paced sender stops: a sender hands
// lines to the session engine one at a time, each after the link's outcome of
// the one before (as a batch or a log replay does at its fastest), to the
// simulated device, which reads its link at the line rate (38400 baud unless
// told otherwise, as a serial line or a serial-to-network bridge does). The
// sender stops at a set time; the program counts the device's lines at that
// moment and once the link has been quiet for a second.
//
// Rows: the pty at the baud rate; TCP paced at the line behind it (the rate
// chosen for the bridge on the connection bar); TCP paced at 38400 whatever
// the line (the engine's default, a bridge whose rate was not chosen); TCP
// with no pacing (setTcpLineRate(0): a TCP item counts as written once the
// socket took it), for comparison.
//
//   bench_tx_stop [--runs N] [--baud B] [--seconds S]   (defaults 5, 38400, 2)

#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqObject.h"
#include "core/xqTxPacer.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xSimDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Row
{
    const char* name;
    xSimDevice::Link link;
    int pace; // the engine's TCP pace: -1 the line's own rate, 0 none
};

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One run: the device's lines after the stop, or -1 when the link did not open.
int run(const Row& row, int baud, int seconds)
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal, xqMsgIds{}); // declares that it handles nothing
    xSimDevice device(xSimDevice::K765);
    if (!device.start(row.link)) {
        std::fprintf(stderr, "device: %s\n", qPrintable(device.errorString()));
        return -1;
    }
    device.setAnswering(false);
    device.setLineRate(baud);
    qSessionEngine engine;
    bus.addMessageBox(&engine);
    engine.setTcpLineRate(row.pace < 0 ? baud : row.pace);
    if (!device.openHost(&engine))
        return -1;
    // The device's pty is opened at its own rate; the engine paces at the one
    // the device reads at (a pty carries any).
    engine.m_BaudRate = baud;

    xqTxPacer pacer([&bus](int msg, const QVariant& var) { bus.send(msg, var); });
    pacer.setSender(QStringLiteral("bench"));
    // The pacer's outcomes come to a component that declares the one id: a
    // listener on the hub itself would make every message of the link pass it.
    xqObject outcomes;
    QObject::connect(&outcomes, &xqObject::signalMsgToChild, &pacer, [&pacer](int msg, const QVariant& var) {
        if (msg == xMsg::Session_DataTransmit_Outcome)
            pacer.takeOutcome(var.value<xTxOutcome>());
    });
    outcomes.handlesMsgs({xMsg::Session_DataTransmit_Outcome});
    bus.addMessageBox(&outcomes);
    // More lines than the run can send: the stop always cuts the batch.
    QVector<xqTxPacer::xLine> lines;
    const int count = baud / 10 / 60 * (seconds + 10);
    for (int i = 0; i < count; ++i) {
        xqTxPacer::xLine line;
        line.msg = xMsg::Send_NMEA0183_Data;
        line.item.bytes = QByteArray::fromStdString(xNmea0183_ex::appendChecksum(
            "$PZRN,C,TEST," + std::to_string(i) + "," + std::string(36, 'r'), true)); // about 60 bytes
        lines << line;
    }
    pacer.start(lines, 0);
    spin(seconds * 1000);
    pacer.cancel();
    const int atStop = device.received().size();
    int last = atStop;
    for (;;) { // until the link has been quiet for a second
        spin(1000);
        const int now = device.received().size();
        if (now == last)
            break;
        last = now;
    }
    return last - atStop;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    int baud = 38400;
    int seconds = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs"))
            runs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--baud"))
            baud = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atoi(argv[i + 1]);
    }
    const Row rows[] = {{"pty", xSimDevice::LinkPty, -1},
                        {"tcp paced at the line", xSimDevice::LinkTcp, -1},
                        {"tcp paced at 38400", xSimDevice::LinkTcp, qSessionEngine::kTcpLineRate},
                        {"tcp unpaced", xSimDevice::LinkTcp, 0}};
    std::printf("lines reaching the device after the stop, %d baud, stop after %d s, %d runs\n", baud, seconds,
                runs);
    for (const Row& row : rows) {
        std::vector<int> after;
        for (int r = 0; r < runs; ++r) {
            const int n = run(row, baud, seconds);
            if (n < 0)
                return 1;
            after.push_back(n);
        }
        std::vector<int> sorted = after;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-24s median %d  min %d  max %d  runs:", row.name, sorted[sorted.size() / 2], sorted.front(),
                    sorted.back());
        for (int n : after)
            std::printf(" %d", n);
        std::printf("\n");
    }
    return 0;
}
