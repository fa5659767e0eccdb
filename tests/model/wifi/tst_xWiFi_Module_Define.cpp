/*
 * Checks static helpers for AT-command text: cutting a line into values and joining them again,
 * trimming line ends, judging entered text and IPv4 addresses, grading signal strength and finding
 * where a passphrase begins. Apart from joinedFrom, each check is driven by a table: the slot
 * ending in _data fills the columns, and its partner fetches them by name and compares. The tests
 * keep no state of their own between rows, so a row can be added or moved without touching the
 * others.
 */
#include "wifi/xWiFi_Module_Define.h"

#include "wifi/tstWiFiText.h"

#include <QtTest>

using Define = xWiFi_Module_Define;

namespace {
// Gives the helpers UTF-8 bytes, so lengths and offsets expected in the tables count bytes. The
// rows use ASCII, where bytes and characters agree.
std::string s(const QString& text)
{
    return text.toStdString();
}
} // namespace

// QtTest finds the private slots by name at run time; a table slot must be called exactly like its
// test plus _data, or the test runs without rows and its QFETCH fails.
class tst_xWiFi_Module_Define : public QObject
{
    Q_OBJECT
private slots:
    void cutValues_data();
    void cutValues();
    void joinedFrom();
    void withoutLineEnd_data();
    void withoutLineEnd();
    void enterableText_data();
    void enterableText();
    void ipv4_data();
    void ipv4();
    void rssiLevel_data();
    void rssiLevel();
    void masking_data();
    void masking();
};

// Plain cutting (ConJing) and quote-aware cutting (NINA), row by row.
void tst_xWiFi_Module_Define::cutValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("quoted"); // cutQuotedValues, where it differs; else the same

    QTest::newRow("values-and-crlf") << "0,2,\"RIZ-ErAz\"\r\n" << QStringList{"0", "2", "\"RIZ-ErAz\""}
                                     << QStringList{"0", "2", "\"RIZ-ErAz\""};
    QTest::newRow("empty-fields-kept") << ",,x\r\n" << QStringList{"", "", "x"} << QStringList{"", "", "x"};
    // A value counts once a comma or CR closes it. In "0,1\n" the comma closes 0, but LF closes
    // nothing, so 1 is lost. The same rule drops the lone LF left after the CR in the other rows.
    QTest::newRow("lf-only-loses-last-value") << "0,1\n" << QStringList{"0"} << QStringList{"0"};
    QTest::newRow("nothing-cut") << "abc" << QStringList{} << QStringList{};
    QTest::newRow("comma-inside-quotes") << "\"A,B\"\r\n" << QStringList{"\"A", "B\""} << QStringList{"\"A,B\""};
    QTest::newRow("scan-ssid-with-comma")
        << "D4CA6E000001,1,\"Cafe,Guest\",6,-50,3,0,0\r\n"
        << QStringList{"D4CA6E000001", "1", "\"Cafe", "Guest\"", "6", "-50", "3", "0", "0"}
        << QStringList{"D4CA6E000001", "1", "\"Cafe,Guest\"", "6", "-50", "3", "0", "0"};
    // CR cuts just as a comma does, even in mid-line: a is closed by the CR, b by the comma and c
    // by the last CR.
    QTest::newRow("cr-inside-cuts") << "a\rb,c\r\n" << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
    // An unbalanced quote holds the rest of the line together, up to its CR.
    QTest::newRow("unbalanced-quote") << "0,2,\"Cafe,x\r\n" << QStringList{"0", "2", "\"Cafe", "x"}
                                      << QStringList{"0", "2", "\"Cafe,x"};
}

void tst_xWiFi_Module_Define::cutValues()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QStringList, quoted);
    QStringList got;
    for (const std::string& v : Define::cutValues(s(text)))
        got << q(v);
    QCOMPARE(got, values);
    got.clear();
    for (const std::string& v : Define::cutQuotedValues(s(text)))
        got << q(v);
    QCOMPARE(got, quoted);
}

void tst_xWiFi_Module_Define::joinedFrom()
{
    const std::vector<std::string> values = {"Cafe", "Guest", "", "x"};
    // The position counts from 1, not 0: 1 joins from "Cafe" and 4 gives just the last value. The
    // empty third value must survive as two commas in a row, or a text holding ",," would come
    // back changed.
    QCOMPARE(q(Define::joinedFrom(values, 1)), QString("Cafe,Guest,,x"));
    QCOMPARE(q(Define::joinedFrom(values, 4)), QString("x"));
    // One past the last value, like an empty list, gives an empty text rather than reading out of
    // bounds.
    QCOMPARE(q(Define::joinedFrom(values, 5)), QString());
    QCOMPARE(q(Define::joinedFrom({}, 1)), QString());
}

void tst_xWiFi_Module_Define::withoutLineEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("crlf") << "AT+UWSSTAT\r\n" << "AT+UWSSTAT";
    QTest::newRow("lf") << "AT+SCAN\n" << "AT+SCAN";
    QTest::newRow("inner-blanks-kept") << "AT+UWAPC=0,2,\"MY  NET \"\r\n" << "AT+UWAPC=0,2,\"MY  NET \"";
    QTest::newRow("leading-blank-kept") << " AT\r" << " AT";
    // Line-end characters are stripped repeatedly, not just one CRLF pair, while blanks at either
    // end are kept because they may belong to an SSID or passphrase.
    QTest::newRow("only-line-end") << "\r\n\r\n" << "";
}

void tst_xWiFi_Module_Define::withoutLineEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The std::string copy is made in the same expression as the temporary from s(text), so the
    // temporary is still alive when its characters are copied.
    QCOMPARE(q(std::string(Define::withoutLineEnd(s(text)))), expected);
}

void tst_xWiFi_Module_Define::enterableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enterable");
    QTest::newRow("letters-digits-blank-punctuation") << "My Net_5G-!#$%&'()*+./:;<=>?@[\\]^" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("double-quote") << "My\"Net" << false;
    // Quote and comma are printable, yet refused: they delimit and separate values in a command
    // line, so typed text holding them could be cut in the wrong place.
    QTest::newRow("comma") << "My,Net" << false;
    QTest::newRow("tab") << "My\tNet" << false;
    QTest::newRow("line-feed") << "My\nNet" << false;
    QTest::newRow("delete") << QString("My") + QChar(0x7f) << false;
}

void tst_xWiFi_Module_Define::enterableText()
{
    QFETCH(QString, text);
    QFETCH(bool, enterable);
    QCOMPARE(Define::isEnterableText(text.toStdString()), enterable);
}

void tst_xWiFi_Module_Define::ipv4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << "192.168.2.1" << true;
    QTest::newRow("mask") << "255.255.255.0" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("over-255") << "192.168.2.256" << false;
    QTest::newRow("three-parts") << "192.168.2" << false;
    QTest::newRow("five-parts") << "1.2.3.4.5" << false;
    QTest::newRow("empty-part") << "1..3.4" << false;
    QTest::newRow("trailing-dot") << "1.2.3.4." << false;
    // A part has at most three digits, so 0004 fails although its value, 4, is in range.
    QTest::newRow("four-digits") << "1.2.3.0004" << false;
    QTest::newRow("text") << "RIZ-ErAz" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_xWiFi_Module_Define::ipv4()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Define::isIPv4(s(text)), valid);
}

void tst_xWiFi_Module_Define::rssiLevel_data()
{
    QTest::addColumn<int>("rssi");
    QTest::addColumn<int>("level");
    // Rows sit on both sides of each step: -50 still gives 5 and -51 gives 4, and so on in tens
    // down to -81, which gives 1.
    QTest::newRow("-1") << -1 << 5;
    QTest::newRow("-50") << -50 << 5;
    QTest::newRow("-51") << -51 << 4;
    QTest::newRow("-60") << -60 << 4;
    QTest::newRow("-61") << -61 << 3;
    QTest::newRow("-70") << -70 << 3;
    QTest::newRow("-71") << -71 << 2;
    QTest::newRow("-80") << -80 << 2;
    QTest::newRow("-81") << -81 << 1;
    QTest::newRow("-99999") << -99999 << 1;
    // Level 0 stands for a strength outside -99999 to -1, so zero and positive numbers get no bars
    // instead of the best grade.
    QTest::newRow("below-range") << -100000 << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("positive") << 12 << 0;
}

void tst_xWiFi_Module_Define::rssiLevel()
{
    QFETCH(int, rssi);
    QFETCH(int, level);
    QCOMPARE(Define::rssiLevel(rssi), level);
}

void tst_xWiFi_Module_Define::masking_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<int>("prefixAt"); // -1: no passphrase
    QTest::addColumn<int>("start");
    // The start is the offset just after the last separator, so an opening quote counts as part of
    // the passphrase. Here "AT+UWAPC=" takes offsets 0 to 8 and "0,8," takes 9 to 12, which puts
    // the quote at 13.
    QTest::newRow("nina-ap-passphrase") << "AT+UWAPC=0,8,\"s3cret pw\"\r\n" << true << 0 << 13;
    QTest::newRow("nina-client-passphrase") << "AT+UWSC=0,8,s3cretpw" << true << 0 << 12;
    QTest::newRow("conjing-passphrase") << "AT+PSK=0,s3cretpw\n" << true << 0 << 9;
    QTest::newRow("typed-in-lower-case") << "at+psk=0,s3cretpw\r\n" << true << 0 << 9;
    QTest::newRow("after-other-text") << "AT> AT+PSK=0,s3cretpw" << true << 4 << 13;
    // A reply's passphrase is located too, but carriesSecret is true for commands alone; the two
    // answers must be tested separately.
    QTest::newRow("nina-passphrase-reply") << "+UWAPC:0,8,\"s3cretpw\"\r\n" << false << 0 << 11;
    QTest::newRow("other-tag") << "AT+UWAPC=0,2,\"RIZ-ErAz\"\r\n" << false << -1 << -1;
    QTest::newRow("psk-query") << "AT+PSK=?\n" << false << -1 << -1;
    QTest::newRow("empty-passphrase") << "AT+PSK=0,\r\n" << true << 0 << 9;
    QTest::newRow("client-configuration-1") << "AT+UWSC=1,8,s3cretpw" << true << 0 << 12;
    QTest::newRow("ap-configuration-3-after-a-tag") << "[Tx__] AT+UWAPC=3,8,pw" << true << 7 << 20;
    // Blanks after separators do not hide the passphrase. The blank after the last comma is not
    // skipped: it sits at 15 and the p at 16, and 15 is the start.
    QTest::newRow("blanks-after-separators") << "AT+UWAPC= 2, 8, pw" << true << 0 << 15;
    QTest::newRow("conjing-blank-after-equals") << "AT+PSK= 0,s3cretpw" << true << 0 << 10;
    QTest::newRow("reply-blank-after-colon") << "+UWAPC: 0,8,\"pw\"" << false << 0 << 12;
    QTest::newRow("reply-configuration-1-after-a-tag") << "[Rx] +UWSC:1,8,pw" << false << 5 << 15;
    QTest::newRow("other-tag-configuration-1") << "AT+UWSC=1,2,\"Dock\"" << false << -1 << -1;
    // A reply prefix glued to preceding text is not a reply; compare the row above with a tag,
    // where a blank comes before the plus sign.
    QTest::newRow("reply-shape-inside-a-line") << "Cafe+UWSC:0,8,Net" << false << -1 << -1;
    QTest::newRow("configuration-left-out") << "AT+UWSC=,8,pw" << true << 0 << 11;
}

// Where a passphrase begins; how a line that carries one is shown is the
// application's masking rule.
void tst_xWiFi_Module_Define::masking()
{
    QFETCH(QString, line);
    QFETCH(bool, secret);
    QFETCH(int, prefixAt);
    QFETCH(int, start);
    QCOMPARE(Define::carriesSecret(s(line)), secret);
    // An offset no row expects, so a prefix offset that was never written fails the comparison
    // below.
    size_t at = 99;
    const size_t found = Define::passphraseStart(s(line), &at);
    QCOMPARE(found == std::string_view::npos ? -1 : int(found), start);
    if (prefixAt >= 0)
        QCOMPARE(int(at), prefixAt);
}

QTEST_APPLESS_MAIN(tst_xWiFi_Module_Define)
#include "tst_xWiFi_Module_Define.moc"
