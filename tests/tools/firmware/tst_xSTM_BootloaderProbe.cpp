/*
 * Checks how a bootloader probe sends a two-byte command, collects the reply and classifies it as
 * one answer. Most of the probe tests run in virtual time: tRig records what the probe sends and
 * answers, the test hands those bytes to a simulated bootloader, and the reply goes back into the
 * probe while the rig's clock is stepped. One test feeds frames straight to the checksum and
 * validity code, and the last runs the probe over a serial port with a real timer.
 */
#include "support/xSimDevice.h"
#include "support/xSimStmBootloader.h"
#include "tools/firmware/xSTM_BootloaderProbe.h"

#include <QSerialPort>
#include <QtTest>

using Probe = xSTM_BootloaderProbe;
// QtTest carries column values in a QVariant, so each enum used with addColumn and QFETCH has to
// be a declared metatype. The macro must stand at global scope, outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(xSTM_BootloaderProbe::Command)
Q_DECLARE_METATYPE(xSTM_BootloaderProbe::Answer)
Q_DECLARE_METATYPE(xSimStmBootloader::Fault)

namespace {
// The probe on a clock the test moves, one 10 ms tick per step.
struct tRig
{
    // The hooks capture this, so a tRig must stay where it was built. Reception is switched on
    // here; a test that wants it off calls setRxEnabled again before it starts a command.
    tRig()
        : m_Probe([this] {
              Probe::Hooks h;
              h.sendRaw = [this](const QByteArray& b) { m_Sent << qMakePair(m_Clock, b); };
              h.answered = [this](Probe::Answer a) { m_Answers << a; };
              h.clock = [this] { return m_Clock; };
              return h;
          }())
    {
        m_Probe.setRxEnabled(true);
    }

    // Steps the clock before each tick, so the probe first sees 10 and last sees t. A t that is
    // not a whole number of steps ahead is overshot, and a t already reached gives no tick at all.
    void runUntil(qint64 t)
    {
        while (m_Clock < t) {
            m_Clock += 10;
            m_Probe.tick();
        }
    }

    QByteArray sentBytes() const
    {
        QByteArray all;
        for (const auto& s : m_Sent)
            all += s.second;
        return all;
    }

    qint64 m_Clock = 0;
    QList<QPair<qint64, QByteArray>> m_Sent;
    QList<Probe::Answer> m_Answers;
    // Declared last because members are initialised in order: the hooks handed to the probe refer
    // to the clock and both lists, which must exist first.
    Probe m_Probe;
};
} // namespace

// QtTest runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table whose rows are fed to the slot of the same name, one call per row.
class tst_xSTM_BootloaderProbe : public QObject
{
    Q_OBJECT
private slots:
    void commandLeavesOneBytePerInterval_data();
    void commandLeavesOneBytePerInterval();
    void answers_data();
    void answers();
    void nackStopsTheCommand();
    void shortAnswerKeepsTheLastParse();
    void answerInPiecesIsOne_data();
    void answerInPiecesIsOne();
    void frameChecks_data();
    void frameChecks();
    void overPty();
};

void tst_xSTM_BootloaderProbe::commandLeavesOneBytePerInterval_data()
{
    QTest::addColumn<Probe::Command>("command");
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the first byte is zero, and a plain C string would end there.
    // The second byte is the complement of the first: 0x00 gives 0xFF, 0x02 gives 0xFD.
    QTest::newRow("get") << Probe::Cmd_Get << QByteArray("\x00\xFF", 2);
    QTest::newRow("get-version") << Probe::Cmd_GetVersion << QByteArray("\x01\xFE", 2);
    QTest::newRow("get-id") << Probe::Cmd_GetId << QByteArray("\x02\xFD", 2);
}

void tst_xSTM_BootloaderProbe::commandLeavesOneBytePerInterval()
{
    QFETCH(Probe::Command, command);
    QFETCH(QByteArray, bytes);
    tRig rig;
    rig.m_Probe.startCommand(command);
    // Runs far past the second byte, so a repeated or extra byte would show up in the size check.
    rig.runUntil(500);
    QCOMPARE(rig.m_Sent.size(), 2);
    // The first byte also waits a full interval: a command started at 0 sends at 50 and 100, not
    // at 0 and 50.
    QCOMPARE(rig.m_Sent[0], qMakePair(qint64(50), bytes.left(1)));
    QCOMPARE(rig.m_Sent[1], qMakePair(qint64(100), bytes.mid(1)));
    QVERIFY(!rig.m_Probe.isSending());
}

void tst_xSTM_BootloaderProbe::answers_data()
{
    QTest::addColumn<Probe::Command>("command");
    QTest::addColumn<int>("version");
    QTest::addColumn<xSimStmBootloader::Fault>("fault");
    QTest::addColumn<bool>("rxEnabled");
    QTest::addColumn<Probe::Answer>("answer");
    QTest::addColumn<int>("codes");

    QTest::newRow("get-v31-eleven-codes")
        << Probe::Cmd_Get << 0x31 << xSimStmBootloader::None << true << Probe::Answer_Get << 11;
    QTest::newRow("get-v33-twelve-codes")
        << Probe::Cmd_Get << 0x33 << xSimStmBootloader::None << true << Probe::Answer_Get << 12;
    QTest::newRow("get-short-answer")
        << Probe::Cmd_Get << 0x33 << xSimStmBootloader::ShortAnswer << true << Probe::Answer_ShortGet << 0;
    QTest::newRow("get-nack") << Probe::Cmd_Get << 0x31 << xSimStmBootloader::Nack << true << Probe::Answer_Nack << 0;
    QTest::newRow("get-while-evaluation-off")
        << Probe::Cmd_Get << 0x31 << xSimStmBootloader::None << false << Probe::Answer_Dropped << 0;
    QTest::newRow("get-id-not-parsed")
        << Probe::Cmd_GetId << 0x31 << xSimStmBootloader::None << true << Probe::Answer_NotParsed << 0;
}

void tst_xSTM_BootloaderProbe::answers()
{
    QFETCH(Probe::Command, command);
    QFETCH(int, version);
    QFETCH(xSimStmBootloader::Fault, fault);
    QFETCH(bool, rxEnabled);
    QFETCH(Probe::Answer, answer);
    QFETCH(int, codes);

    xSimStmBootloader device;
    device.setVersion(quint8(version));
    device.setFault(fault);
    tRig rig;
    rig.m_Probe.setRxEnabled(rxEnabled);
    rig.m_Probe.startCommand(command);
    // Both command bytes are out at 100, so the device gets the whole command in one call.
    rig.runUntil(100);
    const QByteArray reply = device.receive(rig.sentBytes());
    rig.m_Probe.receive(reply);
    rig.runUntil(200);

    QCOMPARE(rig.m_Answers, QList<Probe::Answer>{answer});
    const xSTM_Bootloader_Usart& usart = rig.m_Probe.usart();
    QCOMPARE(usart.commandCount(), codes);
    if (answer == Probe::Answer_Get) {
        QCOMPARE(int(usart.m_BootloaderVersion), version);
        const QByteArray parsed(reinterpret_cast<const char*>(usart.m_CommandList.data()), codes);
        // The codes start at index 3 of a Get reply, behind the ACK, the count and the version.
        QCOMPARE(parsed, reply.mid(3, codes));
    }
    // The raw reply is kept even when it is too short or has no parser, so it is compared for
    // those answers too.
    if (answer != Probe::Answer_Dropped && answer != Probe::Answer_Nack)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(usart.data().data()), int(usart.data().size())), reply);
}

void tst_xSTM_BootloaderProbe::nackStopsTheCommand()
{
    tRig rig;
    rig.m_Probe.startCommand(Probe::Cmd_GetId);
    rig.runUntil(60); // the first byte is out
    rig.m_Probe.receive(QByteArray(1, char(xSTM_Bootloader_Usart::NACK)));
    // The second byte would be due at 100. Running to 300 shows that the NACK cancelled it and did
    // not just delay it.
    rig.runUntil(300);
    QCOMPARE(rig.sentBytes(), QByteArray(1, '\x02'));
    QCOMPARE(rig.m_Answers, QList<Probe::Answer>{Probe::Answer_Nack});
}

void tst_xSTM_BootloaderProbe::shortAnswerKeepsTheLastParse()
{
    xSimStmBootloader device;
    device.setVersion(0x33);
    tRig rig;
    rig.m_Probe.startCommand(Probe::Cmd_Get);
    rig.runUntil(100);
    rig.m_Probe.receive(device.receive(rig.sentBytes()));
    rig.runUntil(200);
    const auto parsed = rig.m_Probe.usart().m_CommandList;

    // An ACK and a count, then nothing: the parser must not read past it.
    rig.m_Probe.startCommand(Probe::Cmd_Get);
    // The second command starts at 200, so at the same spacing its bytes are due at 250 and 300.
    rig.runUntil(300);
    rig.m_Probe.receive(QByteArray("\x79\x0B", 2));
    rig.runUntil(400);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    QCOMPARE(rig.m_Answers, (QList<Probe::Answer>{Probe::Answer_Get, Probe::Answer_ShortGet}));
    QCOMPARE(int(rig.m_Probe.usart().m_BootloaderVersion), 0x33);
    QCOMPARE(rig.m_Probe.usart().commandCount(), 12);
    QCOMPARE(rig.m_Probe.usart().m_CommandList, parsed);
}

void tst_xSTM_BootloaderProbe::answerInPiecesIsOne_data()
{
    QTest::addColumn<Probe::Command>("command");
    QTest::addColumn<int>("cut");   // bytes of the answer before the pause
    QTest::addColumn<int>("pause"); // ms
    QTest::addColumn<Probe::Answer>("answer");
    QTest::newRow("get-version-5ms-apart") << Probe::Cmd_GetVersion << 2 << 5 << Probe::Answer_NotParsed;
    // A USB serial adapter's chunks on a busy PC: well past 10 ms apart.
    QTest::newRow("get-version-held") << Probe::Cmd_GetVersion << 2 << 40 << Probe::Answer_NotParsed;
    QTest::newRow("get-held-after-ack") << Probe::Cmd_Get << 1 << 40 << Probe::Answer_Get;
    QTest::newRow("get-held-after-count") << Probe::Cmd_Get << 2 << 60 << Probe::Answer_Get;
    // Eight bytes are the three leading ones plus five codes, so the pause falls inside the list.
    QTest::newRow("get-held-among-codes") << Probe::Cmd_Get << 8 << 90 << Probe::Answer_Get;
    QTest::newRow("get-id-held-after-ack") << Probe::Cmd_GetId << 1 << 40 << Probe::Answer_NotParsed;
}

// The device's answer reaches the probe in two pieces: the first piece alone
// is no answer, and the whole one is judged as soon as its last byte came.
void tst_xSTM_BootloaderProbe::answerInPiecesIsOne()
{
    QFETCH(Probe::Command, command);
    QFETCH(int, cut);
    QFETCH(int, pause);
    QFETCH(Probe::Answer, answer);
    xSimStmBootloader device;
    tRig rig;
    rig.m_Probe.startCommand(command);
    rig.runUntil(100);
    const QByteArray reply = device.receive(rig.sentBytes());
    rig.m_Probe.receive(reply.left(cut));
    // The last step is cut to what remains: a pause of 5 is one step of 5 ms, a pause of 40 is
    // four steps of 10.
    for (int waited = 0; waited < pause; waited += 10) {
        rig.m_Clock += qMin(10, pause - waited);
        rig.m_Probe.tick();
    }
    QCOMPARE(rig.m_Answers, QList<Probe::Answer>());
    rig.m_Probe.receive(reply.mid(cut));
    // The clock has not moved since the last piece, so the answer must come from the frame being
    // complete and not from a silence running out.
    rig.m_Probe.tick();
    QCOMPARE(rig.m_Answers, QList<Probe::Answer>{answer});
    const std::vector<uint8_t> frame = rig.m_Probe.usart().data();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size())), reply);
    // Another 500 ms without input must not report the same frame twice.
    rig.runUntil(rig.m_Clock + 500);
    QCOMPARE(rig.m_Answers.size(), 1);
}

void tst_xSTM_BootloaderProbe::frameChecks_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("checksumOfAllButLast");
    QTest::addColumn<bool>("valid");
    // -1 marks a row without a checksum check, since an empty frame has no last byte to leave out.
    QTest::newRow("empty") << QByteArray() << -1 << false;
    QTest::newRow("one-byte") << QByteArray("\x79", 1) << 0xFF << false;
    QTest::newRow("get-id-command") << QByteArray("\x02\xFD", 2) << 0xFD << true;
    QTest::newRow("wrong-complement") << QByteArray("\x02\xFC", 2) << 0xFD << false;
    // The checksum is the XOR of the bytes, inverted: 0x01 ^ 0x02 = 0x03, and 0x03 ^ 0xFF = 0xFC.
    // Over a single byte this gives its complement, and over no bytes 0xFF.
    QTest::newRow("three-bytes") << QByteArray("\x01\x02\xFC", 3) << 0xFC << true;
}

void tst_xSTM_BootloaderProbe::frameChecks()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, checksumOfAllButLast);
    QFETCH(bool, valid);
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.constData());
    if (checksumOfAllButLast >= 0)
        QCOMPARE(int(xSTM_Bootloader_Usart::calChecksum(bytes, frame.size() - 1)), checksumOfAllButLast);
    QCOMPARE(xSTM_Bootloader_Usart::isValid(bytes, frame.size()), valid);
    xSTM_Bootloader_Usart usart;
    usart.processResponse(bytes, frame.size());
    QCOMPARE(usart.isValid(), valid);
    // A frame that fails the check leaves no data behind; a valid one is stored whole, checksum
    // included.
    QCOMPARE(int(usart.data().size()), valid ? frame.size() : 0);
}

// The probe against the simulated device's bootloader over a socat pty pair,
// raw bytes both ways, on the real clock.
void tst_xSTM_BootloaderProbe::overPty()
{
    xSimDevice device(xSimDevice::VELKO);
    QVERIFY2(device.start(xSimDevice::LinkPty), qPrintable(device.errorString()));
    device.setStmBootloader(true);
    QSerialPort port;
    port.setPortName(device.hostPortName());
    port.setBaudRate(115200);
    QVERIFY(port.open(QIODevice::ReadWrite));

    QList<Probe::Answer> answers;
    Probe::Hooks hooks;
    hooks.sendRaw = [&](const QByteArray& b) { port.write(b); };
    hooks.answered = [&](Probe::Answer a) { answers << a; };
    Probe probe(hooks);
    probe.setRxEnabled(true);
    // The lambdas capture locals by reference. The connections end when port and ticks are
    // destroyed on leaving the function.
    connect(&port, &QSerialPort::readyRead, this, [&] { probe.receive(port.readAll()); });
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, this, [&] { probe.tick(); });
    ticks.start(10);

    probe.startCommand(Probe::Cmd_Get);
    // The macro keeps the event loop running while it waits, which lets the timer tick the probe
    // and readyRead deliver the reply.
    QTRY_COMPARE_WITH_TIMEOUT(answers, QList<Probe::Answer>{Probe::Answer_Get}, 10000);
    QCOMPARE(int(probe.usart().m_BootloaderVersion), 0x31);
    QCOMPARE(probe.usart().commandCount(), 11);

    probe.startCommand(Probe::Cmd_GetId);
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 10000);
    const std::vector<uint8_t> id = probe.usart().data();
    // ACK, count, two id bytes, ACK. The count is one less than the number of bytes it covers, so
    // 0x01 stands for 0x04 0x10.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(id.data()), int(id.size())),
             QByteArray("\x79\x01\x04\x10\x79", 5));
    // The device saw each command exactly once and in order, with nothing sent in between.
    QCOMPARE(device.stm().commands(), QByteArray("\x00\xFF\x02\xFD", 4));
}

// Supplies a main with a QCoreApplication, whose event loop the timer and serial port need, but no
// GUI. The moc include follows because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(tst_xSTM_BootloaderProbe)
#include "tst_xSTM_BootloaderProbe.moc"
