#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqThread.h"
#include "device/xZarnDeviceInfo.h"
#include "firmware/xDFU.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xDfuReplies.h"
#include "support/xSimDevice.h"
#include "tools/firmware/xFirmwareTransfer.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <optional>

using Transfer = xFirmwareTransfer;
Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
const QString kGuard = QStringLiteral("00012345"); // leading zeros must survive
const QByteArray kOldVersion = "1.0.0";
const QByteArray kNewVersion = "2.2.0";

QByteArray sentence(const QByteArray& text)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true));
}

// The sentence's text before "*" when its checksum is right; empty otherwise.
QByteArray checkedBody(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    const int star = trimmed.lastIndexOf('*');
    if (star < 1)
        return QByteArray();
    const QByteArray body = trimmed.left(star);
    return sentence(body).trimmed() == trimmed ? body : QByteArray();
}

// A text image of n blocks as the image model hands it over: the data
// sentences of blocks 1..n, 128 bytes each.
Transfer::Image textImage(int n)
{
    Transfer::Image image;
    for (int k = 0; k < n; ++k) {
        QByteArray data(128, '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char((k * 131 + i * 7) & 0xFF);
        image.blocks.push_back(
            sentence("$PZRN,C,DFU,2," + QByteArray::number(k + 1) + ",128," + data.toHex().toUpper()));
    }
    image.binSize = n * 128;
    image.version = QString::fromLatin1(kNewVersion);
    return image;
}

// A version 1 code-block image: n data records, each holding all 256 byte
// values, then the end record.
Transfer::Image codeBlockImage(int n)
{
    Transfer::Image image;
    for (int k = 0; k <= n; ++k) {
        const bool end = k == n;
        QByteArray record("C0DE");
        record += end ? QByteArray(2, '\0') : QByteArray("\x00\x11", 2);
        char check = 0;
        for (int i = 0; i < 256; ++i) {
            const char b = end ? '\0' : char((i + k) & 0xFF);
            record += b;
            check ^= b;
            if (!end)
                image.overallChecksum += uchar(b);
        }
        record += check;
        image.blocks.push_back(record);
    }
    return image;
}

Transfer::Image imageFor(int productType, int n)
{
    return productType == xZarnDeviceInfo::Product_Velko ? codeBlockImage(n) : textImage(n);
}

// Hands received lines to the machine as the page does with what the router
// announces.
xDfuReplies repliesTo(Transfer& machine)
{
    xDfuReplies r;
    r.dfu = [&machine](const xPZRNPar& par) { machine.procPZRN_DFU(par); };
    r.ack104 = [&machine](int value) { machine.FirmwareUpgrade_AckValueHandle(value); };
    r.version = [&machine](const QString& v) { machine.handleDeviceVersion(v); };
    return r;
}

void deliverBytes(Transfer& machine, const QByteArray& bytes)
{
    repliesTo(machine).deliver(bytes);
}

QByteArray verReply(const QByteArray& revision)
{
    return sentence("$AIVER,1,1,AI,ZRN,ZRN000123,SN2401-0042,K765," + revision + ",C,0");
}

// The machine and a device's bootloader in one process, on a clock the test
// moves: each step is one 10 ms tick, after which the replies that the
// device gave so far are delivered.
class tRig
{
public:
    explicit tRig(int productType, Transfer::Timing timing = Transfer::Timing())
        : m_Device(productType), m_Machine(hooks(), timing)
    {
        m_Device.setUpgradedVersion(kNewVersion);
    }

    QString start(const Transfer::Image& image, std::optional<QString> guard = kGuard)
    {
        m_Image = image;
        Transfer::Settings settings;
        settings.productType = m_Device.productType();
        settings.guard = guard;
        return m_Machine.start(image, settings);
    }

    void step()
    {
        m_Machine.tick();
        if (!m_HoldOutcomes)
            deliverOutcomes();
        const QByteArrayList batch = m_Inbox;
        m_Inbox.clear();
        for (const QByteArray& bytes : batch)
            deliverBytes(m_Machine, bytes);
        m_Clock += 10;
    }

    // Steps until the run ends or the clock reaches limitMs; true when it ended.
    bool run(qint64 limitMs = 300000)
    {
        while (m_Machine.isRunning() && m_Clock < limitMs)
            step();
        return !m_Machine.isRunning();
    }

    // The link's outcomes of the sentences sent so far: written while the
    // link was up, else not sent because the link closed; with a reason
    // given, none written, for that reason.
    void deliverOutcomes(const std::optional<QString>& notWritten = std::nullopt)
    {
        const QList<QPair<quint64, bool>> outcomes = m_Outcomes;
        m_Outcomes.clear();
        for (const auto& [id, up] : outcomes) {
            const bool written = up && !notWritten;
            m_Machine.lineOutcome(id, written,
                                  written ? QString() : notWritten.value_or(QLatin1String(xTxOutcome::LinkClosed)));
        }
    }

    bool imageArrived() const
    {
        if (m_Device.productType() != xZarnDeviceInfo::Product_Velko) {
            QByteArrayList lines;
            for (const QByteArray& s : m_Image.blocks)
                lines << s.split(',').value(6).split('*').value(0);
            return m_Device.dataLines() == lines;
        }
        QByteArray all;
        for (const QByteArray& b : m_Image.blocks)
            all += b;
        return m_Device.codeBlocks() == all;
    }

    int count(int msg) const
    {
        int n = 0;
        for (const auto& m : m_Msgs)
            n += m.first == msg;
        return n;
    }

    xSimDfu m_Device;
    Transfer m_Machine;
    Transfer::Image m_Image;
    qint64 m_Clock = 0;
    bool m_LinkUp = true;
    std::optional<qint64> m_DroppedAt; // when a DropLink fault struck
    QByteArrayList m_Sent; // sentences and raw blocks, in order
    QList<qint64> m_SentAt;
    QList<int> m_AppStatusAtSend;
    QStringList m_Log;
    QList<QPair<int, QVariant>> m_Msgs;
    QList<qint64> m_ReconnectAt;
    QList<bool> m_Popup;
    std::optional<Transfer::Result> m_Finished;
    QByteArrayList m_Inbox;
    bool m_HoldOutcomes = false; // the test hands them over (deliverOutcomes)
    QList<QPair<quint64, bool>> m_Outcomes;

private:
    Transfer::Hooks hooks()
    {
        Transfer::Hooks h;
        h.sendSentence = [this](const QByteArray& s, bool) {
            m_Outcomes << qMakePair(++m_LastId, m_LinkUp);
            toDevice(s, false);
            return m_LastId;
        };
        h.sendRaw = [this](const QByteArray& b) { toDevice(b, true); };
        h.emitMsg = [this](int msg, const QVariant& v) {
            m_Msgs << qMakePair(msg, v);
            if (msg == xMsg::Session_Reconnect)
                m_ReconnectAt << m_Clock;
        };
        h.log = [this](const QString& line) { m_Log << line; };
        h.waitingPopup = [this](bool shown) { m_Popup << shown; };
        h.finished = [this](const Transfer::Result& r) { m_Finished = r; };
        h.isLinkUp = [this] { return m_LinkUp; };
        h.clock = [this] { return m_Clock; };
        return h;
    }

    void toDevice(const QByteArray& bytes, bool raw)
    {
        m_Sent << bytes;
        m_SentAt << m_Clock;
        m_AppStatusAtSend << xZarnAppConfig::appStatus();
        if (!m_LinkUp)
            return;
        // Raw bytes are a stream to the device: a device not taking code
        // blocks reads them as lines (the data lines of types 2 and 3).
        if (raw && (m_Device.wantsRawBytes() || !bytes.startsWith('$'))) {
            m_Wire += bytes;
            m_Inbox << m_Device.takeRaw(m_Wire);
            if (!m_Device.wantsRawBytes())
                m_Wire.clear();
        } else if (const std::optional<QByteArray> reply = m_Device.answerLine(checkedBody(bytes))) {
            m_Inbox << *reply;
        } else if (checkedBody(bytes) == "$AIAIQ,VER") {
            const std::optional<QByteArray> version = m_Device.jumped() ? m_Device.versionAfterJump() : kOldVersion;
            if (version)
                m_Inbox << verReply(*version);
        }
        if (m_Device.takeDropRequest()) {
            m_LinkUp = false;
            m_DroppedAt = m_Clock;
        }
    }

    QByteArray m_Wire;
    quint64 m_LastId = 0;
};

// The host end over a real link: the session engine writes what the machine
// sends and its received lines go to the machine; a 10 ms timer ticks it on
// the real clock, as the page's stage timer does.
class tHost : public QObject
{
    Q_OBJECT
public:
    explicit tHost(Transfer::Timing timing)
        : m_Machine(
            [this] {
                Transfer::Hooks h;
                h.sendSentence = [this](const QByteArray& s, bool) { return send(s); };
                h.sendRaw = [this](const QByteArray& b) { write(b); };
                h.finished = [this](const Transfer::Result& r) { m_Finished = r; };
                h.isLinkUp = [this] { return m_Engine.isOpen(); };
                return h;
            }(),
            timing)
    {
        // Lines and outcomes come from the engine's thread: taken there and
        // handed over as the bus hands things over, in an order ThreadSanitizer
        // sees (a queued connection orders them by Qt's own lock, which it does not).
        connect(
            &m_Engine, &qSessionEngine::updateOneLine, this,
            [this](const QByteArray& line) {
                xqThread::runLater(this, [this, line] { repliesTo(m_Machine).deliverLine(line); });
            },
            Qt::DirectConnection);
        // The engine's outcomes of the sentences, as the page passes them on.
        connect(
            &m_Engine, &xqObject::signalMsgToParent, this,
            [this](int msg, const QVariant& var) {
                if (msg != xMsg::Session_DataTransmit_Outcome)
                    return;
                const xTxOutcome outcome = var.value<xTxOutcome>();
                xqThread::runLater(this, [this, outcome] {
                    m_Machine.lineOutcome(outcome.item.id, outcome.isWritten(), outcome.reason);
                });
            },
            Qt::DirectConnection);
        connect(&m_Ticks, &QTimer::timeout, this, [this] {
            m_Machine.tick();
            if (m_Machine.isRunning())
                m_AppStatusDuringRun &= xZarnAppConfig::appStatus() == xZarnAppConfig::AppStatus_FirmwareUpgrade;
        });
        m_Ticks.start(10);
    }

    bool open(xSimDevice& device) { return device.openHost(&m_Engine); }

    void write(const QByteArray& bytes)
    {
        // Handed over as the bus hands things over, in an order ThreadSanitizer sees.
        xqThread::runLater(&m_Engine, [this, bytes] { m_Engine.onWrite(bytes); });
    }
    // A sentence as the bus carries it, with an id its outcome names.
    quint64 send(const QByteArray& bytes)
    {
        const xTxItem item = xTxItem::make(QStringLiteral("tHost"), bytes);
        xqThread::runLater(&m_Engine, [this, item] {
            m_Engine.handleMsg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(item));
        });
        return item.id;
    }

    qSessionEngine m_Engine;
    Transfer m_Machine;
    QTimer m_Ticks;
    bool m_AppStatusDuringRun = true;
    std::optional<Transfer::Result> m_Finished;
};
} // namespace

class tst_xFirmwareTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void runsUnderFaults_data();
    void runsUnderFaults();
    void velkoAcknowledgementForms_data();
    void velkoAcknowledgementForms();
    void velkoOneBlockInFlight_data();
    void velkoOneBlockInFlight();
    void boundsRunOut_data();
    void boundsRunOut();
    void versionAfterTheJump_data();
    void versionAfterTheJump();
    void startRefuses_data();
    void startRefuses();
    void quietAfterTheLastBlock_data();
    void quietAfterTheLastBlock();
    void type2CompletesWhenTheJumpIsWritten_data();
    void type2CompletesWhenTheJumpIsWritten();
    void aJumpNotWrittenFailsType3_data();
    void aJumpNotWrittenFailsType3();
    void linkLostWhileWaitingForTheBootloader();
    void manualDisconnectEndsTheRun();
    void repliesOutsideTheirPlaceAreIgnored();
    void confirmationOutsideTheLastBlock_data();
    void confirmationOutsideTheLastBlock();
    void imageFromTheImageModel_data();
    void imageFromTheImageModel();
    void percentText_data();
    void percentText();
    void overRealLinks_data();
    void overRealLinks();
};

void tst_xFirmwareTransfer::init()
{
    xZarnAppConfig::setAppStatus(xZarnAppConfig::AppStatus_Idle);
}

void tst_xFirmwareTransfer::runsUnderFaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fault"); // -1: none
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("resentBlock"); // the block that arrives twice; 0: each arrives once
    QTest::addColumn<int>("announcements"); // -1: not counted
    QTest::addColumn<int>("boundMs"); // the run has ended by then

    const int complete = Transfer::Result::Complete;
    const int warning = Transfer::Result::CompleteWithWarning;
    const int failed = Transfer::Result::Failed;
    const QString done = QStringLiteral("Firmware upgrade complete.");
    // Types 2 and 3: first readiness check at 4 s, then one block per tick.
    QTest::newRow("t2-clean") << 2 << -1 << 0 << complete << done << 0 << 1 << 5000;
    QTest::newRow("t3-clean") << 3 << -1 << 0 << complete << done << 0 << 1 << 7000;
    QTest::newRow("t1-clean") << 1 << -1 << 0 << complete << done << 0 << 1 << 1000;
    QTest::newRow("t2-lost-ack-resends-the-same-block")
        << 2 << int(xSimDfu::LoseAck) << 3 << complete << done << 3 << 1 << 8000;
    QTest::newRow("t3-bad-checksum-ack-resends") << 3 << int(xSimDfu::BadChecksumAck) << 2 << complete << done << 2
                                                 << 1 << 10000;
    QTest::newRow("t3-duplicated-ack-ignored") << 3 << int(xSimDfu::DuplicateAck) << 2 << complete << done << 0 << 1
                                               << 7000;
    QTest::newRow("t2-wrong-block-ack-ignored") << 2 << int(xSimDfu::WrongBlockAck) << 4 << complete << done << 4
                                                << 1 << 8000;
    QTest::newRow("t2-unacked-first-block-announces-again")
        << 2 << int(xSimDfu::LoseAck) << 1 << complete << done << 1 << 2 << 8000;
    QTest::newRow("t1-lost-ack-starts-again") << 1 << int(xSimDfu::LoseAck) << 2 << complete << done << 2 << 2
                                              << 4000;
    // Type 1: a positive acknowledgement advances one block, whatever its value.
    QTest::newRow("t1-other-value-ack-advances") << 1 << int(xSimDfu::WrongBlockAck) << 3 << complete << done << 0
                                                 << 1 << 1000;
    QTest::newRow("t1-duplicated-ack-keeps-the-order") << 1 << int(xSimDfu::DuplicateAck) << 1 << complete << done
                                                       << 0 << 1 << 1000;
    // The confirmation ahead of the last acknowledgement is kept for the
    // stage that needs it.
    QTest::newRow("t2-confirms-before-the-last-ack") << 2 << int(xSimDfu::ConfirmsFirst) << 0 << complete << done
                                                     << 0 << 1 << 5000;
    QTest::newRow("t2-never-ready") << 2 << int(xSimDfu::NeverReady) << 0 << failed
                                    << QString("did not report ready") << 0 << 0 << 61000;
    QTest::newRow("t1-never-ready") << 1 << int(xSimDfu::NeverReady) << 0 << failed
                                    << QString("did not report ready") << 0 << -1 << 61000;
    QTest::newRow("t2-never-confirms") << 2 << int(xSimDfu::NeverConfirms) << 0 << failed
                                       << QString("did not confirm the new firmware") << 0 << 1 << 35000;
    QTest::newRow("t1-never-confirms") << 1 << int(xSimDfu::NeverConfirms) << 0 << failed
                                       << QString("did not confirm the checksum") << 0 << 1 << 19000;
    QTest::newRow("t3-never-confirms") << 3 << int(xSimDfu::NeverConfirms) << 0 << warning
                                       << QString("did not report its version") << 0 << 1 << 36000;
    // A link lost mid-transfer fails the run at once (checked below: within
    // a second of the drop), not after the acknowledgement waits.
    QTest::newRow("t2-link-dropped") << 2 << int(xSimDfu::DropLink) << 3 << failed
                                     << QString("link to the device is lost") << 0 << 1 << 5000;
    QTest::newRow("t3-link-dropped") << 3 << int(xSimDfu::DropLink) << 5 << failed
                                     << QString("link to the device is lost") << 0 << 1 << 5000;
    QTest::newRow("t1-link-dropped") << 1 << int(xSimDfu::DropLink) << 2 << failed
                                     << QString("link to the device is lost") << 0 << 1 << 1000;
}

// The image stays exact whatever the device's acknowledgements do, and
// every wait ends: the run completes or fails in bounded time.
void tst_xFirmwareTransfer::runsUnderFaults()
{
    QFETCH(int, type);
    QFETCH(int, fault);
    QFETCH(int, block);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    QFETCH(int, resentBlock);
    QFETCH(int, announcements);
    QFETCH(int, boundMs);

    tRig rig(type);
    if (fault >= 0)
        rig.m_Device.setFault(xSimDfu::Fault(fault), block);
    const int blocks = 6;
    QCOMPARE(rig.start(imageFor(type, blocks)), QString());
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_FirmwareUpgrade);
    QVERIFY(rig.run());
    QVERIFY2(rig.m_Clock <= boundMs, qPrintable(QString::number(rig.m_Clock)));
    if (rig.m_DroppedAt)
        QVERIFY2(rig.m_Clock - *rig.m_DroppedAt <= 1000, qPrintable(QString::number(rig.m_Clock - *rig.m_DroppedAt)));

    QVERIFY(rig.m_Finished);
    QCOMPARE(int(rig.m_Finished->outcome), outcome);
    QVERIFY2(rig.m_Finished->text.contains(text), qPrintable(rig.m_Finished->text));
    if (outcome == Transfer::Result::Failed)
        QVERIFY(rig.m_Finished->text.startsWith("Firmware upgrade failed: "));
    QCOMPARE(rig.m_Log.last(), rig.m_Finished->text);

    // Meanwhile the application was busy; afterwards idle, the bar stopped.
    QVERIFY(!rig.m_AppStatusAtSend.contains(xZarnAppConfig::AppStatus_Idle));
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    QCOMPARE(rig.m_Msgs.last().first, int(xMsg::Update_ProgressBar));
    QCOMPARE(rig.m_Msgs.last().second.value<QList<int>>(), (QList<int>{-1, 0, 0}));

    if (announcements >= 0)
        QCOMPARE(rig.m_Device.announcements(), announcements);
    if (outcome == Transfer::Result::Failed)
        return;
    QVERIFY(rig.imageArrived());
    const int count = int(rig.m_Image.blocks.size());
    for (int k = 1; k <= count; ++k)
        QCOMPARE(rig.m_Device.arrivals(k), k == resentBlock ? 2 : resentBlock && type == 1 && k < resentBlock ? 2 : 1);
    QCOMPARE(rig.m_Device.jumped(), type != xZarnDeviceInfo::Product_Velko);
    if (type != xZarnDeviceInfo::Product_Velko)
        QCOMPARE(rig.m_Device.jumpGuard(), kGuard.toLatin1());
    QCOMPARE(rig.m_Machine.isRunning(), false);
}

void tst_xFirmwareTransfer::velkoAcknowledgementForms_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("blocks-so-far") << int(xSimDfu::AckBlocksSoFar);
    QTest::newRow("constant-1") << int(xSimDfu::AckConstant);
    QTest::newRow("echo-of-the-count") << int(xSimDfu::AckEchoCount);
}

// A VELKO device acknowledges each code block with a positive value of its
// own choosing: every form carries the whole image, each block once.
void tst_xFirmwareTransfer::velkoAcknowledgementForms()
{
    QFETCH(int, form);
    tRig rig(xZarnDeviceInfo::Product_Velko);
    rig.m_Device.setVelkoAck(xSimDfu::VelkoAck(form));
    QCOMPARE(rig.start(imageFor(xZarnDeviceInfo::Product_Velko, 6)), QString());
    QVERIFY(rig.run());
    QVERIFY(rig.m_Finished);
    QCOMPARE(rig.m_Finished->text, QStringLiteral("Firmware upgrade complete."));
    QVERIFY(rig.imageArrived());
    for (int k = 1; k <= int(rig.m_Image.blocks.size()); ++k)
        QCOMPARE(rig.m_Device.arrivals(k), 1);
    QCOMPARE(rig.m_Device.announcements(), 1);
}

void tst_xFirmwareTransfer::velkoOneBlockInFlight_data()
{
    QTest::addColumn<int>("block"); // the block whose acknowledgement comes twice
    QTest::newRow("second-block") << 2;
    QTest::newRow("middle-block") << 3;
    QTest::newRow("last-block") << 7; // the image's code blocks: its 6 and the header's
}

// A VELKO device that counts its blocks sends an acknowledgement twice: the
// second is the same block's, not the next one's, so the next block waits
// for its own. (The first acknowledgement repeated cannot be told from a
// device that acknowledges every block with 1: the count shows only from
// the device's second block on.) Each accepted acknowledgement counts exactly the blocks sent
// (one in flight at a time), and every block is acknowledged before the run
// says so.
void tst_xFirmwareTransfer::velkoOneBlockInFlight()
{
    QFETCH(int, block);
    tRig rig(xZarnDeviceInfo::Product_Velko);
    rig.m_Device.setFault(xSimDfu::DuplicateAck, block);
    QCOMPARE(rig.start(imageFor(xZarnDeviceInfo::Product_Velko, 6)), QString());
    QVERIFY(rig.run());
    QVERIFY(rig.m_Finished);
    QCOMPARE(rig.m_Finished->text, QStringLiteral("Firmware upgrade complete."));
    QVERIFY(rig.imageArrived());
    const int blocks = int(rig.m_Image.blocks.size());
    const QRegularExpression send(QStringLiteral("^send (\\d+)$"));
    const QRegularExpression ack(QStringLiteral("^get ack (\\d+)$"));
    int sent = 0;
    QStringList acks;
    for (const QString& line : rig.m_Log) {
        if (send.match(line).hasMatch())
            ++sent;
        const QRegularExpressionMatch m = ack.match(line);
        if (m.hasMatch() && m.captured(1).toInt() > 0) {
            QCOMPARE(m.captured(1).toInt(), sent);
            acks << m.captured(1);
        }
        if (line == QStringLiteral("all %1 blocks acknowledged").arg(blocks))
            QCOMPARE(acks.size(), blocks);
    }
    QCOMPARE(sent, blocks);
    for (int k = 1; k <= blocks; ++k)
        QCOMPARE(rig.m_Device.arrivals(k), 1);
}

void tst_xFirmwareTransfer::boundsRunOut_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("block"); // its acknowledgement is lost every time
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("arrivals");      // of that block
    QTest::addColumn<int>("announcements"); // block counts announced
    const Transfer::Timing t;
    QTest::newRow("t2-resends-spent") << 2 << 3 << QString("block 3 was not acknowledged after 5 resends")
                                      << 1 + t.maxResends << 1;
    QTest::newRow("t3-announcements-spent") << 3 << 1
                                            << QString("block 1 was not acknowledged after 3 new announcements")
                                            << 1 + t.maxAnnounces << 1 + t.maxAnnounces;
    // Type 1 numbers its code blocks from 0: the device's second block is block 1.
    QTest::newRow("t1-announcements-spent") << 1 << 2
                                            << QString("block 1 was not acknowledged after 3 new announcements")
                                            << 1 + t.maxAnnounces << 1 + t.maxAnnounces;
}

// A device that never acknowledges a block gets it resent (or the transfer
// announced again) as often as the bounds allow, not once more, and the run
// fails with the reason once they are spent.
void tst_xFirmwareTransfer::boundsRunOut()
{
    QFETCH(int, type);
    QFETCH(int, block);
    QFETCH(QString, text);
    QFETCH(int, arrivals);
    QFETCH(int, announcements);
    tRig rig(type);
    rig.m_Device.setFault(xSimDfu::LoseAck, block, -1);
    QVERIFY(rig.start(imageFor(type, 6)).isEmpty());
    QVERIFY(rig.run());
    // Each try waits one acknowledgement wait; the readiness checks come first.
    const Transfer::Timing& t = rig.m_Machine.timing();
    QVERIFY2(rig.m_Clock <= t.readyFirstMs + arrivals * (t.ackWaitMs + t.readyRepeatMs) + 1000,
             qPrintable(QString::number(rig.m_Clock)));
    QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Failed));
    QCOMPARE(rig.m_Finished->text, "Firmware upgrade failed: " + text + ".");
    QCOMPARE(rig.m_Device.arrivals(block), arrivals);
    QCOMPARE(rig.m_Device.announcements(), announcements);
    QCOMPARE(rig.m_Device.arrivals(block + 1), 0);
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
}

void tst_xFirmwareTransfer::versionAfterTheJump_data()
{
    QTest::addColumn<QByteArray>("early");   // reported after the jump, before the device was asked; empty: none
    QTest::addColumn<bool>("answers");       // the device answers the version queries
    QTest::addColumn<QByteArray>("answered"); // with this version
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    const int complete = Transfer::Result::Complete;
    const int warning = Transfer::Result::CompleteWithWarning;
    const QString silent = "Firmware upgrade finished, but the device did not report its version.";
    QTest::newRow("new-version") << QByteArray() << true << kNewVersion << complete
                                 << "Firmware upgrade complete.";
    QTest::newRow("early-old-version-then-new") << kOldVersion << true << kNewVersion << complete
                                                << "Firmware upgrade complete.";
    // An answer to a query from before the jump names the old firmware; the
    // new one never said anything.
    QTest::newRow("early-old-version-then-silent") << kOldVersion << false << QByteArray() << warning << silent;
    // The image's version before the device was asked is no confirmation
    // either (a device upgraded to the version it had).
    QTest::newRow("early-image-version-then-silent") << kNewVersion << false << QByteArray() << warning << silent;
    QTest::newRow("keeps-its-old-version") << QByteArray() << true << kOldVersion << warning
                                           << "Firmware upgrade finished, but the device reports version 1.0.0 "
                                              "instead of 2.2.0.";
    QTest::newRow("empty-revision-is-no-report") << QByteArray() << true << QByteArray() << warning << silent;
}

// Type 3 completes only on a version report that follows its own query
// after the jump; the warning names what the device said after it, never a
// report from before.
void tst_xFirmwareTransfer::versionAfterTheJump()
{
    QFETCH(QByteArray, early);
    QFETCH(bool, answers);
    QFETCH(QByteArray, answered);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    tRig rig(xZarnDeviceInfo::Product_K765);
    QVERIFY(rig.start(textImage(3)).isEmpty());
    while (rig.m_Machine.stage() != Transfer::Stage_WaitVersion && rig.m_Machine.isRunning())
        rig.step();
    QVERIFY(rig.m_Device.jumped());
    if (!early.isEmpty())
        deliverBytes(rig.m_Machine, verReply(early));
    QVERIFY(rig.m_Machine.isRunning());
    if (answers)
        rig.m_Device.setUpgradedVersion(answered);
    else
        rig.m_Device.setFault(xSimDfu::NeverConfirms);
    QVERIFY(rig.run());
    QCOMPARE(int(rig.m_Finished->outcome), outcome);
    QCOMPARE(rig.m_Finished->text, text);
}

void tst_xFirmwareTransfer::startRefuses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("guard"); // "-": not configured
    QTest::addColumn<bool>("linkUp");
    QTest::addColumn<QString>("refusal"); // empty: starts

    QTest::newRow("t2-guard-not-configured") << 2 << 3 << "-" << true << "MidGuard";
    QTest::newRow("t3-guard-seven-digits") << 3 << 3 << "1234567" << true << "MidGuard";
    QTest::newRow("t3-guard-with-a-comma") << 3 << 3 << "1234,678" << true << "MidGuard";
    QTest::newRow("t1-needs-no-guard") << 1 << 3 << "-" << true << "";
    QTest::newRow("product-without-upgrade") << 4 << 3 << "12345678" << true << "product type 4";
    QTest::newRow("no-product") << 0 << 3 << "12345678" << true << "product type 0";
    QTest::newRow("image-without-blocks") << 2 << 0 << "12345678" << true << "no blocks";
    QTest::newRow("link-down") << 2 << 3 << "12345678" << false << "not connected";
    // After a lost link nothing tells the product: the link is the reason.
    QTest::newRow("link-down-no-product") << 0 << 3 << "12345678" << false << "not connected";
}

void tst_xFirmwareTransfer::startRefuses()
{
    QFETCH(int, type);
    QFETCH(int, blocks);
    QFETCH(QString, guard);
    QFETCH(bool, linkUp);
    QFETCH(QString, refusal);

    tRig rig(type);
    rig.m_LinkUp = linkUp;
    const QString result = rig.start(imageFor(type == 1 ? 1 : 2, blocks),
                                     guard == "-" ? std::nullopt : std::optional<QString>(guard));
    if (refusal.isEmpty()) {
        QCOMPARE(result, QString());
        QVERIFY(rig.m_Machine.isRunning());
        QCOMPARE(rig.m_Sent, QByteArrayList{"$AIAIQ,VER*3C\r\n"});
        QVERIFY(rig.run());
        QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Complete));
        return;
    }
    QVERIFY2(result.contains(refusal), qPrintable(result));
    QVERIFY(!rig.m_Machine.isRunning());
    QVERIFY(rig.m_Sent.isEmpty());
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    for (int i = 0; i < 500; ++i)
        rig.step();
    QVERIFY(rig.m_Sent.isEmpty());
    QVERIFY(!rig.m_Finished);
}

void tst_xFirmwareTransfer::quietAfterTheLastBlock_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("t2-waits-for-102") << 2;
    QTest::newRow("t1-checksum-once-per-wait") << 1;
}

// Once every block is acknowledged nothing is resent and no tick logs; type 1
// sends its checksum once per wait.
void tst_xFirmwareTransfer::quietAfterTheLastBlock()
{
    QFETCH(int, type);
    tRig rig(type);
    rig.m_Device.setFault(xSimDfu::NeverConfirms);
    QVERIFY(rig.start(imageFor(type, 4)).isEmpty());
    while (rig.m_Machine.stage() <= Transfer::Stage_WaitAck && rig.m_Machine.isRunning())
        rig.step();
    const int sent = rig.m_Sent.size();
    const int logged = rig.m_Log.size();
    QVERIFY(rig.run());

    const QByteArrayList after = rig.m_Sent.mid(sent);
    const QList<qint64> at = rig.m_SentAt.mid(sent);
    if (type == xZarnDeviceInfo::Product_T57X) {
        QVERIFY(after.isEmpty());
        QCOMPARE(rig.m_Log.size(), logged + 1); // the failure
        return;
    }
    const Transfer::Timing& timing = rig.m_Machine.timing();
    QCOMPARE(after.size(), 1 + timing.maxResends);
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i], sentence("$PTPS,40," + QByteArray::number(rig.m_Image.overallChecksum, 16)
                                                     .rightJustified(8, '0')));
        if (i > 0)
            QCOMPARE(at[i] - at[i - 1], qint64(timing.ackWaitMs));
    }
    QCOMPARE(rig.m_Device.checksumSentences(), after.size());
    // Four log lines per checksum sent, then the failure.
    QCOMPARE(rig.m_Log.size() - logged, 4 * after.size() + 1);
}

void tst_xFirmwareTransfer::linkLostWhileWaitingForTheBootloader()
{
    tRig rig(xZarnDeviceInfo::Product_K765);
    rig.m_Device.setFault(xSimDfu::NeverReady); // it reports once it is back
    QVERIFY(rig.start(textImage(3)).isEmpty());
    rig.step(); // init
    rig.step(); // enter command; the device reboots into its bootloader
    QCOMPARE(rig.m_Device.enterCommands(), 1);
    rig.m_LinkUp = false;
    while (rig.m_Clock < 14000)
        rig.step();

    QCOMPARE(rig.m_Popup, QList<bool>{true});
    int busy = 0;
    for (const auto& m : rig.m_Msgs)
        busy += m.first == xMsg::Update_ProgressBar && m.second.value<QList<int>>() == QList<int>{0, 0, 0};
    QCOMPARE(busy, 1);
    QVERIFY(rig.m_ReconnectAt.size() >= 4);
    for (int i = 1; i < rig.m_ReconnectAt.size(); ++i)
        QVERIFY(rig.m_ReconnectAt[i] - rig.m_ReconnectAt[i - 1] >= 1000);
    QCOMPARE(rig.m_Device.enterCommands(), 1); // never repeated

    // The link comes back and the bootloader reports ready.
    rig.m_LinkUp = true;
    rig.m_Inbox << sentence("$PZRN,R,DFU,1,103,1,");
    QVERIFY(rig.run());
    QCOMPARE(rig.m_Popup, (QList<bool>{true, false}));
    QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Complete));
    QVERIFY(rig.imageArrived());
}

void tst_xFirmwareTransfer::manualDisconnectEndsTheRun()
{
    tRig rig(xZarnDeviceInfo::Product_T57X);
    QVERIFY(rig.start(textImage(10)).isEmpty());
    while (rig.m_Machine.blockIndex() < 4)
        rig.step();
    rig.m_Machine.manualDisconnect();
    QVERIFY(!rig.m_Machine.isRunning());
    QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Failed));
    QVERIFY(rig.m_Finished->text.contains("closed by the user"));
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    const int sent = rig.m_Sent.size();
    for (int i = 0; i < 1000; ++i)
        rig.step();
    QCOMPARE(rig.m_Sent.size(), sent);
}

// Replies count only in their place: nothing is sent for them outside a
// run, for another product type or for a block not in flight.
void tst_xFirmwareTransfer::repliesOutsideTheirPlaceAreIgnored()
{
    tRig idle(xZarnDeviceInfo::Product_Velko);
    idle.m_Machine.FirmwareUpgrade_AckValueHandle(0);
    idle.m_Machine.FirmwareUpgrade_AckValueHandle(1);
    deliverBytes(idle.m_Machine, sentence("$PZRN,R,DFU,2,1,128,") + sentence("$PZRN,R,DFU,1,102,1,"));
    QVERIFY(idle.m_Sent.isEmpty());
    QVERIFY(idle.m_Log.isEmpty());
    QVERIFY(!idle.m_Machine.isRunning());

    tRig rig(xZarnDeviceInfo::Product_T57X);
    QVERIFY(rig.start(textImage(4)).isEmpty());
    while (rig.m_Machine.blockIndex() < 2 || rig.m_Machine.stage() != Transfer::Stage_WaitAck)
        rig.step();
    const int sent = rig.m_Sent.size();
    rig.m_Machine.FirmwareUpgrade_AckValueHandle(0); // a type-1 pair in a type-2 run
    deliverBytes(rig.m_Machine, sentence("$PZRN,R,DFU,2,1,128,")   // stale
                                    + sentence("$PZRN,R,DFU,2,3,128,") // not sent yet
                                    + sentence("$PZRN,C,DFU,2,2,128,") // not a reply
                                    + sentence("$PZRN,R,DFU,1,102,1,")); // before the last block
    QCOMPARE(rig.m_Sent.size(), sent);
    QCOMPARE(rig.m_Machine.blockIndex(), 2);
    QVERIFY(rig.m_Log.filter("ignored").size() >= 3);
    QVERIFY(rig.run());
    QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Complete));
    QVERIFY(rig.imageArrived());
}

void tst_xFirmwareTransfer::confirmationOutsideTheLastBlock_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("confirmedAt"); // the block in flight when 1/102 = 1 comes
    QTest::addColumn<int>("lostAck");     // the block whose first acknowledgement is lost; 0: none
    QTest::newRow("while-an-earlier-block-is-in-flight") << 4 << 3 << 0;
    // The only block goes unacknowledged: the transfer starts again from the
    // announcement, and the device has not confirmed that transfer.
    QTest::newRow("before-a-new-announcement") << 1 << 1 << 1;
}

// A T57X that reports 1/102 = 1 at another time than with the last block of
// the transfer under way (a confirmation from before, a device that speaks
// out of turn) and never confirms this transfer: the run does not jump, and
// fails saying the device did not confirm.
void tst_xFirmwareTransfer::confirmationOutsideTheLastBlock()
{
    QFETCH(int, blocks);
    QFETCH(int, confirmedAt);
    QFETCH(int, lostAck);
    tRig rig(xZarnDeviceInfo::Product_T57X);
    rig.m_Device.setFault(xSimDfu::NeverConfirms);
    if (lostAck > 0)
        rig.m_Device.setFault(xSimDfu::LoseAck, lostAck);
    QVERIFY(rig.start(textImage(blocks)).isEmpty());
    while (rig.m_Machine.isRunning()
           && (rig.m_Machine.blockIndex() != confirmedAt || rig.m_Machine.stage() != Transfer::Stage_WaitAck))
        rig.step();
    QVERIFY(rig.m_Machine.isRunning());
    deliverBytes(rig.m_Machine, sentence("$PZRN,R,DFU,1,102,1,"));
    QVERIFY(rig.run());
    QVERIFY(rig.m_Finished);
    QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Failed));
    QVERIFY2(rig.m_Finished->text.contains("did not confirm the new firmware"), qPrintable(rig.m_Finished->text));
    QVERIFY(!rig.m_Device.jumped());
    QVERIFY(rig.imageArrived());
}

void tst_xFirmwareTransfer::type2CompletesWhenTheJumpIsWritten_data()
{
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    QTest::newRow("written") << true << QString() << int(Transfer::Result::Complete)
                             << "Firmware upgrade complete.";
    QTest::newRow("link-closed-first")
        << false << QString(xTxOutcome::LinkClosed) << int(Transfer::Result::Failed)
        << "Firmware upgrade failed: the jump to the new firmware was not written (link closed), so the upgrade "
           "is not complete.";
    QTest::newRow("link-lost-on-its-way")
        << false << QString(xTxOutcome::MayHaveReached) << int(Transfer::Result::Failed)
        << "Firmware upgrade failed: the jump to the new firmware was not written (interrupted: may have reached "
           "the device), so the upgrade is not complete.";
}

// Type 2 has every block confirmed before the jump: the run is complete only
// once the link reports the jump written, not when it was queued, and a link
// that ended first says the upgrade was not completed.
void tst_xFirmwareTransfer::type2CompletesWhenTheJumpIsWritten()
{
    QFETCH(bool, written);
    QFETCH(QString, reason);
    tRig rig(xZarnDeviceInfo::Product_T57X);
    rig.m_HoldOutcomes = true;
    QCOMPARE(rig.start(imageFor(xZarnDeviceInfo::Product_T57X, 4)), QString());
    const QByteArray jump = Transfer::jumpSentence(kGuard);
    while (!rig.m_Sent.contains(jump) && rig.m_Machine.isRunning() && rig.m_Clock < 300000) {
        rig.deliverOutcomes(); // everything before the jump went out
        rig.step();
    }
    QVERIFY(rig.m_Sent.contains(jump));
    QVERIFY2(!rig.m_Finished, qPrintable(rig.m_Finished ? rig.m_Finished->text : QString()));
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_FirmwareUpgrade);
    rig.step(); // a tick without the jump's outcome decides nothing
    QVERIFY(!rig.m_Finished);
    rig.deliverOutcomes(written ? std::nullopt : std::optional<QString>(reason));
    QVERIFY(rig.m_Finished);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    QCOMPARE(int(rig.m_Finished->outcome), outcome);
    QCOMPARE(rig.m_Finished->text, text);
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
}

void tst_xFirmwareTransfer::aJumpNotWrittenFailsType3_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("reason"); // empty: the link reports the jump written
    const int type = xZarnDeviceInfo::Product_K765;
    QTest::newRow("type3-written") << type << QString();
    QTest::newRow("type3-link-closed-first") << type << QString(xTxOutcome::LinkClosed);
    QTest::newRow("type3-link-lost-on-its-way") << type << QString(xTxOutcome::MayHaveReached);
}

// The type that waits for the new firmware's version after the jump: a jump
// the link did not write fails the run at once, as for type 2; a written
// one goes on to wait for the version.
void tst_xFirmwareTransfer::aJumpNotWrittenFailsType3()
{
    QFETCH(int, type);
    QFETCH(QString, reason);
    tRig rig(type);
    rig.m_HoldOutcomes = true;
    QCOMPARE(rig.start(imageFor(type, 4)), QString());
    const QByteArray jump = Transfer::jumpSentence(kGuard);
    while (!rig.m_Sent.contains(jump) && rig.m_Machine.isRunning() && rig.m_Clock < 300000) {
        rig.deliverOutcomes();
        rig.step();
    }
    QVERIFY(rig.m_Sent.contains(jump));
    QVERIFY(!rig.m_Finished);
    rig.deliverOutcomes(reason.isEmpty() ? std::nullopt : std::optional<QString>(reason));
    if (reason.isEmpty()) {
        QVERIFY2(!rig.m_Finished, qPrintable(rig.m_Finished ? rig.m_Finished->text : QString()));
        QCOMPARE(int(rig.m_Machine.stage()), int(Transfer::Stage_WaitVersion));
        return;
    }
    QVERIFY(rig.m_Finished);
    QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Failed));
    QCOMPARE(rig.m_Finished->text, QStringLiteral("Firmware upgrade failed: the jump to the new firmware was not "
                                                  "written (%1), so the upgrade is not complete.")
                                       .arg(reason));
}

void tst_xFirmwareTransfer::imageFromTheImageModel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("blocks"); // 0: no usable image, nothing starts
    // 1000 bytes: eight 128-byte lines; four 256-byte records and the end record.
    QTest::newRow("t2-text-image") << 2 << "pdfu" << 8;
    QTest::newRow("t3-text-image") << 3 << "pdfu" << 8;
    QTest::newRow("t1-code-block-image") << 1 << "sbin" << 5;
    QTest::newRow("t2-incomplete-text-image") << 2 << "pdfu-cut" << 0;
    QTest::newRow("t2-code-block-image") << 2 << "sbin" << 0;
    QTest::newRow("t1-text-image") << 1 << "pdfu" << 0;
}

// Real image files, converted and read back by the image model, go out
// exactly as the model holds them; an image of the wrong kind or an
// incomplete one gives nothing to start.
void tst_xFirmwareTransfer::imageFromTheImageModel()
{
    QFETCH(int, type);
    QFETCH(QString, form);
    QFETCH(int, blocks);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray raw(1000, '\0');
    for (int i = 0; i < raw.size(); ++i)
        raw[i] = char((i * 7 + 3) & 0xFF);
    const QString rawPath = dir.filePath("app.bin");
    QFile rawFile(rawPath);
    QVERIFY(rawFile.open(QIODevice::WriteOnly) && rawFile.write(raw) == raw.size());
    rawFile.close();

    const xDFUScrambler scrambler{0xA5, 0x17};
    xDFU converter;
    converter.setScrambler(scrambler);
    converter.setModelCode("T573");
    converter.m_Version = kNewVersion.toStdString();
    converter.m_InputFile = rawPath.toStdString();
    const QString imagePath = dir.filePath(form.startsWith("pdfu") ? "app.pdfu" : "app.sbin");
    converter.m_OutputFile = imagePath.toStdString();
    QVERIFY(form.startsWith("pdfu") ? converter.convertBinToPDFU().ok() : converter.convertBinToSbin().ok());
    if (form == "pdfu-cut") {
        QFile f(imagePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        text.chop(258); // the last data line
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size());
    }

    xDFU dfu;
    dfu.setScrambler(scrambler);
    dfu.m_InputFile = imagePath.toStdString();
    dfu.checkInputFile();
    const Transfer::Image image = Transfer::imageFrom(dfu, type);
    QCOMPARE(int(image.blocks.size()), blocks);
    tRig rig(type);
    if (blocks == 0) {
        QVERIFY(rig.start(image).contains("no blocks"));
        QVERIFY(rig.m_Sent.isEmpty());
        return;
    }
    QCOMPARE(rig.start(image), QString());
    QVERIFY(rig.run());
    QCOMPARE(int(rig.m_Finished->outcome), int(Transfer::Result::Complete));
    if (type == xZarnDeviceInfo::Product_Velko) {
        QFile f(imagePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(rig.m_Device.codeBlocks(), f.readAll());
        QCOMPARE(rig.m_Device.overallChecksum(), dfu.getOverallChecksum());
        return;
    }
    QCOMPARE(rig.m_Device.announcedBinSize(), qint64(1024));
    // What the device holds unscrambles to the firmware, padded with FFh.
    QByteArray plain;
    for (const QByteArray& line : rig.m_Device.dataLines())
        for (char b : QByteArray::fromHex(line))
            plain += char(scrambler.decrypt(uint8_t(b)));
    QCOMPARE(plain, raw + QByteArray(24, char(0xFF)));
}

void tst_xFirmwareTransfer::percentText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("text");
    QTest::newRow("no-maximum") << 0 << 0 << "0.00%";
    QTest::newRow("value-without-maximum") << 5 << 0 << "0.00%";
    QTest::newRow("stopped") << -1 << 8 << "0.00%";
    QTest::newRow("an-eighth") << 1 << 8 << "12.50%";
    QTest::newRow("two-decimals") << 1 << 3 << "33.33%";
    QTest::newRow("full") << 8 << 8 << "100.00%";
}

void tst_xFirmwareTransfer::percentText()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(QString, text);
    QCOMPARE(Transfer::percentText(value, maximum), text);
}

void tst_xFirmwareTransfer::overRealLinks_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("t2-pty") << xSimDevice::T573 << xSimDevice::LinkPty;
    QTest::newRow("t2-tcp") << xSimDevice::T573 << xSimDevice::LinkTcp;
    QTest::newRow("t3-pty") << xSimDevice::K765 << xSimDevice::LinkPty;
    QTest::newRow("t3-tcp") << xSimDevice::K765 << xSimDevice::LinkTcp;
    // Raw code blocks, every byte value, through the engine's write.
    QTest::newRow("t1-pty") << xSimDevice::VELKO << xSimDevice::LinkPty;
}

// The whole run against the simulated device over a socat pty pair and
// loopback TCP: the device holds the exact image, the run completes only on
// its confirmation, the application is busy meanwhile.
void tst_xFirmwareTransfer::overRealLinks()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    xSimDevice device(product);
    QVERIFY2(device.start(link), qPrintable(device.errorString()));
    device.dfu().setUpgradedVersion(kNewVersion);

    Transfer::Timing timing;
    timing.readyFirstMs = 100;
    timing.readyRepeatMs = 100;
    timing.versionQueryMs = 200;
    auto host = std::make_unique<tHost>(timing);
    QVERIFY(host->open(device));

    const int type = xSimDevice::info(product).productType;
    const Transfer::Image image = imageFor(type, 40);
    Transfer::Settings settings;
    settings.productType = type;
    settings.guard = kGuard;
    QCOMPARE(host->m_Machine.start(image, settings), QString());
    QVERIFY(QTest::qWaitFor([&] { return host->m_Finished.has_value(); }, 60000));
    QCOMPARE(host->m_Finished->text, QString("Firmware upgrade complete."));
    QVERIFY(host->m_AppStatusDuringRun);
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);

    if (type == xZarnDeviceInfo::Product_Velko) {
        QByteArray all;
        for (const QByteArray& b : image.blocks)
            all += b;
        QCOMPARE(device.dfu().codeBlocks(), all);
    } else {
        QByteArrayList lines;
        for (const QByteArray& s : image.blocks)
            lines << s.split(',').value(6).split('*').value(0);
        QCOMPARE(device.dfu().dataLines(), lines);
        QTRY_COMPARE(device.dfu().jumpGuard(), kGuard.toLatin1()); // type 2 is done before the jump arrives
    }
    host.reset(); // the engine closes its end first
}

QTEST_GUILESS_MAIN(tst_xFirmwareTransfer)
#include "tst_xFirmwareTransfer.moc"
