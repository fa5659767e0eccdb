#pragma once
// The Wi-Fi module behind a simulated device's AT bridge, a NINA or a ConJing
// module as far as the module pages talk to them. Each module (one per
// simulated device, with a MAC of its own) keeps what a module keeps: its
// operation mode, and for its access point and its station side each an
// SSID, a security (open, WPA-PSK or WPA2-PSK) and a passphrase; the access
// point's channel, address, mask and data port; the Wi-Fi service. Reads
// answer from that state.
//
// - NINA: keeps NinaConfigurations configurations (0-3), each with its own
//   access point and station settings, passphrases included: a command for
//   configuration k sets or reads k alone; another index gets "ERROR". The
//   pages program and read configuration 0; the others start unused.
//   A read of a passphrase (tag 8) answers "OK" alone unless
//   setPassphraseReads() makes it give the passphrase held.
// - NINA: commands end in CR LF (a lone LF gets "ERROR"); queries give their
//   "+KEYWORD:" lines, then "OK"; texts go in double quotes (an SSID may hold
//   a comma); settings change at once, "AT&W" stores them, "AT+CPWROFF"
//   answers "OK", falls silent while it restarts and comes back with the
//   stored settings and "+STARTUP". Security (tag 5) is "1,1" open, "2,1"
//   WPA-PSK or "2,2" WPA2-PSK; a scan reports it as authentication 0, 2 or 3.
// - ConJing: commands end in LF alone (CR LF gets "+ERR=-1"); every command
//   it takes gets "+ok" or "+ok=<values>", followed by a "<+ok>" prompt;
//   "AT+SECMODE" and "AT+PSK" reach the side of the current mode;
//   "AT+SCAN" lists access points as "SSID,BSSID,channel,RSSI,security" with
//   the security "NONE", "WPA" or "WPA2"; "AT+APPLY" keeps the settings over
//   a silent restart.
// - Both refuse what a module refuses, and change nothing for it: an empty
//   or longer than 32 characters SSID, a passphrase of other than 8-63
//   characters, an unbalanced quote, a channel outside 1-13, a security or a
//   number they do not know ("ERROR", "+ERR=-4").
// - Both join an access point of their scan list when its SSID, security
//   and (unless open) passphrase match.
//
// Faults: a command's reply replaced or silenced (setReply), lines of it lost
// (loseLines), held back until released (holdReplies), late past more
// commands or repeated (scheduleReply), and unsolicited lines (sendLinkDown).
// A NINA in the field may also echo every command (setEcho), write its texts
// bare (setUnquoted), cut a line short (cutLines), and give a final result
// code twice or late (repeatResult, lateResult); each is off unless set.

#include "support/xLateReplies.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QTimer>

class xSimWiFiModule : public QObject
{
    Q_OBJECT
public:
    enum Kind { NINA, ConJing };
    Q_ENUM(Kind)

    enum Security { Open, WpaPsk, Wpa2Psk };
    Q_ENUM(Security)
    struct AccessPoint
    {
        QByteArray bssid; // 12 hexadecimal digits
        QByteArray ssid;
        int channel = 1;
        int rssi = -60;
        Security security = Open;
        QByteArray passphrase;
        bool secured() const { return security != Open; }
    };
    // A security as each module's settings write it: NINA's tag-5 values,
    // ConJing's "AT+SECMODE" word.
    static QByteArray ninaSecurity(Security security);
    static QByteArray conJingSecurity(Security security);
    // The access points every scan reports by default.
    static QList<AccessPoint> defaultAccessPoints();
    // Access points whose SSIDs hold what starts or marks the module's other
    // lines: '$' and '!' (the device's sentences), '<' (the prompt), "+ok" and
    // "+ERR" (results) and commas. A ConJing lists them as they are, unquoted;
    // setAccessPoints(markedAccessPoints()) makes a module report them.
    static QList<AccessPoint> markedAccessPoints();
    static constexpr const char* Mac = "D4CA6E123456"; // unless setMac gives another
    static constexpr int NinaConfigurations = 4;
    // The NINA setting names' start for a side of a configuration: "ap." and
    // "sta." for configuration 0, "ap2." and "sta2." for configuration 2.
    static QByteArray ninaPrefix(bool accessPoint, int configuration);
    static constexpr const char* NinaVersion = "NINA-W15X-SW-4.0.0-001";
    static constexpr const char* ConJingVersion = "CJ-WiFi-1.0.3";

    explicit xSimWiFiModule(Kind kind, QObject* parent = nullptr);
    Kind kind() const { return m_Kind; }

    // The device entered the bridge: the module confirms ("OK" or "+ok").
    void confirmBridge();
    // One line the device passes through, line end included.
    void takeLine(const QByteArray& line);

    // --- behaviour and faults -------------------------------------------
    // The lines that answer a command (its text without line end), in place
    // of the built-in answer; an empty list silences it.
    void setReply(const QByteArray& command, const QByteArrayList& lines);
    // The answer to the command comes without its lines that start with
    // `start` (one line of a query's several lost), the rest as it is.
    void loseLines(const QByteArray& command, const QByteArray& start) { m_Lost[command] << start; }
    // Every command answered as the module does again, at once (what is held
    // stays held until releaseHeld()).
    void clearReplies()
    {
        m_Replies.clear();
        m_Lost.clear();
        m_Cut.clear();
        m_Held.clear();
        m_RepeatResult.clear();
        m_LateResult.clear();
        m_Stray.clear();
    }
    // NINA: every command line comes back as it was received, before its
    // answer (as after "ATE1"); a restarting module echoes nothing.
    void setEcho(bool on) { m_Echo = on; }
    // NINA: texts (an SSID, a version's tag) written bare, without their
    // double quotes.
    void setUnquoted(bool on) { m_Unquoted = on; }
    // NINA: a read of a configuration's passphrase ("AT+UWSC=<c>,8") answers
    // with it, as some firmware does, before "OK".
    void setPassphraseReads(bool on) { m_PassphraseReads = on; }
    // The answer to the command comes with its lines that start with `start`
    // cut short: the second half of their quoted text and its closing quote
    // lost, the line end still come.
    void cutLines(const QByteArray& command, const QByteArray& start) { m_Cut[command] << start; }
    // NINA: each answer to the command comes after what reads of the
    // configuration's two sides give (passphrases too, when they are read),
    // unasked (as the module answers reads typed in the console meanwhile).
    void strayConfiguration(const QByteArray& command, int configuration) { m_Stray.insert(command, configuration); }
    // The next answer to the command ends with its final result code twice.
    void repeatResult(const QByteArray& command) { m_RepeatResult.insert(command); }
    // The next answer to the command gives its lines at once and its final
    // result code past so many more commands (xLateReplies.h).
    void lateResult(const QByteArray& command, int afterLines) { m_LateResult.insert(command, afterLines); }
    // The answer to the command is kept back until releaseHeld().
    void holdReplies(const QByteArray& command) { m_Held.insert(command); }
    void releaseHeld();
    // The next answer to the command goes late, past more of what the
    // module takes, or repeated (xLateReplies.h); a held answer goes after
    // the answer of the line that releases it.
    void scheduleReply(const QByteArray& command, const xReplyTiming& timing) { m_Late.schedule(command, timing); }
    int lateReplyCount() const { return m_Late.heldCount(); }
    // Every answer a schedule holds goes now, in the order held.
    void sendLateReplies();
    void setAccessPoints(const QList<AccessPoint>& list) { m_AccessPoints = list; }
    void setRestartMs(int ms) { m_RestartMs = ms; }
    void setMac(const QByteArray& mac) { m_Mac = mac; }
    QByteArray mac() const { return m_Mac; }
    bool isRestarting() const { return m_Restart.isActive(); }
    // NINA: the station link went down, unasked.
    void sendLinkDown();

    // --- state ---------------------------------------------------------
    // A setting as the module holds it now, and as it keeps it over a restart.
    // NINA names: "ap.<tag>", "sta.<tag>" (configuration 0; "ap<k>.<tag>",
    // "sta<k>.<tag>" for configuration k), "port", "wifi"; ConJing: "wlanen",
    // "opmode", "apssid", "apchan", "apsec", "appsk", "sta", "stasec",
    // "stapsk", "ip", "mask", "port".
    QByteArray setting(const QByteArray& name) const { return m_Current.value(name); }
    QByteArray storedSetting(const QByteArray& name) const { return m_Stored.value(name); }
    // Every setting by name, as the module holds it now and as it keeps it.
    QMap<QByteArray, QByteArray> settings() const { return m_Current; }
    QMap<QByteArray, QByteArray> storedSettings() const { return m_Stored; }
    void setSetting(const QByteArray& name, const QByteArray& value);
    // The access point side (NINA "ap.*", ConJing "ap*") or the station side
    // in a security, passphrase included; ConJing: the operation mode too.
    void setAccessPointSecurity(Security security, const QByteArray& passphrase);
    void setStationSecurity(Security security, const QByteArray& passphrase);
    // Access point (true) or client mode, as the module starts.
    void setAccessPointMode(bool on);
    bool isJoined() const { return m_Joined >= 0; }
    // The command lines taken, without line ends.
    QByteArrayList commands() const { return m_Commands; }

signals:
    // What the module sends; the device passes it on while bridged.
    void output(const QByteArray& bytes);

private:
    void answer(const QByteArray& command, const QByteArrayList& lines);
    QByteArrayList ninaAnswer(const QByteArray& command);
    QByteArrayList conJingAnswer(const QByteArray& command);
    QByteArray ninaText(const QByteArray& text) const { return m_Unquoted ? text : '"' + text + '"'; }
    QByteArrayList ninaTagLines(const QByteArray& keyword, const QByteArray& configuration, const QByteArray& prefix,
                                const QByteArray& tags) const;
    bool ninaTakes(const QByteArray& name, const QByteArray& value) const;
    bool conJingTakes(const QByteArray& name, const QByteArray& value) const;
    void restart();
    void tryJoin();
    const AccessPoint* joined() const;

    Kind m_Kind;
    QMap<QByteArray, QByteArray> m_Current;
    QMap<QByteArray, QByteArray> m_Stored;
    QList<AccessPoint> m_AccessPoints;
    int m_Joined = -1;
    QHash<QByteArray, QByteArrayList> m_Replies;
    QHash<QByteArray, QByteArrayList> m_Lost;
    QHash<QByteArray, QByteArrayList> m_Cut;
    QSet<QByteArray> m_Held;
    QSet<QByteArray> m_RepeatResult;
    QHash<QByteArray, int> m_LateResult;
    QHash<QByteArray, int> m_Stray;
    bool m_Echo = false;
    bool m_Unquoted = false;
    bool m_PassphraseReads = false;
    QByteArrayList m_HeldOutput;
    QByteArrayList m_Commands;
    QTimer m_Restart;
    int m_RestartMs = 1500;
    QByteArray m_Mac = Mac;
    xLateReplies m_Late;
    void sendDueReplies(const QByteArray& command);
};
