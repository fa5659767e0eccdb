#pragma once
// The Serial Data console without its widgets: what the raw log and the
// filtered log get for each received line and each echoed sentence, the six
// highlight patterns with their result fields and presets, the command
// preview with its checksum and length, and the raw text that "Send Command"
// puts on the link.
//
// The console's views are text logs (xTextLog): they keep the most recent
// lines only, while their recordings get every line.
//
// GUI thread only; the page owns one and mirrors the pattern and result
// fields into its line edits.

#include "core/xqSecretLine.h"
#include "pages/traffic/xLogFileWriter.h"
#include <QString>
#include <QVariant>

#include <array>

class xDatalog
{
public:
    static constexpr int PatternCount = 6;
    // Shorter commands cannot be sent.
    static constexpr int MinCommandLength = 4;

    // Log names: the first part of the recording files.
    static constexpr const char* RawLogName = "RawDataLog";
    static constexpr const char* FilterLogName = "RawDataLog_Filter";
    // Sent sentences in the datalogger app type.
    static constexpr const char* TxPrefix = "[Tx__] ";
    // A sentence that did not reach the link, with the reason.
    static constexpr const char* NotSentPrefix = "[Tx not sent: %1] ";
    // After the bytes of a line the link ended in before its end: the
    // recorder's mark.
    static constexpr const char* CutMark = xLogFileWriter::CutMark;
    // The command field's text at start in the datalogger app type.
    static constexpr const char* DatalogCommand = "$AIAIQ,VER*3C";
    // The length label's word, translated in the context "xqLanguist".
    static constexpr const char* LengthWord = QT_TRANSLATE_NOOP("xqLanguist", "Length");

    // The tabs, in order; titles are fixed texts.
    struct xTab
    {
        const char* title;
        const char* icon;
    };
    static constexpr std::array<xTab, 3> Tabs{{
        {"Raw data", ":/default.png"},
        {"Raw data filter", ":/filter.png"},
        {"Keyword record", ":/keywording.png"},
    }};

    // The preset buttons, in "type" order; fixed texts.
    enum xPreset : int { Preset_ClearAll = 0, Preset_ClearResult = 1, Preset_Tx = 2, Preset_Rx = 3, Preset_Gnss = 4 };
    struct xPresetButton
    {
        int type;
        const char* text;
        const char* toolTip;
        std::array<const char*, PatternCount> patterns; // set after clearing the pattern fields; null: none
    };
    static constexpr std::array<xPresetButton, 5> Presets{{
        {Preset_ClearAll, "Clear all", "Clear result and pattern", {}},
        {Preset_ClearResult, "Clear result", "Clear result", {}},
        {Preset_Tx, "Tx", "Tx pattern", {"VDO", "VSI", "TX_PWR"}},
        {Preset_Rx, "Rx", "Rx pattern", {"VDM", "VSI"}},
        {Preset_Gnss, "GNSS", "GNSS pattern", {"RMC", "GGA", "GSA", "GSV"}},
    }};

    // What each app type shows.
    struct xAppTypeView
    {
        bool tabBar;            // tab bar, filtered log and keyword record tabs
        bool groupsShown;       // pattern and send-command groups (folded) at start
        bool crLfBoxes;         // "0D" and "0A" (both checked either way)
        bool workingDirFirst;   // the working directory path as the raw log's first text
        const char* command;    // the command field at start
    };
    static xAppTypeView appTypeView(bool datalogger);

    // The command preview of the send-command group.
    struct xPreview
    {
        bool canSend = false; // the send button's state
        QString preview;      // empty when it cannot be sent
        QString lengthText;   // "Length 15"; empty: the label keeps its text
        QString refusal;      // why it cannot be sent, for the button's tool tip
    };

    // What one bus message puts into the logs.
    struct xConsoleLine
    {
        bool shown = false;    // false: the message is not the console's
        QString line;          // for the raw log
        int matched = -1;      // the result field that took it, -1 none
        bool filtered = false; // also for the filtered log
    };

    explicit xDatalog(bool datalogger);

    bool isDatalogger() const { return m_Datalogger; }

    // --- messages -------------------------------------------------------------
    // Session_DataReceive (6): the bytes as text that gives every one of
    // them back (xTextLog::decodeText), a NUL too.
    // Update_SendData: a line for the console (flag echo) as it went onto
    // the link ("[Tx__] " first in the datalogger app type).
    // Session_DataReceive_Cut: the bytes of a line the link ended in, as
    // text the same way, judged as a whole line, then CR LF and CutMark.
    // Session_DataTransmit_Outcome: such a line that was not written,
    // "[Tx not sent: <reason>] " first. All are checked against the
    // patterns; in the datalogger app type a matched line goes to the
    // filtered log too. A line that carries a secret is masked (xqSecretLine)
    // before any of this; a line ending in LF alone ends in CR LF. Every
    // other id (raw blocks, lines sent without echo, written outcomes) shows nothing.
    xConsoleLine handleMsg(int msg, const QVariant& payload);

    // --- patterns ---------------------------------------------------------------
    // The first non-empty pattern field (0 to 5) that the line contains,
    // plain and case-sensitive, takes the line into its result field as a
    // line edit can show it (bytes that are no text as U+FFFD, white space
    // simplified: the field is for the eye). Returns that field, or -1.
    int matchPattern(const QString& line);
    bool checkWithPattern(const QString& line) { return matchPattern(line) >= 0; }
    void setPatternText(int i, const QString& text);
    QString patternText(int i) const;
    QString resultText(int i) const;
    const std::array<QString, PatternCount>& patterns() const { return m_Patterns; }
    const std::array<QString, PatternCount>& results() const { return m_Results; }
    // A preset: type 1 clears the results; 0 clears patterns, then results;
    // 2 to 4 clear the patterns and set the preset's; any other type clears
    // the patterns.
    void setPattern(int type);

    // --- sending ----------------------------------------------------------------
    // The command as typed but for its ends, cut at an asterisk after
    // the first character (else one is appended), its checksum and CR LF.
    // TAG blocks before it stay as typed; TAG blocks alone go so.
    // Under MinCommandLength characters, starting with "*", or with more
    // than a checksum after that asterisk, it cannot be sent, nor what the
    // link would refuse (a character beyond printable ASCII, a sentence too
    // long): each with its reason. The length counts the whole sentence, CR
    // LF included.
    static xPreview commandPreview(const QString& command, const QString& lengthWord = QLatin1String(LengthWord));
    // What "Send" emits as Send_NMEA0183_Data: the preview and CR LF; empty
    // (send nothing) when there is no preview.
    static QString sendText(const QString& preview);
    // What "Send Command" emits: the raw text exactly as typed, then CR when
    // cr, then LF when lf; no checksum. Empty (send nothing) when that leaves
    // nothing.
    static QString rawSendText(const QString& raw, bool cr, bool lf);

private:
    bool m_Datalogger;
    std::array<QString, PatternCount> m_Patterns;
    std::array<QString, PatternCount> m_Results;
    xqSecretLine::StreamLines m_Secrets;
};
