/*
 * Feeds reply lines to the model as a NINA module would send them, checks what is stored, and
 * checks the AT command sequences built from the stored settings. Replies enter through
 * readReplyLine on an instance, while the settings they change are read through static getters, so
 * they outlive the instance and are shared by the tests. That is why init resets them before each
 * test function and each data row. The scan list and the last keyword are reached through an
 * instance instead. Sequences are compared line by line, which fixes both their text and their
 * order.
 */
#include "wifi/xWiFi_Module_NINA.h"

#include "wifi/tstWiFiText.h"
#include "wifi/xWiFi_Module_Define.h"

#include <QtTest>

#include <cctype>
#include <functional>
#include <map>

using NINA = xWiFi_Module_NINA;

namespace {
// Takes the list by value and appends to the copy, so the shared kApDefault stays without line
// ends and can be reused and patched by other tests.
QStringList crlf(QStringList list)
{
    for (QString& s : list)
        s += "\r\n";
    return list;
}

// A setting by name, as text, so one table covers every reply row.
QString setting(const QString& name)
{
    // The lambdas read the static getters when called, so each lookup sees the current state. An
    // unknown name makes at() throw std::out_of_range, which stops a misspelt table row from
    // passing unnoticed.
    const std::map<QString, std::function<QString()>> members = {
        {"status", [] { return QString::number(NINA::statusFlag()); }},
        {"apSsid", [] { return q(NINA::apSsid()); }},
        {"channel", [] { return QString::number(NINA::apChannel()); }},
        {"apAddress", [] { return q(NINA::apIpAddress()); }},
        {"apMask", [] { return q(NINA::apSubnetMask()); }},
        {"enable", [] { return QString::number(NINA::enableWiFiFlag()); }},
        {"connectSsid", [] { return q(NINA::connectSsid()); }},
        {"connectBssid", [] { return q(NINA::connectBssid()); }},
        {"connectStatus", [] { return QString::number(NINA::connectStatus()); }},
        {"clientIp", [] { return q(NINA::clientIp()); }},
        {"port", [] { return QString::number(NINA::port()); }},
        {"mac", [] { return q(NINA::apMacNumber()) + '|' + q(NINA::apMac()); }},
        {"apSecurity", [] { return q(NINA::apSecurity()); }},
        {"version", [] { return q(NINA::firmwareVersion()); }},
    };
    return members.at(name)();
}

// The key is set again as well, because defaultPassphrase replaces and then empties it, and
// without a key no default passphrase is made.
void restoreDefaults()
{
    NINA::forgetModule();
    NINA::setPassphraseKey("test key");
}

// The full access-point sequence for a model that has read nothing. The order counts: the station
// side is switched off before the access point is configured, the settings are written before the
// entries without a value ask for them back, and AT&W comes just before the closing AT+CPWROFF.
// Tests patch entries 6 (SSID), 7 (channel) and 13 (port) by index, so inserting a line above them
// means correcting those indices.
const QStringList kApDefault = {
    "AT+UWSCA=0,4",
    "AT+UWSC=0,0,0",
    "AT+UWSCA=0,1",
    "AT+UWAPCA=0,4",
    "AT+UDCFG=6,2000,2000,30",
    "AT+UWAPC=0,0,1",
    "AT+UWAPC=0,2,\"RIZ-ErAz\"",
    "AT+UWAPC=0,4,1",
    "AT+UWAPC=0,101,192.168.2.1",
    "AT+UWAPC=0,102,255.255.255.0",
    "AT+UWAPC=0,103,192.168.2.1",
    "AT+UWAPC=0,106,1",
    "AT+UWAPCA=0,1",
    "AT+UDSC=1,1,3333",
    "AT+UMSM=1",
    "AT+UWAPC=0,0",
    "AT+UWSC=0,0",
    "AT+UWAPC=0,2",
    "AT+UWAPC=0,4",
    "AT+UWAPC=0,101",
    "AT+UWAPC=0,102",
    "AT+UDSC=1",
    "AT+UBTMODE=0",
    "AT&W",
    "AT+CPWROFF",
};
} // namespace

class tst_xWiFi_Module_NINA : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before each row, not just once per function, so a reply read in one row
    // cannot satisfy the next.
    void init() { restoreDefaults(); }
    void routing_data();
    void routing();
    void onlyReplyLinesAreRead_data();
    void onlyReplyLinesAreRead();
    void replyKinds();
    void versionLine_data();
    void versionLine();
    void accessPointSequence();
    void accessPointSsidAsRead_data();
    void accessPointSsidAsRead();
    void accessPointSecurity_data();
    void accessPointSecurity();
    void forgetModule();
    void clientAndConnectSequences();
    void defaultsFromMac_data();
    void defaultsFromMac();
    void defaultPassphrase();
    void removeSymbol_data();
    void removeSymbol();
    void scanList();
};

void tst_xWiFi_Module_NINA::routing_data()
{
    // A setup reply moves the setting away from the value the row expects. Without it a row could
    // pass even if the tested reply were ignored.
    QTest::addColumn<QString>("setup"); // a reply read first, or empty
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");

    QTest::newRow("uwsc-startup-1-is-client") << "" << "+UWSC:0,0,1\r\n" << "status" << "0";
    // Status starts at 1, so the setup first brings it to 0; the change back to 1 then has to come
    // from the tested reply. The two start-up replies work in opposite senses: +UWSC with 1 gives
    // status 0, and +UWAPC with 0 gives 0 as well.
    QTest::newRow("uwsc-startup-0-is-access-point") << "+UWSC:0,0,1\r\n" << "+UWSC:0,0,0\r\n" << "status" << "1";
    QTest::newRow("uwsc-other-tag-changes-nothing") << "" << "+UWSC:0,2,1\r\n" << "status" << "1";
    QTest::newRow("uwscan-is-not-uwsc") << "" << "+UWSCAN:0,0,1\r\n" << "status" << "1";
    QTest::newRow("uwapc-startup-0") << "" << "+UWAPC:0,0,0\r\n" << "status" << "0";
    // A start-up value of 2 is neither off nor on, so the status 0 left by the setup reply must
    // stand.
    QTest::newRow("uwapc-startup-2-leaves-mode") << "+UWSC:0,0,1\r\n" << "+UWAPC:0,0,2\r\n" << "status" << "0";
    QTest::newRow("uwapc-ssid-unquoted") << "" << "+UWAPC:0,2,\"Dock  7\"\r\n" << "apSsid" << "Dock  7";
    QTest::newRow("uwapc-ssid-with-comma-whole") << "" << "+UWAPC:0,2,\"Dock,North\"\r\n" << "apSsid" << "Dock,North";
    // A text reads as the module wrote it, quoted or bare; one cut short is not read.
    QTest::newRow("uwapc-ssid-bare") << "" << "+UWAPC:0,2,MyAP\r\n" << "apSsid" << "MyAP";
    // A bare SSID may hold a comma too, so the values after the tag are joined again: Dock and
    // North become "Dock,North".
    QTest::newRow("uwapc-ssid-bare-with-comma") << "" << "+UWAPC:0,2,Dock,North\r\n" << "apSsid" << "Dock,North";
    QTest::newRow("uwapc-ssid-bare-one-character") << "" << "+UWAPC:0,2,Q\r\n" << "apSsid" << "Q";
    // An opening quote with no closing one marks a text cut short. The stored SSID then keeps its
    // earlier value, here the default, instead of taking half a name.
    QTest::newRow("uwapc-ssid-cut-not-read") << "" << "+UWAPC:0,2,\"AB\r\n" << "apSsid" << "RIZ-ErAz";
    QTest::newRow("uwapc-ssid-cut-after-comma-not-read")
        << "" << "+UWAPC:0,2,\"Dock,No\r\n" << "apSsid" << "RIZ-ErAz";
    QTest::newRow("uwapc-ssid-quote-alone-not-read") << "" << "+UWAPC:0,2,\"\r\n" << "apSsid" << "RIZ-ErAz";
    // Another configuration's reply (a query typed in the console) is not
    // the access point's the page shows and programs.
    QTest::newRow("uwapc-other-configuration-not-read") << "" << "+UWAPC:1,2,\"Other AP\"\r\n" << "apSsid"
                                                        << "RIZ-ErAz";
    // Both values of the security reply are kept as one text, so "2,1" can be written back
    // unchanged in the access-point sequence.
    QTest::newRow("uwapc-security") << "" << "+UWAPC:0,5,2,1\r\n" << "apSecurity" << "2,1";
    QTest::newRow("uwapc-security-open") << "+UWAPC:0,5,2,2\r\n" << "+UWAPC:0,5,1,1\r\n" << "apSecurity" << "1,1";
    QTest::newRow("uwapc-channel") << "" << "+UWAPC:0,4,11\r\n" << "channel" << "11";
    // A channel beyond 8 bits is not cut to its low bits: it stays unknown.
    QTest::newRow("uwapc-channel-beyond-8-bits-dropped") << "" << "+UWAPC:0,4,300\r\n" << "channel" << "1";
    QTest::newRow("uwapc-channel-not-a-number") << "" << "+UWAPC:0,4,x\r\n" << "channel" << "1";
    QTest::newRow("uwapc-address") << "" << "+UWAPC:0,101,10.0.0.1\r\n" << "apAddress" << "10.0.0.1";
    QTest::newRow("uwapc-address-quoted") << "" << "+UWAPC:0,101,\"10.0.0.1\"\r\n" << "apAddress" << "10.0.0.1";
    QTest::newRow("uwapc-mask") << "" << "+UWAPC:0,102,255.255.0.0\r\n" << "apMask" << "255.255.0.0";
    QTest::newRow("uwapc-gateway-not-stored") << "" << "+UWAPC:0,103,10.0.0.9\r\n" << "apAddress" << "192.168.2.1";
    // Tag 2 without a value must not be read as an empty SSID, which would overwrite the stored
    // name.
    QTest::newRow("uwapc-short") << "" << "+UWAPC:0,2\r\n" << "apSsid" << "RIZ-ErAz";
    QTest::newRow("uwcfg-first-value-1-ignored") << "" << "+UWCFG:1,0\r\n" << "enable" << "1";
    QTest::newRow("uwcfg-disabled") << "" << "+UWCFG:0,0\r\n" << "enable" << "0";
    QTest::newRow("uwcfg-short") << "" << "+UWCFG:0\r\n" << "enable" << "1";
    QTest::newRow("uwsstat-ssid") << "" << "+UWSSTAT:0,\"Harbour\"\r\n" << "connectSsid" << "Harbour";
    QTest::newRow("uwsstat-ssid-with-comma") << "" << "+UWSSTAT:0,\"Cafe,Guest\"\r\n" << "connectSsid"
                                             << "Cafe,Guest";
    QTest::newRow("uwsstat-ssid-bare") << "" << "+UWSSTAT:0,Harbour Net\r\n" << "connectSsid" << "Harbour Net";
    // The setup stores a whole name first, which shows that the cut reply leaves the last good
    // value in place and does not clear it.
    QTest::newRow("uwsstat-ssid-cut-not-read") << "+UWSSTAT:0,\"Harbour\"\r\n" << "+UWSSTAT:0,\"Harb\r\n"
                                               << "connectSsid" << "Harbour";
    QTest::newRow("uwsstat-bssid") << "" << "+UWSSTAT:1,04F0214D5A11\r\n" << "connectBssid" << "04F0214D5A11";
    QTest::newRow("uwsstat-connected") << "" << "+UWSSTAT:3,2\r\n" << "connectStatus" << "2";
    QTest::newRow("uwsstat-channel-not-stored") << "" << "+UWSSTAT:2,6\r\n" << "connectStatus" << "0";
    QTest::newRow("uwsstat-short") << "" << "+UWSSTAT:0\r\n" << "connectSsid" << "";
    QTest::newRow("unstat-address") << "" << "+UNSTAT:0,101,192.168.1.57\r\n" << "clientIp" << "192.168.1.57";
    QTest::newRow("unstat-mask-not-stored") << "" << "+UNSTAT:0,102,255.255.255.0\r\n" << "clientIp" << "0.0.0.0";
    QTest::newRow("udsc-tcp-port") << "" << "+UDSC:1,1,2000\r\n" << "port" << "2000";
    // The port is taken when the second value is 1; with 0 there, the starting port 3333 stays.
    QTest::newRow("udsc-other-type-ignored") << "" << "+UDSC:1,0,2000\r\n" << "port" << "3333";
    QTest::newRow("udsc-short") << "" << "+UDSC:1,1\r\n" << "port" << "3333";
    QTest::newRow("mac") << "" << "+UWAPMACADDR:D4CA6E123456\r\n" << "mac" << "D4CA6E123456|D4:CA:6E:12:34:56";
    // The setup is needed here: with no MAC stored, an empty reply that wiped the MAC would look
    // the same as one that was ignored.
    QTest::newRow("empty-mac-changes-nothing") << "+UWAPMACADDR:D4CA6E123456\r\n" << "+UWAPMACADDR:\r\n"
                                               << "mac" << "D4CA6E123456|D4:CA:6E:12:34:56";
    QTest::newRow("unknown-keyword") << "" << "+UWAPCX:0,4,9\r\n" << "channel" << "1";
}

void tst_xWiFi_Module_NINA::routing()
{
    QFETCH(QString, setup);
    QFETCH(QString, reply);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    NINA model;
    if (!setup.isEmpty())
        QVERIFY(model.readReplyLine(setup.toStdString()));
    // True means the line has the shape of a reply, not that something was stored. Rows whose
    // reply is ignored, short or of an unknown keyword still have to return true here.
    QVERIFY(model.readReplyLine(reply.toStdString()));
    QCOMPARE(setting(member), expected);
}

void tst_xWiFi_Module_NINA::onlyReplyLinesAreRead_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("result-code") << "OK\r\n";
    QTest::newRow("no-plus") << "UWAPC:0,4,9\r\n";
    QTest::newRow("no-colon") << "+UWAPC 0,4,9\r\n";
    QTest::newRow("empty") << "";
}

void tst_xWiFi_Module_NINA::onlyReplyLinesAreRead()
{
    QFETCH(QString, line);
    NINA model;
    // The marker shows that a refused line leaves the parse state alone. Two of the rows carry
    // channel 9, so the channel check below would notice if their values were stored in spite of
    // the false result.
    model.m_AT_Keyword = "kept";
    QVERIFY(!model.readReplyLine(line.toStdString()));
    QCOMPARE(q(model.m_AT_Keyword), QString("kept"));
    QCOMPARE(NINA::apChannel(), uint8_t(1));
}

void tst_xWiFi_Module_NINA::replyKinds()
{
    NINA model;
    // No reply here carries -1, so the later comparison with 2 proves that the status was written
    // by the call.
    int status = -1;
    QVERIFY(model.readReplyLine("+UWAPC:0,0,1\r\n"));
    QVERIFY(model.isStartUpReply());
    QVERIFY(model.readReplyLine("+UWSC:0,0,0\r\n"));
    QVERIFY(model.isStartUpReply());
    QVERIFY(model.readReplyLine("+UWAPC:0,2,\"X\"\r\n"));
    // Both predicates judge the line read last. An SSID reply has the same keyword as a start-up
    // reply but tag 2, so it must end the start-up answer given just before.
    QVERIFY(!model.isStartUpReply());
    QVERIFY(!model.isConnectStatusReply(status));
    QVERIFY(model.readReplyLine("+UWSSTAT:3,2\r\n"));
    QVERIFY(model.isConnectStatusReply(status));
    QCOMPARE(status, 2);
    QVERIFY(model.readReplyLine("+UWSSTAT:2,6\r\n"));
    // The same keyword with 2 as its first value carries a channel, and its 6 must not be taken
    // for a connection status.
    QVERIFY(!model.isConnectStatusReply(status));
}

void tst_xWiFi_Module_NINA::versionLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("version");
    // The version ends at the first comma, whatever follows it; with no comma it ends at the line
    // end, which is not part of the stored text.
    QTest::newRow("before-first-comma") << "NINA-W15X-SW-4.0.0-001,\"ZRN\"\r\n" << true << "NINA-W15X-SW-4.0.0-001";
    QTest::newRow("with-ok-on-the-line") << "NINA-W15X-SW-4.0.1,OK\r\n" << true << "NINA-W15X-SW-4.0.1";
    QTest::newRow("no-comma-without-line-end") << "NINA-W15X-SW-4.0.0\r\n" << true << "NINA-W15X-SW-4.0.0";
    // The version is empty after init, so the empty expectation also shows that a line that is not
    // taken stores nothing.
    QTest::newRow("other-line") << "OK\r\n" << false << "";
}

void tst_xWiFi_Module_NINA::versionLine()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    QFETCH(QString, version);
    QCOMPARE(NINA::readVersionLine(line.toStdString()), taken);
    QCOMPARE(q(NINA::firmwareVersion()), version);
}

void tst_xWiFi_Module_NINA::accessPointSequence()
{
    // Defaults, no passphrase change, the module's security not known: 25
    // lines, none of them a security line (the module keeps its own).
    QCOMPARE(lines(NINA::getAPSentence()), crlf(kApDefault));

    // A changed passphrase adds the security and tag-8 lines after the
    // channel (27), quoted even when empty; blanks in SSID and passphrase
    // stay as typed.
    NINA::setChangePassphraseFlag(true);
    NINA::setApPassphrase("pass  word");
    NINA::setApSsid("Dock  7 ");
    NINA::setApChannel(11);
    NINA::setPort(2000);
    // Entries are replaced before lines are inserted, because the two insertions at 8 and 9 move
    // the port line from index 13 to 15.
    QStringList expected = kApDefault;
    expected[6] = "AT+UWAPC=0,2,\"Dock  7 \"";
    expected[7] = "AT+UWAPC=0,4,11";
    expected[13] = "AT+UDSC=1,1,2000";
    // The security line has to come before the passphrase line. With no security read from the
    // module, a new passphrase brings the pair 2,2.
    expected.insert(8, "AT+UWAPC=0,5,2,2");
    expected.insert(9, "AT+UWAPC=0,8,\"pass  word\"");
    QCOMPARE(lines(NINA::getAPSentence()), crlf(expected));

    NINA::setApPassphrase({});
    // Index 9 is the passphrase line just as long as the change flag is on and the security line
    // stands at 8. The SSID at index 6 lies before both, so the flag does not move it.
    QCOMPARE(q(NINA::getAPSentence().at(9)), QString("AT+UWAPC=0,8,\"\"\r\n"));
    NINA::setApSsid({});
    QCOMPARE(q(NINA::getAPSentence().at(6)), QString("AT+UWAPC=0,2,\"\"\r\n"));
    // An SSID that holds a comma goes out whole, in its quotes.
    NINA::setApSsid("Dock,North");
    QCOMPARE(q(NINA::getAPSentence().at(6)), QString("AT+UWAPC=0,2,\"Dock,North\"\r\n"));
}

// The security line of the access-point sequence: the module's own security
// is written back as read, whatever it is; a new passphrase needs a secured
// access point and keeps a secured one's security.
void tst_xWiFi_Module_NINA::accessPointSsidAsRead_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("line"); // the sequence's SSID line; empty: the SSID is not read
    QTest::newRow("quoted") << "+UWAPC:0,2,\"MyAP\"\r\n" << "AT+UWAPC=0,2,\"MyAP\"";
    // A name read bare goes back in quotes: the stored text has none, and the sequence adds them.
    QTest::newRow("bare") << "+UWAPC:0,2,MyAP\r\n" << "AT+UWAPC=0,2,\"MyAP\"";
    QTest::newRow("cut") << "+UWAPC:0,2,\"AB\r\n" << "";
}

// The access point's SSID goes back as the module wrote it; one cut short
// was not read, and Program names it unread rather than send it.
void tst_xWiFi_Module_NINA::accessPointSsidAsRead()
{
    QFETCH(QString, reply);
    QFETCH(QString, line);
    NINA model;
    QVERIFY(model.readReplyLine(reply.toStdString()));
    // A set bit means the setting has not been read. Just the SSID bit is looked at, since the row
    // sends no other reply and the remaining settings are still unread.
    const bool read = (NINA::unreadAccessPointSettings() & xWiFi_Module_Define::Setting_Ssid) == 0;
    QCOMPARE(read, !line.isEmpty());
    if (read)
        QCOMPARE(q(NINA::getAPSentence().at(6)), line + "\r\n");
}

void tst_xWiFi_Module_NINA::accessPointSecurity_data()
{
    QTest::addColumn<QString>("reply"); // the module's tag-5 reply, or empty
    QTest::addColumn<bool>("newPassphrase");
    QTest::addColumn<QStringList>("security"); // the security and passphrase lines

    // With neither a known security nor a new passphrase, no security line is sent; a guessed one
    // could change how the access point is protected.
    QTest::newRow("not-known-left-alone") << "" << false << QStringList{};
    QTest::newRow("open-kept") << "+UWAPC:0,5,1,1\r\n" << false << QStringList{"AT+UWAPC=0,5,1,1"};
    QTest::newRow("wpa-kept") << "+UWAPC:0,5,2,1\r\n" << false << QStringList{"AT+UWAPC=0,5,2,1"};
    QTest::newRow("wpa2-kept") << "+UWAPC:0,5,2,2\r\n" << false << QStringList{"AT+UWAPC=0,5,2,2"};
    QTest::newRow("not-known-new-passphrase") << "" << true
                                              << QStringList{"AT+UWAPC=0,5,2,2", "AT+UWAPC=0,8,\"Quay pass 1\""};
    // An open access point (1,1) cannot use a passphrase, so 2,2 replaces it. The next row shows
    // that a secured 2,1 is kept and not raised to 2,2.
    QTest::newRow("open-new-passphrase-secures") << "+UWAPC:0,5,1,1\r\n" << true
                                                 << QStringList{"AT+UWAPC=0,5,2,2", "AT+UWAPC=0,8,\"Quay pass 1\""};
    QTest::newRow("wpa-new-passphrase-stays-wpa") << "+UWAPC:0,5,2,1\r\n" << true
                                                  << QStringList{"AT+UWAPC=0,5,2,1", "AT+UWAPC=0,8,\"Quay pass 1\""};
}

void tst_xWiFi_Module_NINA::accessPointSecurity()
{
    QFETCH(QString, reply);
    QFETCH(bool, newPassphrase);
    QFETCH(QStringList, security);
    NINA model;
    if (!reply.isEmpty())
        QVERIFY(model.readReplyLine(reply.toStdString()));
    NINA::setChangePassphraseFlag(newPassphrase);
    // The passphrase is set in every row, even where the flag is off, so the rows without a
    // passphrase line prove that the flag decides and not the text.
    NINA::setApPassphrase("Quay pass 1");
    QStringList got;
    // The trailing comma in each prefix limits the match to lines that write tag 5 or 8. The
    // matches keep their order in the sequence, so the comparison also checks that security comes
    // before the passphrase.
    for (const QString& line : lines(NINA::getAPSentence()))
        if (line.startsWith("AT+UWAPC=0,5,") || line.startsWith("AT+UWAPC=0,8,"))
            got << line.chopped(2);
    QCOMPARE(got, security);
}

// What a module reported goes with its link: a later module starts from the
// same values as the first one did.
void tst_xWiFi_Module_NINA::forgetModule()
{
    // Names the same settings as the table in setting(). A setting added there belongs here too,
    // along with a reply below that changes it.
    const QStringList names = {"status",       "apSsid",        "channel", "apAddress", "apMask",
                               "enable",       "connectSsid",   "connectBssid", "connectStatus", "clientIp",
                               "port",         "mac",           "apSecurity",   "version"};
    QStringList before;
    for (const QString& name : names)
        before << setting(name);
    NINA model;
    for (const char* reply :
         {"+UWAPMACADDR:D4CA6E123456\r\n", "+UWSC:0,0,1\r\n", "+UWAPC:0,2,\"Quay\"\r\n", "+UWAPC:0,4,11\r\n",
          "+UWAPC:0,5,2,1\r\n", "+UWAPC:0,101,10.0.0.1\r\n", "+UWAPC:0,102,255.0.0.0\r\n", "+UWCFG:0,0\r\n",
          "+UWSSTAT:0,\"Harbour\"\r\n", "+UWSSTAT:1,04F0214D5A11\r\n", "+UWSSTAT:3,2\r\n",
          "+UNSTAT:0,101,10.0.0.9\r\n", "+UDSC:1,1,2000\r\n"})
        QVERIFY(model.readReplyLine(reply));
    // The version line has no leading plus sign and no keyword, so it goes through its own reader
    // and not through readReplyLine.
    QVERIFY(NINA::readVersionLine("NINA-W15X-SW-4.0.0,\"ZRN\"\r\n"));
    // Each setting must differ from its starting value before the reset; otherwise the final
    // comparison would pass for a setting that forgetModule does not touch.
    for (const QString& name : names)
        QVERIFY2(setting(name) != before[names.indexOf(name)], qPrintable(name));
    NINA::forgetModule();
    QStringList after;
    for (const QString& name : names)
        after << setting(name);
    QCOMPARE(after, before);
}

void tst_xWiFi_Module_NINA::clientAndConnectSequences()
{
    // The reverse of the access-point sequence: the access point is switched off first and then
    // the station's start-up is set to 1. A scan is requested before the settings are saved.
    QCOMPARE(lines(NINA::getClientSentence()),
             crlf({"AT+UWAPCA=0,4", "AT+UWAPC=0,0,0", "AT+UWAPCA=0,1", "AT+UWSCA=0,4", "AT+UWSC=0,0,1",
                   "AT+UWSCA=0,1", "AT+UMSM=1", "AT+UWAPC=0,0", "AT+UWSC=0,0", "AT+UBTMODE=0", "AT+UWSCAN",
                   "AT&W", "AT+CPWROFF"}));

    // Open access point: 9 lines; the SSID goes out as stored (quotes from the scan).
    NINA::setClientSsid("\"Harbour Net\"");
    // A passphrase is present but the network is open, so the sequence must leave it out: the
    // security line is 1,1 and there is no tag-8 line.
    NINA::takeClientPassphrase("not sent");
    QCOMPARE(lines(NINA::getConnectSentence()),
             crlf({"AT+UWSCA=0,4", "AT+UWSC=0,2,\"Harbour Net\"", "AT+UWSC=0,5,1,1", "AT+UWSC=0,100,2",
                   "AT+UWSCA=0,1", "AT+UWSCA=0,3", "AT+UMSM=1", "AT&W", "AT+CPWROFF"}));

    // Secured: 10 lines, the passphrase bare.
    NINA::setClientAuthentication(3);
    NINA::takeClientPassphrase("my pass 1");
    QCOMPARE(lines(NINA::getConnectSentence()),
             crlf({"AT+UWSCA=0,4", "AT+UWSC=0,2,\"Harbour Net\"", "AT+UWSC=0,5,2,2", "AT+UWSC=0,8,my pass 1",
                   "AT+UWSC=0,100,2", "AT+UWSCA=0,1", "AT+UWSCA=0,3", "AT+UMSM=1", "AT&W", "AT+CPWROFF"}));

    // Nothing adds quotes on the client side, so an empty SSID leaves the value blank, where the
    // access-point sequence sends a pair of quotes.
    NINA::setClientSsid({});
    QCOMPARE(q(NINA::getConnectSentence().at(1)), QString("AT+UWSC=0,2,\r\n"));
}

void tst_xWiFi_Module_NINA::defaultsFromMac_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("ssid"); // empty: both texts empty
    QTest::newRow("upper-case") << "D4CA6E123456" << "AIS-XTNZFC";
    // The digits are turned into bytes before the name is made, so their case has no effect.
    QTest::newRow("lower-case-same-bytes") << "d4ca6e123456" << "AIS-XTNZFC";
    QTest::newRow("characters-after-twelve-ignored") << "D4CA6E123456FF" << "AIS-XTNZFC";
    QTest::newRow("eleven-digits") << "D4CA6E12345" << "";
    QTest::newRow("non-hex-digit") << "D4CA6E12345G" << "";
    QTest::newRow("colon-form") << "D4:CA:6E:12" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_xWiFi_Module_NINA::defaultsFromMac()
{
    QFETCH(QString, mac);
    QFETCH(QString, ssid);
    NINA::setApMacNumber(mac.toStdString());
    // A leftover passphrase makes the check meaningful: an invalid MAC has to clear it, not merely
    // refrain from making a new one.
    NINA::setApPassphrase("old value");
    NINA::resetSsidPasswordByMac();
    QCOMPARE(q(NINA::apSsid()), ssid);
    QCOMPARE(NINA::apPassphrase().size(), ssid.isEmpty() ? size_t(0) : size_t(8));
}

void tst_xWiFi_Module_NINA::defaultPassphrase()
{
    NINA::setApMacNumber("D4CA6E123456");
    NINA::resetSsidPasswordByMac();
    const std::string first = NINA::apPassphrase();
    QCOMPARE(first.size(), size_t(8));
    for (char c : first)
        QVERIFY2(std::isalnum(static_cast<unsigned char>(c)), first.c_str());

    // The same MAC and key always give the same pair.
    NINA::setApPassphrase({});
    NINA::resetSsidPasswordByMac();
    QCOMPARE(q(NINA::apPassphrase()), q(first));

    // Another MAC, or the same MAC under another key, gives another passphrase.
    NINA::setApMacNumber("D4CA6E123457");
    NINA::resetSsidPasswordByMac();
    QVERIFY(NINA::apPassphrase() != first);
    // Back to the first MAC, so that the key is the sole difference from the first result. The
    // SSID check below shows that the name depends on the MAC and not on the key.
    NINA::setApMacNumber("D4CA6E123456");
    NINA::setPassphraseKey("another key");
    NINA::resetSsidPasswordByMac();
    QVERIFY(NINA::apPassphrase() != first);
    QCOMPARE(q(NINA::apSsid()), QString("AIS-XTNZFC"));

    // Without a key nothing computable from the MAC alone is offered.
    NINA::setPassphraseKey(std::string());
    NINA::resetSsidPasswordByMac();
    QCOMPARE(q(NINA::apPassphrase()), QString());
    QCOMPARE(q(NINA::apSsid()), QString("AIS-XTNZFC"));
}

void tst_xWiFi_Module_NINA::removeSymbol_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // "-": not read
    QTest::newRow("quoted") << "\"Harbour\"" << "Harbour";
    // A pair of quotes is a valid empty text and returns true, unlike a lone quote, which returns
    // false. Callers need the result to tell an empty name from an unread one.
    QTest::newRow("two-quotes") << "\"\"" << "";
    QTest::newRow("bare") << "Harbour" << "Harbour";
    QTest::newRow("bare-one-character") << "H" << "H";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("cut") << "\"Harb" << "-";
    QTest::newRow("quote-alone") << "\"" << "-";
}

void tst_xWiFi_Module_NINA::removeSymbol()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Starts as the table's mark for "not read", so the failing rows also prove that the output is
    // left untouched on false.
    std::string out = "-";
    const bool read = NINA::removeSymbol(text.toStdString(), out);
    QCOMPARE(q(out), expected);
    QCOMPARE(read, expected != "-");
}

void tst_xWiFi_Module_NINA::scanList()
{
    NINA model;
    int row = -1;
    const auto scan = [&](const char* line) {
        // The row is reset for each line, so an index left from the previous call cannot pass for
        // a new one. A line that is not a reply counts as dropped.
        row = -1;
        return model.readReplyLine(line) ? model.filterScanList(row) : NINA::ScanDropped;
    };
    QCOMPARE(scan("+UWSCAN:04F0214D5A11,1,\"Harbour\",6,-70,3,8,8\r\n"), NINA::ScanAdded);
    QCOMPARE(row, 0);
    QCOMPARE(scan("+UWSCAN:04F0214D5A22,1,\"TOKYO_NET\",1,-60,0,0,0\r\n"), NINA::ScanAdded);
    QCOMPARE(row, 1);
    // A stronger report of a known SSID replaces strength, BSSID and security.
    QCOMPARE(scan("+UWSCAN:04F0214D5A33,1,\"Harbour\",11,-55,0,0,0\r\n"), NINA::ScanReplaced);
    QCOMPARE(row, 0);
    // A weaker one changes nothing.
    QCOMPARE(scan("+UWSCAN:04F0214D5A44,1,\"Harbour\",11,-80,3,8,8\r\n"), NINA::ScanKept);
    // The quotes are part of the SSID: an unquoted name is another row.
    QCOMPARE(scan("+UWSCAN:04F0214D5A55,1,Harbour,11,-40,3,8,8\r\n"), NINA::ScanAdded);
    QCOMPARE(row, 2);
    // An SSID that holds a comma is one SSID.
    QCOMPARE(scan("+UWSCAN:D4CA6E000001,1,\"Cafe,Guest\",6,-50,3,0,0\r\n"), NINA::ScanAdded);
    QCOMPARE(row, 3);
    // Short lines and strengths that are no number are dropped.
    QCOMPARE(scan("+UWSCAN:04F0214D5A66,1,\"Short\",6,-40\r\n"), NINA::ScanDropped);
    QCOMPARE(scan("+UWSCAN:04F0214D5A66,1,\"Bad\",6,strong,0,0,0\r\n"), NINA::ScanDropped);

    // The four lists run in parallel, one entry per row. An add must extend each of them and a
    // replacement must hit the same index in each, or a selected name would be paired with another
    // network's security.
    QCOMPARE(lines(model.m_Scan_SSID), QStringList({"\"Harbour\"", "\"TOKYO_NET\"", "Harbour", "\"Cafe,Guest\""}));
    QCOMPARE(lines(model.m_Scan_BSSID),
             QStringList({"04F0214D5A33", "04F0214D5A22", "04F0214D5A55", "D4CA6E000001"}));
    QCOMPARE(lines(model.m_Scan_RSSI), QStringList({"-55", "-60", "-40", "-50"}));
    QCOMPARE(lines(model.m_Scan_Security), QStringList({"0", "0", "3", "3"}));
    // Joining it names it whole, in its quotes.
    QVERIFY(model.selectScanRow(3));
    QCOMPARE(q(NINA::getConnectSentence().at(1)), QString("AT+UWSC=0,2,\"Cafe,Guest\"\r\n"));

    // Selecting a row copies its name as listed, without adding quotes, and its security value
    // becomes the authentication used for the connect sequence.
    QVERIFY(model.selectScanRow(2));
    QCOMPARE(q(NINA::clientSsid()), QString("Harbour"));
    QCOMPARE(NINA::clientAuthentication(), uint8_t(3));
    // Four rows give valid indices 0 to 3, so 4 is just past the end; both bad indices are refused
    // with false.
    QVERIFY(!model.selectScanRow(4));
    QVERIFY(!model.selectScanRow(-1));

    model.clearScanList();
    QVERIFY(model.m_Scan_SSID.empty() && model.m_Scan_BSSID.empty() && model.m_Scan_RSSI.empty()
            && model.m_Scan_Security.empty());
}

// Runs without a QCoreApplication, like the other test. The .moc include has to stay below the
// class, since the generated code refers to its full definition.
QTEST_APPLESS_MAIN(tst_xWiFi_Module_NINA)
#include "tst_xWiFi_Module_NINA.moc"
