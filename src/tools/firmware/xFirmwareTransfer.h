#pragma once
// The firmware transfer: the stage machine that moves a checked image into the
// connected device's bootloader, one block in flight, each block acknowledged.
//
// Product types 2 (T57X) and 3 (K765) speak "$PZRN,...,DFU" sentences: enter
// the upgrade mode, wait until the device reports ready, announce the block
// count and the image length, send the data lines one by one (the device
// acknowledges block n with DFU 2/n), then jump to the application. A data
// line is the bootloader's own (about 290 characters, more than a sentence
// may have) and goes as a raw item, like the code blocks of type 1. Type 2 is
// done when the device reports DFU 1/102 = 1 (a report ahead of the last
// block's acknowledgement is kept until it comes) and the link reports the
// jump sentence written (a jump that never left ends the run failed); type 3 when
// the version query after the jump reports the image's version.
// Product type 1 (VELKO) announces the block count with "$PDBG,103", sends
// the code blocks as raw bytes (debug pair 104 = 0 when ready, = n after n
// blocks), and closes with the overall checksum in "$PTPS,40", which the device
// confirms with 104 = -8889 (all blocks in) and -8888 (checksum right).
//
// Headless: the page's stage timer calls tick(), the page feeds the device's
// replies in (procPZRN_DFU, FirmwareUpgrade_AckValueHandle,
// handleDeviceVersion, manualDisconnect), and everything that goes out (bytes,
// sentences, bus messages, log lines, progress, the end of a run) leaves
// through the hooks. Time comes from the injected clock, intervals and bounds
// from Timing, so a test drives a whole run, faults included, without waiting.
//
// Every wait is bounded, and a link lost while the blocks go out ends the run
// at the next tick: a run that cannot go on ends with "Firmware upgrade
// failed: <reason>", the main window's progress bar stopped and the
// application status back to idle.
//
// GUI thread only; no locks.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class xDFU;
class xPZRNPar;

class xFirmwareTransfer
{
public:
    enum Stage : int {
        Stage_Idle = 0,
        Stage_Init = 1,
        Stage_StartFirmwareUpgrade = 2,
        Stage_WaitFirstCheck = 3,  // until the first readiness check
        Stage_WaitBootloader = 4,  // a readiness check at every interval
        Stage_SendTotalBlockCount = 5,
        Stage_SendBinSize = 6,
        Stage_SendNextBinData = 7,
        Stage_WaitAck = 8,
        Stage_SendOverallChecksum = 9, // type 1: the checksum sent, waiting for -8888
        Stage_LastBlockAcked = 10,     // type 3: jump on the next tick
        Stage_FirmwareUpgradeDone = 11,
        Stage_WaitConfirm = 14, // every block acknowledged; type 1 waits for -8889, type 2 for DFU 1/102 = 1
        Stage_WaitVersion = 15, // type 3 after the jump: the version query until the device reports
        Stage_WaitJumpWritten = 16, // type 2 after the jump: until the link reports it written
    };

    // The image as it goes out, read once from the image model when the run
    // starts (a later check of another file does not change a running transfer).
    struct Image
    {
        // In sending order. Types 2 and 3: the data sentences of blocks 1..n
        // ("$PZRN,C,DFU,2,...*hh\r\n"); type 1: the code blocks 0..n-1, bytes
        // as they are written to the link.
        std::vector<QByteArray> blocks;
        qint32 binSize = 0;          // types 2, 3: the image length announced
        quint32 overallChecksum = 0; // type 1: the sum sent after the last block
        QString version;             // type 3: what the device must report after the jump
    };

    // The image of a checked image model as the run sends it: the data
    // sentences of a complete text image (types 2, 3), the records of a
    // code-block image (type 1). Anything else gives an image without blocks,
    // which start() refuses.
    static Image imageFrom(xDFU& dfu, int productType);

    // Intervals and bounds, in milliseconds of the injected clock.
    struct Timing
    {
        int readyFirstMs = 4000;    // first readiness check after the enter command
        int readyRepeatMs = 2000;   // further checks (type 1 repeats its announcement)
        int readyTimeoutMs = 60000; // no ready report within this: the run fails
        int ackWaitMs = 3000;       // one wait for a block's acknowledgement
        int maxResends = 5;         // resends of one block (types 2, 3) or of the checksum (type 1)
        int maxAnnounces = 3;       // new announcements after an unacknowledged first block
                                    // (types 2, 3) or a lost acknowledgement (type 1)
        int confirmTimeoutMs = 30000; // every block in: wait for the device's report
        int versionQueryMs = 2000;    // type 3 after the jump: version query interval
        int versionTimeoutMs = 30000; // and how long the device may take to report
        int reconnectMinMs = 1000;    // reconnection requests at most this often
    };

    struct Result
    {
        enum Outcome { Complete, CompleteWithWarning, Failed };
        Outcome outcome = Failed;
        QString text; // the line for the guidance view and the log
    };

    struct Progress
    {
        int value = 0;
        int maximum = 0;
    };

    struct Hooks
    {
        // A sentence with its checksum and CR LF; echo: shown in the console
        // (flag 1) rather than sent quietly (flag 8). Returns the id the
        // link's outcome of it will carry (lineOutcome), 0 when none will come.
        std::function<quint64(const QByteArray& sentence, bool echo)> sendSentence;
        // A code block, to be written to the link unchanged.
        std::function<void(const QByteArray& bytes)> sendRaw;
        // Bus messages: Session_Reconnect, Session_SetAutoReconnectEnabled,
        // Session_SetQueryVerEnabled, Update_ProgressBar.
        std::function<void(int msg, const QVariant& value)> emitMsg;
        std::function<void(const QString& line)> log;
        std::function<void(const Progress& progress)> progress;
        // The "Wait device ready for firmware upgrade." popup.
        std::function<void(bool shown)> waitingPopup;
        // The run ended; the machine is idle again.
        std::function<void(const Result& result)> finished;
        // Whether the link is open; defaults to the session flag.
        std::function<bool()> isLinkUp;
        // Milliseconds, monotonic; defaults to a steady clock.
        std::function<qint64()> clock;
    };

    struct Settings
    {
        int productType = 0;
        // The 8-digit service guard of the jump command (types 2, 3).
        std::optional<QString> guard;
        bool engineering = false; // app type 7: the type-1 announcement is echoed
        bool debugMode = false;   // sentences are logged too
    };

    explicit xFirmwareTransfer(Hooks hooks);
    xFirmwareTransfer(Hooks hooks, Timing timing);

    // Starts a run: refuses (with the reason, nothing sent) a product type
    // other than 1, 2 or 3, an image without blocks or with an empty block,
    // types 2 and 3 without an 8-digit guard, a closed link and a run already
    // going. Otherwise sends the version query and sets the application status
    // to firmware upgrade; the work goes on at the ticks.
    QString start(const Image& image, const Settings& settings);

    // One tick of the page's stage timer (10 ms).
    void tick();

    // The device's replies.
    void procPZRN_DFU(const xPZRNPar& par);          // a "DFU" record
    void FirmwareUpgrade_AckValueHandle(int value);  // debug pair 104
    // The software revision of a VER reply, as soon as it is parsed. After the
    // jump only a report that follows the machine's own version query counts:
    // one on its way before (an answer to an earlier query) is no word from
    // the new firmware. An empty revision is no report.
    void handleDeviceVersion(const QString& softwareRevision);
    // The user closed the connection: a running transfer ends, failed.
    void manualDisconnect();
    // The link's outcome of a sentence sent (the id sendSentence returned):
    // written, or not (with the reason).
    void lineOutcome(quint64 id, bool written, const QString& reason);

    bool isRunning() const { return m_Stage != Stage_Idle; }
    Stage stage() const { return m_Stage; }
    int productType() const { return m_Settings.productType; }
    int blockIndex() const { return m_BlockIndex; }
    int lastAck() const { return m_LastAck; }
    bool deviceReady() const { return m_DeviceReady; }
    int blockCount() const { return int(m_Image.blocks.size()); }
    const Timing& timing() const { return m_Timing; }
    // The last run's end; empty text while none has ended.
    const Result& result() const { return m_Result; }

    // "12.50%": value x 100 / maximum with two decimals; 0.00% for a maximum
    // of 0 or less and for a negative value.
    static QString percentText(int value, int maximum);
    // "$PZRN,C,DFU,1,<guard>,1,*hh\r\n", the guard's digits as given.
    static QByteArray jumpSentence(const QString& guard);
    static bool isGuard(const QString& guard);

private:
    qint64 now() const;
    quint64 send(const QByteArray& sentence, bool echo = false);
    void log(const QString& line) const;
    void logSentence(const QByteArray& sentence) const;
    void setProgress(int value) const;
    void emitMsg(int msg, const QVariant& value) const;
    bool linkUp() const;
    bool isDfuType() const;
    // From the announcement to the last block's acknowledgement.
    bool isSendingBlocks() const;
    // Types 2, 3: the last block went out (or is due again) and is not yet
    // acknowledged.
    bool isLastBlockInFlight() const;

    void stage_Init();
    void stage_StartFirmwareUpgrade();
    void stage_WaitBootloader();
    void stage_SendTotalBlockCount();
    void stage_SendBinSize();
    void stage_SendNextBinData();
    void stage_WaitAck();
    void stage_SendOverallChecksum();
    void stage_FirmwareUpgradeDone();
    void stage_WaitConfirm();
    void stage_WaitVersion();
    void stage_WaitJumpWritten();

    void send_TotalBlockCount(bool echo);
    void sendBinData();
    void acceptAck(int ack);
    void allBlocksAcknowledged();
    void announceAgain();
    void waitForReady();
    void showWaitingPopup(bool shown);
    void finish(Result::Outcome outcome, const QString& text);
    void fail(const QString& reason);
    void failUnanswered(const QString& reason);

    Hooks m_Hooks;
    Timing m_Timing;
    Settings m_Settings;
    Image m_Image;
    Result m_Result;

    Stage m_Stage = Stage_Idle;
    int m_BlockIndex = 0; // the next block to send; in stage 8 the block in flight
    int m_LastAck = 0;
    // Type 1: the first positive acknowledgement's value, and whether the
    // device has since shown that its acknowledgements count the blocks it
    // has (a value other than the first).
    int m_FirstAck = 0;
    bool m_AckCounts = false;
    QString m_ReportedVersion; // type 3 after the jump: the last other version reported
    bool m_VersionAsked = false; // type 3 after the jump: a version query went out
    bool m_DeviceReady = false;
    // Type 2: the device confirmed the new firmware while the last block's
    // acknowledgement was still due; the run finishes once it comes.
    bool m_Confirmed = false;
    bool m_PopupShown = false;
    int m_Resends = 0;   // of the block in flight, or of the checksum
    int m_Announces = 0; // new announcements so far
    qint64 m_Deadline = 0;      // of the current wait
    qint64 m_NextCheck = 0;     // next readiness check or version query
    quint64 m_JumpId = 0;       // type 2: the jump sentence, until the link wrote it
    qint64 m_ReadyDeadline = 0; // the readiness wait as a whole
    std::optional<qint64> m_LastReconnect;
};
