/*
 * Simulates a WiFi module's AT commands in two dialects, NINA and ConJing, over one table of named
 * settings. takeLine() checks the line ending, takes a scripted reply or asks ninaAnswer() or
 * conJingAnswer(), and hands the lines to answer(), which applies the faults set for that command
 * before anything is emitted. Commands change m_Current, and a store command copies it to
 * m_Stored; a NINA module falls back to m_Stored when its restart ends. The joined network is an
 * index into m_AccessPoints, worked out by tryJoin() and not by a change of settings.
 */
#include "support/xSimWiFiModule.h"

#include <QScopeGuard>

#include <utility>

namespace {
const QByteArray kOk = "OK";
const QByteArray kError = "ERROR";
const QByteArray kCjOk = "+ok";
const QByteArray kPrompt = "<+ok>";

// The size test keeps a lone quote character from counting as both the opening and the closing
// one.
QByteArray unquoted(const QByteArray& text)
{
    return text.size() >= 2 && text.startsWith('"') && text.endsWith('"') ? text.mid(1, text.size() - 2) : text;
}

// The line without the second half of its quoted text and the closing quote.
QByteArray cutShort(const QByteArray& line)
{
    const int open = line.indexOf('"');
    const int close = line.lastIndexOf('"');
    if (open < 0 || close <= open)
        return line;
    // Half of the text stays, rounded down: "Dock 7" has six characters, so the line ends in "Doc
    // after its opening quote. A line with fewer than two quotes comes back whole.
    return line.left(open + 1 + (close - open - 1) / 2);
}

QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// 04F0214D5A11 becomes 04:F0:21:4D:5A:11; the first pair gets no colon.
QByteArray colonBssid(const QByteArray& bssid)
{
    QByteArray out;
    for (int i = 0; i < bssid.size(); i += 2)
        out += (i ? ":" : "") + bssid.mid(i, 2);
    return out;
}

// The number is written out again and compared with the text, which refuses forms that toInt()
// accepts, such as "06" or "+6".
bool isNumberIn(const QByteArray& text, int low, int high)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v >= low && v <= high && QByteArray::number(v) == text;
}

bool isIPv4(const QByteArray& text)
{
    const QByteArrayList parts = text.split('.');
    if (parts.size() != 4)
        return false;
    for (const QByteArray& p : parts)
        if (!isNumberIn(p, 0, 255))
            return false;
    return true;
}

// Counts bytes, so a character that takes two bytes in UTF-8 uses up two of the limit.
bool isLength(const QByteArray& text, int low, int high)
{
    return text.size() >= low && text.size() <= high;
}

// A NINA text parameter: in double quotes, or bare without any quote.
bool isNinaText(const QByteArray& value)
{
    if (!value.startsWith('"'))
        return !value.contains('"');
    return value.size() >= 2 && value.endsWith('"') && !value.mid(1, value.size() - 2).contains('"');
}

// "a,b,rest": the first two comma-separated fields and everything after them.
void splitTwo(const QByteArray& params, QByteArray& a, QByteArray& b, QByteArray& rest, int& count)
{
    // Fields that are not there leave b and rest untouched, so callers pass them in empty. For
    // 0,2,"a,b" the result is a = 0, b = 2, rest = "a,b" with its quotes, and count = 3: commas
    // after the second one belong to the value.
    const int c1 = params.indexOf(',');
    a = c1 < 0 ? params : params.left(c1);
    count = params.isEmpty() ? 0 : 1;
    if (c1 < 0)
        return;
    const int c2 = params.indexOf(',', c1 + 1);
    b = c2 < 0 ? params.mid(c1 + 1) : params.mid(c1 + 1, c2 - c1 - 1);
    count = 2;
    if (c2 < 0)
        return;
    rest = params.mid(c2 + 1);
    count = 3;
}
} // namespace

// Two entries share a name and passphrase and differ in signal, -55 and -68, so a join to "Harbour
// Net" has to choose and ends at the first.
QList<xSimWiFiModule::AccessPoint> xSimWiFiModule::defaultAccessPoints()
{
    return {
        {"04F0214D5A11", "Harbour Net", 6, -55, Wpa2Psk, "harbour2024"},
        {"04F0214D5A22", "Dock 7", 1, -72, Open, ""},
        {"04F0214D5A33", "Harbour Net", 11, -68, Wpa2Psk, "harbour2024"},
        {"04F0214D5A44", "TOKYO_NET", 6, -81, Wpa2Psk, "tokyo-2024"},
        {"04F0214D5A55", "Quay Old", 3, -64, WpaPsk, "quay-wpa-1"},
    };
}

// These names contain commas and the marks that open sentences, prompts and replies. A ConJing
// scan line begins with the bare name, so the sixth entry gives a line that starts with +ERR=-4
// although nothing was refused.
QList<xSimWiFiModule::AccessPoint> xSimWiFiModule::markedAccessPoints()
{
    return {
        {"04F0214D5B11", "$GPS Quay", 6, -52, Wpa2Psk, "gps-quay-1"},
        {"04F0214D5B22", "<Harbour>", 1, -61, Open, ""},
        {"04F0214D5B33", "Pier+1", 11, -70, WpaPsk, "pier-plus-1"},
        {"04F0214D5B44", "+ok,Cafe", 3, -58, Wpa2Psk, "cafe-guest-1"},
        {"04F0214D5B55", "!AIVDM,1", 9, -77, Open, ""},
        {"04F0214D5B66", "+ERR=-4", 4, -83, Wpa2Psk, "refused-1"},
        {"04F0214D5B77", "$<+ok>,x", 13, -66, Open, ""},
    };
}

// The two numbers are kept as one value, comma included. That works on the way in because
// splitTwo() stops after two commas: 0,5,2,2 leaves "2,2" as the value of tag 5.
QByteArray xSimWiFiModule::ninaSecurity(Security security)
{
    switch (security) {
    case WpaPsk: return "2,1";
    case Wpa2Psk: return "2,2";
    case Open: break;
    }
    return "1,1";
}

// These words are both the stored setting and what tryJoin() compares; the SCAN answer has its own
// shorter ones, WPA2 and WPA.
QByteArray xSimWiFiModule::conJingSecurity(Security security)
{
    switch (security) {
    case WpaPsk: return "WPA-PSK";
    case Wpa2Psk: return "WPA2-PSK";
    case Open: break;
    }
    return "NONE";
}

// Goes past the checks that a command would meet, so a test can set an empty passphrase or one of
// a length the module itself refuses.
void xSimWiFiModule::setAccessPointSecurity(Security security, const QByteArray& passphrase)
{
    const bool nina = m_Kind == NINA;
    setSetting(nina ? "ap.5" : "apsec", nina ? ninaSecurity(security) : conJingSecurity(security));
    setSetting(nina ? "ap.8" : "appsk", passphrase);
}

void xSimWiFiModule::setStationSecurity(Security security, const QByteArray& passphrase)
{
    const bool nina = m_Kind == NINA;
    setSetting(nina ? "sta.5" : "stasec", nina ? ninaSecurity(security) : conJingSecurity(security));
    setSetting(nina ? "sta.8" : "stapsk", passphrase);
}

// The access point and station switches are opposites and must change together: ninaAnswer() looks
// at ap.0 for the address it reports, while the restart looks at sta.0 to decide on joining.
// m_Joined stays as it is.
void xSimWiFiModule::setAccessPointMode(bool on)
{
    if (m_Kind == NINA) {
        setSetting("ap.0", on ? "1" : "0");
        setSetting("sta.0", on ? "0" : "1");
    } else {
        setSetting("opmode", on ? "0" : "1");
        setSetting("dhcpden", on ? "1" : "0");
        setSetting("dhcpcen", on ? "0" : "1");
    }
}

xSimWiFiModule::xSimWiFiModule(Kind kind, QObject* parent)
    : QObject(parent), m_Kind(kind), m_AccessPoints(defaultAccessPoints())
{
    // The keys are the side, a dot and the tag number used in the commands. ninaAnswer() refuses a
    // tag without an entry here, so a new tag needs a starting value in every configuration.
    if (kind == NINA) {
        m_Current = {
            {"ap.0", "1"},   {"ap.2", "RIZ-ErAz"},      {"ap.4", "1"},           {"ap.5", "2,2"},
            {"ap.8", ""},    {"ap.101", "192.168.2.1"}, {"ap.102", "255.255.255.0"}, {"ap.103", "192.168.2.1"},
            {"ap.106", "1"}, {"sta.0", "0"},            {"sta.2", ""},           {"sta.5", "1,1"},
            {"sta.8", ""},   {"sta.100", "2"},          {"port", "3333"},        {"wifi", "1"},
        };
        // The other configurations start unused: inactive, open, nothing named.
        for (int k = 1; k < NinaConfigurations; ++k) {
            const QByteArray ap = ninaPrefix(true, k);
            const QByteArray sta = ninaPrefix(false, k);
            // The first pair spells out its type because a list of bare braces gives the loop
            // nothing to deduce one from.
            for (const auto& [tag, value] : {std::pair<const char*, const char*>{"0", "0"},
                                             {"2", ""},
                                             {"4", "1"},
                                             {"5", "1,1"},
                                             {"8", ""},
                                             {"101", "0.0.0.0"},
                                             {"102", "0.0.0.0"},
                                             {"103", "0.0.0.0"},
                                             {"106", "0"}})
                m_Current.insert(ap + tag, value);
            for (const auto& [tag, value] :
                 {std::pair<const char*, const char*>{"0", "0"}, {"2", ""}, {"5", "1,1"}, {"8", ""}, {"100", "2"}})
                m_Current.insert(sta + tag, value);
        }
    } else {
        m_Current = {
            {"wlanen", "1"}, {"opmode", "0"}, {"apssid", "RIZ-ErAz"}, {"apchan", "1"},  {"apsec", "NONE"},
            {"appsk", ""},   {"sta", ""},     {"stasec", "NONE"},     {"stapsk", ""},   {"ip", "192.168.2.1"},
            {"mask", "255.255.255.0"},        {"port", "3333"},       {"dhcpden", "1"}, {"dhcpcen", "0"},
        };
    }
    // Both copies start equal, so a restart before any store command brings back these values.
    m_Stored = m_Current;
    m_Restart.setSingleShot(true);
    connect(&m_Restart, &QTimer::timeout, this, [this] {
        if (m_Kind == NINA) {
            // Changes that were not stored are lost here. The join comes before +STARTUP, so a
            // status query sent in reply to that line already sees its result. A ConJing module
            // reloads nothing, as APPLY stored its settings before starting the timer.
            m_Current = m_Stored;
            m_Joined = -1;
            if (m_Current.value("sta.0") == "1")
                tryJoin();
            emit output("+STARTUP\r\n");
        }
    });
}

// Writes both copies, so that the value survives a restart; it is not checked, and no join follows
// from it.
void xSimWiFiModule::setSetting(const QByteArray& name, const QByteArray& value)
{
    m_Current[name] = value;
    m_Stored[name] = value;
}

// Emitted directly, past answer() and its faults, and without the <+ok> prompt that follows a
// computed ConJing answer.
void xSimWiFiModule::confirmBridge()
{
    if (!isRestarting())
        emit output((m_Kind == NINA ? kOk : kCjOk) + "\r\n");
}

void xSimWiFiModule::sendLinkDown()
{
    // Cleared before the report goes out, so that a status query made on receiving it finds no
    // network.
    m_Joined = -1;
    emit output("+UUWLD:0,4\r\n");
}

void xSimWiFiModule::releaseHeld()
{
    // The list is copied and emptied first: a receiver may send a new command while this loop
    // runs, and an answer held then waits for the next release.
    const QByteArrayList held = m_HeldOutput;
    m_HeldOutput.clear();
    for (const QByteArray& bytes : held)
        emit output(bytes);
}

// The held parts leave joined as one output, where releaseHeld() emits each answer separately.
void xSimWiFiModule::sendLateReplies()
{
    const QByteArrayList held = m_Late.all();
    if (!held.isEmpty())
        emit output(held.join());
}

void xSimWiFiModule::sendDueReplies(const QByteArray& command)
{
    const QByteArrayList due = m_Late.due(command);
    if (!due.isEmpty())
        emit output(due.join());
}

void xSimWiFiModule::takeLine(const QByteArray& line)
{
    // A restarting module is deaf: the line is not even recorded in m_Commands.
    if (isRestarting())
        return;
    const QByteArray command = withoutLineEnd(line);
    // Recorded before any check, so empty and refused lines are in the list too, without their
    // line ends.
    m_Commands << command;
    if (m_Echo && m_Kind == NINA)
        emit output(line);
    // Held answers due after this command go once its own answer went.
    const auto release = qScopeGuard([this, command] { sendDueReplies(command); });
    // An empty line gets no answer, but the guard above still runs.
    if (command.isEmpty())
        return;
    const bool crlf = line.endsWith("\r\n");
    if (m_Kind == NINA && !crlf) {
        answer(command, {kError});
        return;
    }
    // The dialects want different line ends: NINA needs CR LF, ConJing a bare LF. AT+SCAN with CR
    // LF therefore gets +ERR=-1 here, and this refusal comes without the prompt.
    if (m_Kind == ConJing && (crlf || !line.endsWith('\n'))) {
        answer(command, {"+ERR=-1"});
        return;
    }
    // A scripted reply replaces the command's effect as well: no setting changes and no restart
    // begins. The prompt is not added either, so a ConJing script lists it itself. An empty list
    // makes the module silent for that command.
    if (m_Replies.contains(command)) {
        answer(command, m_Replies.value(command));
        return;
    }
    if (m_Kind == NINA) {
        answer(command, ninaAnswer(command));
    } else {
        QByteArrayList lines = conJingAnswer(command);
        // Errors get the prompt too, as a line of its own at the end.
        lines << kPrompt;
        answer(command, lines);
    }
}

// The lines are given without CR LF, which answer() adds; a second script for the same command
// replaces the first.
void xSimWiFiModule::setReply(const QByteArray& command, const QByteArrayList& lines)
{
    m_Replies.insert(command, lines);
}

// The faults work in a fixed order: stray lines go in front, then lines are lost or cut, then the
// last one is repeated, and then the rest is sent, delayed or held. All are looked up by the
// command text without its line end. An answer with no lines returns at once and leaves one-time
// faults waiting.
void xSimWiFiModule::answer(const QByteArray& command, const QByteArrayList& answerLines)
{
    if (answerLines.isEmpty())
        return;
    QByteArrayList lines;
    // Lines about configuration k precede the real answer. They pass through the lost and cut
    // rules below like the others, and tag 8 is among them just when passphrases can be read.
    if (m_Kind == NINA && m_Stray.contains(command)) {
        const int k = m_Stray.value(command);
        const QByteArray configuration = QByteArray::number(k);
        const QByteArray tags = m_PassphraseReads ? "0,2,5,8" : "0,2,5";
        lines << ninaTagLines("UWAPC", configuration, ninaPrefix(true, k), tags)
              << ninaTagLines("UWSC", configuration, ninaPrefix(false, k), tags);
    }
    lines << answerLines;
    QByteArrayList kept;
    for (const QByteArray& l : lines) {
        bool lost = false;
        // Matching is by the start of the line, so one entry such as +UWSCAN: removes a whole scan
        // and leaves its OK.
        for (const QByteArray& start : m_Lost.value(command))
            lost = lost || l.startsWith(start);
        bool cut = false;
        for (const QByteArray& start : m_Cut.value(command))
            cut = cut || l.startsWith(start);
        // Losing wins over cutting. The line end is added after the cut, so a shortened line still
        // ends in CR LF.
        if (!lost)
            kept << (cut ? cutShort(l) : l) + "\r\n";
    }
    if (kept.isEmpty())
        return;
    // remove() reports whether the command was listed and takes it off, so the repeat happens
    // once.
    if (m_RepeatResult.remove(command))
        kept << kept.last();
    // Comes after the repeat so that the doubled line is counted: three lines in kept give 2 as
    // the last value. take() makes this a one-time fault.
    if (m_LateResult.contains(command))
        m_Late.schedule(command, {m_LateResult.take(command), {}, 1, int(kept.size()) - 1});
    const QByteArray bytes = kept.join();
    QByteArrayList now;
    // Once m_Late has taken the answer, just the part it put into now is sent, and the m_Held
    // branch is skipped.
    if (m_Late.take(command, kept, now)) {
        if (!now.isEmpty())
            emit output(now.join());
        return;
    }
    // m_Held is left unchanged, so further answers to the same command queue up behind this one in
    // order.
    if (m_Held.contains(command))
        m_HeldOutput << bytes;
    else
        emit output(bytes);
}

// Starts the timer and nothing else: m_Current stays in force until it runs out, and the reply to
// the command that asked for the restart still goes out, since answer() does not look at the
// timer.
void xSimWiFiModule::restart()
{
    m_Restart.start(m_RestartMs);
}

// The pointer leads into m_AccessPoints and is good until that list changes. The upper bound
// covers a list that has become shorter than the index.
const xSimWiFiModule::AccessPoint* xSimWiFiModule::joined() const
{
    return m_Joined >= 0 && m_Joined < m_AccessPoints.size() ? &m_AccessPoints[m_Joined] : nullptr;
}

// Picks the strongest access point whose name, security and passphrase all fit. The old link is
// dropped first, so a failed attempt ends with no network, not with the previous one.
void xSimWiFiModule::tryJoin()
{
    m_Joined = -1;
    const bool nina = m_Kind == NINA;
    const QByteArray ssid = setting(nina ? "sta.2" : "sta");
    const QByteArray passphrase = setting(nina ? "sta.8" : "stapsk");
    const QByteArray security = setting(nina ? "sta.5" : "stasec");
    for (int i = 0; i < m_AccessPoints.size(); ++i) {
        const AccessPoint& ap = m_AccessPoints[i];
        // A NINA station set to a passphrase takes WPA and WPA2 alike; a
        // ConJing station needs the access point's own security.
        const bool fits = nina ? (ap.secured() ? security.startsWith("2,") : security == "1,1")
                               : security == conJingSecurity(ap.security);
        // An open network is joined whatever passphrase is set.
        if (ap.ssid != ssid || !fits || (ap.secured() && ap.passphrase != passphrase))
            continue;
        // The comparison is strict, so of two equally strong entries the earlier one stays.
        if (m_Joined < 0 || ap.rssi > m_AccessPoints[m_Joined].rssi)
            m_Joined = i;
    }
}

// --- NINA ------------------------------------------------------------------------

QByteArray xSimWiFiModule::ninaPrefix(bool accessPoint, int configuration)
{
    // Configuration 0 carries no number: ap.5 is its tag 5, ap1.5 is that of configuration 1.
    const QByteArray side = accessPoint ? "ap" : "sta";
    return (configuration == 0 ? side : side + QByteArray::number(configuration)) + '.';
}

QByteArrayList xSimWiFiModule::ninaTagLines(const QByteArray& keyword, const QByteArray& configuration,
                                            const QByteArray& prefix, const QByteArray& tags) const
{
    // One line per tag, in the order asked; with the starting settings, tag 4 of access point 0
    // reads +UWAPC:0,4,1. Names and passphrases go through ninaText(), other values stay bare.
    QByteArrayList lines;
    for (const QByteArray& tag : tags.split(',')) {
        const QByteArray value = setting(prefix + tag);
        const bool text = tag == "2" || tag == "8";
        lines << "+" + keyword + ":" + configuration + "," + tag + "," + (text ? ninaText(value) : value);
    }
    return lines;
}

// What a NINA module takes for a setting (the value as sent, quotes included).
bool xSimWiFiModule::ninaTakes(const QByteArray& name, const QByteArray& value) const
{
    const QByteArray text = unquoted(value);
    // Every configuration takes the same: "ap2.8" as "ap.8".
    const int dot = name.indexOf('.');
    // Some tags are accepted on one side alone, such as 100 for the station and 101 for the access
    // point.
    const QByteArray side = name.startsWith("ap") ? "ap" : "sta";
    const QByteArray tag = name.mid(dot + 1);
    if (tag == "2")
        return isNinaText(value) && isLength(text, 1, 32);
    // The length is measured without the quotes. An empty passphrase is refused, although it is
    // the starting value, so a command cannot clear one.
    if (tag == "8")
        return isNinaText(value) && isLength(text, 8, 63);
    if (tag == "5")
        return value == "1,1" || value == "2,1" || value == "2,2";
    if (side == "ap" && tag == "4")
        return isNumberIn(value, 1, 13);
    if (tag == "0" || (side == "ap" && tag == "106"))
        return value == "0" || value == "1";
    if (side == "sta" && tag == "100")
        return value == "1" || value == "2";
    if (side == "ap" && (tag == "101" || tag == "102" || tag == "103"))
        return isIPv4(value);
    // A tag that has an entry but no rule above can be read and not written.
    return false;
}

QByteArrayList xSimWiFiModule::ninaAnswer(const QByteArray& command)
{
    if (command == "AT")
        return {kOk};
    if (command == "ATI9")
        return {QByteArray(NinaVersion) + ',' + ninaText("ZRN"), kOk};
    if (command == "AT+UWAPMACADDR")
        return {"+UWAPMACADDR:" + m_Mac, kOk};
    if (command == "AT&W") {
        // Storing is a separate step: a station name set with AT+UWSC is gone after AT+CPWROFF
        // unless AT&W came between them.
        m_Stored = m_Current;
        return {kOk};
    }
    if (command == "AT+CPWROFF") {
        restart();
        return {kOk};
    }
    if (command == "AT+UWSSTAT") {
        // The same four lines come with or without a network; without one they carry an empty
        // name, a zero address, channel 0 and state 0.
        const AccessPoint* ap = joined();
        return {"+UWSSTAT:0," + ninaText(ap ? ap->ssid : QByteArray()),
                "+UWSSTAT:1," + (ap ? ap->bssid : QByteArray("000000000000")),
                "+UWSSTAT:2," + QByteArray::number(ap ? ap->channel : 0), ap ? "+UWSSTAT:3,2" : "+UWSSTAT:3,0", kOk};
    }
    if (command == "AT+UWSCAN") {
        QByteArrayList lines;
        // With the radio setting off the scan still succeeds: it lists nothing and ends in OK.
        if (setting("wifi") == "1")
            for (const AccessPoint& ap : m_AccessPoints)
                lines << "+UWSCAN:" + ap.bssid + ",1," + ninaText(ap.ssid) + ',' + QByteArray::number(ap.channel) + ','
                             + QByteArray::number(ap.rssi) + ','
                             + (ap.security == Wpa2Psk ? "3" : ap.security == WpaPsk ? "2" : "0") + ",0,0";
        return lines << kOk;
    }
    // The first equals sign divides the command, so a name or passphrase may contain more of them.
    const int eq = command.indexOf('=');
    if (eq < 0)
        return {kError};
    const QByteArray name = command.left(eq);
    QByteArray a, b, rest;
    int count = 0;
    splitTwo(command.mid(eq + 1), a, b, rest, count);
    if (name == "AT+UWAPC" || name == "AT+UWSC") {
        const bool ap = name == "AT+UWAPC";
        const QByteArray keyword = ap ? "UWAPC" : "UWSC";
        // Checked before toInt(), which makes the conversion certain and keeps a form like "01"
        // from reaching the prefix.
        if (!isNumberIn(a, 0, NinaConfigurations - 1))
            return {kError};
        const QByteArray prefix = ninaPrefix(ap, a.toInt());
        // Neither list includes tag 8, so reading a whole configuration does not show the
        // passphrase.
        if (count == 1)
            return ninaTagLines(keyword, a, prefix, ap ? "0,2,4,5,101,102,103,106" : "0,2,5,100") << kOk;
        if (!m_Current.contains(prefix + b))
            return {kError};
        // The shift binds tighter than the conditional, so kOk is appended to the tag line alone
        // and OK comes once in either case. An unreadable passphrase thus answers OK with no
        // value.
        if (count == 2)
            return b == "8" && !m_PassphraseReads ? QByteArrayList{kOk} : ninaTagLines(keyword, a, prefix, b) << kOk;
        // The value is checked with its quotes, since an unbalanced one must be refused, and
        // stored without them, since tryJoin() compares it with bare names.
        if (!ninaTakes(prefix + b, rest))
            return {kError};
        m_Current[prefix + b] = unquoted(rest);
        return {kOk};
    }
    // Only configuration 0's station joins; the others' actions are taken.
    if ((name == "AT+UWSCA" || name == "AT+UWAPCA") && a != "0" && isNumberIn(a, 1, NinaConfigurations - 1)
        && count == 2)
        return {kOk};
    if ((name == "AT+UWSCA" || name == "AT+UWAPCA") && a == "0" && count == 2) {
        // Action 3 joins and action 4 leaves. The reply is OK even when no access point fits;
        // AT+UWSSTAT shows the outcome.
        if (name == "AT+UWSCA" && b == "3")
            tryJoin();
        if (name == "AT+UWSCA" && b == "4")
            m_Joined = -1;
        return {kOk};
    }
    if (name == "AT+UDSC" && a == "1") {
        if (count == 1)
            return {"+UDSC:1,1," + setting("port"), kOk};
        // The port is writable in the form 1,1,<port>, so AT+UDSC=1,1,3333 is taken and port 0 is
        // refused.
        if (count == 3 && b == "1" && isNumberIn(rest, 1, 65535)) {
            m_Current["port"] = rest;
            return {kOk};
        }
        return {kError};
    }
    if (name == "AT+UWCFG" && a == "0") {
        if (count == 1)
            return {"+UWCFG:0," + setting("wifi"), kOk};
        if (count != 2 || (b != "0" && b != "1"))
            return {kError};
        // The scan reads this setting; an existing link in m_Joined is left alone.
        m_Current["wifi"] = b;
        return {kOk};
    }
    if (name == "AT+UNSTAT" && a == "0" && count == 2) {
        const bool client = setting("ap.0") != "1";
        if (b == "101")
            return {"+UNSTAT:0,101," + (client ? (joined() ? QByteArray("192.168.1.57") : "0.0.0.0") : setting("ap.101")),
                    kOk};
        if (b == "102")
            return {"+UNSTAT:0,102," + (client ? QByteArray("255.255.255.0") : setting("ap.102")), kOk};
    }
    if (name == "AT+UDCFG" || name == "AT+UMSM" || name == "AT+UBTMODE")
        return {kOk};
    return {kError};
}

// --- ConJing ---------------------------------------------------------------------

// What a ConJing module takes for a setting.
bool xSimWiFiModule::conJingTakes(const QByteArray& name, const QByteArray& value) const
{
    // The names are the setting keys, not the command words. Quotes mean nothing in this dialect:
    // they count towards the length and are stored as part of the value.
    if (name == "apssid" || name == "sta")
        return isLength(value, 1, 32);
    if (name == "appsk" || name == "stapsk")
        return isLength(value, 8, 63);
    if (name == "apsec" || name == "stasec")
        return value == "NONE" || value == "WPA-PSK" || value == "WPA2-PSK";
    if (name == "apchan")
        return isNumberIn(value, 1, 13);
    if (name == "port")
        return isNumberIn(value, 1, 65535);
    if (name == "opmode" || name == "wlanen" || name == "dhcpden" || name == "dhcpcen")
        return value == "0" || value == "1";
    return false;
}

// A malformed or unknown command gives -2, a known one with an unacceptable value -4. The prompt
// is not part of the result, because takeLine() appends it.
QByteArrayList xSimWiFiModule::conJingAnswer(const QByteArray& command)
{
    if (!command.startsWith("AT+"))
        return {"+ERR=-2"};
    const QByteArray body = command.mid(3);
    const int eq = body.indexOf('=');
    const QByteArray name = eq < 0 ? body : body.left(eq);
    const QByteArray arg = eq < 0 ? QByteArray() : body.mid(eq + 1);
    const bool query = arg == "?";
    // The mode decides which side SECMODE and PSK read and write, so OPMODE has to be set before
    // them: after AT+OPMODE=1 they reach the station's settings.
    const bool ap = setting("opmode") == "0";
    static const QMap<QByteArray, QByteArray> simple = {
        {"WLANEN", "wlanen"}, {"OPMODE", "opmode"}, {"APSSID", "apssid"},   {"APCHAN", "apchan"},
        {"STA", "sta"},       {"TCPPORT", "port"},  {"DHCPDEN", "dhcpden"}, {"DHCPCEN", "dhcpcen"},
    };
    const QByteArray refused = "+ERR=-4";
    if (simple.contains(name) && eq >= 0) {
        if (query)
            return {"+ok=" + setting(simple.value(name))};
        if (!conJingTakes(simple.value(name), arg))
            return {refused};
        m_Current[simple.value(name)] = arg;
        return {kCjOk};
    }
    if (name == "SECMODE" && eq >= 0) {
        const QByteArray side = ap ? "apsec" : "stasec";
        if (query)
            return {"+ok=" + setting(side)};
        if (!conJingTakes(side, arg))
            return {refused};
        m_Current[side] = arg;
        return {kCjOk};
    }
    if (name == "PSK" && eq >= 0) {
        const QByteArray side = ap ? "appsk" : "stapsk";
        if (query)
            return {"+ok=0," + setting(side)};
        // What stands before the first comma is not looked at, and the rest is the passphrase,
        // further commas included: AT+PSK=0,ab,cdefgh stores "ab,cdefgh".
        const int comma = arg.indexOf(',');
        if (comma < 0 || !conJingTakes(side, arg.mid(comma + 1)))
            return {refused};
        m_Current[side] = arg.mid(comma + 1);
        return {kCjOk};
    }
    if (name == "SYSIPSET" && eq >= 0) {
        if (query)
            return {"+ok=" + setting("ip") + ',' + setting("mask")};
        const QByteArrayList parts = arg.split(',');
        // Both addresses are checked before either is written, so a refused command changes
        // neither.
        if (parts.size() != 2 || !isIPv4(parts[0]) || !isIPv4(parts[1]))
            return {refused};
        m_Current["ip"] = parts[0];
        m_Current["mask"] = parts[1];
        return {kCjOk};
    }
    // Works bare and with a question mark. An access point reports its own address, a station a
    // fixed one while joined.
    if (name == "SYSIP" && (eq < 0 || query))
        return {"+ok=" + (ap ? setting("ip") : (joined() ? QByteArray("192.168.1.60") : "0.0.0.0"))};
    if (name == "VER" && query)
        return {QByteArray("+ok=") + ConJingVersion};
    if (name == "STALINK" && eq < 0) {
        const AccessPoint* link = joined();
        return {link ? "+ok=" + colonBssid(link->bssid) + ',' + QByteArray::number(link->channel)
                     : QByteArray("+ok=Not-Associated")};
    }
    if (name == "SCAN" && eq < 0) {
        // The +ok= line stands alone ahead of the networks. Names are unquoted, so one with a
        // comma adds a field; the four fields after the name can be told reliably from the right.
        QByteArrayList lines = {"+ok="};
        if (setting("wlanen") == "1")
            for (const AccessPoint& p : m_AccessPoints)
                lines << p.ssid + ',' + colonBssid(p.bssid) + ',' + QByteArray::number(p.channel) + ','
                             + QByteArray::number(p.rssi) + ','
                             + (p.security == Wpa2Psk ? "WPA2" : p.security == WpaPsk ? "WPA" : "NONE");
        return lines;
    }
    if (name == "APPLY" && eq < 0) {
        m_Stored = m_Current;
        // From here lines are ignored until the timer runs out, though this +ok still goes out.
        restart();
        return {kCjOk};
    }
    if (name == "WAPPLY" && eq < 0) {
        m_Stored = m_Current;
        // Takes effect at once, without a restart. The reply is +ok whether or not the station
        // found its network; STALINK tells.
        if (ap)
            m_Joined = -1;
        else
            tryJoin();
        return {kCjOk};
    }
    if (name == "SYSAPPLY" && eq < 0) {
        m_Stored = m_Current;
        return {kCjOk};
    }
    // Known words in the wrong form end here too, such as AT+SCAN=1 or AT+APSSID without an equals
    // sign.
    return {"+ERR=-2"};
}
