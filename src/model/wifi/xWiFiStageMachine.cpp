#include "wifi/xWiFiStageMachine.h"

#include "wifi/xWiFi_Module_ConJing.h"
#include "wifi/xWiFi_Module_Define.h"
#include "wifi/xWiFi_Module_NINA.h"

#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <utility>

using Define = xWiFi_Module_Define;
using M = xWiFiStageMachine;

namespace {
constexpr int kCommandModeTryMs = 3000;
constexpr int kDataModeTryMs = 4000;
constexpr int kRebootMs = 7000;
constexpr int kDefaultTickMs = 500;

// NINA: the final result codes, each a line of its own. Any other line is
// none, however its text reads (a scanned "TOKYO_NET", an echoed
// "BOOKKEEPER" hold "OK").
M::ReplyCode ninaClassify(std::string_view line)
{
    line = Define::withoutLineEnd(line);
    if (line == "ERROR")
        return M::ReplyError;
    return line == "OK" ? M::ReplyOk : M::NotReply;
}

bool ninaIsQuery(std::string_view)
{
    return false;
}

bool ninaIsStore(std::string_view command)
{
    return command == "AT&W";
}

// ConJing answers every command it takes with "+ok", and one it refuses with
// "+ERR=<code>".
M::ReplyCode conJingClassify(std::string_view line)
{
    if (line.find("+ok") != std::string_view::npos)
        return M::ReplyOk;
    return line.rfind("+ERR", 0) == 0 ? M::ReplyError : M::NotReply;
}

bool conJingIsStore(std::string_view command)
{
    return command == "AT+APPLY" || command == "AT+SYSAPPLY" || command == "AT+WAPPLY";
}

// A ConJing query ("=?") waits longer, so that a slow answer is not filed
// under the next command's keyword.
bool conJingIsQuery(std::string_view command)
{
    return command.find("=?") != std::string_view::npos;
}

bool conJingIsScan(std::string_view command)
{
    return command == "AT+SCAN";
}
} // namespace

const M::Profile& M::ninaProfile()
{
    static const Profile profile{
        "NINA",
        {1, 2, 3, 4, 0, 5, 6, 7},
        {xCmd_Start, xCmd_SwitchToCommandMode, xCmd_SendCommands, xCmd_SwitchToDataMode, xCmd_WaitReboot,
         xCmd_ReadBack},
        {xCmd_Start, xCmd_SwitchToCommandMode, xCmd_SendCommands, xCmd_SwitchToDataMode, xCmd_End},
        2,
        "\r\n",
        7,
        5,
        0,
        3,
        3,
        3,
        &ninaClassify,
        &ninaIsQuery,
        &ninaIsStore,
        false,
        true,
        false,
    };
    return profile;
}

const M::Profile& M::conJingProfile()
{
    static const Profile profile{
        "ConJing",
        {1, 2, 3, 4, 5, 6, 7, 8},
        {xCmd_Start, xCmd_SwitchToCommandMode, xCmd_SendCommands, xCmd_Wait, xCmd_SwitchToDataMode,
         xCmd_WaitReboot, xCmd_ReadBack},
        {xCmd_Start, xCmd_SwitchToCommandMode, xCmd_SendCommands, xCmd_Wait, xCmd_SwitchToDataMode, xCmd_End},
        1,
        "\n",
        5,
        5,
        20,
        3,
        6,
        3,
        &conJingClassify,
        &conJingIsQuery,
        &conJingIsStore,
        true,
        false,
        true,
        &conJingIsScan,
        &xWiFi_Module_ConJing::isScanRow,
    };
    return profile;
}

std::string M::RunResult::failureText() const
{
    return failed > 0 ? Define::failureText(failed, sent) : std::string();
}

std::string M::bridgeOnSentence()
{
    return xNmea0183_ex::appendChecksum("$PZRN,C,DBG,163,1,,,,,,", true);
}

std::string M::bridgeOffSentence()
{
    return "$PDBG,163,0,,,,,,*15\r\n";
}

M::xWiFiStageMachine(const Profile& profile, xWiFiStageTimers& timers, Callbacks callbacks)
    : m_Profile(profile), m_Timers(timers), m_Callbacks(std::move(callbacks))
{
}

void M::debug(const std::string& text) const
{
    if (m_Callbacks.debug)
        m_Callbacks.debug(text);
}

int M::ticks(int ms) const
{
    const int interval = m_Timers.stageTickIntervalMs();
    return ms / (interval > 0 ? interval : kDefaultTickMs);
}

// --- command buffer ---------------------------------------------------------------

void M::appendToSendBuffer(std::string_view command)
{
    command = Define::withoutLineEnd(command);
    size_t start = 0;
    for (size_t i = 0; i <= command.size(); ++i) {
        if (i < command.size() && command[i] != '\r' && command[i] != '\n')
            continue;
        if (i > start)
            m_Commands.emplace_back(command.substr(start, i - start));
        start = i + 1;
    }
}

// --- guard ---------------------------------------------------------------------------

bool M::tryLockGuard()
{
    if (m_Guard)
        return false;
    m_Guard = true;
    return true;
}

void M::unlockGuard()
{
    m_Guard = false;
}

void M::releaseRunGuard()
{
    if (m_RunHoldsGuard)
        m_Guard = false;
    m_RunHoldsGuard = false;
}

// --- runs -----------------------------------------------------------------------------

void M::sendRaw(const std::string& text)
{
    if (!m_Callbacks.sendRaw)
        return;
    const uint64_t id = m_Callbacks.sendRaw(text);
    if (id != 0 && isRunning())
        m_RunItems.push_back(id);
    else if (id == 0 && isRunning())
        m_HandedOverRefused = true;
}

void M::startSendCommandProc(int kind, const std::string& title)
{
    m_Timers.stopStageTick();
    // The run being replaced is over: the guard it held must not wait for its
    // closing tick, which will never come.
    releaseRunGuard();
    m_Stages.clear();
    m_RunItems.clear();
    m_HandedOverRefused = m_OpenLineNotSent = false;
    m_Kind = kind == WriteRun ? WriteRun : ReadRun;
    m_Fates.assign(m_Commands.size(), LineLeft);
    m_OpenIndex = -1;
    const std::vector<xWiFiCommandStage>& stages = m_Kind == WriteRun ? m_Profile.writeRun : m_Profile.readRun;
    m_Stages.assign(stages.begin(), stages.end());
    m_ProgressTitle = title;
    m_StageTimeOut = 0;
    m_Timers.startStageTick();
    m_Timers.startRunTimeOut();
}

M::RunResult M::result(RunResult::Outcome outcome) const
{
    RunResult r;
    r.outcome = outcome;
    r.kind = m_Kind;
    r.sent = m_Sent;
    r.failed = m_Failed;
    r.failures = m_Failures;
    r.lines.reserve(m_Fates.size());
    for (size_t i = 0; i < m_Fates.size() && i < m_Commands.size(); ++i) {
        // A line sent and no longer open was answered, unless it failed.
        const bool open = m_AwaitingReply && int(i) == m_OpenIndex;
        r.lines.push_back({m_Commands[i], m_Fates[i] == LineOpen && !open ? LineTaken : m_Fates[i]});
    }
    r.linesDone = !m_AwaitingReply && m_LineIndex < 0
                  && std::find(m_Stages.begin(), m_Stages.end(), xCmd_SendCommands) == m_Stages.end();
    r.stopped = m_Stopped;
    r.failedCommand = m_FailedCommand;
    r.stopKind = m_StopKind;
    return r;
}

void M::handle_CommandStage()
{
    ++m_QuietTicks;
    if (m_Stages.empty()) {
        m_Timers.stopStageTick();
        m_Timers.stopRunTimeOut();
        m_RunItems.clear();
        if (m_Callbacks.showProgress)
            m_Callbacks.showProgress(std::string());
        releaseRunGuard();
        const RunResult r = result(RunResult::Finished);
        if (r.failed > 0)
            debug(r.failureText());
        if (m_Callbacks.runEnded)
            m_Callbacks.runEnded(r);
        return;
    }
    const xWiFiCommandStage stage = m_Stages.front();
    const int outcome = step(stage);
    if (m_HandedOverRefused) {
        abandon(RunResult::NotWritten, "Not sent: run abandoned");
        return;
    }
    if (m_Callbacks.showProgress)
        m_Callbacks.showProgress(m_ProgressTitle + ' ' + std::string(static_cast<size_t>(m_StageCount), '.'));
    if (outcome != 0)
        return;
    m_StageTimeOut = 0;
    ++m_StageCount;
    m_Stages.pop_front();
    if (stage == xCmd_ReadBack) {
        // The read run the page starts now brings its own time-out.
        m_Timers.stopStageTick();
        m_Timers.stopRunTimeOut();
        m_RunItems.clear();
        releaseRunGuard();
        const RunResult r = result(RunResult::ReadBackDue);
        if (r.failed > 0)
            debug(r.failureText());
        if (m_Callbacks.runEnded)
            m_Callbacks.runEnded(r); // last: the page may start the next run here
    }
}

int M::step(xWiFiCommandStage stage)
{
    switch (stage) {
    case xCmd_Start: return stageStart();
    case xCmd_SwitchToCommandMode:
        return countTries(stage_SwtichToCommandMode(1), m_Profile.commandModeWarnAbove,
                          "stage_SwtichToCommandMode time out");
    case xCmd_SwitchToDataMode:
        return countTries(stage_SwtichToDataMode(1), m_Profile.dataModeWarnAbove, "xCmd_SwitchToDataMode time out");
    case xCmd_SendCommands: return stage_SendCommands(1);
    case xCmd_Wait: return stageWait();
    case xCmd_WaitReboot: return stage_WaitReboot(1);
    case xCmd_ReadBack: return 0;
    case xCmd_End: return stageEnd();
    }
    return 0;
}

// A switch keeps trying; from some failed try on every tick says so.
int M::countTries(int outcome, int warnAbove, const char* warning)
{
    if (outcome < 0)
        ++m_StageTimeOut;
    if (m_StageTimeOut > warnAbove)
        debug(warning);
    return outcome;
}

int M::stageStart()
{
    if (!m_RunHoldsGuard) {
        if (!tryLockGuard()) {
            debug("xCmd_Start waits for the run guard");
            return 1;
        }
        m_RunHoldsGuard = true;
    }
    m_ReplyCount = 0;
    m_StageCount = 1;
    m_WaitCount = 0;
    m_Sent = 0;
    m_Failed = 0;
    m_Failures.clear();
    m_Stopped = false;
    m_FailedCommand.clear();
    m_AwaitingReply = false;
    m_GivenUp = false;
    m_QuietFirst = m_Unsure;
    m_ScanAnswer = false;
    sendNextCommand(0);
    if (m_Callbacks.showBusyBar)
        m_Callbacks.showBusyBar(true);
    stage_SwtichToCommandMode(0);
    stage_SendCommands(0);
    stage_SwtichToDataMode(0);
    stage_WaitReboot(0);
    return 0;
}

int M::stageEnd()
{
    if (m_Callbacks.setBridgeMode)
        m_Callbacks.setBridgeMode(0);
    if (m_Callbacks.showBusyBar)
        m_Callbacks.showBusyBar(false);
    if (m_Callbacks.endStage)
        m_Callbacks.endStage();
    return 0;
}

int M::stageWait()
{
    if (m_WaitCount < m_Profile.waitTicks) {
        ++m_WaitCount;
        return 1;
    }
    return 0;
}

int M::stage_SwtichToCommandMode(int action)
{
    if (action == 0) {
        m_CommandModeTimeOut = -1;
        return 1;
    }
    if (m_ModuleMode == CommandMode)
        return 0;
    if (m_CommandModeTimeOut < 0) {
        m_ReplyCount = 0;
        sendRaw(bridgeOnSentence());
        if (m_Callbacks.setBridgeMode)
            m_Callbacks.setBridgeMode(m_Profile.bridgeModeValue);
        m_ModuleMode = Switching;
        m_CommandModeTimeOut = ticks(kCommandModeTryMs);
        return 1;
    }
    if (m_CommandModeTimeOut == 0) {
        sendRaw(bridgeOffSentence());
        m_ModuleMode = DataMode;
        m_CommandModeTimeOut = -1;
        return -1;
    }
    --m_CommandModeTimeOut;
    return 1;
}

int M::stage_SwtichToDataMode(int action)
{
    if (action == 0) {
        m_DataModeTimeOut = 0;
        return 1;
    }
    if (m_ModuleMode == DataMode)
        return 0;
    if (m_DataModeTimeOut > 0) {
        --m_DataModeTimeOut;
        return m_DataModeTimeOut == 0 ? -1 : 1;
    }
    sendRaw(bridgeOffSentence());
    m_ModuleMode = Switching;
    m_DataModeTimeOut = ticks(kDataModeTryMs);
    return 1;
}

int M::stage_SendCommands(int action)
{
    if (action == 0) {
        m_SendTimeOut = 1;
        return 1;
    }
    // A run that began while a given-up line could still answer sends its
    // first line once the module was quiet for a late window: that answer
    // (or the bridge's own confirmation behind it) has come by then, or never
    // comes.
    if (m_QuietFirst && !m_AwaitingReply) {
        if (m_QuietTicks < m_Profile.lateTicks)
            return 1;
        m_QuietFirst = false;
        if (m_Unsure)
            debug("module quiet, given-up lines forgotten");
        m_Unsure = false;
    }
    if (m_AwaitingReply) {
        ++m_SendTimeOut;
        if (!m_GivenUp) {
            const int limit = m_AwaitingQuery ? m_Profile.queryGiveUpTicks : m_Profile.giveUpTicks;
            if (m_SendTimeOut >= limit) {
                // Nothing else goes while its answer may still come.
                m_GivenUp = true;
                m_SendTimeOut = 0;
                debug("no reply yet, waiting for a late one: " + m_LastCommand);
            }
            return 1;
        }
        if (m_SendTimeOut < m_Profile.lateTicks)
            return 1;
        m_AwaitingReply = false;
        m_GivenUp = false;
        oweAnswer();
        lineFailed(Unanswered);
    }
    m_ReplyCount = 0;
    m_SendTimeOut = 0;
    return sendNextCommand(1);
}

void M::oweAnswer()
{
    if (m_Profile.givenUpLinesOwe && !m_OpenAnswerEnded)
        m_Unsure = true;
}

void M::answerEnded()
{
    m_QuietTicks = 0;
    if (m_Profile.givenUpLinesOwe && m_AwaitingReply && !m_Unsure)
        m_OpenAnswerEnded = true;
}

void M::lineFailed(FailKind kind)
{
    ++m_Failed;
    m_Failures.push_back({m_LastCommand, kind});
    settleOpenLine(kind);
    if (kind == Refused) {
        debug("ERROR: " + m_LastCommand);
    } else {
        debug("no reply, given up: " + m_LastCommand);
        if (m_Callbacks.commandGivenUp)
            m_Callbacks.commandGivenUp(m_LastCommand);
    }
    if (m_Stopped || m_LineIndex < 0)
        return;
    const auto first = m_Commands.begin() + std::min<size_t>(size_t(m_LineIndex), m_Commands.size());
    const auto last = m_Commands.begin() + std::min<size_t>(size_t(std::max(m_LineTotal, 0)), m_Commands.size());
    if (std::none_of(first, last, [this](const std::string& c) { return m_Profile.isStoreCommand(c); }))
        return;
    m_Stopped = true;
    m_FailedCommand = m_LastCommand;
    m_StopKind = kind;
    m_LineTotal = m_LineIndex; // the next step sends nothing more
    // No restart was asked for: nothing to wait for.
    m_Stages.erase(std::remove(m_Stages.begin(), m_Stages.end(), xCmd_WaitReboot), m_Stages.end());
    debug("run stopped before the settings were stored: " + m_LastCommand);
}

void M::settleOpenLine(FailKind kind)
{
    if (m_OpenIndex >= 0 && size_t(m_OpenIndex) < m_Fates.size())
        m_Fates[size_t(m_OpenIndex)] = kind == Refused ? LineRefused : kind == NotSent ? LineNotSent : LineUnanswered;
}

int M::stage_WaitReboot(int action)
{
    if (action == 0) {
        m_RebootTimeOut = ticks(kRebootMs);
        return 1;
    }
    if (m_RebootTimeOut > 0) {
        --m_RebootTimeOut;
        debug("stage_WaitReboot " + std::to_string(m_RebootTimeOut));
    }
    return m_RebootTimeOut > 0 ? 1 : 0;
}

int M::sendNextCommand(int action)
{
    if (action == 0) {
        m_LineIndex = 0;
        m_LineTotal = static_cast<int>(m_Commands.size());
        m_Fates.assign(m_Commands.size(), LineLeft);
        m_OpenIndex = -1;
        return m_LineTotal - m_LineIndex;
    }
    if (m_LineIndex < 0 || m_LineTotal < 0)
        return 0;
    // The buffer may have shrunk since the run started; an empty buffer sends nothing.
    if (m_LineIndex >= m_LineTotal || static_cast<size_t>(m_LineIndex) >= m_Commands.size()) {
        m_LineIndex = m_LineTotal = -1;
        return 0;
    }
    m_LastCommand = m_Commands[static_cast<size_t>(m_LineIndex)];
    m_OpenIndex = m_LineIndex;
    if (size_t(m_OpenIndex) < m_Fates.size())
        m_Fates[size_t(m_OpenIndex)] = LineOpen;
    const bool secret = Define::carriesSecret(m_LastCommand);
    m_LastCommandId = 0;
    if (m_Callbacks.sendCommand) {
        m_LastCommandId = m_Callbacks.sendCommand(m_LastCommand + std::string(m_Profile.lineEnd), secret);
        if (m_LastCommandId != 0)
            m_RunItems.push_back(m_LastCommandId);
        else
            m_HandedOverRefused = m_OpenLineNotSent = true;
    }
    debug("AT> " + m_LastCommand);
    // A scan's rows follow its line: from now on, till the module's next
    // result after the line's own, lines of a row's shape are rows.
    m_ScanAnswer = m_Profile.isScanCommand && m_Profile.isScanRow && m_Profile.isScanCommand(m_LastCommand);
    m_TypedScanResultDue = false;
    m_AwaitingReply = true;
    m_GivenUp = false;
    m_OpenAnswerEnded = false;
    m_AwaitingQuery = m_Profile.isQuery(m_LastCommand);
    ++m_Sent;
    ++m_LineIndex;
    if (m_Callbacks.commandSent)
        m_Callbacks.commandSent(m_LastCommand);
    if (m_LineIndex < m_LineTotal)
        return m_LineTotal - m_LineIndex;
    m_LineIndex = m_LineTotal = -1;
    return 1; // busy until the last line's reply
}

void M::noteTypedCommand(std::string_view command)
{
    // In a run the open line takes the results: a typed line there is no
    // scan of the machine's.
    if (isRunning() || !m_Profile.isScanCommand || !m_Profile.isScanRow)
        return;
    m_TypedScanResultDue = m_Profile.isScanCommand(Define::withoutLineEnd(command));
    m_ScanAnswer = m_TypedScanResultDue;
}

void M::handle_TimeOut()
{
    abandon(RunResult::TimedOut, "Timeout!");
}

void M::lineNotWritten(uint64_t id)
{
    if (!isRunning())
        return;
    if (id != 0 && std::find(m_RunItems.begin(), m_RunItems.end(), id) == m_RunItems.end())
        return;
    if (m_AwaitingReply && id != 0 && id == m_LastCommandId)
        m_OpenLineNotSent = true; // the module never got it: nothing to answer
    abandon(RunResult::NotWritten, "Not written: run abandoned");
}

void M::abandon(RunResult::Outcome outcome, const char* note)
{
    m_Timers.stopStageTick();
    m_Timers.stopRunTimeOut();
    // The run is over before anything else is sent: what became of its last
    // lines, the bridge-off below included, can no longer end it again.
    m_Stages.clear();
    m_RunItems.clear();
    m_ScanAnswer = m_TypedScanResultDue = false;
    // The device leaves the bridge before anything waits on a person.
    sendRaw(bridgeOffSentence());
    if (m_Callbacks.setBridgeMode)
        m_Callbacks.setBridgeMode(0);
    m_ModuleMode = Switching;
    if (m_Callbacks.showBusyBar)
        m_Callbacks.showBusyBar(false);
    if (m_Callbacks.showProgress)
        m_Callbacks.showProgress(std::string());
    if (m_AwaitingReply) {
        m_AwaitingReply = false;
        m_GivenUp = false;
        ++m_Failed;
        m_Failures.push_back({m_LastCommand, m_OpenLineNotSent ? NotSent : Unanswered});
        settleOpenLine(m_OpenLineNotSent ? NotSent : Unanswered);
        if (!m_OpenLineNotSent)
            oweAnswer();
    }
    m_HandedOverRefused = m_OpenLineNotSent = false;
    m_ReplyCount = 0;
    m_WaitCount = 0;
    debug(note);
    const RunResult r = result(outcome);
    if (m_Callbacks.runEnded)
        m_Callbacks.runEnded(r);
    releaseRunGuard();
}

void M::reset()
{
    // A run whose queue ran empty (or that ended otherwise) is over already.
    const bool running = isRunning();
    m_Timers.stopStageTick();
    m_Timers.stopRunTimeOut();
    RunResult cut;
    if (running)
        cut = result(RunResult::LinkEnded);
    m_Stages.clear();
    m_RunItems.clear();
    m_HandedOverRefused = m_OpenLineNotSent = false;
    m_Guard = false;
    m_RunHoldsGuard = false;
    m_WaitCount = 0;
    m_AwaitingReply = false;
    m_GivenUp = false;
    m_Unsure = false; // the link that would have carried the answer ended
    m_ScanAnswer = m_TypedScanResultDue = false;
    m_ModuleMode = DataMode;
    if (!running)
        return;
    // A run cut short says so: nothing waits on it any more.
    if (m_Callbacks.showBusyBar)
        m_Callbacks.showBusyBar(false);
    if (m_Callbacks.showProgress)
        m_Callbacks.showProgress(std::string());
    debug("run cut short by a reset");
    if (m_Callbacks.runEnded)
        m_Callbacks.runEnded(cut);
}

// --- reception --------------------------------------------------------------------------

M::LineClass M::process_AT_Command(std::string_view line)
{
    if (line.empty())
        return LineEmpty;
    // A scan row is known by its place and its shape: an SSID may start with
    // '$' or hold '<' or "+ok" (the page reads the row). A row answers no
    // line, and the device is still bridged.
    if (m_ScanAnswer && m_Profile.isScanRow(line))
        return LineOther;
    if (line.front() == '$' || line.front() == '!') {
        m_ScanAnswer = m_TypedScanResultDue = false;
        m_ModuleMode = DataMode;
        return LineData;
    }
    if (m_Profile.ignoresPrompts && xWiFi_Module_ConJing::isPrompt(line)) {
        answerEnded();
        return LinePrompt;
    }
    if (m_Profile.answersLinkDown && line.find(xWiFi_Module_NINA::LinkDownEvent) != std::string_view::npos)
        sendRaw(std::string(xWiFi_Module_NINA::LinkDownAnswer));
    // A module left echoing (nothing turns its echo off) repeats the open line
    // before it answers: no answer, whatever the line holds.
    if (m_AwaitingReply && Define::withoutLineEnd(line) == m_LastCommand)
        return LineEcho;
    const ReplyCode code = m_Profile.classify(line);
    if (code == NotReply)
        return m_Unsure ? LineNoLine : LineOther;
    // With no line open, a typed scan's own result opens its rows; any
    // later result ends them.
    if (!m_AwaitingReply) {
        m_ScanAnswer = m_TypedScanResultDue;
        m_TypedScanResultDue = false;
    }
    m_ModuleMode = CommandMode;
    ++m_ReplyCount;
    m_QuietTicks = 0;
    // A given-up line may still answer, late and out of order: this result
    // cannot be told from its, so the open line takes none and counts as not
    // answered.
    if (m_Unsure) {
        debug("reply not taken, a given-up line may still answer");
        if (m_AwaitingReply) {
            m_AwaitingReply = false;
            m_GivenUp = false;
            lineFailed(Unanswered);
        }
        // The module is answering: a run under way gets its full time again
        // for the lines still to come.
        if (isRunning())
            m_Timers.startRunTimeOut();
        return LineNoLine;
    }
    // The open line's answer, late or not; one that comes with no line open
    // (after the last) is no line's.
    if (m_AwaitingReply) {
        if (m_GivenUp)
            debug("late reply: " + m_LastCommand);
        m_AwaitingReply = false;
        m_GivenUp = false;
        if (code == ReplyError)
            lineFailed(Refused);
    }
    return LineReply;
}
