/*
 * Drives a firmware upgrade as a state machine: start() checks the image and the device kind,
 * tick() runs the current stage, and device replies move the stage on between ticks. Two protocols
 * share the stages: Firmware_Dfu products number blocks from 1 and answer with DFU sentences,
 * while Firmware_CodeBlocks products count from 0, answer with plain ack values and end with a
 * checksum. One block is in flight at a time; an accepted acknowledgement sends the next at once.
 * Waits are deadlines compared with now(), so nothing blocks, and a run ends in finish().
 */
#include "xFirmwareTransfer.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xNmea0183_ZARN.h"
#include "firmware/xDFU.h"
#include "device/xPZRNPar.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "nmea/xNmea0183_ex.h"

#include <QDebug>
#include <QList>

#include <chrono>
#include <limits>

namespace {
// Goes to send() as it stands, so the checksum and the line end are already part of it.
const QByteArray kVersionQuery = QByteArrayLiteral("$AIAIQ,VER*3C\r\n");

QByteArray bytes(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

// The order is first, maximum, value. Besides the block progress, two fixed triples are used: 0,
// 0, 0 while waiting for a lost link and -1, 0, 0 when the run ends.
QVariant progressBar(int first, int maximum, int value)
{
    return QVariant::fromValue(QList<int>{first, maximum, value});
}

// A yes/no column of the product's row; no for an unknown product.
bool productDoes(int type, bool xZarnProductTable::Row::*column)
{
    const xZarnProductTable::Row* row = xZarnProductTable::find(type);
    return row && row->*column;
}
} // namespace

xFirmwareTransfer::xFirmwareTransfer(Hooks hooks) : xFirmwareTransfer(std::move(hooks), Timing())
{
}

// Any hook may be left empty: each call tests its hook first. The clock and the link state then
// have fallbacks, and the other calls do nothing.
xFirmwareTransfer::xFirmwareTransfer(Hooks hooks, Timing timing) : m_Hooks(std::move(hooks)), m_Timing(timing)
{
}

// --- helpers ----------------------------------------------------------------

qint64 xFirmwareTransfer::now() const
{
    if (m_Hooks.clock)
        return m_Hooks.clock();
    using namespace std::chrono;
    // A steady clock keeps the waits at their length when the system time is changed. A clock hook
    // has to count in milliseconds too, since the timing values are added to its result.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool xFirmwareTransfer::linkUp() const
{
    return m_Hooks.isLinkUp ? m_Hooks.isLinkUp() : xZarnAppConfig::isSessionConnected();
}

bool xFirmwareTransfer::isSendingBlocks() const
{
    // Leaves out the waits before and after the blocks: stage_WaitBootloader() deals with a lost
    // link itself by asking for a reconnect, and after the jump the deadlines decide.
    switch (m_Stage) {
    case Stage_SendTotalBlockCount:
    case Stage_SendBinSize:
    case Stage_SendNextBinData:
    case Stage_WaitAck:
    case Stage_SendOverallChecksum: return true;
    default: return false;
    }
}

bool xFirmwareTransfer::isDfuType() const
{
    return xZarnProductTable::firmwareOf(m_Settings.productType) == xZarnProductTable::Firmware_Dfu;
}

// Firmware_Dfu numbers from 1, so the last of 10 blocks has index 10. Stage_SendNextBinData counts
// as well because a last block that timed out passes through it on the way to its resend.
bool xFirmwareTransfer::isLastBlockInFlight() const
{
    return isDfuType() && m_BlockIndex == blockCount()
           && (m_Stage == Stage_WaitAck || m_Stage == Stage_SendNextBinData);
}

quint64 xFirmwareTransfer::send(const QByteArray& sentence, bool echo)
{
    // An id of 0 means not sent, and a missing hook gives the same, so stage_FirmwareUpgradeDone()
    // then fails the run.
    return m_Hooks.sendSentence ? m_Hooks.sendSentence(sentence, echo) : 0;
}

void xFirmwareTransfer::log(const QString& line) const
{
    if (m_Hooks.log)
        m_Hooks.log(line);
}

void xFirmwareTransfer::logSentence(const QByteArray& sentence) const
{
    log(QString::fromLatin1(sentence.trimmed()));
}

void xFirmwareTransfer::emitMsg(int msg, const QVariant& value) const
{
    if (m_Hooks.emitMsg)
        m_Hooks.emitMsg(msg, value);
}

// The value is the index of the block just sent. With 10 blocks Firmware_Dfu goes from 1 to 10 but
// Firmware_CodeBlocks from 0 to 9; there the progress hook gets the full 10 only with the -8888
// reply.
void xFirmwareTransfer::setProgress(int value) const
{
    if (m_Hooks.progress)
        m_Hooks.progress({value, blockCount()});
    emitMsg(xMsg::Update_ProgressBar, progressBar(0, blockCount(), value));
}

void xFirmwareTransfer::showWaitingPopup(bool shown)
{
    // The hook hears changes only, so callers may hide the popup without knowing whether it is up.
    if (m_PopupShown == shown)
        return;
    m_PopupShown = shown;
    if (m_Hooks.waitingPopup)
        m_Hooks.waitingPopup(shown);
}

QString xFirmwareTransfer::percentText(int value, int maximum)
{
    // 100.0 makes this a floating-point division: 1 of 3 gives "33.33%". A maximum of zero or a
    // negative value gives "0.00%" instead of a division by zero or a negative figure.
    const double percent = maximum > 0 && value > 0 ? value * 100.0 / maximum : 0.0;
    return QString::number(percent, 'f', 2) + QLatin1Char('%');
}

bool xFirmwareTransfer::isGuard(const QString& guard)
{
    if (guard.size() != 8)
        return false;
    // The plain range test accepts ASCII digits only; QChar::isDigit() would also take digits of
    // other scripts. "00000042" passes, "42" fails on its length.
    for (const QChar c : guard)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QByteArray xFirmwareTransfer::jumpSentence(const QString& guard)
{
    // Written from the text, so a guard with leading zeros keeps its 8 digits.
    return bytes(xNmea0183_ex::appendChecksum("$PZRN,C,DFU,1," + guard.toStdString() + ",1,", true));
}

// --- start ------------------------------------------------------------------

xFirmwareTransfer::Image xFirmwareTransfer::imageFrom(xDFU& dfu, int productType)
{
    // An image without blocks is the sign of failure: a wrong file type, an incomplete file or a
    // product without firmware upgrade returns it, and start() then refuses it.
    Image image;
    const int count = dfu.getTotalBlockCount();
    const xZarnProductTable::FirmwareKind kind = xZarnProductTable::firmwareOf(productType);
    if (kind == xZarnProductTable::Firmware_Dfu) {
        if (dfu.m_FileType != xDFU::TypeText || !dfu.isComplete())
            return image;
        // The loop counts from 0 although these blocks are numbered from 1 on the wire;
        // sendBinData() makes up the difference.
        for (int n = 0; n < count; ++n)
            image.blocks.push_back(bytes(dfu.getOneDfuData(n)));
        image.binSize = dfu.m_BinSize;
        image.version = QString::fromStdString(dfu.m_Version);
    } else if (kind == xZarnProductTable::Firmware_CodeBlocks) {
        const bool codeBlocks = dfu.m_FileType == xDFU::TypeCodeBlock_v1 || dfu.m_FileType == xDFU::TypeCodeBlock_v2;
        if (!codeBlocks || !dfu.m_IsLoaded)
            return image;
        for (int n = 0; n < count; ++n) {
            const std::vector<uint8_t> block = dfu.getBlock(n);
            // The explicit length keeps zero bytes inside the block, and the bytes are copied,
            // since the vector ends with this pass of the loop.
            image.blocks.emplace_back(reinterpret_cast<const char*>(block.data()), int(block.size()));
        }
        image.overallChecksum = dfu.getOverallChecksum();
        image.version = QString::fromStdString(dfu.m_Version);
    }
    return image;
}

// Returns an empty string when the run has begun, otherwise the reason for the refusal. All checks
// come before the first assignment, so a refused call leaves the machine and the previous result
// as they were.
QString xFirmwareTransfer::start(const Image& image, const Settings& settings)
{
    if (isRunning())
        return QStringLiteral("A firmware upgrade is already running.");
    // Without a link there is no device to tell apart: that is the reason.
    if (!linkUp())
        return QStringLiteral("The device is not connected.");
    const int type = settings.productType;
    const xZarnProductTable::FirmwareKind kind = xZarnProductTable::firmwareOf(type);
    if (kind == xZarnProductTable::Firmware_None)
        return QStringLiteral("The connected device (product type %1) has no firmware upgrade.").arg(type);
    if (image.blocks.empty())
        return QStringLiteral("The firmware image has no blocks.");
    // Block numbers are int and acceptAck() computes blockCount() + 1, which would overflow at the
    // largest int; hence the limit one below it.
    if (image.blocks.size() > size_t(std::numeric_limits<int>::max() - 1))
        return QStringLiteral("The firmware image has too many blocks.");
    for (size_t i = 0; i < image.blocks.size(); ++i)
        if (image.blocks[i].isEmpty())
            return QStringLiteral("Block %1 of the firmware image is empty.").arg(i);
    // stage_FirmwareUpgradeDone() dereferences the guard without a test, long after the device has
    // taken its blocks. A missing or malformed guard therefore has to stop the run here, before
    // anything is sent.
    if (kind != xZarnProductTable::Firmware_CodeBlocks && !(settings.guard && isGuard(*settings.guard)))
        return QStringLiteral("The service guard number is not configured ([Service] MidGuard in config.ini).");

    m_Settings = settings;
    m_Image = image;
    // Only what belongs to the end of a run is cleared here; the block, acknowledgement and retry
    // counters are reset by stage_Init() on the first tick.
    m_Result = Result();
    m_ReportedVersion.clear();
    m_VersionAsked = false;
    m_JumpId = 0;
    m_Stage = Stage_Init;
    xZarnAppConfig::setAppStatus(xZarnAppConfig::AppStatus_FirmwareUpgrade);
    // The reply cannot be taken for the new firmware's version: handleDeviceVersion() listens only
    // in Stage_WaitVersion, and there only after a fresh query.
    send(kVersionQuery);
    return QString();
}

// --- ticks --------------------------------------------------------------------

void xFirmwareTransfer::tick()
{
    // While the blocks go out nothing brings a lost link back into the
    // transfer: say so at once rather than after the acknowledgement waits.
    if (isSendingBlocks() && !linkUp()) {
        fail(QStringLiteral("the link to the device is lost while the blocks went out; the device may be waiting "
                            "in its loader for the firmware"));
        return;
    }
    switch (m_Stage) {
    case Stage_Idle: return;
    case Stage_Init: stage_Init(); return;
    case Stage_StartFirmwareUpgrade: stage_StartFirmwareUpgrade(); return;
    case Stage_WaitFirstCheck:
    case Stage_WaitBootloader: {
        const qint64 t = now();
        if (t >= m_NextCheck) {
            // Stage_WaitFirstCheck differs only in its delay: the first check comes after
            // readyFirstMs, the later ones every readyRepeatMs.
            m_Stage = Stage_WaitBootloader;
            m_NextCheck = t + m_Timing.readyRepeatMs;
            stage_WaitBootloader();
        }
        // The stage is tested again because the check above may just have moved on to sending. A
        // device that became ready on the very tick of the deadline must not be failed.
        if ((m_Stage == Stage_WaitFirstCheck || m_Stage == Stage_WaitBootloader) && t >= m_ReadyDeadline)
            failUnanswered(QStringLiteral("the device did not report ready for the firmware upgrade"));
        return;
    }
    case Stage_SendTotalBlockCount: stage_SendTotalBlockCount(); return;
    case Stage_SendBinSize: stage_SendBinSize(); return;
    case Stage_SendNextBinData: stage_SendNextBinData(); return;
    case Stage_WaitAck: stage_WaitAck(); return;
    case Stage_SendOverallChecksum: stage_SendOverallChecksum(); return;
    // This stage uses up one tick and sends nothing, so the jump leaves on the second tick after
    // the last acknowledgement rather than straight behind it.
    case Stage_LastBlockAcked: m_Stage = Stage_FirmwareUpgradeDone; return;
    case Stage_FirmwareUpgradeDone: stage_FirmwareUpgradeDone(); return;
    case Stage_WaitConfirm: stage_WaitConfirm(); return;
    case Stage_WaitVersion: stage_WaitVersion(); return;
    case Stage_WaitJumpWritten: stage_WaitJumpWritten(); return;
    }
}

void xFirmwareTransfer::stage_Init()
{
    log(QStringLiteral("init"));
    log(QStringLiteral("stage_Init()"));
    m_DeviceReady = false;
    // Has to match the numbering in the device's acknowledgements: procPZRN_DFU() compares the
    // reply's sub id with this index directly.
    m_BlockIndex = isDfuType() ? 1 : 0;
    m_LastAck = 0;
    m_FirstAck = 0;
    m_AckCounts = false;
    m_Confirmed = false;
    m_Resends = 0;
    m_Announces = 0;
    m_LastReconnect.reset();
    if (m_Hooks.progress)
        m_Hooks.progress({0, blockCount()});
    m_Stage = Stage_StartFirmwareUpgrade;
}

void xFirmwareTransfer::stage_StartFirmwareUpgrade()
{
    log(QStringLiteral("start firmware upgrade"));
    log(QStringLiteral("stage_StartFirmwareUpgrade()"));
    emitMsg(xMsg::Session_SetAutoReconnectEnabled, true);
    emitMsg(xMsg::Session_SetQueryVerEnabled, true);
    // The question differs by kind. Firmware_Dfu gets function 1, sub 103 and answers with the
    // same pair marked 'R'; for Firmware_CodeBlocks the block count is itself the question, and
    // ack 0 is the answer.
    if (isDfuType()) {
        const QByteArray enter = bytes(xNmea0183_ZARN::composePZRN(1, 103, 1, ""));
        send(enter);
        if (m_Settings.engineering)
            logSentence(enter);
    } else {
        send_TotalBlockCount(m_Settings.engineering);
    }
    // Counts as a reconnect attempt, so a link that drops right after the start is left alone
    // until reconnectMinMs has passed.
    m_LastReconnect = now();
    m_Stage = Stage_WaitFirstCheck;
    m_NextCheck = now() + m_Timing.readyFirstMs;
    m_ReadyDeadline = now() + m_Timing.readyTimeoutMs;
}

// Used when a transfer is announced again: the full ready timeout starts afresh, but the longer or
// shorter first delay of Stage_WaitFirstCheck is skipped.
void xFirmwareTransfer::waitForReady()
{
    m_Stage = Stage_WaitBootloader;
    m_NextCheck = now() + m_Timing.readyRepeatMs;
    m_ReadyDeadline = now() + m_Timing.readyTimeoutMs;
}

void xFirmwareTransfer::stage_WaitBootloader()
{
    log(QStringLiteral("wait for firmware upgrade ready"));
    // With the link up, a ready device moves on to the block count. One that is not ready is asked
    // again only if it is Firmware_CodeBlocks, by repeating the count; the Firmware_Dfu entry
    // command is not repeated here.
    if (linkUp()) {
        showWaitingPopup(false);
        if (m_DeviceReady)
            m_Stage = Stage_SendTotalBlockCount;
        else if (!isDfuType())
            send_TotalBlockCount(m_Settings.engineering);
        return;
    }
    // The popup flag also makes the bar message go out once per outage instead of on every check.
    if (!m_PopupShown) {
        showWaitingPopup(true);
        emitMsg(xMsg::Update_ProgressBar, progressBar(0, 0, 0));
    }
    const qint64 t = now();
    // Checks can come more often than a port can be reopened, so attempts are held more than
    // reconnectMinMs apart.
    if (!m_LastReconnect || t - *m_LastReconnect > m_Timing.reconnectMinMs) {
        qDebug() << "try reconnect serial port";
        emitMsg(xMsg::Session_Reconnect, QVariant());
        m_LastReconnect = t;
    }
}

void xFirmwareTransfer::send_TotalBlockCount(bool echo)
{
    log(QStringLiteral("send totoal block count"));
    const QByteArray sentence = bytes(xNmea0183_ZARN::composePDBG(103, blockCount()));
    send(sentence, echo);
    if (m_Settings.debugMode)
        logSentence(sentence);
}

void xFirmwareTransfer::stage_SendTotalBlockCount()
{
    log(QStringLiteral("stage_SendTotalBlockCount()"));
    const QByteArray sentence = isDfuType() ? bytes(xNmea0183_ZARN::composePZRN(1, 1, blockCount(), ""))
                                            : bytes(xNmea0183_ZARN::composePDBG(103, blockCount()));
    send(sentence);
    if (m_Settings.debugMode)
        logSentence(sentence);
    // No reply is awaited here or after the size: count, size and first block leave on three
    // successive ticks, and the first block's acknowledgement is the first answer the transfer
    // depends on.
    m_Stage = Stage_SendBinSize;
}

void xFirmwareTransfer::stage_SendBinSize()
{
    log(QStringLiteral("send binary data size"));
    log(QStringLiteral("stage_SendBinSize()"));
    if (isDfuType()) {
        const QByteArray size = bytes(xNmea0183_ZARN::composePZRN(1, 3, m_Image.binSize, ""));
        const QByteArray query = bytes(xNmea0183_ex::appendChecksum("$PZRN,Q,DFU,1,0,0,", true));
        send(size);
        send(query);
        if (m_Settings.debugMode) {
            logSentence(size);
            logSentence(query);
        }
    }
    m_Stage = Stage_SendNextBinData;
}

void xFirmwareTransfer::stage_SendNextBinData()
{
    log(QStringLiteral("send next binary data"));
    log(QStringLiteral("stage_SendNextBinData()"));
    sendBinData();
}

void xFirmwareTransfer::sendBinData()
{
    const int count = blockCount();
    const int first = isDfuType() ? 1 : 0;
    // With 10 blocks the valid indexes are 1 to 10 for Firmware_Dfu and 0 to 9 for
    // Firmware_CodeBlocks. Subtracting first turns either into the position in m_Image.blocks, so
    // Firmware_Dfu block 1 is element 0.
    if (m_BlockIndex < first || m_BlockIndex >= first + count) {
        // Only reached by a fault of this machine: end the run rather than
        // wait on a block that does not exist.
        fail(QStringLiteral("there is no block %1 to send").arg(m_BlockIndex));
        return;
    }
    // Every block goes as a raw item, as it stands: a data line of types 2
    // and 3 is the bootloader's own, longer than a sentence may be, and is
    // neither changed nor held to the sentence rules on its way.
    const QByteArray& block = m_Image.blocks[size_t(m_BlockIndex - first)];
    if (m_Hooks.sendRaw)
        m_Hooks.sendRaw(block);
    log(QStringLiteral("send %1").arg(m_BlockIndex));
    m_Stage = Stage_WaitAck;
    // Each send, a resend included, starts the acknowledgement wait anew.
    m_Deadline = now() + m_Timing.ackWaitMs;
    setProgress(m_BlockIndex);
}

void xFirmwareTransfer::stage_WaitAck()
{
    if (now() < m_Deadline)
        return;
    log(QStringLiteral("wait time out"));
    // A numbered block from the second on can be repeated by itself. With maxResends at 3 it goes
    // out four times in all, and the fourth timeout ends the run; acceptAck() resets the count for
    // the next block.
    if (isDfuType() && m_BlockIndex >= 2) {
        if (m_Resends >= m_Timing.maxResends) {
            failUnanswered(
                QStringLiteral("block %1 was not acknowledged after %2 resends").arg(m_BlockIndex).arg(m_Resends));
            return;
        }
        ++m_Resends;
        m_Stage = Stage_SendNextBinData;
        return;
    }
    announceAgain();
}

// The first block of types 2 and 3, and any block of type 1 (whose code
// blocks carry no number, so a resend could be taken as the next block):
// the transfer starts again from the announcement.
void xFirmwareTransfer::announceAgain()
{
    // The count is cleared only by stage_Init(), so the limit covers the whole run, not one block.
    if (m_Announces >= m_Timing.maxAnnounces) {
        failUnanswered(QStringLiteral("block %1 was not acknowledged after %2 new announcements")
                           .arg(m_BlockIndex)
                           .arg(m_Announces));
        return;
    }
    ++m_Announces;
    m_Resends = 0;
    m_Confirmed = false; // the device starts a fresh transfer
    // The index is still 1, as later blocks are resent instead of coming here. The device has
    // already reported ready, so count, size and block 1 simply follow again.
    if (isDfuType()) {
        m_Stage = Stage_SendTotalBlockCount;
        return;
    }
    // Everything starts over from block 0: the device has to answer the new count with ack 0
    // before a block is sent, and clearing m_DeviceReady keeps the earlier answer from standing in
    // for it.
    m_BlockIndex = 0;
    m_DeviceReady = false;
    send_TotalBlockCount(m_Settings.engineering);
    waitForReady();
}

void xFirmwareTransfer::allBlocksAcknowledged()
{
    log(QStringLiteral("all %1 blocks acknowledged").arg(blockCount()));
    // Some products start the new firmware without confirming the image, so waiting for a
    // confirmation would only run into the timeout. For the others the confirmation may already be
    // here, kept in m_Confirmed.
    if (productDoes(m_Settings.productType, &xZarnProductTable::Row::firmwareJumpsOnLastAck)) {
        m_Stage = Stage_LastBlockAcked;
        return;
    }
    if (m_Confirmed) {
        m_Stage = Stage_FirmwareUpgradeDone;
        return;
    }
    m_Stage = Stage_WaitConfirm;
    m_Deadline = now() + m_Timing.confirmTimeoutMs;
}

void xFirmwareTransfer::stage_WaitConfirm()
{
    // The way forward is a reply: DFU 102 with value 1 leads to the jump, ack -8889 to the
    // checksum. This stage only watches the time.
    if (now() < m_Deadline)
        return;
    failUnanswered(isDfuType() ? QStringLiteral("the device did not confirm the new firmware")
                               : QStringLiteral("the device did not report that every block arrived"));
}

void xFirmwareTransfer::stage_SendOverallChecksum()
{
    // The deadline is set to the current time on entry, so the first pass sends at once and later
    // passes repeat after ackWaitMs.
    if (now() < m_Deadline)
        return;
    // m_Resends counts the first send too, hence the strict comparison: with maxResends at 3 the
    // checksum goes out at counts 0, 1, 2 and 3, and the run fails when the count is 4.
    if (m_Resends > m_Timing.maxResends) {
        failUnanswered(QStringLiteral("the device did not confirm the checksum"));
        return;
    }
    log(QStringLiteral("send checksum"));
    log(QStringLiteral("stage_SendOverallChecksum()"));
    const quint32 checksum = m_Image.overallChecksum;
    // The checksum travels as eight lower-case hex digits with leading zeros, so 0x1A2B becomes
    // "00001a2b". The log line below shows the same number in decimal.
    const QByteArray sentence = bytes(xNmea0183_ZARN::composePTPS(
        40, QStringLiteral("%1").arg(checksum, 8, 16, QLatin1Char('0')).toStdString()));
    send(sentence);
    log(QStringLiteral("send checksum %1").arg(checksum));
    logSentence(sentence);
    ++m_Resends;
    m_Deadline = now() + m_Timing.ackWaitMs;
}

void xFirmwareTransfer::stage_FirmwareUpgradeDone()
{
    emitMsg(xMsg::Session_SetAutoReconnectEnabled, true);
    const QByteArray jump = jumpSentence(*m_Settings.guard);
    const quint64 id = send(jump);
    log(QStringLiteral("send jump to application"));
    logSentence(jump);
    // Queued is not sent: a run whose jump never reached the device failed,
    // whatever the device's kind, which the link's outcome says.
    m_JumpId = id;
    if (id == 0) {
        fail(QStringLiteral("the jump to the new firmware could not be sent"));
        return;
    }
    // Products that are done on the jump end when lineOutcome() reports it written. The rest must
    // also come back with a version, which gets its own, separate timeout.
    if (productDoes(m_Settings.productType, &xZarnProductTable::Row::firmwareDoneOnJump)) {
        // The upgrade is complete once the device has the jump.
        m_Stage = Stage_WaitJumpWritten;
        m_Deadline = now() + m_Timing.confirmTimeoutMs;
        return;
    }
    log(QStringLiteral("wait for the device to report its version"));
    m_Stage = Stage_WaitVersion;
    m_NextCheck = now() + m_Timing.versionQueryMs;
    m_Deadline = now() + m_Timing.versionTimeoutMs;
}

void xFirmwareTransfer::stage_WaitVersion()
{
    const qint64 t = now();
    if (t >= m_Deadline) {
        // lineOutcome() clears the id when the link reports on the jump. An id still set here
        // means no report came, so the run fails instead of ending with a warning.
        if (m_JumpId != 0) {
            fail(QStringLiteral("the link did not report the jump to the new firmware written"));
            return;
        }
        // The jump was written but no matching version came: nothing at all, or another one, which
        // the text names beside the expected one. Both count as complete with a warning, not as
        // failed.
        if (m_ReportedVersion.isEmpty())
            finish(Result::CompleteWithWarning,
                   QStringLiteral("Firmware upgrade finished, but the device did not report its version."));
        else
            finish(Result::CompleteWithWarning,
                   QStringLiteral("Firmware upgrade finished, but the device reports version %1 instead of %2.")
                       .arg(m_ReportedVersion, m_Image.version.trimmed()));
        return;
    }
    if (t >= m_NextCheck) {
        send(kVersionQuery);
        // Opens handleDeviceVersion() to reports. The first query waits versionQueryMs after the
        // jump, then repeats at that interval until a match or the deadline.
        m_VersionAsked = true;
        m_NextCheck = t + m_Timing.versionQueryMs;
    }
}

void xFirmwareTransfer::stage_WaitJumpWritten()
{
    if (now() >= m_Deadline)
        fail(QStringLiteral("the link did not report the jump to the new firmware written"));
}

// --- replies --------------------------------------------------------------------

void xFirmwareTransfer::lineOutcome(quint64 id, bool written, const QString& reason)
{
    // Reports on other sentences are passed over by their id. Zero is tested separately because
    // m_JumpId is itself 0 once the jump's outcome is known.
    if ((m_Stage != Stage_WaitJumpWritten && m_Stage != Stage_WaitVersion) || id == 0 || id != m_JumpId)
        return;
    // Cleared before the outcome is judged: a second report with this id is ignored, and
    // stage_WaitVersion() can tell that the link has answered.
    m_JumpId = 0;
    if (written) {
        log(QStringLiteral("jump to application written"));
        // The others go on to wait for the version the new firmware reports.
        if (m_Stage == Stage_WaitJumpWritten)
            finish(Result::Complete, QStringLiteral("Firmware upgrade complete."));
        return;
    }
    fail(QStringLiteral("the jump to the new firmware was not written (%1), so the upgrade is not complete")
             .arg(reason));
}

void xFirmwareTransfer::procPZRN_DFU(const xPZRNPar& par)
{
    if (!isRunning() || par.formatter() != "DFU")
        return;
    const int function = par.functionId();
    const int sub = par.subId();
    if (function == 1 && sub == 103) {
        const bool waiting = m_Stage == Stage_WaitFirstCheck || m_Stage == Stage_WaitBootloader;
        // Only the flag is set; the next check in stage_WaitBootloader() acts on it, so the block
        // count follows at the pace of m_NextCheck and only with the link up.
        if (par.ssf() == 'R' && isDfuType() && waiting && !m_DeviceReady) {
            log(QStringLiteral("device ready for firmware upgrade"));
            m_DeviceReady = true;
        }
        return;
    }
    if (function == 1 && sub == 102) {
        log(QStringLiteral("get DFU,102"));
        if (par.value() != 1)
            return;
        log(QStringLiteral("get 102,1"));
        // Only a DFU device that confirms the whole image before its jump.
        const bool confirms =
            isDfuType() && !productDoes(m_Settings.productType, &xZarnProductTable::Row::firmwareJumpsOnLastAck);
        if (confirms && m_Stage == Stage_WaitConfirm) {
            m_Stage = Stage_FirmwareUpgradeDone;
        } else if (confirms && isLastBlockInFlight()) {
            // The device has every block and may confirm ahead of the last
            // acknowledgement (both in one burst): the confirmation stands.
            m_Confirmed = true;
            log(QStringLiteral("kept until the last block is acknowledged"));
        } else {
            log(QStringLiteral("ignored: not every block is acknowledged"));
        }
        return;
    }
    if (function != 2 || par.ssf() != 'R' || !isDfuType())
        return;
    // The sub id names the acknowledged block. With block 5 in flight, a repeated acknowledgement
    // of 4 is dropped; taking it would send block 6 before 5 is confirmed.
    if (m_Stage != Stage_WaitAck || sub != m_BlockIndex) {
        log(QStringLiteral("ignored acknowledgement %1 (waiting for %2)")
                .arg(sub)
                .arg(m_Stage == Stage_WaitAck ? QString::number(m_BlockIndex) : QStringLiteral("none")));
        return;
    }
    acceptAck(sub);
}

void xFirmwareTransfer::acceptAck(int ack)
{
    m_LastAck = ack;
    m_Resends = 0;
    ++m_BlockIndex;
    // One past the last index: for 10 blocks 11 with Firmware_Dfu, 10 with Firmware_CodeBlocks.
    // Below it the next block goes out from within the reply, without waiting for a tick.
    const int end = isDfuType() ? blockCount() + 1 : blockCount();
    if (m_BlockIndex < end)
        sendBinData();
    else
        allBlocksAcknowledged();
}

// Takes the plain ack values of Firmware_CodeBlocks: -8889 asks for the checksum, -8888 confirms
// it, 0 means ready, and a positive value acknowledges a block. Values that do not fit the current
// stage are logged and change nothing.
void xFirmwareTransfer::FirmwareUpgrade_AckValueHandle(int value)
{
    if (!isRunning() || xZarnProductTable::firmwareOf(m_Settings.productType) != xZarnProductTable::Firmware_CodeBlocks)
        return;
    const auto ignore = [&] { log(QStringLiteral("ignored ack %1").arg(value)); };
    if (value == -8889) {
        // Every block is in: after the last block's acknowledgement, or in
        // place of it.
        const bool lastSent = m_Stage == Stage_WaitConfirm
                              || (m_Stage == Stage_WaitAck && m_BlockIndex == blockCount() - 1);
        if (!lastSent)
            return ignore();
        log(QStringLiteral("get ack %1").arg(value));
        m_Stage = Stage_SendOverallChecksum;
        // From here the counter holds the checksum sends, so the resends of the last block must
        // not carry over.
        m_Resends = 0;
        m_Deadline = now(); // the checksum goes out on the next tick
        return;
    }
    if (value == -8888) {
        // A count of 0 means the checksum has not gone out yet, so this confirmation cannot belong
        // to it.
        if (m_Stage != Stage_SendOverallChecksum || m_Resends == 0)
            return ignore();
        log(QStringLiteral("firmware upgrade success"));
        if (m_Hooks.progress)
            m_Hooks.progress({blockCount(), blockCount()});
        finish(Result::Complete, QStringLiteral("Firmware upgrade complete."));
        return;
    }
    if (value < 0)
        return ignore();
    if (value == 0) {
        // The count may have been sent several times while waiting, and each copy may bring its
        // own 0. Once block 0 is out the stage has changed, so a late 0 does not restart the
        // transfer.
        if (m_Stage != Stage_WaitFirstCheck && m_Stage != Stage_WaitBootloader)
            return ignore();
        log(QStringLiteral("get ack 0"));
        m_LastAck = 0;
        m_FirstAck = 0; // the device counts again from its first block
        m_AckCounts = false;
        m_BlockIndex = 0;
        m_DeviceReady = true;
        showWaitingPopup(false);
        sendBinData();
        return;
    }
    // A positive acknowledgement is the block's, whatever its value: devices
    // count, repeat a constant or echo another number. One that counts says
    // which block it acknowledges: a count below the block in flight's is an
    // earlier block's acknowledgement again (a duplicate), and taking it
    // would put a second block in flight. A constant or an echo tells nothing.
    if (m_Stage != Stage_WaitAck)
        return ignore();
    // Zero can stand for "none yet" because only positive values get this far. A value that
    // differs from the first one shows that the device counts.
    if (m_FirstAck == 0)
        m_FirstAck = value;
    else if (value != m_FirstAck)
        m_AckCounts = true;
    // A counting device answers block n with n + 1. If block 0 brought 1 and block 1 brought 2,
    // then with block 2 in flight another 2 is a repeat and is ignored, while 3 is accepted.
    if (m_AckCounts && value <= m_BlockIndex)
        return ignore();
    log(QStringLiteral("get ack %1").arg(value));
    acceptAck(value);
}

void xFirmwareTransfer::handleDeviceVersion(const QString& softwareRevision)
{
    if (m_Stage != Stage_WaitVersion)
        return;
    const QString reported = softwareRevision.trimmed();
    if (reported.isEmpty())
        return;
    if (!m_VersionAsked) {
        // An answer to a query sent before the jump (the program asks for the
        // version on its own too) can land here: it tells nothing of the new
        // firmware, whichever version it names.
        log(QStringLiteral("version %1 reported before the device was asked after the jump: ignored").arg(reported));
        return;
    }
    const QString expected = m_Image.version.trimmed();
    // The match is exact text after trimming, so "1.2" and "1.20" differ. It ends the run as
    // complete even if the link has not yet reported the jump written.
    if (reported == expected) {
        finish(Result::Complete, QStringLiteral("Firmware upgrade complete."));
        return;
    }
    // A later report may still name the image's version (a reply can lag the
    // query it answers): only the wait's end decides against the image.
    m_ReportedVersion = reported;
    log(QStringLiteral("the device reports version %1, waiting for %2").arg(reported, expected));
}

void xFirmwareTransfer::manualDisconnect()
{
    if (isRunning())
        fail(QStringLiteral("the connection was closed by the user"));
}

// --- the end of a run ------------------------------------------------------------

void xFirmwareTransfer::fail(const QString& reason)
{
    finish(Result::Failed, QStringLiteral("Firmware upgrade failed: %1.").arg(reason));
}

// A wait ran out: with the link down, that is the reason.
void xFirmwareTransfer::failUnanswered(const QString& reason)
{
    // The link is looked at when the wait has run out, so a silent device and a lost connection
    // give different reasons.
    fail(linkUp() ? reason : QStringLiteral("the link to the device is lost"));
}

void xFirmwareTransfer::finish(Result::Outcome outcome, const QString& text)
{
    // The stage goes idle before any hook runs, so a tick made from inside one does nothing.
    m_Stage = Stage_Idle;
    m_Result = {outcome, text};
    showWaitingPopup(false);
    log(text);
    emitMsg(xMsg::Update_ProgressBar, progressBar(-1, 0, 0));
    xZarnAppConfig::setAppStatus(xZarnAppConfig::AppStatus_Idle);
    // Called last, when popup, progress bar and application status are already back to rest and
    // the result is stored.
    if (m_Hooks.finished)
        m_Hooks.finished(m_Result);
}
