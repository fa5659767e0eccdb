/*
 * Drives the WiFi module's model with AT commands and reply lines, and checks what it stores, what
 * it refuses and which command sequences it builds. A reply does not name its command, so a test
 * first notes the command as sent and then feeds the line. The settings are read and written
 * through static members of the model and outlive any one model object, while the scan list and
 * the scan state belong to the object. Each test therefore starts from restored defaults, and most
 * behaviours are tables of rows that one short test body runs through.
 */
#include "wifi/xWiFi_Module_ConJing.h"

#include "wifi/tstWiFiText.h"

#include <QtTest>

#include <functional>
#include <map>

using CJ = xWiFi_Module_ConJing;

namespace {
// Lets a data row name a setting as text. Related values are joined into one string, so a single
// comparison shows both which one changed and that its neighbour did not: "s3cret pw|" is an
// access point passphrase with the client's still empty, "|s3cret pw" the reverse.
QString setting(const QString& name)
{
    // The map holds functions, not values, so only the accessor of the requested name runs, at the
    // moment of the call.
    const std::map<QString, std::function<QString()>> members = {
        {"apAddress", [] { return q(CJ::apIpAddress()) + '/' + q(CJ::apSubnetMask()); }},
        {"clientIp", [] { return q(CJ::clientIp()); }},
        {"enable", [] { return QString::number(CJ::enableWiFiFlag()); }},
        {"mode", [] { return CJ::statusFlag() ? QString("ap") : QString("client"); }},
        {"apSsid", [] { return q(CJ::apSsid()); }},
        {"security", [] { return q(CJ::clientSecurityMode()); }},
        {"apSecured", [] { return CJ::enablePassphraseFlag() ? QString("on") : QString("off"); }},
        {"apSecurity", [] { return q(CJ::apSecurityMode()); }},
        {"passphrases", [] { return q(CJ::apPassphrase()) + '|' + q(CJ::clientPassphrase()); }},
        {"channel", [] { return QString::number(CJ::apChannel()); }},
        {"connectSsid", [] { return q(CJ::connectSsid()); }},
        {"link",
         [] {
             // The first arg() fills %1 and %2 together and the second fills %3. Before any link
             // is read the text is "off,,0"; after one it is like "on,04:F0:21:4D:5A:11,6".
             return QString("%1,%2,%3")
                 .arg(CJ::connectStatus() ? "on" : "off", q(CJ::connectBssid()))
                 .arg(CJ::connectChannel());
         }},
        {"port", [] { return QString::number(CJ::port()); }},
        {"version", [] { return q(CJ::firmwareVersion()); }},
    };
    // at() throws for a name that is not in the map. A mistyped member in a row thus stops the
    // test, where an empty string could have matched an empty expectation.
    return members.at(name)();
}

// The expectations count on the values that hold after this call, such as the SSID RIZ-ErAz,
// channel 1 and port 3333, whatever the test before it has stored.
void restoreDefaults()
{
    CJ::forgetModule();
}

// One exchange as the page sees it: the command goes out, its reply comes back.
CJ::LineResult exchange(CJ& model, const char* command, const QString& reply)
{
    // This has to come before readLine(): "+ok=1" is a mode after AT+OPMODE=? but no valid answer
    // after AT+SECMODE=?, and only the noted command tells them apart.
    model.noteCommandSent(command);
    return model.readLine(reply.toStdString());
}

// Seven settings ending in CR LF, then five queries that read them back and the apply command,
// these ending in LF alone. The line ends are compared too. Tests use positions in this list: 3 is
// the SSID, and 7, just after the port, is where the security lines go in.
const QStringList kApDefault = {
    "AT+DHCPCEN=0\r\n", "AT+DHCPDEN=1\r\n", "AT+OPMODE=0\r\n", "AT+APSSID=RIZ-ErAz\r\n", "AT+APCHAN=1\r\n",
    "AT+SYSIPSET=192.168.2.1,255.255.255.0\r\n", "AT+TCPPORT=3333\r\n",
    "AT+OPMODE=?\n", "AT+APSSID=?\n", "AT+APCHAN=?\n", "AT+SYSIP\n", "AT+TCPPORT=?\n", "AT+APPLY\n",
};
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// slot whose name ends in _data is not a test but fills the rows for the slot of the same name
// without that ending.
class tst_xWiFi_Module_ConJing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before every test function and again before every data row, so static
    // settings changed by one row do not reach the next.
    void init() { restoreDefaults(); }
    void routing_data();
    void routing();
    void keyword_data();
    void keyword();
    void replyWithoutValues();
    void lateReplyAfterGiveUpChangesNothing();
    void accessPointSequence();
    void accessPointSecurity_data();
    void accessPointSecurity();
    void clientAndConnectSequences_data();
    void clientAndConnectSequences();
    void scanLines();
    void scanRowByPlaceAndShape_data();
    void scanRowByPlaceAndShape();
    void scanIgnoredWhileWiFiOff();
    void passphraseReplyMasked();
    void passphraseExchangeForms_data();
    void passphraseExchangeForms();
};

// Each row is one exchange, if needed after another that sets the starting state, and the one
// setting to look at afterwards. Some rows look at a setting the reply must leave alone.
void tst_xWiFi_Module_ConJing::routing_data()
{
    QTest::addColumn<QString>("setupCommand"); // an exchange first, or empty
    QTest::addColumn<QString>("setupReply");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply");
    // True when the value cannot be an answer to the command's keyword. The setting must then keep
    // its former value, so such rows expect the default.
    QTest::addColumn<bool>("unfit");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");

    // The address and the mask go to the access point as a pair. SYSIP is the beginning of
    // SYSIPSET, so the keyword has to be matched whole; the rows that follow check that neither
    // command touches the other's address.
    QTest::newRow("sysipset-is-the-access-point") << "" << "" << "AT+SYSIPSET=?" << "+ok=10.0.0.1,255.0.0.0\r\n"
                                                  << false << "apAddress" << "10.0.0.1/255.0.0.0";
    QTest::newRow("sysipset-leaves-client-address") << "" << "" << "AT+SYSIPSET=?" << "+ok=10.0.0.1,255.0.0.0\r\n"
                                                    << false << "clientIp" << "0.0.0.0";
    QTest::newRow("sysip-is-the-client") << "" << "" << "AT+SYSIP=?" << "+ok=192.168.1.60\r\n" << false
                                         << "clientIp" << "192.168.1.60";
    QTest::newRow("sysip-leaves-access-point") << "" << "" << "AT+SYSIP" << "+ok=192.168.1.60\r\n" << false
                                               << "apAddress" << "192.168.2.1/255.255.255.0";
    QTest::newRow("wlanen-off") << "" << "" << "AT+WLANEN=?" << "+ok=0\r\n" << false << "enable" << "0";
    // Access point mode is the default already. The setup reads client mode first, as otherwise
    // this row would pass even if the reply were ignored.
    QTest::newRow("opmode-0-access-point") << "AT+OPMODE=?" << "+ok=1\r\n" << "AT+OPMODE=?" << "+ok=0\r\n" << false
                                           << "mode" << "ap";
    QTest::newRow("opmode-1-client") << "" << "" << "AT+OPMODE=?" << "+ok=1\r\n" << false << "mode" << "client";
    QTest::newRow("opmode-2-client") << "" << "" << "AT+OPMODE=?" << "+ok=2\r\n" << false << "mode" << "client";
    // Two spaces in a row are part of the SSID and must not be trimmed or merged.
    QTest::newRow("apssid") << "" << "" << "AT+APSSID=?" << "+ok=Dock  7\r\n" << false << "apSsid" << "Dock  7";
    // Only some keywords split their value at commas. An SSID is one value, so splitting it here
    // would store just "Dock".
    QTest::newRow("apssid-with-comma-whole") << "" << "" << "AT+APSSID=?" << "+ok=Dock,North\r\n" << false
                                             << "apSsid" << "Dock,North";
    // An SSID may hold '<' (a person may type it): in a reply it is text,
    // not the module's prompt.
    QTest::newRow("apssid-holding-prompt-mark") << "" << "" << "AT+APSSID=?" << "+ok=<Dock>\r\n" << false << "apSsid"
                                                << "<Dock>";
    QTest::newRow("sta-holding-prompt-mark") << "" << "" << "AT+STA=?" << "+ok=Cafe <5G>\r\n" << false
                                             << "connectSsid" << "Cafe <5G>";
    QTest::newRow("sta-with-comma-whole") << "" << "" << "AT+STA=?" << "+ok=Cafe,Guest\r\n" << false
                                          << "connectSsid" << "Cafe,Guest";
    QTest::newRow("secmode") << "" << "" << "AT+SECMODE=?" << "+ok=WPA2-PSK\r\n" << false << "security" << "WPA2-PSK";
    // The module has one SECMODE for both modes, and the mode read last decides whose security a
    // reply describes. Here it is the access point's, so its passphrase flag goes on.
    QTest::newRow("secmode-secures-the-access-point") << "AT+OPMODE=?" << "+ok=0\r\n" << "AT+SECMODE=?"
                                                      << "+ok=WPA2-PSK\r\n" << false << "apSecured" << "on";
    // The flag is off by default, so the setup turns it on to let the NONE reply show its effect.
    QTest::newRow("secmode-none-opens-the-access-point") << "AT+SECMODE=?" << "+ok=WPA2-PSK\r\n" << "AT+SECMODE=?"
                                                         << "+ok=NONE\r\n" << false << "apSecured" << "off";
    QTest::newRow("secmode-in-client-mode-leaves-the-access-point")
        << "AT+OPMODE=?" << "+ok=1\r\n" << "AT+SECMODE=?" << "+ok=WPA2-PSK\r\n" << false << "apSecured" << "off";
    // The exact name is kept, since the flag alone could not tell WPA-PSK from WPA2-PSK when the
    // access point's settings are sent back.
    QTest::newRow("secmode-wpa-kept-as-read") << "" << "" << "AT+SECMODE=?" << "+ok=WPA-PSK\r\n" << false
                                              << "apSecurity" << "WPA-PSK";
    QTest::newRow("secmode-in-client-mode-not-the-access-points")
        << "AT+OPMODE=?" << "+ok=1\r\n" << "AT+SECMODE=?" << "+ok=WPA-PSK\r\n" << false << "apSecurity" << "";
    // The text before the first comma is an index and is not stored; what follows it is the
    // passphrase, inner space included. As with SECMODE, the mode picks the owner.
    QTest::newRow("psk-in-access-point-mode") << "AT+OPMODE=?" << "+ok=0\r\n" << "AT+PSK=?" << "+ok=0,s3cret pw\r\n"
                                              << false << "passphrases" << "s3cret pw|";
    QTest::newRow("psk-in-client-mode") << "AT+OPMODE=?" << "+ok=1\r\n" << "AT+PSK=?" << "+ok=0,s3cret pw\r\n"
                                        << false << "passphrases" << "|s3cret pw";
    QTest::newRow("apchan") << "" << "" << "AT+APCHAN=?" << "+ok=11\r\n" << false << "channel" << "11";
    QTest::newRow("sta") << "" << "" << "AT+STA=?" << "+ok=Harbour\r\n" << false << "connectSsid" << "Harbour";
    QTest::newRow("stalink-associated") << "" << "" << "AT+STALINK" << "+ok=04:F0:21:4D:5A:11,6\r\n" << false
                                        << "link" << "on,04:F0:21:4D:5A:11,6";
    // Losing the link clears only the connected state; the last BSSID and channel stay readable.
    QTest::newRow("stalink-not-associated-keeps-last-link")
        << "AT+STALINK" << "+ok=04:F0:21:4D:5A:11,6\r\n" << "AT+STALINK" << "+ok=Not-Associated\r\n" << false
        << "link" << "off,04:F0:21:4D:5A:11,6";
    QTest::newRow("tcpport") << "" << "" << "AT+TCPPORT=?" << "+ok=2000\r\n" << false << "port" << "2000";
    QTest::newRow("ver") << "" << "" << "AT+VER=?" << "+ok=CJ-1.0.3\r\n" << false << "version" << "CJ-1.0.3";
    // The value is a well-formed address, but DHCPDEN does not take one, so the client address
    // must not pick it up.
    QTest::newRow("dhcpden-address-dropped") << "" << "" << "AT+DHCPDEN=?" << "+ok=192.168.9.9\r\n" << true
                                             << "clientIp" << "0.0.0.0";
    // A value after AT+SCAN is accepted without being called unfit, yet it sets nothing: 12 must
    // not end up as the channel.
    QTest::newRow("scan-changes-nothing") << "" << "" << "AT+SCAN" << "+ok=12\r\n" << false << "channel" << "1";
    // Values that cannot answer the keyword: dropped.
    QTest::newRow("opmode-not-a-number") << "" << "" << "AT+OPMODE=?" << "+ok=AP\r\n" << true << "mode" << "ap";
    // Being a number is not enough: the rows above accept 0, 1 and 2, while 7 leaves the mode as
    // it was.
    QTest::newRow("opmode-out-of-range") << "" << "" << "AT+OPMODE=?" << "+ok=7\r\n" << true << "mode" << "ap";
    QTest::newRow("wlanen-text") << "" << "" << "AT+WLANEN=?" << "+ok=Harbour\r\n" << true << "enable" << "1";
    QTest::newRow("apchan-address") << "" << "" << "AT+APCHAN=?" << "+ok=192.168.1.60\r\n" << true << "channel"
                                    << "1";
    QTest::newRow("apchan-out-of-range") << "" << "" << "AT+APCHAN=?" << "+ok=300\r\n" << true << "channel" << "1";
    QTest::newRow("tcpport-zero") << "" << "" << "AT+TCPPORT=?" << "+ok=0\r\n" << true << "port" << "3333";
    QTest::newRow("sysip-ssid") << "" << "" << "AT+SYSIP=?" << "+ok=Harbour\r\n" << true << "clientIp"
                                << "0.0.0.0";
    // An address without its mask is refused as a whole, so a new address never stands beside an
    // old mask.
    QTest::newRow("sysipset-short") << "" << "" << "AT+SYSIPSET=?" << "+ok=10.0.0.1\r\n" << true << "apAddress"
                                    << "192.168.2.1/255.255.255.0";
    QTest::newRow("secmode-number") << "" << "" << "AT+SECMODE=?" << "+ok=1\r\n" << true << "security" << "NONE";
    QTest::newRow("psk-address-pair") << "" << "" << "AT+PSK=?" << "+ok=10.0.0.1,255.0.0.0\r\n" << true
                                      << "passphrases" << "|";
    QTest::newRow("psk-short") << "" << "" << "AT+PSK=?" << "+ok=0\r\n" << true << "passphrases" << "|";
    // The channel would be readable, but the first part is no BSSID, so neither part is stored.
    QTest::newRow("stalink-garbage") << "" << "" << "AT+STALINK" << "+ok=Harbour,6\r\n" << true << "link"
                                     << "off,,0";
    // An empty SSID in a reply does not replace the stored one, although a person may set an empty
    // SSID through the setter.
    QTest::newRow("apssid-empty") << "" << "" << "AT+APSSID=?" << "+ok=\r\n" << true << "apSsid" << "RIZ-ErAz";
    QTest::newRow("ver-short") << "" << "" << "AT+VER=?" << "+ok=\n" << true << "version" << "";
}

void tst_xWiFi_Module_ConJing::routing()
{
    QFETCH(QString, setupCommand);
    QFETCH(QString, setupReply);
    QFETCH(QString, command);
    QFETCH(QString, reply);
    QFETCH(bool, unfit);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    CJ model;
    // The setup reply has to be accepted, or the row would go on from a state it does not
    // describe.
    if (!setupCommand.isEmpty())
        QVERIFY(!exchange(model, setupCommand.toLatin1().constData(), setupReply).unfit);
    const CJ::LineResult r = exchange(model, command.toLatin1().constData(), reply);
    QVERIFY(r.reply);
    // Holds for unfit replies too: parsed says that the line carried a value after "+ok=", not
    // that the value was stored.
    QVERIFY(r.parsed);
    QCOMPARE(r.unfit, unfit);
    QCOMPARE(setting(member), expected);
}

void tst_xWiFi_Module_ConJing::keyword_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("query") << "AT+SYSIPSET=?\n" << "SYSIPSET";
    // The keyword ends at the first '=', so another one inside the passphrase does not matter.
    QTest::newRow("setting") << "AT+PSK=0,a=b" << "PSK";
    QTest::newRow("no-equals") << "AT+STALINK\r\n" << "STALINK";
    // A command too short to hold "AT+" and a keyword gives an empty keyword.
    QTest::newRow("short") << "AT" << "";
}

void tst_xWiFi_Module_ConJing::keyword()
{
    QFETCH(QString, command);
    QFETCH(QString, keyword);
    QCOMPARE(q(CJ::keywordOf(command.toStdString())), keyword);
}

// A bare "+ok" confirms a command but carries no value. The SSID stays at its default although the
// command named "Other", so a setting is not taken over from the command text.
void tst_xWiFi_Module_ConJing::replyWithoutValues()
{
    CJ model;
    CJ::LineResult r = exchange(model, "AT+APSSID=Other", "+ok\r\n");
    QVERIFY(r.reply);
    QVERIFY(!r.parsed);
    QCOMPARE(setting("apSsid"), QString("RIZ-ErAz"));

    // Prompts, NMEA data and lines without "+ok" are no replies.
    for (const char* line : {"<+ok=Other\r\n", "$GPRMC,+ok=x\r\n", "+ERR=-1\r\n", "ok=Other\r\n"}) {
        // Each line but the first bears a reply-like text without being one: "+ok=" counts only at
        // the very start of a line, not after '<' or inside a sentence.
        r = exchange(model, "AT+APSSID=?", line);
        QVERIFY2(!r.reply && !r.parsed, line);
    }
    QCOMPARE(setting("apSsid"), QString("RIZ-ErAz"));
}

// Once a command is given up, its reply is still recognised as a reply but has no keyword to be
// judged by, hence neither stored nor unfit. "Harbour" would fit both AT+APSSID and AT+STA, so
// both SSIDs are checked.
void tst_xWiFi_Module_ConJing::lateReplyAfterGiveUpChangesNothing()
{
    CJ model;
    model.noteCommandSent("AT+APSSID=?");
    model.noteCommandGivenUp();
    const CJ::LineResult r = model.readLine("+ok=Harbour\r\n");
    QVERIFY(r.reply);
    QVERIFY(!r.unfit);
    QCOMPARE(setting("apSsid"), QString("RIZ-ErAz"));
    QCOMPARE(setting("connectSsid"), QString());
}

void tst_xWiFi_Module_ConJing::accessPointSequence()
{
    // The access point's security not known: no security line (13 lines).
    QCOMPARE(lines(CJ::getAPSentence()), kApDefault);

    // A passphrase a person entered: 15 lines, even when it is empty.
    CJ::setEnablePassphraseFlag(true);
    // This flag, not the length of the text, decides whether the passphrase line is sent. The
    // passphrase is still empty here, so the line is "AT+PSK=0,".
    CJ::setApPassphraseEntered(true);
    QStringList expected = kApDefault;
    expected.insert(7, "AT+SECMODE=WPA2-PSK\r\n");
    expected.insert(8, "AT+PSK=0,\r\n");
    QCOMPARE(lines(CJ::getAPSentence()), expected);
    CJ::setApPassphrase("pass  word");
    expected[8] = "AT+PSK=0,pass  word\r\n";
    QCOMPARE(lines(CJ::getAPSentence()), expected);

    // A passphrase that came from the module (or a placeholder) is never sent back.
    CJ model;
    // The mode is read first so that the passphrase reply goes to the access point. Storing that
    // reply ends the "entered by a person" state.
    exchange(model, "AT+OPMODE=?", "+ok=0\r\n");
    exchange(model, "AT+PSK=?", "+ok=0,********\r\n");
    // Only the passphrase line at position 8 goes; the security line at 7 stays, which leaves 14
    // lines.
    expected.removeAt(8);
    QCOMPARE(lines(CJ::getAPSentence()), expected);

    // An empty SSID still gives its line, with nothing after '=', so the positions of the other
    // lines do not move.
    CJ::setApSsid({});
    QCOMPARE(q(CJ::getAPSentence().at(3)), QString("AT+APSSID=\r\n"));
}

// The security line after reading the module (and, where given, after the
// page's choice): the access point keeps the security it has unless a person
// chose another; read in client mode, or forgotten with its link, the module
// is left to its own.
void tst_xWiFi_Module_ConJing::accessPointSecurity_data()
{
    QTest::addColumn<QString>("mode");     // the module's OPMODE reply value
    QTest::addColumn<QString>("security"); // its SECMODE reply value
    QTest::addColumn<bool>("forgotten");   // its link ended after the read
    QTest::addColumn<int>("secured");      // the page's choice: -1 none, 0 "No Password", 1 secured
    QTest::addColumn<QString>("line");     // the security line, empty: none

    QTest::newRow("open-kept") << "0" << "NONE" << false << -1 << "AT+SECMODE=NONE";
    QTest::newRow("wpa-kept") << "0" << "WPA-PSK" << false << -1 << "AT+SECMODE=WPA-PSK";
    QTest::newRow("wpa2-kept") << "0" << "WPA2-PSK" << false << -1 << "AT+SECMODE=WPA2-PSK";
    QTest::newRow("wpa-opened-by-choice") << "0" << "WPA-PSK" << false << 0 << "AT+SECMODE=NONE";
    // Securing an open access point has no earlier security name to keep, so the line falls to
    // WPA2-PSK.
    QTest::newRow("open-secured-by-choice") << "0" << "NONE" << false << 1 << "AT+SECMODE=WPA2-PSK";
    QTest::newRow("read-in-client-mode-left-alone") << "1" << "WPA2-PSK" << false << -1 << "";
    QTest::newRow("client-mode-secured-by-choice") << "1" << "NONE" << false << 1 << "AT+SECMODE=WPA2-PSK";
    QTest::newRow("forgotten-left-alone") << "0" << "WPA-PSK" << true << -1 << "";
}

void tst_xWiFi_Module_ConJing::accessPointSecurity()
{
    QFETCH(QString, mode);
    QFETCH(QString, security);
    QFETCH(bool, forgotten);
    QFETCH(int, secured);
    QFETCH(QString, line);
    CJ model;
    // The mode must be read before the security, because it decides whether the SECMODE reply
    // describes the access point.
    QVERIFY(!exchange(model, "AT+OPMODE=?", "+ok=" + mode + "\r\n").unfit);
    QVERIFY(!exchange(model, "AT+SECMODE=?", "+ok=" + security + "\r\n").unfit);
    if (forgotten)
        CJ::forgetModule();
    // With -1 the setter is not called at all: calling it with false is itself a choice and would
    // turn WPA-PSK into NONE.
    if (secured >= 0)
        CJ::setEnablePassphraseFlag(secured == 1);
    // Collecting every matching line makes a doubled security line fail as well as a missing one.
    QStringList got;
    for (const QString& l : lines(CJ::getAPSentence()))
        if (l.startsWith("AT+SECMODE="))
            got << l.chopped(2);
    QCOMPARE(got, line.isEmpty() ? QStringList() : QStringList{line});
}

// Authentication comes in the words of a scan row, such as "WPA2", and has to go out in those of
// SECMODE, such as "WPA2-PSK".
void tst_xWiFi_Module_ConJing::clientAndConnectSequences_data()
{
    QTest::addColumn<QString>("authentication");
    QTest::addColumn<QStringList>("connect");
    // The test body always stores a passphrase, yet an open network must get no passphrase line.
    QTest::newRow("open") << "NONE" << QStringList{"AT+STA=Harbour Net\r\n", "AT+SECMODE=NONE\r\n", "AT+WAPPLY\r\n"};
    QTest::newRow("wpa2-gets-psk") << "WPA2" << QStringList{"AT+STA=Harbour Net\r\n", "AT+SECMODE=WPA2-PSK\r\n",
                                                             "AT+PSK=0,my pass 1\r\n", "AT+WAPPLY\r\n"};
    QTest::newRow("wpa-gets-psk") << "WPA" << QStringList{"AT+STA=Harbour Net\r\n", "AT+SECMODE=WPA-PSK\r\n",
                                                           "AT+PSK=0,my pass 1\r\n", "AT+WAPPLY\r\n"};
    // A name that already ends in "-PSK" is passed on as it is, without a second ending.
    QTest::newRow("other-unchanged") << "WPA2-PSK" << QStringList{"AT+STA=Harbour Net\r\n", "AT+SECMODE=WPA2-PSK\r\n",
                                                                   "AT+PSK=0,my pass 1\r\n", "AT+WAPPLY\r\n"};
}

void tst_xWiFi_Module_ConJing::clientAndConnectSequences()
{
    QFETCH(QString, authentication);
    QFETCH(QStringList, connect);
    QCOMPARE(lines(CJ::getClientSentence()),
             QStringList({"AT+DHCPCEN=1\r\n", "AT+DHCPDEN=0\r\n", "AT+OPMODE=1\r\n", "AT+SYSAPPLY\r\n",
                          "AT+WAPPLY\r\n"}));
    CJ::setClientSsid("Harbour Net");
    CJ::takeClientPassphrase("my pass 1");
    CJ::setClientAuthentication(authentication.toStdString());
    QCOMPARE(lines(CJ::getConnectSentence()), connect);
}

// Follows one model through a whole scan, so the order matters: the row numbers and the final
// lists depend on every line fed before them.
void tst_xWiFi_Module_ConJing::scanLines()
{
    CJ model;
    // The "+ok=" answer to AT+SCAN is what opens the scan; the rows come after it as lines of
    // their own.
    CJ::LineResult r = exchange(model, "AT+SCAN", "+ok=\r\n");
    QVERIFY(model.m_ScanInProgress);
    // The lambda stores the whole result in r, so the row number can be checked after the scan
    // code.
    const auto scan = [&](const char* line) {
        r = model.readLine(line);
        return r.scan;
    };
    QCOMPARE(scan("Harbour,04:F0:21:4D:5A:11,6,-70,WPA2\r\n"), CJ::ScanAdded);
    QCOMPARE(r.row, 0);
    QCOMPARE(scan("Dock 7,04:F0:21:4D:5A:22,1,-62,NONE\r\n"), CJ::ScanAdded);
    QCOMPARE(r.row, 1);
    // One SSID has one row, and the stronger signal wins: -55 is above -70, so this line takes
    // over row 0 in place. The next one, at -60, is weaker than -55 and changes nothing.
    QCOMPARE(scan("Harbour,04:F0:21:4D:5A:33,11,-55,WPA\r\n"), CJ::ScanReplaced);
    QCOMPARE(r.row, 0);
    QCOMPARE(scan("Harbour,04:F0:21:4D:5A:44,11,-60,NONE\r\n"), CJ::ScanKept);
    QCOMPARE(scan("Short,04:F0:21:4D:5A:55,11,-40\r\n"), CJ::ScanDropped);
    QCOMPARE(scan("Bad,04:F0:21:4D:5A:55,11,strong,NONE\r\n"), CJ::ScanDropped);
    QCOMPARE(scan("<prompt,a,b,-40,NONE\r\n"), CJ::ScanNone); // a prompt is no scan line
    // The columns are read from the right: an SSID may hold commas.
    QCOMPARE(scan("Cafe,Guest,D4:CA:6E:00:00:01,6,-50,WPA2\r\n"), CJ::ScanAdded);
    // The dropped and kept lines above used up no row number, so this third SSID is row 2.
    QCOMPARE(r.row, 2);
    QCOMPARE(scan("A,B,C,D4:CA:6E:00:00:02,6,-40,NONE\r\n"), CJ::ScanAdded);
    // A line whose columns do not read so is dropped, not misread.
    QCOMPARE(scan("Cafe,Guest,6,-50,WPA2,extra\r\n"), CJ::ScanDropped);
    // The three lists run in parallel, one index per row. Harbour shows -55 and WPA, both from the
    // line that replaced it, not a mix with the first.
    QCOMPARE(lines(model.m_Scan_SSID), QStringList({"Harbour", "Dock 7", "Cafe,Guest", "A,B,C"}));
    QCOMPARE(lines(model.m_Scan_RSSI), QStringList({"-55", "-62", "-50", "-40"}));
    QCOMPARE(lines(model.m_Scan_Security), QStringList({"WPA", "NONE", "WPA2", "NONE"}));

    // A result ("+...", no row) ends the scan; later lines are not scan lines.
    QCOMPARE(scan("+EVENT:1\r\n"), CJ::ScanNone);
    QVERIFY(!model.m_ScanInProgress);
    QCOMPARE(scan("Late,04:F0:21:4D:5A:66,6,-40,NONE\r\n"), CJ::ScanNone);
    // So does the next command.
    exchange(model, "AT+SCAN", "+ok=\r\n");
    // Noting the command is enough to end the scan; no reply to it is needed.
    model.noteCommandSent("AT+STALINK");
    QCOMPARE(scan("Late,04:F0:21:4D:5A:66,6,-40,NONE\r\n"), CJ::ScanNone);
    // Opening the second scan did not empty the list, and neither late line was added, so the four
    // rows are still there.
    QCOMPARE(model.m_Scan_SSID.size(), size_t(4));

    // Selecting a row copies its SSID and security into the client settings, from which the
    // connect sequence is built.
    QVERIFY(model.selectScanRow(1));
    QCOMPARE(q(CJ::clientSsid()), QString("Dock 7"));
    QCOMPARE(q(CJ::clientAuthentication()), QString("NONE"));
    // Joining the comma SSID names it whole, with its own security.
    QVERIFY(model.selectScanRow(2));
    QCOMPARE(lines(CJ::getConnectSentence()).mid(0, 2),
             QStringList({"AT+STA=Cafe,Guest\r\n", "AT+SECMODE=WPA2-PSK\r\n"}));
    // The valid rows are 0 to 3; an index equal to the size is refused.
    QVERIFY(!model.selectScanRow(4));
    model.clearScanList();
    QVERIFY(model.m_Scan_SSID.empty() && model.m_Scan_RSSI.empty() && model.m_Scan_Security.empty());
}

void tst_xWiFi_Module_ConJing::scanRowByPlaceAndShape_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("ssid"); // the row it gives, or empty for none
    QTest::addColumn<bool>("ends");    // it ends the scan
    QTest::newRow("plus") << "Pier+1,04:F0:21:4D:5A:11,6,-70,WPA2\r\n" << "Pier+1" << false;
    QTest::newRow("prompt-mark") << "<Harbour>,04:F0:21:4D:5A:22,1,-62,NONE\r\n" << "<Harbour>" << false;
    QTest::newRow("dollar-first") << "$GPS Quay,04:F0:21:4D:5A:33,11,-55,WPA\r\n" << "$GPS Quay" << false;
    // Counted from the right, the columns are NONE, -60, 3 and the BSSID. All that is left of
    // them, "!AIVDM,1", is the SSID.
    QTest::newRow("bang-first") << "!AIVDM,1,04:F0:21:4D:5A:44,3,-60,NONE\r\n" << "!AIVDM,1" << false;
    // The SSID begins like a passphrase reply. During a scan the row shape has to be tried first,
    // or this line would end the scan and the row would be lost.
    QTest::newRow("reply-first") << "+ok=0,Net,04:F0:21:4D:5A:55,6,-40,WPA2\r\n" << "+ok=0,Net" << false;
    QTest::newRow("refusal-first") << "+ERR=-4,04:F0:21:4D:5A:66,6,-40,NONE\r\n" << "+ERR=-4" << false;
    QTest::newRow("all-and-commas") << "$<+ok>,,x,04:F0:21:4D:5A:77,9,-81,NONE\r\n" << "$<+ok>,,x" << false;
    QTest::newRow("lf-alone") << "Quay,04:F0:21:4D:5A:88,6,-50,NONE\n" << "Quay" << false;
    // Lines of other shapes: the module's results and the device's sentences
    // end it, its prompt and a cut row do not.
    QTest::newRow("result") << "+ok\r\n" << "" << true;
    QTest::newRow("refusal") << "+ERR=-2\r\n" << "" << true;
    // This has more than enough commas for a row, but the fourth column from the right is "46.9",
    // not a BSSID.
    QTest::newRow("sentence") << "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n" << ""
                              << true;
    QTest::newRow("prompt") << "<+ok>\r\n" << "" << false;
    QTest::newRow("cut-row") << "Quay,04:F0:21:4D:5A:88,6\r\n" << "" << false;
    // The BSSID, channel and signal all fit; the last column alone keeps this from being a row.
    QTest::newRow("security-no-word") << "Quay,04:F0:21:4D:5A:88,6,-50,*47\r\n" << "" << false;
}

// A line of the scan's answer is a row by its shape, whatever the SSID
// holds, and the row is the SSID as the module wrote it.
void tst_xWiFi_Module_ConJing::scanRowByPlaceAndShape()
{
    QFETCH(QString, line);
    QFETCH(QString, ssid);
    QFETCH(bool, ends);
    CJ model;
    exchange(model, "AT+SCAN", "+ok=\r\n");
    // Fed straight to readLine(), since exchange() would note a new command and so end the scan.
    const CJ::LineResult r = model.readLine(line.toStdString());
    QCOMPARE(r.scan == CJ::ScanAdded, !ssid.isEmpty());
    QCOMPARE(lines(model.m_Scan_SSID), ssid.isEmpty() ? QStringList() : QStringList{ssid});
    // Even an SSID starting with "+ok=0," must not be handled as a reply with a value.
    QVERIFY(!r.parsed);
    QCOMPARE(model.m_ScanInProgress, !ends);
    // Beyond the flag, a good row shows whether the scan is really still open: it is added or
    // ignored accordingly.
    QCOMPARE(model.readLine("Dock 7,04:F0:21:4D:5A:99,1,-62,NONE\r\n").scan, ends ? CJ::ScanNone : CJ::ScanAdded);
}

void tst_xWiFi_Module_ConJing::scanIgnoredWhileWiFiOff()
{
    CJ model;
    // WiFi must be read as off before the scan command, as its answer then opens no scan and the
    // row after it is ignored.
    exchange(model, "AT+WLANEN=?", "+ok=0\r\n");
    exchange(model, "AT+SCAN", "+ok=\r\n");
    QVERIFY(!model.m_ScanInProgress);
    QCOMPARE(model.readLine("Harbour,04:F0:21:4D:5A:11,6,-70,WPA2\r\n").scan, CJ::ScanNone);
    QVERIFY(model.m_Scan_SSID.empty());
}

void tst_xWiFi_Module_ConJing::passphraseReplyMasked()
{
    // Where the passphrase of a reply in its form begins; the form alone does
    // not make a reply a passphrase (the link knows from the query), but for
    // "+ok=0,", which no other reply of the module has.
    QCOMPARE(int(CJ::replyPassphraseStart("+ok=0,s3cret pw\r\n")), 6);
    // The position is that of the first character after the comma: four for "+ok=" and three for
    // "12," make 7. The cast gives QCOMPARE two operands of the same type.
    QCOMPARE(int(CJ::replyPassphraseStart("+ok=12,x")), 7);
    QCOMPARE(CJ::replyPassphraseStart("+ok=Harbour\r\n"), std::string_view::npos);
    QCOMPARE(CJ::replyPassphraseStart("AT+PSK=0,s3cret"), std::string_view::npos);
    QCOMPARE(int(CJ::shapePassphraseStart("+ok=0,s3cret pw\r\n")), 6);
    // The shape is also found behind a log prefix: "[Rx__] " takes 7 characters and "+ok=0," 6, so
    // the passphrase starts at 13.
    QCOMPARE(int(CJ::shapePassphraseStart("[Rx__] +ok=0,x")), 13);
    // A reply starts its line: the shape inside a scan row or a sentence is none.
    for (const char* other : {"+ok=12,x", "+ok=0\r\n", "+ok=0.0.0.0,255.0.0.0", "+ok=10,x", "AT+PSK=0,s3cret",
                              "Guest+ok=0,Net,00:11:22:33:44:55,6,-40,WPA2", "$PZRN,C,USER,183,1402,0,+ok=0,notsecret"})
        QCOMPARE(CJ::shapePassphraseStart(other), std::string_view::npos);
    // The looser form, which takes any index, is tied to the start of the line as well.
    QCOMPARE(CJ::replyPassphraseStart("Guest+ok=1,Net,00:11:22:33:44:55,6,-40,WPA2"), std::string_view::npos);
}

// What the link counts as a passphrase query going out and as its reply
// coming back, whatever command was sent in between.
void tst_xWiFi_Module_ConJing::passphraseExchangeForms_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("query");
    QTest::addColumn<bool>("reply");

    QTest::newRow("query") << "AT+PSK=?\r\n" << true << false;
    // A command typed by a person may be in lower case, and its reply holds the passphrase all the
    // same.
    QTest::newRow("query-typed-lower-case") << "at+psk=?" << true << false;
    QTest::newRow("setting-is-no-query") << "AT+PSK=0,new pass 1\r\n" << false << false;
    QTest::newRow("other-query") << "AT+APSSID=?\r\n" << false << false;
    QTest::newRow("short") << "AT+PS" << false << false;
    QTest::newRow("reply") << "+ok=0,s3cret pw\r\n" << false << true;
    // The form decides, not the length of what follows, so an empty passphrase still counts as a
    // reply.
    QTest::newRow("reply-empty-passphrase") << "+ok=0,\r\n" << false << true;
    // Address and link replies also have a comma, but what stands before it is not a plain number.
    QTest::newRow("address-reply") << "+ok=192.168.2.1,255.255.255.0\r\n" << false << false;
    QTest::newRow("link-reply") << "+ok=04:F0:21:4D:5A:11,6\r\n" << false << false;
    QTest::newRow("number-reply") << "+ok=3333\r\n" << false << false;
    QTest::newRow("ssid-reply") << "+ok=Dock  7\r\n" << false << false;
    QTest::newRow("no-index") << "+ok=,s3cret\r\n" << false << false;
    QTest::newRow("plain-ok") << "+ok\r\n" << false << false;
    QTest::newRow("nmea") << "$PZRN,USER,108,0,1*00\r\n" << false << false;
    QTest::newRow("scan-row-holding-the-shape") << "Guest+ok=0,Net,00:11:22:33:44:55,6,-40,WPA2\r\n" << false << false;
}

void tst_xWiFi_Module_ConJing::passphraseExchangeForms()
{
    QFETCH(QString, line);
    QFETCH(bool, query);
    QFETCH(bool, reply);
    // Both checks are static and see only the line itself, so no command has to be noted first.
    QCOMPARE(CJ::isPassphraseQuery(line.toStdString()), query);
    QCOMPARE(CJ::isPassphraseReply(line.toStdString()), reply);
}

// This main creates no application object, so the tests here cannot rely on an event loop. The moc
// file is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_APPLESS_MAIN(tst_xWiFi_Module_ConJing)
#include "tst_xWiFi_Module_ConJing.moc"
