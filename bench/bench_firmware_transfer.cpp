// Firmware transfer throughput: a large image through the transfer machine,
// the session engine and a socat pty to the simulated device, which paces the
// line at 38400 and 115200 baud (8N1) and acknowledges each block at once.
// One block is in flight at a time (the protocol), so the figure is the share
// of the line's byte rate that the blocks and their acknowledgements (both on
// the wire) fill, from the first block sent to the last acknowledgement.
//
//   bench_firmware_transfer [--kib N] [--baud N]   (image size, default 64 KiB;
//                                                 one line rate, default 38400 and 115200)

#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "device/xZarnDeviceInfo.h"
#include "firmware/xDFU.h"
#include "support/xDfuReplies.h"
#include "support/xSimDevice.h"
#include "tools/firmware/xFirmwareTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {
// A raw firmware of `size` bytes, converted into a text image and a code-block
// image and read back by the image model, as the upgrade page would.
xFirmwareTransfer::Image makeImage(const QTemporaryDir& dir, int size, int productType)
{
    QByteArray raw(size, '\0');
    for (int i = 0; i < size; ++i)
        raw[i] = char((i * 31 + (i >> 8)) & 0xFF);
    const QString rawPath = dir.filePath("bench.bin");
    QFile f(rawPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(raw) != raw.size())
        return {};
    f.close();
    const xDFUScrambler scrambler{0x3C, 0x5A}; // any pair will do here
    const bool text = productType != xZarnDeviceInfo::Product_Velko;
    const QString imagePath = dir.filePath(text ? "bench.pdfu" : "bench.sbin");
    xDFU converter;
    converter.setScrambler(scrambler);
    converter.setModelCode("T573");
    converter.m_Version = "9.9.9";
    converter.m_InputFile = rawPath.toStdString();
    converter.m_OutputFile = imagePath.toStdString();
    if (!(text ? converter.convertBinToPDFU() : converter.convertBinToSbin()).ok())
        return {};
    xDFU dfu;
    dfu.setScrambler(scrambler);
    dfu.m_InputFile = imagePath.toStdString();
    dfu.checkInputFile();
    return xFirmwareTransfer::imageFrom(dfu, productType);
}

int ackBytes(int productType, int n)
{
    const QByteArray body = productType == xZarnDeviceInfo::Product_Velko
                                ? "$PDBG,104," + QByteArray::number(n) + ",,,,,,"
                                : "$PZRN,R,DFU,2," + QByteArray::number(n) + ",128,";
    return body.size() + 5; // "*hh" CR LF
}

struct Figures
{
    bool ok = false;
    qint64 wireBytes = 0;
    qint64 elapsedMs = 0;
};

Figures run(xSimDevice::Product product, int baud, int imageBytes)
{
    const int type = xSimDevice::info(product).productType;
    QTemporaryDir dir;
    const xFirmwareTransfer::Image image = makeImage(dir, imageBytes, type);
    if (image.blocks.empty())
        return {};

    xSimDevice device(product);
    if (!device.start(xSimDevice::LinkPty)) {
        std::fprintf(stderr, "%s\n", qPrintable(device.errorString()));
        return {};
    }
    device.setLineRate(baud);

    auto engine = std::make_unique<qSessionEngine>();
    if (!device.openHost(engine.get()))
        return {};

    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> firstBlock, lastAck;
    bool finished = false;
    const auto write = [&](const QByteArray& b) {
        QMetaObject::invokeMethod(engine.get(), [e = engine.get(), b] { e->onWrite(b); });
    };
    // A sentence goes as the bus carries it, with the id its outcome names
    // (type 2 completes once its jump is written).
    const auto send = [&](const QByteArray& s) {
        const xTxItem item = xTxItem::make(QStringLiteral("bench"), s);
        QMetaObject::invokeMethod(engine.get(), [e = engine.get(), item] {
            e->handleMsg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(item));
        });
        return item.id;
    };
    xFirmwareTransfer::Hooks hooks;
    hooks.sendSentence = [&](const QByteArray& s, bool) { return send(s); };
    hooks.sendRaw = write;
    hooks.log = [&](const QString& line) {
        if (!firstBlock && (line == "send 0" || line == "send 1"))
            firstBlock = clock.elapsed();
        if (line.startsWith("all ") && line.endsWith(" blocks acknowledged"))
            lastAck = clock.elapsed();
    };
    QEventLoop loop; // not QTest::qWaitFor, which sleeps between its event rounds
    hooks.finished = [&](const xFirmwareTransfer::Result&) {
        finished = true;
        loop.quit();
    };
    hooks.isLinkUp = [&] { return engine->isOpen(); };
    xFirmwareTransfer::Timing timing;
    timing.readyFirstMs = 50; // the readiness wait is not what is measured
    xFirmwareTransfer machine(hooks, timing);

    xDfuReplies replies;
    replies.dfu = [&](const xPZRNPar& p) { machine.procPZRN_DFU(p); };
    replies.ack104 = [&](int v) { machine.FirmwareUpgrade_AckValueHandle(v); };
    replies.version = [&](const QString& v) { machine.handleDeviceVersion(v); };
    QObject::connect(engine.get(), &qSessionEngine::updateOneLine, &device,
                     [&](const QByteArray& line) { replies.deliverLine(line); });
    QObject::connect(engine.get(), &xqObject::signalMsgToParent, &device, [&](int msg, const QVariant& var) {
        if (msg != xMsg::Session_DataTransmit_Outcome)
            return;
        const xTxOutcome outcome = var.value<xTxOutcome>();
        machine.lineOutcome(outcome.item.id, outcome.isWritten(), outcome.reason);
    });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { machine.tick(); });
    ticks.start(10);

    xFirmwareTransfer::Settings settings;
    settings.productType = type;
    settings.guard = QStringLiteral("12345678");
    if (!machine.start(image, settings).isEmpty())
        return {};
    loop.exec();
    if (!finished || !firstBlock || !lastAck || machine.result().outcome != xFirmwareTransfer::Result::Complete)
        return {};

    Figures f;
    f.ok = true;
    for (size_t n = 0; n < image.blocks.size(); ++n)
        f.wireBytes += image.blocks[n].size() + ackBytes(type, int(n) + 1);
    f.elapsedMs = *lastAck - *firstBlock;
    engine.reset(); // closes its end first
    return f;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int kib = 64;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--kib"));
    if (at >= 0 && at + 1 < args.size())
        kib = qMax(1, args[at + 1].toInt());
    QList<int> bauds{38400, 115200};
    const int baudAt = args.indexOf(QStringLiteral("--baud"));
    if (baudAt >= 0 && baudAt + 1 < args.size())
        bauds = {qMax(300, args[baudAt + 1].toInt())};

    bool impossible = false;
    std::printf("%-8s %7s %9s %10s %9s %8s\n", "product", "baud", "image", "wire bytes", "time ms", "of line");
    for (const int baud : bauds) {
        for (const xSimDevice::Product product : {xSimDevice::T573, xSimDevice::VELKO}) {
            const Figures f = run(product, baud, kib * 1024);
            const char* name = product == xSimDevice::T573 ? "T573" : "VELKO";
            if (!f.ok) {
                std::printf("%-8s %7d  failed\n", name, baud);
                return 1;
            }
            const double share = f.wireBytes * 1000.0 / (baud / 10.0) / double(f.elapsedMs) * 100.0;
            std::printf("%-8s %7d %8dK %10lld %9lld %7.1f%%\n", name, baud, kib, f.wireBytes, f.elapsedMs, share);
            // Blocks and acknowledgements take turns on the line: together
            // they cannot fill more than all of it. A higher share means the
            // time measured missed part of the transfer.
            if (share > 100.0) {
                std::printf("IMPOSSIBLE: more than the line carries; the measurement is wrong\n");
                impossible = true;
            }
        }
    }
    return impossible ? 3 : 0;
}
