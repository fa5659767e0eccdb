// The NINA and ConJing module pages against generated module states: what a
// module may hold over each setting's domain (both modes, the service off,
// SSIDs with commas, blanks, lower case and the longest length, channels the
// list does not offer, every security, any address, gateway, DHCP switch and
// port) and reads that lose replies, or get one past its window, after one
// to three more commands (a reply that belongs to no line changes nothing;
// a NINA's, naming its keyword, may be taken as read), ConJing scans whose
// SSIDs hold '$', '!', '<', "+ok" or commas, and a NINA speaking as one in the
// field does: echoing each command, writing its texts bare, cutting its SSID
// line short, giving a result code twice or late. The page alone, its machine on the
// test's clock, talks to the simulated module directly: the page's lines go
// to the module as the device's bridge passes them, the module's lines come
// back as the Wi-Fi page forwards them. For every state:
// - what each field shows is what the module holds, the scan list every
//   network the module listed, as it listed it; the bridge is off after the read;
// - Program with nothing edited leaves the module as it was, or is refused
//   with a reason naming what was not read, and sends nothing; a query whose
//   answer lost one of its lines left the rest read;
// - one edit changes that setting alone, as the module holds it and keeps it;
// - the service switch changes the service alone; a factory reset changes
//   only what it programs, to its defaults (a NINA's waits for its MAC);
// - a NINA's other configurations (1-3), holding SSIDs and passphrases of
//   their own (commas, blanks, non-ASCII), answering passphrase reads, their
//   lines now and then come unasked amid the read's answers: nothing changes
//   them, and none of their passphrases leaves the program in clear (the
//   page's views, the debug output, the lines sent, the settings file).
// A failure prints the seed and the smallest failing state found by putting
// the state's settings back to a plain module's one by one. A CI run tries a
// fixed seed; ZARN_CHECK_SEED and ZARN_CHECK_STATES run others by hand.
#include "tWiFiDirect.h"
#include "tWiFiRig.h"

#include "support/xDeviceStates.h"
#include "support/xLogCapture.h"
#include "support/xModalAnswers.h"
#include "support/xSimWiFiModule.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSwitchButton.h"

#include "core/xqSettings.h"

#include <QAbstractButton>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace {
using S = xSimWiFiModule;
using tWiFiDirect::tDirect;
using NINA = xWiFi_Module_NINA;
using CJ = xWiFi_Module_ConJing;
using Define = xWiFi_Module_Define;

// Types the text as a person does, key by key.
void type(QWidget* editor, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    }
}

void retype(xqLineEdit* editor, const QString& text)
{
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    type(editor, text);
}

enum class Action { Untouched, Ssid, Channel, Passphrase, Service, Reset };

// One module state, the reply losses of its read and the action after it.
struct tState
{
    bool accessPoint = true;
    bool wifi = true;
    QByteArray ssid = "RIZ-ErAz";
    int channel = 1;
    S::Security security = S::Open;
    QByteArray passphrase;
    QByteArray address = "192.168.2.1";
    QByteArray mask = "255.255.255.0";
    QByteArray gateway = "192.168.2.1";
    QByteArray dhcp = "1"; // NINA: the access point's DHCP server; ConJing: as the mode has it unless "0"/"1" flipped
    bool dhcpFlipped = false; // ConJing: the DHCP switches the other way round
    int port = 3333;
    QByteArray stationSsid;
    S::Security stationSecurity = S::Open;
    QByteArray stationPassphrase;
    QByteArrayList silenced; // read queries left unanswered
    QVector<QPair<QByteArray, QByteArray>> lostLines; // a read query and the start of its answer's line lost
    // A read query whose answer comes late, past so many more commands (its
    // window over, or Program's lines by then).
    QVector<QPair<QByteArray, int>> late;
    QList<S::AccessPoint> scan; // what a ConJing's scan lists; empty: the module's own
    // A NINA as one in the field may speak: echoing each command, its texts
    // bare, the read's SSID line cut short, a read query's result code
    // repeated, or given past so many more commands (its lines in time).
    bool echo = false;
    bool unquoted = false;
    bool cutSsid = false;
    QByteArray repeatedResult;
    QPair<QByteArray, int> lateResult;
    // NINA: the other configurations' settings ("ap2.8" and so on), whether
    // a passphrase read gives the passphrase, and read queries answered after
    // a configuration's lines, unasked.
    QVector<QPair<QByteArray, QByteArray>> others;
    bool passphraseReads = false;
    QVector<QPair<QByteArray, int>> strays;
    Action action = Action::Untouched;
    QString typed; // the SSID or passphrase typed
    int pickedChannel = 0;

    QString describe() const
    {
        static const char* actions[] = {"untouched Program", "SSID edit",      "channel edit",
                                        "passphrase edit",   "service switch", "factory reset"};
        const auto q = [](const QByteArray& t) { return '"' + QString::fromLatin1(t) + '"'; };
        QStringList parts;
        parts << (accessPoint ? "AP" : "client") << QStringLiteral("wifi %1").arg(wifi) << "ssid " + q(ssid)
              << QStringLiteral("channel %1").arg(channel) << QStringLiteral("security %1").arg(int(security))
              << "passphrase " + q(passphrase) << "address " + q(address) << "mask " + q(mask)
              << "gateway " + q(gateway) << "dhcp " + q(dhcp) + (dhcpFlipped ? " flipped" : "")
              << QStringLiteral("port %1").arg(port) << "station " + q(stationSsid)
              << QStringLiteral("station security %1").arg(int(stationSecurity))
              << "silenced {" + QString::fromLatin1(silenced.join(' ')) + "}";
        QStringList lines;
        for (const auto& [query, start] : lostLines)
            lines << QString::fromLatin1(query + " \"" + start + '"');
        QStringList lateAnswers;
        for (const auto& [query, after] : late)
            lateAnswers << QStringLiteral("%1 past %2 command(s)").arg(QString::fromLatin1(query)).arg(after);
        QStringList scanned;
        for (const S::AccessPoint& p : scan)
            scanned << q(p.ssid);
        parts << "scan {" + scanned.join(QStringLiteral("; ")) + "}";
        parts << "lines lost {" + lines.join(QStringLiteral("; ")) + "}"
              << "late {" + lateAnswers.join(QStringLiteral("; ")) + "}"
              << QStringLiteral("echo %1, bare texts %2, SSID cut %3").arg(echo).arg(unquoted).arg(cutSsid)
              << "result repeated {" + QString::fromLatin1(repeatedResult) + "}"
              << (lateResult.first.isEmpty() ? QStringLiteral("result late {}")
                                             : QStringLiteral("result late {%1 past %2 command(s)}")
                                                   .arg(QString::fromLatin1(lateResult.first))
                                                   .arg(lateResult.second))
              << QString::fromLatin1(actions[int(action)]) + ' '
                     + (action == Action::Channel ? QString::number(pickedChannel) : '"' + typed + '"');
        QStringList other;
        for (const auto& [name, value] : others)
            other << QString::fromLatin1(name) + " \"" + QString::fromUtf8(value) + '"';
        QStringList stray;
        for (const auto& [query, configuration] : strays)
            stray << QStringLiteral("%1 after configuration %2").arg(QString::fromLatin1(query)).arg(configuration);
        parts << "other configurations {" + other.join(QStringLiteral("; ")) + "}"
              << QStringLiteral("passphrase reads %1").arg(passphraseReads)
              << "unasked {" + stray.join(QStringLiteral("; ")) + "}";
        return parts.join(QStringLiteral(", "));
    }
};

class tGenerator
{
public:
    // Time comes from a generator of its own: the states the seed drew
    // before stay as they were.
    // So do the scan rows, and the way a NINA speaks.
    explicit tGenerator(quint32 seed)
        : m_Random(seed), m_Time(seed ^ 0x7157u), m_Scan(seed ^ 0x5ca4u), m_Speech(seed ^ 0x5e3cu),
          m_Others(seed ^ 0x0c3fu)
    {
    }

    tState next(S::Kind kind)
    {
        tState s;
        s.accessPoint = chance(0.7);
        s.wifi = chance(0.85);
        // A ConJing line holding '<' is its prompt, never a reply.
        s.ssid = text(kind, 1, 32, kind == S::NINA ? "\"" : "<");
        s.channel = between(1, 13);
        s.security = S::Security(between(0, 2));
        if (s.security != S::Open)
            s.passphrase = text(kind, 8, 63, "\"<");
        s.address = address();
        s.mask = pick<QByteArray>({"255.255.255.0", "255.255.0.0", "255.255.255.128", "255.0.0.0"});
        s.gateway = chance(0.5) ? s.address : address();
        s.dhcp = chance(0.7) ? "1" : "0";
        s.dhcpFlipped = chance(0.2);
        s.port = chance(0.2) ? pick<int>({1, 65535, 3333}) : between(1, 65535);
        if (chance(0.6)) {
            s.stationSsid = text(kind, 1, 32, "\"<");
            s.stationSecurity = S::Security(between(0, 2));
            if (s.stationSecurity != S::Open)
                s.stationPassphrase = text(kind, 8, 63, "\"<");
        }
        if (chance(0.35)) {
            const std::vector<std::string> reads = kind == S::NINA ? NINA::readCommands() : CJ::readCommands();
            const int n = between(1, 3);
            for (int i = 0; i < n; ++i) {
                const QByteArray query = QByteArray::fromStdString(reads[size_t(between(0, int(reads.size()) - 1))]);
                if (!s.silenced.contains(query))
                    s.silenced << query;
            }
        }
        // One line of an answer lost while the rest of it comes: a NINA tag
        // of the access point's list, or a one-line answer without its value
        // (a ConJing's prompt still comes).
        if (chance(0.3)) {
            if (kind == S::NINA) {
                const QByteArray tag = pick<QByteArray>({"0", "2", "4", "5", "101", "102", "103", "106"});
                s.lostLines << pick<QPair<QByteArray, QByteArray>>({{"AT+UWAPC=0", "+UWAPC:0," + tag + ','},
                                                                   {"AT+UWAPC=0", "+UWAPC:0," + tag + ','},
                                                                   {"AT+UWSC=0,0", "+UWSC:"},
                                                                   {"AT+UDSC=1", "+UDSC:"},
                                                                   {"AT+UWCFG=0", "+UWCFG:"}});
            } else {
                const std::vector<std::string> reads = CJ::readCommands();
                QByteArray query;
                do
                    query = QByteArray::fromStdString(reads[size_t(between(0, int(reads.size()) - 1))]);
                while (query == "AT+STALINK" || query == "AT+SCAN");
                s.lostLines << qMakePair(query, QByteArray("+ok"));
            }
        }
        s.action = Action(between(0, 5));
        // What the fields take; a ConJing text with '<' could not be read
        // back (a line holding '<' is the module's prompt).
        const QByteArray refused = kind == S::NINA ? "\",`{|}~" : "\",`{|}~<";
        if (s.action == Action::Ssid)
            s.typed = QString::fromLatin1(text(kind, 1, 32, refused));
        if (s.action == Action::Passphrase)
            s.typed = QString::fromLatin1(text(kind, 8, 63, refused));
        s.pickedChannel = between(1, 11);
        if (s.pickedChannel == s.channel)
            s.pickedChannel = s.channel % 11 + 1;
        // Now and then a read query's answer past one to three more commands.
        if (std::uniform_int_distribution<int>(0, 3)(m_Time) == 0) {
            const std::vector<std::string> reads = kind == S::NINA ? NINA::readCommands() : CJ::readCommands();
            const auto query = reads[size_t(std::uniform_int_distribution<int>(0, int(reads.size()) - 1)(m_Time))];
            const int after = std::uniform_int_distribution<int>(1, 3)(m_Time);
            // A silenced query has no answer to hold.
            if (!s.silenced.contains(QByteArray::fromStdString(query)))
                s.late << qMakePair(QByteArray::fromStdString(query), after);
        }
        if (kind == S::ConJing)
            s.scan = scanRows();
        if (kind == S::NINA) {
            const auto speech = [this](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(m_Speech);
            };
            const std::vector<std::string> reads = NINA::readCommands();
            const auto anyRead = [&] {
                return QByteArray::fromStdString(reads[size_t(speech(0, int(reads.size()) - 1))]);
            };
            s.echo = speech(0, 2) == 0;
            s.unquoted = speech(0, 3) == 0;
            s.cutSsid = !s.unquoted && speech(0, 5) == 0;
            if (speech(0, 4) == 0)
                s.repeatedResult = anyRead();
            // Its lines in time: a query not silenced, nor late as a whole.
            const QByteArray query = anyRead();
            const int after = speech(1, 3);
            bool whole = s.silenced.contains(query);
            for (const auto& late : s.late)
                whole = whole || late.first == query;
            if (speech(0, 4) == 0 && !whole)
                s.lateResult = qMakePair(query, after);
            otherConfigurations(s);
        }
        return s;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_Random) < p; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }
    template <class T>
    T pick(std::initializer_list<T> items)
    {
        return *(items.begin() + between(0, int(items.size()) - 1));
    }
    QByteArray address()
    {
        return QByteArray::number(between(0, 255)) + '.' + QByteArray::number(between(0, 255)) + '.'
               + QByteArray::number(between(0, 255)) + '.' + QByteArray::number(between(0, 255));
    }
    // Printable ASCII without the excluded characters; now and then the
    // longest length, two blanks, a comma or lower case only.
    QByteArray text(S::Kind, int low, int high, const QByteArray& excluded)
    {
        const int length = chance(0.15) ? high : chance(0.15) ? low : between(low, high);
        QByteArray out;
        const int style = between(0, 5);
        while (out.size() < length) {
            char c = char(between(0x20, 0x7E));
            if (style == 0)
                c = char(between('a', 'z'));
            if (excluded.contains(c))
                continue;
            out += c;
        }
        if (style == 1 && length >= 4)
            out.replace(1, 2, "  ");
        if (style == 2 && length >= 3 && !excluded.contains(','))
            out[length / 2] = ',';
        return out;
    }

    // Now and then a scan of up to five networks whose SSIDs start with what
    // starts the module's other lines or hold it, commas included.
    QList<S::AccessPoint> scanRows()
    {
        const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Scan); };
        QList<S::AccessPoint> points;
        if (draw(0, 2) == 0)
            return points;
        static const char* const starts[] = {"", "$", "!", "<", "+", "+ok", "+ok=", "+ERR=-4", "$<+ok>,"};
        for (int n = draw(1, 5); n > 0; --n) {
            QByteArray ssid = starts[draw(0, int(std::size(starts)) - 1)];
            for (int length = draw(1, 20); length > 0; --length)
                ssid += char(draw(0, 5) == 0 ? pickOf(m_Scan, ",<+$") : draw(0x20, 0x7E));
            QByteArray bssid;
            for (int i = 0; i < 12; ++i)
                bssid += "0123456789ABCDEF"[draw(0, 15)];
            points.append({bssid, ssid.left(32), draw(1, 13), draw(-95, -30), S::Security(draw(0, 2)), "scan pass 1"});
        }
        return points;
    }
    static char pickOf(std::mt19937& random, const char* chars)
    {
        return chars[std::uniform_int_distribution<int>(0, int(std::strlen(chars)) - 1)(random)];
    }

    std::mt19937 m_Random;
    std::mt19937 m_Time;
    std::mt19937 m_Scan;
    std::mt19937 m_Speech;
    std::mt19937 m_Others;

    // A NINA's configurations 1-3, each in use now and then, its access
    // point or station named and secured with a passphrase of its own.
    void otherConfigurations(tState& s)
    {
        const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Others); };
        s.passphraseReads = draw(0, 1) == 0;
        for (int k = 1; k < S::NinaConfigurations; ++k) {
            if (draw(0, 2) == 0)
                continue;
            for (const bool ap : {true, false}) {
                if (draw(0, 1) == 0)
                    continue;
                const QByteArray prefix = S::ninaPrefix(ap, k);
                s.others << qMakePair(prefix + '0', QByteArray("1"));
                s.others << qMakePair(prefix + '2', otherText(1, 32));
                s.others << qMakePair(prefix + '5', S::ninaSecurity(draw(0, 1) ? S::Wpa2Psk : S::WpaPsk));
                s.others << qMakePair(prefix + '8', otherText(8, 63));
            }
        }
        if (draw(0, 2) == 0) {
            const std::vector<std::string> reads = NINA::readCommands();
            s.strays << qMakePair(QByteArray::fromStdString(reads[size_t(draw(0, int(reads.size()) - 1))]),
                                  draw(1, S::NinaConfigurations - 1));
        }
    }
    // A text a NINA takes (no double quote), low to high bytes long: printable
    // ASCII, commas, two blanks and UTF-8 characters among it.
    QByteArray otherText(int low, int high)
    {
        const auto draw = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_Others); };
        static const char* const pieces[] = {",", "  ", "\xC3\xA9", "\xE6\xB8\xAF", "\xC3\xBC", ", ", "'"};
        const int length = draw(low, high);
        QByteArray out;
        while (out.size() < length) {
            QByteArray piece = draw(0, 2) == 0 ? QByteArray(pieces[draw(0, int(std::size(pieces)) - 1)])
                                               : QByteArray(1, char(draw(0x20, 0x7E)));
            if (piece == "\"" || out.size() + piece.size() > high)
                piece = "x";
            out += piece;
        }
        return out;
    }
};

// Whether the query's answer, or a line of it, was lost (or came after its
// window: it belongs to no line). A ConJing result names no query: after a
// query it left unanswered, or answered late, no later query of the read is
// read.
bool lostAnswer(const tState& s, const QByteArray& query)
{
    if (s.silenced.contains(query))
        return true;
    for (const auto& late : s.late)
        if (late.first == query)
            return true;
    for (const auto& lost : s.lostLines)
        if (lost.first == query)
            return true;
    const std::vector<std::string> reads = CJ::readCommands();
    const auto at = [&](const QByteArray& q) { return std::find(reads.begin(), reads.end(), q.toStdString()); };
    if (at(query) == reads.end())
        return false;
    for (const QByteArray& silent : s.silenced)
        if (at(silent) < at(query))
            return true;
    for (const auto& [silent, start] : s.lostLines)
        if (start.isEmpty() && at(silent) < at(query))
            return true;
    for (const auto& late : s.late)
        if (at(late.first) < at(query))
            return true;
    return false;
}

// Whether the NINA's access point tag was not reported.
bool lostTag(const tState& s, const QByteArray& tag)
{
    bool late = false;
    for (const auto& l : s.late)
        late = late || l.first == "AT+UWAPC=0";
    return s.silenced.contains("AT+UWAPC=0") || late
           || s.lostLines.contains({"AT+UWAPC=0", "+UWAPC:0," + tag + ','}) || (tag == "2" && s.cutSsid);
}

// The settings a query's loss leaves unread, as the page names them.
uint32_t unreadBy(S::Kind kind, const tState& s)
{
    auto lost = [&](const char* q) { return lostAnswer(s, q); };
    uint32_t unread = 0;
    if (kind == S::NINA) {
        const std::pair<const char*, uint32_t> tags[] = {
            {"2", Define::Setting_Ssid},     {"4", Define::Setting_Channel}, {"101", Define::Setting_Address},
            {"102", Define::Setting_Mask},   {"103", Define::Setting_Gateway}, {"106", Define::Setting_Dhcp}};
        for (const auto& [tag, setting] : tags)
            if (lostTag(s, tag))
                unread |= setting;
        if (lostTag(s, "0") && lost("AT+UWSC=0,0"))
            unread |= Define::Setting_Mode;
        if (lost("AT+UDSC=1"))
            unread |= Define::Setting_Port;
        return unread;
    }
    if (lost("AT+OPMODE=?"))
        unread |= Define::Setting_Mode;
    if (lost("AT+APSSID=?"))
        unread |= Define::Setting_Ssid;
    if (lost("AT+APCHAN=?"))
        unread |= Define::Setting_Channel;
    if (lost("AT+SYSIPSET=?"))
        unread |= Define::Setting_Address | Define::Setting_Mask;
    if (lost("AT+TCPPORT=?"))
        unread |= Define::Setting_Port;
    if (lost("AT+DHCPDEN=?") || lost("AT+DHCPCEN=?"))
        unread |= Define::Setting_Dhcp;
    return unread;
}

void setUp(S& m, const tState& s)
{
    const bool nina = m.kind() == S::NINA;
    m.setAccessPointMode(s.accessPoint);
    m.setSetting(nina ? "wifi" : "wlanen", s.wifi ? "1" : "0");
    m.setSetting(nina ? "ap.2" : "apssid", s.ssid);
    m.setSetting(nina ? "ap.4" : "apchan", QByteArray::number(s.channel));
    m.setAccessPointSecurity(s.security, s.passphrase);
    m.setSetting(nina ? "port" : "port", QByteArray::number(s.port));
    m.setStationSecurity(s.stationSecurity, s.stationPassphrase);
    m.setSetting(nina ? "sta.2" : "sta", s.stationSsid);
    if (nina) {
        m.setSetting("ap.101", s.address);
        m.setSetting("ap.102", s.mask);
        m.setSetting("ap.103", s.gateway);
        m.setSetting("ap.106", s.dhcp);
    } else {
        m.setSetting("ip", s.address);
        m.setSetting("mask", s.mask);
        if (s.dhcpFlipped) {
            m.setSetting("dhcpden", m.setting("dhcpden") == "1" ? "0" : "1");
            m.setSetting("dhcpcen", m.setting("dhcpcen") == "1" ? "0" : "1");
        }
    }
    for (const QByteArray& query : s.silenced)
        m.setReply(query, {});
    for (const auto& [query, start] : s.lostLines)
        m.loseLines(query, start);
    for (const auto& [query, after] : s.late)
        m.scheduleReply(query, {after});
    if (!s.scan.isEmpty())
        m.setAccessPoints(s.scan);
    m.setEcho(s.echo);
    m.setUnquoted(s.unquoted);
    if (s.cutSsid)
        m.cutLines("AT+UWAPC=0", "+UWAPC:0,2,");
    if (!s.repeatedResult.isEmpty())
        m.repeatResult(s.repeatedResult);
    if (!s.lateResult.first.isEmpty())
        m.lateResult(s.lateResult.first, s.lateResult.second);
    for (const auto& [name, value] : s.others)
        m.setSetting(name, value);
    m.setPassphraseReads(s.passphraseReads);
    for (const auto& [query, configuration] : s.strays)
        m.strayConfiguration(query, configuration);
}

// The settings that differ between two snapshots of the module.
QByteArrayList differences(const QMap<QByteArray, QByteArray>& a, const QMap<QByteArray, QByteArray>& b)
{
    QByteArrayList out;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            out << it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            out << it.key();
    std::sort(out.begin(), out.end());
    return out;
}

// The settings a factory reset programs and their defaults (the SSID and a
// passphrase as the page derived them).
QMap<QByteArray, QByteArray> resetDefaults(S::Kind kind)
{
    if (kind == S::NINA)
        return {{"ap.0", "1"},         {"sta.0", "0"},       {"ap.2", ""},     {"ap.4", "6"},
                {"ap.5", ""},          {"ap.8", ""},         {"ap.101", "192.168.2.1"},
                {"ap.102", "255.255.255.0"}, {"ap.103", "192.168.2.1"}, {"ap.106", "1"}, {"port", "3333"}};
    return {{"opmode", "0"}, {"dhcpden", "1"}, {"dhcpcen", "0"},          {"apssid", "RIZ-ErAz"}, {"apchan", "6"},
            {"apsec", "NONE"}, {"ip", "192.168.2.1"}, {"mask", "255.255.255.0"}, {"port", "3333"}};
}

// The service switch changes the service alone (as the module holds it; a
// NINA keeps it only when told to store); a factory reset changes only what
// it programs, to its defaults, and needs a NINA's MAC.
QString checkServiceOrReset(tDirect& rig, const tState& s, xModalAnswers& modal)
{
    const bool nina = rig.module().kind() == S::NINA;
    qwWiFi_ModulePage* page = rig.page();
    const auto current = rig.module().settings();
    const auto stored = rig.module().storedSettings();
    const int commands = rig.module().commands().size();
    QStringList changedMay;
    QMap<QByteArray, QByteArray> values;
    bool refused = false;
    if (s.action == Action::Service) {
        const QByteArray name = nina ? "wifi" : "wlanen";
        values.insert(name, page->serviceSwitch()->checked() ? "0" : "1");
        changedMay << QString::fromLatin1(name);
        QTest::mouseClick(page->serviceSwitch(), Qt::LeftButton);
    } else if (!page->resetButton()->isEnabled()) {
        // The service is off: no reset to make, nothing changes.
        page->resetButton()->click();
    } else {
        values = resetDefaults(rig.module().kind());
        for (auto it = values.begin(); it != values.end(); ++it)
            changedMay << QString::fromLatin1(it.key());
        refused = nina && s.silenced.contains("AT+UWAPMACADDR");
        page->resetButton()->click();
        if (nina) {
            values["ap.2"] = rig.nina()->ssidEditor()->text().toLatin1();
            values["ap.8"] = rig.nina()->passphraseEditor()->text().toLatin1();
            values.remove("ap.5"); // kept as read, or WPA2 for an open one: secured either way
        }
    }
    if (!rig.run())
        return QStringLiteral("the run did not end");
    if (refused) {
        if (rig.module().commands().size() != commands)
            return QStringLiteral("a reset without the MAC sent lines");
        if (modal.m_Boxes.size() != 1) // why not, before any question
            return QStringLiteral("the boxes: %1").arg(modal.m_Boxes.join(" / "));
        return QString();
    }
    const auto now = rig.module().settings();
    for (const QByteArray& name : differences(current, now))
        if (!changedMay.contains(QString::fromLatin1(name)))
            return QStringLiteral("%1 changed").arg(QString::fromLatin1(name));
    for (const QByteArray& name : differences(stored, rig.module().storedSettings()))
        if (!changedMay.contains(QString::fromLatin1(name)))
            return QStringLiteral("%1 changed as kept").arg(QString::fromLatin1(name));
    for (auto it = values.begin(); it != values.end(); ++it)
        if (now.value(it.key()) != it.value())
            return QStringLiteral("%1 is \"%2\", not \"%3\"")
                .arg(QString::fromLatin1(it.key()), QString::fromLatin1(now.value(it.key())),
                     QString::fromLatin1(it.value()));
    if (s.action == Action::Reset && nina && !values.isEmpty() && now.value("ap.5") == "1,1")
        return QStringLiteral("the reset left the access point open");
    return QString();
}

// Reads the state's module, checks what the page shows, acts and checks the
// module; empty when every property holds, else what broke.
QString checkConfiguration0(S::Kind kind, const tState& s, tDirect& rig, xModalAnswers& modal)
{
    const bool nina = kind == S::NINA;
    qwWiFi_ModulePage* page = rig.page();
    page->handle_btnRead();
    if (!rig.run())
        return QStringLiteral("the read did not end");
    rig.module().clearReplies(); // the replies were lost, not the module's voice
    // What the read lost. A NINA's late answer names its keyword: the page
    // may take it as read, as if it came in time.
    tState read = s;
    if (nina && !s.late.isEmpty()
        && page->entryMessage()->text() != qwWiFi_ModulePage::unreadText(unreadBy(kind, s)))
        read.late.clear();
    const uint32_t unread = unreadBy(kind, read);
    auto lost = [&](const char* q) { return lostAnswer(read, q); };
    if (rig.bridged())
        return QStringLiteral("the bridge stayed on after the read");

    // What each field shows is what the module holds.
    const bool modeRead = !(unread & Define::Setting_Mode);
    if (modeRead && page->accessPointChoice()->isChecked() != s.accessPoint)
        return QStringLiteral("the mode shown is not the module's");
    if (!(unread & Define::Setting_Ssid) && page->ssidEditor()->text() != QString::fromLatin1(s.ssid))
        return QStringLiteral("the SSID shows \"%1\"").arg(page->ssidEditor()->text());
    if (!(unread & Define::Setting_Channel) && page->channelSelector()->getCurrentItemDataValue() != s.channel)
        return QStringLiteral("the channel shows %1").arg(page->channelSelector()->currentText());
    if (!lost(nina ? "AT+UWCFG=0" : "AT+WLANEN=?") && page->serviceSwitch()->checked() != s.wifi)
        return QStringLiteral("the service switch is not the module's");
    if (!nina && s.accessPoint && modeRead && !lost("AT+SECMODE=?")
        && rig.conJing()->noPasswordBox()->isChecked() != (s.security == S::Open))
        return QStringLiteral("\"No Password\" is not the module's security");
    // A client lists each network the scan reported once, as the module wrote it.
    if (!nina && !s.accessPoint && s.wifi && modeRead && !lost("AT+SCAN")) {
        QStringList listed;
        for (const S::AccessPoint& p : s.scan.isEmpty() ? S::defaultAccessPoints() : s.scan)
            if (!listed.contains(QString::fromLatin1(p.ssid)))
                listed << QString::fromLatin1(p.ssid);
        QStringList shown;
        for (int row = 0; row < page->scanModel()->rowCount(); ++row)
            shown << page->scanModel()->item(row, 2)->text();
        if (shown != listed)
            return QStringLiteral("the scan list shows {%1}").arg(shown.join(QStringLiteral("; ")));
    }

    const auto current = rig.module().settings();
    const auto stored = rig.module().storedSettings();
    const int commands = rig.module().commands().size();
    const int runs = rig.runs();
    const bool editable = s.wifi && s.accessPoint && unread == 0;
    if (s.action == Action::Service || s.action == Action::Reset)
        return checkServiceOrReset(rig, s, modal);
    QStringList expected;
    // A text typed over the same text changes nothing the module holds.
    if (editable && s.action == Action::Ssid) {
        retype(page->ssidEditor(), s.typed);
        if (s.typed.toLatin1() != s.ssid)
            expected << (nina ? "ap.2" : "apssid");
    } else if (editable && s.action == Action::Channel) {
        page->channelSelector()->setCurrentIndex(page->channelSelector()->getIndexByValue(s.pickedChannel));
        expected << (nina ? "ap.4" : "apchan");
    } else if (editable && s.action == Action::Passphrase) {
        if (nina) {
            rig.nina()->changePasswordBox()->setChecked(true);
            retype(rig.nina()->passphraseEditor(), s.typed);
            retype(rig.nina()->confirmationEditor(), s.typed);
        } else {
            if (rig.conJing()->noPasswordBox()->isChecked())
                rig.conJing()->noPasswordBox()->click();
            retype(rig.conJing()->passphraseEditor(), s.typed);
        }
        if (s.typed.toLatin1() != s.passphrase)
            expected << (nina ? "ap.8" : "appsk");
        if (s.security == S::Open)
            expected << (nina ? "ap.5" : "apsec");
    }
    std::sort(expected.begin(), expected.end());
    // A passphrase goes with the access point's security: while that is
    // not read, the passphrase is refused, naming it.
    uint32_t refusedFor = unread;
    if (editable && s.action == Action::Passphrase && (nina ? lostTag(read, "5") : lost("AT+SECMODE=?"))) {
        refusedFor = Define::Setting_Security;
        expected.clear();
    }

    const bool enabled = page->programButton()->isEnabled();
    if (refusedFor != unread) {
        if (enabled || page->entryMessage()->text() != qwWiFi_ModulePage::unreadText(refusedFor))
            return QStringLiteral("a passphrase without the security read: \"%1\"").arg(page->entryMessage()->text());
    }
    if (unread != 0) {
        if (enabled)
            return QStringLiteral("Program is enabled with settings not read");
        if (page->entryMessage()->text() != qwWiFi_ModulePage::unreadText(unread))
            return QStringLiteral("the reason reads \"%1\"").arg(page->entryMessage()->text());
    }
    if (!expected.isEmpty() && !enabled)
        return QStringLiteral("Program is refused after an edit: \"%1\"").arg(page->entryMessage()->text());
    page->programButton()->click();
    if (!rig.run())
        return QStringLiteral("Program's run did not end");
    if (!enabled && (rig.runs() != runs || rig.module().commands().size() != commands))
        return QStringLiteral("a refused Program sent lines");
    if (!modal.m_Boxes.isEmpty())
        return QStringLiteral("a box: %1").arg(modal.m_Boxes.join(" / "));

    // One edit changes that setting alone; nothing else changes.
    QStringList changed;
    for (const QByteArray& name : differences(current, rig.module().settings()))
        changed << QString::fromLatin1(name);
    QStringList kept;
    for (const QByteArray& name : differences(stored, rig.module().storedSettings()))
        kept << QString::fromLatin1(name);
    if (changed != expected || kept != expected)
        return QStringLiteral("settings changed {%1}, kept changed {%2}, expected {%3}")
            .arg(changed.join(' '), kept.join(' '), expected.join(' '));
    // What was typed is what the module holds, changed or not.
    if (s.action == Action::Ssid && editable
        && rig.module().storedSetting(nina ? "ap.2" : "apssid") != s.typed.toLatin1())
        return QStringLiteral("the SSID arrived as \"%1\"")
            .arg(QString::fromLatin1(rig.module().storedSetting(nina ? "ap.2" : "apssid")));
    if (s.action == Action::Passphrase && editable && refusedFor == unread
        && rig.module().storedSetting(nina ? "ap.8" : "appsk") != s.typed.toLatin1())
        return QStringLiteral("the passphrase arrived changed");
    return QString();
}

// The settings of a NINA's configurations other than 0.
QMap<QByteArray, QByteArray> otherConfigurations(const QMap<QByteArray, QByteArray>& settings)
{
    QMap<QByteArray, QByteArray> out;
    for (auto it = settings.begin(); it != settings.end(); ++it)
        if (!it.key().startsWith("ap.") && !it.key().startsWith("sta.") && it.key().contains('.'))
            out.insert(it.key(), it.value());
    return out;
}

// Every text the page's views show, its message pane included.
QString shownText(const QWidget* page)
{
    QStringList out;
    for (const QWidget* w : page->findChildren<const QWidget*>()) {
        out << w->toolTip();
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            out << e->displayText();
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
            out << p->toPlainText();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            out << l->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            out << b->text();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
    }
    for (const QStandardItemModel* model : page->findChildren<const QStandardItemModel*>())
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (const QStandardItem* item = model->item(r, c))
                    out << item->text() << item->toolTip();
    return out.join('\n');
}

QString check(S::Kind kind, const tState& s)
{
    xLogCapture debug;
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tDirect rig(kind);
    setUp(rig.module(), s);
    const auto others = otherConfigurations(rig.module().settings());
    const auto othersKept = otherConfigurations(rig.module().storedSettings());
    const QString wrong = checkConfiguration0(kind, s, rig, modal);
    if (!wrong.isEmpty() || kind != S::NINA)
        return wrong;
    // The other configurations are as they were, as held and as kept.
    if (otherConfigurations(rig.module().settings()) != others
        || otherConfigurations(rig.module().storedSettings()) != othersKept)
        return QStringLiteral("another configuration changed");
    // None of their passphrases in clear: not shown, logged, sent or kept.
    if (!xqSettings::saveToFile())
        return QStringLiteral("the settings were not saved");
    QFile file(QStringLiteral("settings.json"));
    const QByteArray kept = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QByteArray sent = rig.module().commands().join('\n');
    const QByteArray shown = (shownText(rig.page()) + '\n' + modal.m_Boxes.join('\n')).toUtf8();
    const QByteArray logged = debug.lines().join('\n').toUtf8();
    for (const auto& [name, value] : s.others) {
        if (!name.endsWith(".8"))
            continue;
        for (const auto& [where, text] : {std::pair<const char*, const QByteArray&>{"shown", shown},
                                          {"logged", logged},
                                          {"sent", sent},
                                          {"kept", kept}})
            if (text.contains(value))
                return QStringLiteral("%1's passphrase %2").arg(QString::fromLatin1(name), QLatin1String(where));
    }
    return QString();
}

// The state with each of its settings put back to a plain module's, one by
// one, for as long as it still fails.
tState shrink(S::Kind kind, tState s)
{
    const tState plain;
    const std::vector<std::function<void(tState&)>> steps = {
        [&](tState& t) { t.silenced.clear(); },
        [&](tState& t) { t.lostLines.clear(); },
        [&](tState& t) { t.late.clear(); },
        [&](tState& t) { t.scan.clear(); },
        [&](tState& t) { t.echo = false; },
        [&](tState& t) { t.unquoted = false; },
        [&](tState& t) { t.cutSsid = false; },
        [&](tState& t) { t.repeatedResult.clear(); },
        [&](tState& t) { t.lateResult = {}; },
        [&](tState& t) { t.accessPoint = plain.accessPoint; },
        [&](tState& t) { t.wifi = plain.wifi; },
        [&](tState& t) { t.ssid = plain.ssid; },
        [&](tState& t) { t.channel = plain.channel; },
        [&](tState& t) {
            t.security = plain.security;
            t.passphrase = plain.passphrase;
        },
        [&](tState& t) { t.address = plain.address; },
        [&](tState& t) { t.mask = plain.mask; },
        [&](tState& t) { t.gateway = t.address; },
        [&](tState& t) { t.dhcp = plain.dhcp; },
        [&](tState& t) { t.dhcpFlipped = false; },
        [&](tState& t) { t.port = plain.port; },
        [&](tState& t) {
            t.stationSsid.clear();
            t.stationSecurity = S::Open;
            t.stationPassphrase.clear();
        },
        [&](tState& t) { t.strays.clear(); },
        [&](tState& t) { t.passphraseReads = false; },
        [&](tState& t) { t.others.clear(); },
        [&](tState& t) { t.action = Action::Untouched; },
    };
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (const auto& step : steps) {
            tState t = s;
            step(t);
            if (t.describe() != s.describe() && !check(kind, t).isEmpty()) {
                s = t;
                smaller = true;
            }
        }
        for (int i = 0; i < s.silenced.size() && s.silenced.size() > 1; ++i) {
            tState t = s;
            t.silenced.removeAt(i);
            if (!check(kind, t).isEmpty()) {
                s = t;
                smaller = true;
            }
        }
    }
    return s;
}

// The generator takes 32 bits: a seed named in full is taken modulo 2^32,
// and the failure names the one it drew from.
quint32 seed()
{
    static const quint32 chosen = quint32(xDeviceStates::seedFromEnvironment(73u));
    return chosen;
}

int stateCount()
{
    return xDeviceStates::statesFromEnvironment(300);
}
} // namespace

class tst_WiFiModuleStates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void generatedStates_data();
    void generatedStates();
    void linesLost_data();
    void linesLost();
    void runStopsBeforeStore_data();
    void runStopsBeforeStore();

private:
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
    std::unique_ptr<tManualTimers> m_Manual;
};

void tst_WiFiModuleStates::init()
{
    QVERIFY(m_Dir.isValid());
    m_PreviousDir = QDir::currentPath();
    QDir::setCurrent(m_Dir.path());
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
    m_Manual = std::make_unique<tManualTimers>();
}

void tst_WiFiModuleStates::cleanup()
{
    m_Manual.reset();
    NINA::forgetModule();
    CJ::forgetModule();
    QDir::setCurrent(m_PreviousDir);
}

void tst_WiFiModuleStates::generatedStates_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::newRow("nina") << S::NINA;
    QTest::newRow("conjing") << S::ConJing;
}

void tst_WiFiModuleStates::generatedStates()
{
    QFETCH(S::Kind, kind);
    const quint32 s = seed() + (kind == S::NINA ? 0 : 1);
    tGenerator generator(s);
    for (int i = 0; i < stateCount(); ++i) {
        const tState state = generator.next(kind);
        const QString wrong = check(kind, state);
        if (wrong.isEmpty())
            continue;
        const tState smallest = shrink(kind, state);
        const QString rule = smallest.late.isEmpty()
                                 ? QString()
                                 : QStringLiteral("a reply after its query's window belongs to no line and changes "
                                                  "nothing; ");
        QFAIL(qPrintable(rule
                         + QStringLiteral("ZARN_CHECK_SEED=%1 (the %2 row draws from %3), state %4: %5\n  state: %6\n"
                                          "  smallest: %7\n  there: %8")
                             .arg(seed())
                             .arg(QString::fromLatin1(QTest::currentDataTag()))
                             .arg(s)
                             .arg(i)
                             .arg(wrong, state.describe(), smallest.describe(), check(kind, smallest))));
    }
}

void tst_WiFiModuleStates::linesLost_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<QByteArrayList>("lost"); // a read query, then the start of its answer's line lost; again
    QTest::addColumn<S::Security>("security");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("typed");
    const int untouched = int(Action::Untouched);
    const int passphrase = int(Action::Passphrase);
    const QByteArrayList ninaSecurity = {"AT+UWAPC=0", "+UWAPC:0,5,"};
    QTest::newRow("nina-security-then-new-passphrase") << S::NINA << ninaSecurity << S::WpaPsk << passphrase
                                                       << "NewSecret9";
    QTest::newRow("nina-security-untouched") << S::NINA << ninaSecurity << S::WpaPsk << untouched << QString();
    QTest::newRow("nina-channel") << S::NINA << QByteArrayList{"AT+UWAPC=0", "+UWAPC:0,4,"} << S::Open << untouched
                                  << QString();
    QTest::newRow("nina-mode-both-answers")
        << S::NINA << QByteArrayList{"AT+UWAPC=0", "+UWAPC:0,0,", "AT+UWSC=0,0", "+UWSC:"} << S::Open << untouched
        << QString();
    QTest::newRow("nina-port") << S::NINA << QByteArrayList{"AT+UDSC=1", "+UDSC:"} << S::Open << untouched
                               << QString();
    QTest::newRow("conjing-security-then-new-passphrase")
        << S::ConJing << QByteArrayList{"AT+SECMODE=?", "+ok"} << S::WpaPsk << passphrase << "NewSecret9";
    QTest::newRow("conjing-channel") << S::ConJing << QByteArrayList{"AT+APCHAN=?", "+ok"} << S::Open << untouched
                                     << QString();
    // Its whole answer lost, prompt and all: the later queries are not read either.
    QTest::newRow("conjing-channel-whole-answer")
        << S::ConJing << QByteArrayList{"AT+APCHAN=?", ""} << S::Open << untouched << QString();
}

// A module whose answer lost one of its lines, the rest of it come: what the
// line held is refused by name or left to the module, never sent as a
// default; the rest was read.
void tst_WiFiModuleStates::linesLost()
{
    QFETCH(S::Kind, kind);
    QFETCH(QByteArrayList, lost);
    QFETCH(S::Security, security);
    QFETCH(int, action);
    QFETCH(QString, typed);
    tState s;
    s.security = security;
    if (security != S::Open)
        s.passphrase = "OldSecret1";
    for (int i = 0; i + 1 < lost.size(); i += 2)
        s.lostLines << qMakePair(lost[i], lost[i + 1]);
    s.action = Action(action);
    s.typed = typed;
    const QString wrong = check(kind, s);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + "\n  state: " + s.describe()));
}

void tst_WiFiModuleStates::runStopsBeforeStore_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<QString>("ssid"); // typed; empty: channel 9 picked
    QTest::addColumn<QByteArrayList>("reply"); // to the edited setting's line
    QTest::addColumn<QString>("box");
    const QString refused = QStringLiteral("The module refused \"%1\": nothing after it was sent, and the settings "
                                           "were not stored.");
    QTest::newRow("nina-error") << S::NINA << false << QString() << QByteArrayList{"ERROR"}
                                << refused.arg("AT+UWAPC=0,4,9");
    // The module's echo of the line holds "OK": the "ERROR" after it is the answer.
    QTest::newRow("nina-echo-holding-ok-then-error")
        << S::NINA << true << "BOOKKEEPER" << QByteArrayList{"ERROR"} << refused.arg("AT+UWAPC=0,2,\"BOOKKEEPER\"");
    QTest::newRow("nina-echo-then-error") << S::NINA << true << QString() << QByteArrayList{"ERROR"}
                                          << refused.arg("AT+UWAPC=0,4,9");
    QTest::newRow("conjing-error") << S::ConJing << false << QString() << QByteArrayList{"+ERR=-4"}
                                   << refused.arg("AT+APCHAN=9");
}

// A module that refuses a line of Program: nothing after it is sent, the
// store command least of all, the module keeps what it kept, and the user is
// told which line it refused.
void tst_WiFiModuleStates::runStopsBeforeStore()
{
    QFETCH(S::Kind, kind);
    QFETCH(bool, echo);
    QFETCH(QString, ssid);
    QFETCH(QByteArrayList, reply);
    QFETCH(QString, box);
    xModalAnswers modal;
    tDirect rig(kind);
    rig.module().setEcho(echo);
    rig.page()->handle_btnRead();
    QVERIFY(rig.run());
    const auto stored = rig.module().storedSettings();
    QByteArray line = kind == S::NINA ? "AT+UWAPC=0,4,9" : "AT+APCHAN=9";
    if (!ssid.isEmpty()) {
        line = "AT+UWAPC=0,2,\"" + ssid.toLatin1() + '"';
        retype(rig.page()->ssidEditor(), ssid);
    } else {
        rig.page()->channelSelector()->setCurrentIndex(rig.page()->channelSelector()->getIndexByValue(9));
    }
    rig.module().setReply(line, reply);
    QVERIFY(rig.page()->programButton()->isEnabled());
    const int before = rig.module().commands().size();
    rig.page()->programButton()->click();
    QVERIFY(rig.run());

    const QByteArrayList sent = rig.module().commands().mid(before);
    QVERIFY(sent.contains(line));
    // Nothing after the failed line stores or restarts (the read-back follows).
    for (const QByteArray& command : sent.mid(sent.indexOf(line) + 1))
        QVERIFY2(command != "AT&W" && !command.endsWith("APPLY") && command != "AT+CPWROFF", command.constData());
    QCOMPARE(rig.module().storedSettings(), stored);
    QCOMPARE(modal.m_Boxes, QStringList{box});
}

QTEST_MAIN(tst_WiFiModuleStates)
#include "tst_WiFiModuleStates.moc"
