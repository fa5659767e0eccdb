#pragma once
// The command-stage machine that carries every action of a Wi-Fi module page
// to the module behind the device's AT bridge: a run switches the device's
// line to the module (command mode), sends the command lines one at a time,
// each after the previous line's result or after it was given up, switches the
// line back to NMEA data and either ends (a read run) or waits for the module
// to restart and asks for a read-back (a write run). One step per stage tick;
// the run time-out abandons a run.
//
// Headless: the page owns the timers (xWiFiStageTimers) and reaches the bus
// through the callbacks; the page's tick slot calls handle_CommandStage, its
// time-out slot handle_TimeOut, and every forwarded line goes through
// process_AT_Command before the page reads it. A profile holds what differs
// between the NINA and the ConJing module.
//
// The run guard is a busy flag, never a lock: the page's refresh and change
// handlers try it and skip their work while a run (or another refresh) holds
// it; a run that finds it held waits a tick; releasing it is idempotent.
//
// One command line is open at a time. A module answers its lines in the
// order they went, one result each, and its result codes carry no name. A
// line with no answer after its wait is given up, but stays open for a late
// window in which nothing else is sent: an answer that comes then is still
// its own (a late "ERROR" refuses it, a late value fills its own field). Only
// when the window passes too is its outcome unknown, and the next line goes.
// A ConJing line given up may still answer, late and out of order, and its
// results name no keyword: from then on no result can be told from its, so
// none is taken (logged, it changes nothing) and each later line of the run
// counts as not answered: a visible failure, never a wrong value. A line
// whose prompt came before it was given up (its value lost) owes nothing.
// The doubt ends when a later run, before its first line, has found the
// module quiet for a late window. NINA's values name their keyword: there a
// result is the open line's (profile givenUpLinesOwe).
//
// Every line refused, or whose outcome stayed unknown, counts as failed and
// is named in the result, so a run reports which lines failed instead of
// passing for a success. A run whose later lines store the settings (AT&W,
// AT+APPLY ...) stops at such a line: nothing after it is sent, so a module
// never stores a half-taken set, and the result names the line and why.
//
// GUI thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class xWiFiStageTimers
{
public:
    virtual ~xWiFiStageTimers() = default;
    // The repeating stage tick; a running tick starts over.
    virtual void startStageTick() = 0;
    virtual void stopStageTick() = 0;
    // The run time-out; a running time-out starts over.
    virtual void startRunTimeOut() = 0;
    virtual void stopRunTimeOut() = 0;
    // Waits given in milliseconds are counted in ticks of this interval.
    virtual int stageTickIntervalMs() const = 0;
};

class xWiFiStageMachine
{
public:
    enum xWiFiCommandStage {
        xCmd_Start,
        xCmd_SwitchToCommandMode,
        xCmd_SwitchToDataMode,
        xCmd_SendCommands,
        xCmd_Wait,
        xCmd_WaitReboot,
        xCmd_ReadBack,
        xCmd_End,
    };
    static constexpr size_t StageCount = 8;
    // The run kind a page passes: 1 write run, any other value a read run.
    enum RunKind { ReadRun = 0, WriteRun = 1 };
    // The line's mode as far as the machine knows it.
    enum ModuleMode { DataMode = 0, CommandMode = 1, Switching = 2 };
    // What process_AT_Command made of a forwarded line.
    enum LineClass {
        LineEmpty,  // nothing to read
        LineData,   // an NMEA sentence: the device is back in data mode
        LinePrompt, // a module prompt, ignored
        LineReply,  // a result code of the open line, or with no line open
        LineNoLine, // a line that may be a given-up line's: nothing to read
        LineOther,  // anything else: the page reads it
        LineEcho,   // the module's echo of the open line: nothing to read
    };
    enum ReplyCode { NotReply, ReplyOk, ReplyError };

    // What differs between the modules.
    struct Profile
    {
        const char* name;
        // The module page's number of each stage (0: not a stage of this module).
        std::array<int, StageCount> stageValues;
        std::vector<xWiFiCommandStage> writeRun;
        std::vector<xWiFiCommandStage> readRun;
        // Set_WiFi_BridgeMode value sent with each bridge-on sentence.
        int bridgeModeValue;
        // Appended to each command line.
        std::string_view lineEnd;
        // Debug lines of failing switches from this many failed tries on.
        int commandModeWarnAbove;
        int dataModeWarnAbove;
        // Ticks the wait stage stays busy (0: the module has no wait stage).
        int waitTicks;
        // Silent ticks after which a line is given up; queries may wait longer.
        int giveUpTicks;
        int queryGiveUpTicks;
        // Ticks a given-up line stays open for a late answer before the next
        // line may go.
        int lateTicks;
        ReplyCode (*classify)(std::string_view line);
        bool (*isQuery)(std::string_view command);
        // A line that makes the module keep (or apply) what it was told.
        bool (*isStoreCommand)(std::string_view command);
        // Lines of the module's prompt shape (xWiFi_Module_ConJing::isPrompt)
        // are prompts, never replies.
        bool ignoresPrompts;
        // "+UUWLD:0,4" is answered at once with "AT+UWSCA=0,4".
        bool answersLinkDown;
        // A line given up still owes its result, which comes before any
        // later line's (ConJing: a value names no keyword). NINA's values
        // name theirs: there a result is the open line's.
        bool givenUpLinesOwe;
        // The command whose answer lists scan rows, and a row's shape (none:
        // the module's rows need no telling apart). From that command's
        // sending to the module's next result after its own, or the device's
        // next sentence, a line of a row's shape is a row whatever it holds:
        // no data, prompt or result.
        bool (*isScanCommand)(std::string_view command) = nullptr;
        bool (*isScanRow)(std::string_view line) = nullptr;
    };
    static const Profile& ninaProfile();
    static const Profile& conJingProfile();

    // How a command line failed: the module refused it, no answer came, or
    // the link did not write it (the module never got it).
    enum FailKind { Refused, Unanswered, NotSent };
    struct Failure
    {
        std::string command; // as listed
        FailKind kind = Refused;
    };

    // What became of a command line of a run, as far as the page can know.
    enum LineFate {
        LineTaken,      // answered OK
        LineRefused,    // the module refused it
        LineUnanswered, // no answer came (given up, or the run ended first)
        LineNotSent,    // the link did not write it
        LineOpen,       // on its way when the run was cut: its answer did not come
        LineLeft,       // never sent
    };
    struct Line
    {
        std::string command; // as listed
        LineFate fate = LineLeft;
    };

    struct RunResult
    {
        // Finished: the queue ran empty. ReadBackDue: a write run is done and
        // asks the page for its read action. TimedOut: the run time-out fired.
        // NotWritten: the link did not write a line of the run (no link, the
        // link closed): the run ends there. LinkEnded: the run was cut by a
        // reset (the link ended) while it was under way.
        enum Outcome { Finished, ReadBackDue, TimedOut, NotWritten, LinkEnded };
        Outcome outcome = Finished;
        int kind = ReadRun;
        int sent = 0;   // command lines sent
        int failed = 0; // of those, refused or with their outcome unknown
        std::vector<Failure> failures; // those lines, in sending order
        // Every command line of the run, in sending order: how far it got.
        std::vector<Line> lines;
        // Every command line had gone out and had its answer.
        bool linesDone = false;
        // The run stopped at failedCommand (as listed), before a store
        // command, for stopKind.
        bool stopped = false;
        std::string failedCommand;
        FailKind stopKind = Refused;
        // "n of m commands failed", or empty when none failed.
        std::string failureText() const;
    };

    struct Callbacks
    {
        // Both senders return the id the link's outcome of the line will carry;
        // 0: the line was refused as it was handed over, nothing went (the
        // run ends there, as when the link does not write a line).
        // A complete line sent as it stands (bridge sentences, the link-down answer).
        std::function<uint64_t(const std::string& text)> sendRaw;
        // One command line with its line end; secret when it carries a passphrase
        // (sent unechoed).
        std::function<uint64_t(const std::string& text, bool secret)> sendCommand;
        std::function<void(int value)> setBridgeMode;
        std::function<void(bool on)> showBusyBar;
        // The progress dialog's text; empty closes it.
        std::function<void(const std::string& text)> showProgress;
        // Debug-log lines, as they are (a passphrase too): the receiver masks
        // them with the application's rule wherever they go.
        std::function<void(const std::string& text)> debug;
        // The command line (as listed) that just went out, or was given up.
        std::function<void(const std::string& command)> commandSent;
        std::function<void(const std::string& command)> commandGivenUp;
        // The end stage of a read run: the page refreshes its information.
        std::function<void()> endStage;
        std::function<void(const RunResult& result)> runEnded;
    };

    // The bridge sentences, with checksum and CR LF.
    static std::string bridgeOnSentence();
    static std::string bridgeOffSentence();

    xWiFiStageMachine(const Profile& profile, xWiFiStageTimers& timers, Callbacks callbacks = {});
    void setCallbacks(Callbacks callbacks) { m_Callbacks = std::move(callbacks); }
    const Profile& profile() const { return m_Profile; }

    // --- command buffer ----------------------------------------------------
    void clearCommands() { m_Commands.clear(); }
    // Appends the text as command lines: it loses its line end and nothing
    // else; a text holding line ends inside gives one line per piece.
    void appendToSendBuffer(std::string_view command);
    const std::vector<std::string>& commands() const { return m_Commands; }

    // --- runs ----------------------------------------------------------------
    // Drops the stages of an earlier run (and the guard it held), queues the
    // stages of the kind and starts the stage tick and the run time-out.
    void startSendCommandProc(int kind, const std::string& title);
    // One step of the front stage; the stage tick's slot.
    void handle_CommandStage();
    // Abandons the run: timers off, bridge off and forwarding stopped (before
    // the page's box), progress closed, guard released, its stages dropped;
    // the run time-out's slot.
    void handle_TimeOut();
    // The link did not write a line the run sent (the id its sender gave;
    // 0 for a line of unknown id): the run is abandoned as on a time-out, its
    // outcome NotWritten; the open command line, when it is that line, failed
    // as not sent, never as unanswered. A line of no run under way (one an ended run sent,
    // its last bridge-off among them) changes nothing, so a run ends once.
    void lineNotWritten(uint64_t id = 0);
    // Reception of one forwarded line, line end included: the line's mode,
    // the result codes and the line each belongs to, the link-down answer.
    LineClass process_AT_Command(std::string_view line);
    // A line typed in the console went to the module, outside the runs: a
    // typed scan's rows are read as those of a scan the machine sent.
    void noteTypedCommand(std::string_view command);
    // Stops both timers, releases the guard, clears the wait count; the next
    // run bridges first (a reset follows a disconnection or a factory reset).
    // A run under way ends there: the busy bar goes off, the progress closes
    // and runEnded reports it (LinkEnded).
    void reset();

    // --- run guard -----------------------------------------------------------
    bool tryLockGuard();
    void unlockGuard();
    bool isGuardHeld() const { return m_Guard; }

    // --- state -----------------------------------------------------------------
    bool isRunning() const { return !m_Stages.empty(); }
    const std::deque<xWiFiCommandStage>& stages() const { return m_Stages; }
    int stageValue(xWiFiCommandStage stage) const { return m_Profile.stageValues[stage]; }
    const std::string& progressTitle() const { return m_ProgressTitle; }
    int moduleMode() const { return m_ModuleMode; }
    int replyCount() const { return m_ReplyCount; }
    int stageCount() const { return m_StageCount; }
    int waitCount() const { return m_WaitCount; }
    int sentCount() const { return m_Sent; }
    int failedCount() const { return m_Failed; }

private:
    int step(xWiFiCommandStage stage);
    int countTries(int outcome, int warnAbove, const char* warning);
    int stageStart();
    int stage_SwtichToCommandMode(int action);
    int stage_SwtichToDataMode(int action);
    int stage_SendCommands(int action);
    int stage_WaitReboot(int action);
    int stageWait();
    int stageEnd();
    int sendNextCommand(int action);
    int ticks(int ms) const;
    void releaseRunGuard();
    // The open line failed: refused, or its late window passed in silence.
    // A run with a store command still to come sends nothing more.
    void lineFailed(FailKind kind);
    // The open line is given up for good: its answer may still come.
    void oweAnswer();
    // The open command line's fate, once known.
    void settleOpenLine(FailKind kind);
    // A prompt came: the open line's answer ended, unless no line can be told.
    void answerEnded();
    void abandon(RunResult::Outcome outcome, const char* note);
    void sendRaw(const std::string& text);
    RunResult result(RunResult::Outcome outcome) const;
    void debug(const std::string& text) const;

    const Profile& m_Profile;
    xWiFiStageTimers& m_Timers;
    Callbacks m_Callbacks;

    std::vector<std::string> m_Commands;
    std::deque<xWiFiCommandStage> m_Stages;
    std::string m_ProgressTitle;
    int m_Kind = ReadRun;
    int m_ModuleMode = DataMode;
    int m_ReplyCount = 0;
    bool m_Guard = false;
    bool m_RunHoldsGuard = false;

    // Counters of the run (one machine per page; they survive from run to run).
    int m_StageCount = 0;
    int m_StageTimeOut = 0;
    int m_CommandModeTimeOut = 0;
    int m_DataModeTimeOut = 0;
    int m_SendTimeOut = 0;
    int m_RebootTimeOut = 0;
    int m_WaitCount = 0;
    int m_LineIndex = -1;
    int m_LineTotal = -1;
    // The last line sent still waits for its result (it is open); past its
    // wait it is given up and in its late window.
    bool m_AwaitingReply = false;
    bool m_AwaitingQuery = false;
    bool m_GivenUp = false;
    // A line was given up whose answer may still come: no result is taken.
    bool m_Unsure = false;
    // The open line's answer ended (its prompt came) without its result.
    bool m_OpenAnswerEnded = false;
    // The scan command went: its rows may come.
    bool m_ScanAnswer = false;
    // A typed scan's own result is still due (no open line to take it).
    bool m_TypedScanResultDue = false;
    // Stage ticks since the last result came.
    int m_QuietTicks = 0;
    // The run began unsure: its first line waits for a quiet module.
    bool m_QuietFirst = false;
    std::string m_LastCommand;
    // The id of the last command line (0: it did not go).
    uint64_t m_LastCommandId = 0;
    // A line of the run was refused as it was handed over: the step that
    // sent it ends the run.
    bool m_HandedOverRefused = false;
    // The open command line did not reach the module (refused as handed
    // over, or not written by the link).
    bool m_OpenLineNotSent = false;
    // The ids of the lines the run under way sent.
    std::vector<uint64_t> m_RunItems;
    int m_Sent = 0;
    int m_Failed = 0;
    std::vector<Failure> m_Failures;
    // Each command line's fate in this run (LineOpen: sent, and answered OK
    // unless it is still the open line); the open line's index.
    std::vector<LineFate> m_Fates;
    int m_OpenIndex = -1;
    bool m_Stopped = false;
    std::string m_FailedCommand;
    FailKind m_StopKind = Refused;
};
