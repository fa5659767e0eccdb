// The Serial Data console: command preview and sends, the raw-send text, the
// highlight patterns and presets, what each message puts into the raw and
// filtered logs, and the console end to end against the simulated device.

#include "pages/monitor/xDatalog.h"

#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqObject.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/traffic/xTextLog.h"
#include "support/xWholeRoad.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Six fields as a list, the missing ones empty.
QStringList six(QStringList list)
{
    while (list.size() < xDatalog::PatternCount)
        list << QString();
    return list;
}

QStringList six(const std::array<QString, xDatalog::PatternCount>& fields)
{
    return QStringList(fields.begin(), fields.end());
}

// The console's logic on the bus in the page's place: every message goes
// through xDatalog into a raw text log whose view is kept here.
class tConsole : public xqObject, public xTextLog::View
{
public:
    explicit tConsole(bool datalogger) : m_Datalog(datalogger), m_Raw(this)
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant& var) {
            const xDatalog::xConsoleLine line = m_Datalog.handleMsg(msg, var);
            if (line.shown)
                m_Raw.appendTheString(line.line);
        });
    }
    void appendChunk(const QString& chunk) override { m_Text += chunk; }
    void clear() override { m_Text.clear(); }

    void send(const QString& text) { emitMsgToParent(xMsg::Send_NMEA0183_Data, text); }
    QString shown()
    {
        m_Raw.flush();
        return m_Text;
    }

    xDatalog m_Datalog;
    xTextLog m_Raw;
    QString m_Text;
};

} // namespace

class tst_xDatalog : public QObject
{
    Q_OBJECT
private slots:
    void preview_data();
    void preview();
    void rawSend_data();
    void rawSend();
    void patterns_data();
    void patterns();
    void presets_data();
    void presets();
    void messages_data();
    void messages();
    void secretCutBetweenReads();
    void consoleAgainstTheDevice_data();
    void consoleAgainstTheDevice();
    void lineTheLinkEndsInShowsCut_data();
    void lineTheLinkEndsInShowsCut();
};

void tst_xDatalog::preview_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("canSend");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("length");
    QTest::newRow("checksum-added") << "$AIAIQ,VER" << true << "$AIAIQ,VER*3C" << "Length 15";
    QTest::newRow("old-checksum-replaced") << "$AIAIQ,VER*ZZ" << true << "$AIAIQ,VER*3C" << "Length 15";
    QTest::newRow("bare-asterisk-kept-once") << "$AIAIQ,VER*" << true << "$AIAIQ,VER*3C" << "Length 15";
    // 'B' ^ 'C' ^ 'D': the first character is never part of the checksum.
    QTest::newRow("first-character-not-summed") << "ABCD" << true << "ABCD*45" << "Length 9";
    QTest::newRow("three-characters") << "$AI" << false << "" << "";
    QTest::newRow("leading-asterisk") << "*ABCD" << false << "" << "";
    QTest::newRow("blanks-only") << "      " << false << "" << "";
    // Checksummed as shown and sent: outer blanks gone, inner runs as typed.
    QTest::newRow("outer-blanks") << "  $AIAIQ,VER  " << true << "$AIAIQ,VER*3C" << "Length 15";
    QTest::newRow("inner-blanks") << "$A,B  C" << true << "$A,B  C*6C" << "Length 12";
    // A pasted line break: one command would go as two lines.
    QTest::newRow("line-break") << "$AITXT,01,01,01,A\nB" << false << "" << "";
    QTest::newRow("cr-lf-inside") << "$AIAIQ,VER\r\n$AIAIQ,VER" << false << "" << "";
    // A TAG block goes before its sentence as typed; the sentence gets its checksum.
    QTest::newRow("tag-block-kept") << "\\s:r3*08\\$AIAIQ,VER" << true << "\\s:r3*08\\$AIAIQ,VER*3C"
                                    << "Length 24";
    QTest::newRow("tag-block-kept-checksum-replaced")
        << "\\s:r3*08\\$AIAIQ,VER*ZZ" << true << "\\s:r3*08\\$AIAIQ,VER*3C"
        << "Length 24";
    // No sentence after the TAG block: it goes as typed, nothing appended
    // (as a Test Cmd row or a page sends it).
    QTest::newRow("blank-after-tag-block") << "\\s:r3*08\\ $AIAIQ,VER" << false << ""
                                           << "Length 25";
    QTest::newRow("tag-block-alone-as-typed") << "\\s:r3*08\\" << true << "\\s:r3*08\\"
                                              << "Length 11";
    // What follows the checksum would be lost: nothing goes.
    QTest::newRow("text-after-checksum") << "$AIAIQ,VER*3C X" << false << ""
                                         << "";
    QTest::newRow("second-sentence-after-checksum") << "$AIAIQ,VER*3C$AIAIQ,AID*31" << false << ""
                                                    << "";
    // Only blanks, tabs and the line end are trimmed: another space at an end
    // stays, and the line is held.
    QTest::newRow("no-break-space-at-end") << QString::fromUtf8("$AIAIQ,VER\u00A0") << false << ""
                                           << "Length 16";
    QTest::newRow("ideographic-space-at-start") << QString::fromUtf8("\u3000$AIAIQ,VER") << false << ""
                                                << "Length 16";
}

void tst_xDatalog::preview()
{
    QFETCH(QString, command);
    QFETCH(bool, canSend);
    QFETCH(QString, preview);
    QFETCH(QString, length);
    const xDatalog::xPreview p = xDatalog::commandPreview(command);
    QCOMPARE(p.canSend, canSend);
    // What cannot go says why.
    QCOMPARE(p.refusal.isEmpty(), canSend);
    QCOMPARE(p.preview, preview);
    QCOMPARE(p.lengthText, length);
    QCOMPARE(xDatalog::sendText(p.preview), canSend ? preview + "\r\n" : QString());
}

void tst_xDatalog::rawSend_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("cr");
    QTest::addColumn<bool>("lf");
    QTest::addColumn<QString>("sent");
    // The text goes as typed, every blank of it: "Dock  North" is the
    // module's name with two blanks, not one.
    const QString raw = QStringLiteral("AT+UWSC=0,2,\"Dock  North\" ");
    QTest::newRow("cr-lf") << raw << true << true << raw + "\r\n";
    QTest::newRow("cr-only") << raw << true << false << raw + "\r";
    QTest::newRow("lf-only") << raw << false << true << raw + "\n";
    QTest::newRow("neither") << raw << false << false << raw;
    QTest::newRow("leading-blanks-kept") << "  AT" << true << true << "  AT\r\n";
    QTest::newRow("no-checksum-added") << "$AIAIQ,VER" << true << true << "$AIAIQ,VER\r\n";
}

void tst_xDatalog::rawSend()
{
    QFETCH(QString, raw);
    QFETCH(bool, cr);
    QFETCH(bool, lf);
    QFETCH(QString, sent);
    QCOMPARE(xDatalog::rawSendText(raw, cr, lf), sent);
}

void tst_xDatalog::patterns_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("patterns"); // typed after the preset; "-" keeps the field
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("matched");
    QTest::addColumn<QStringList>("results");
    const QString vdm = QStringLiteral("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26\r\n");
    QTest::newRow("rx-preset-vdm") << int(xDatalog::Preset_Rx) << QStringList() << vdm << 0
                                   << QStringList{"!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26"};
    QTest::newRow("vdm-and-vsi-first-only") << int(xDatalog::Preset_Rx) << QStringList()
                                            << "!AIVDM,VSI,  x\r\n" << 0 << QStringList{"!AIVDM,VSI, x"};
    QTest::newRow("gnss-preset-gsv") << int(xDatalog::Preset_Gnss) << QStringList()
                                     << "$GPGSV,3,1,11*70\r\n" << 3
                                     << QStringList{"", "", "", "$GPGSV,3,1,11*70"};
    QTest::newRow("tx-preset-power") << int(xDatalog::Preset_Tx) << QStringList() << "$PZRN,R,TX_PWR,1\r\n" << 2
                                     << QStringList{"", "", "$PZRN,R,TX_PWR,1"};
    QTest::newRow("case-sensitive") << -1 << QStringList{"vdm"} << vdm << -1 << QStringList();
    QTest::newRow("plain-text-not-regex") << -1 << QStringList{"A.B", "[Tx"} << "AxB [Tx__] A.B" << 0
                                          << QStringList{"AxB [Tx__] A.B"};
    QTest::newRow("dot-matches-no-other-character") << -1 << QStringList{"A.B"} << "AxB" << -1 << QStringList();
    QTest::newRow("empty-field-skipped") << -1 << QStringList{"", "RMC"} << "$GPRMC,1" << 1
                                         << QStringList{"", "$GPRMC,1"};
    QTest::newRow("no-pattern") << -1 << QStringList() << vdm << -1 << QStringList();
}

void tst_xDatalog::patterns()
{
    QFETCH(int, preset);
    QFETCH(QStringList, patterns);
    QFETCH(QString, line);
    QFETCH(int, matched);
    QFETCH(QStringList, results);
    xDatalog d(false);
    if (preset >= 0)
        d.setPattern(preset);
    for (int i = 0; i < patterns.size(); ++i)
        d.setPatternText(i, patterns[i]);
    QCOMPARE(d.matchPattern(line), matched);
    QCOMPARE(six(d.results()), six(results));
    QCOMPARE(d.checkWithPattern(line), matched >= 0);
}

void tst_xDatalog::presets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<bool>("resultsKept");
    const QStringList typed{"p0", "p1", "p2", "p3", "p4", "p5"};
    QTest::newRow("clear-result") << int(xDatalog::Preset_ClearResult) << typed << false;
    QTest::newRow("clear-all") << int(xDatalog::Preset_ClearAll) << QStringList() << false;
    QTest::newRow("tx") << int(xDatalog::Preset_Tx) << QStringList{"VDO", "VSI", "TX_PWR"} << true;
    QTest::newRow("rx") << int(xDatalog::Preset_Rx) << QStringList{"VDM", "VSI"} << true;
    QTest::newRow("gnss") << int(xDatalog::Preset_Gnss) << QStringList{"RMC", "GGA", "GSA", "GSV"} << true;
    QTest::newRow("unknown-type-clears-patterns") << 9 << QStringList() << true;
}

void tst_xDatalog::presets()
{
    QFETCH(int, type);
    QFETCH(QStringList, patterns);
    QFETCH(bool, resultsKept);
    xDatalog d(true);
    const QStringList typed{"p0", "p1", "p2", "p3", "p4", "p5"};
    for (int i = 0; i < xDatalog::PatternCount; ++i)
        d.setPatternText(i, typed[i]);
    for (int i = 0; i < xDatalog::PatternCount; ++i)
        d.matchPattern(typed[i] + " line");
    d.setPattern(type);
    QCOMPARE(six(d.patterns()), six(patterns));
    QCOMPARE(six(d.results()),
             six(resultsKept ? QStringList{"p0 line", "p1 line", "p2 line", "p3 line", "p4 line", "p5 line"} : QStringList()));
}

void tst_xDatalog::messages_data()
{
    QTest::addColumn<bool>("datalogger");
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("filtered");
    const QByteArray withNul("$AIVER,x\0$GPRMC,hidden\r\n", 24);
    // Every byte that came is kept, a NUL too; the line ends in CR LF
    // whatever ended it.
    QTest::newRow("received-nul-kept") << false << int(xMsg::Session_DataReceive) << QVariant(withNul) << true
                                       << QString::fromLatin1(withNul.constData(), withNul.size()) << false;
    QTest::newRow("received-lf-alone-ends-in-cr-lf") << false << int(xMsg::Session_DataReceive)
                                                     << QVariant(QByteArray("+ok  \t=1\r\n").replace("\r\n", "\n"))
                                                     << true << "+ok  \t=1\r\n" << false;
    QTest::newRow("received-cr-inside-kept") << false << int(xMsg::Session_DataReceive)
                                             << QVariant(QByteArray("a\rb\r\r\n")) << true << "a\rb\r\r\n" << false;
    QTest::newRow("sent-lf-alone-ends-in-cr-lf")
        << false << int(xMsg::Update_SendData)
        << QVariant::fromValue(xTxItem::make(QStringLiteral("page"), QByteArray("AT+APSSID=Dock  7\n"))) << true
        << "AT+APSSID=Dock  7\r\n" << false;
    QTest::newRow("received-null-array") << true << int(xMsg::Session_DataReceive) << QVariant(QByteArray()) << true
                                         << "" << false;
    QTest::newRow("received-match-filtered") << true << int(xMsg::Session_DataReceive)
                                             << QVariant(QByteArray("$AIVER,1\r\n")) << true << "$AIVER,1\r\n"
                                             << true;
    QTest::newRow("received-match-not-filtered-outside-datalogger")
        << false << int(xMsg::Session_DataReceive) << QVariant(QByteArray("$AIVER,1\r\n")) << true << "$AIVER,1\r\n"
        << false;
    QTest::newRow("received-no-match") << true << int(xMsg::Session_DataReceive)
                                       << QVariant(QByteArray("$GPRMC,1\r\n")) << true << "$GPRMC,1\r\n" << false;
    // A sent line shows when it goes onto the link; one that did not go out
    // shows on its outcome, as not sent.
    const auto item = [](const QByteArray& bytes, bool echo = true, bool raw = false) {
        xTxItem it = xTxItem::make(QStringLiteral("page"), bytes, raw);
        it.echo = echo;
        return it;
    };
    const auto outcome = [&item](const QByteArray& bytes, xTxOutcome::Result result, bool echo = true) {
        xTxOutcome o;
        o.item = item(bytes, echo);
        o.result = result;
        if (result != xTxOutcome::Written)
            o.reason = QLatin1String(xTxOutcome::NotConnected);
        return QVariant::fromValue(o);
    };
    const int sent = xMsg::Update_SendData;
    const int out = xMsg::Session_DataTransmit_Outcome;
    QTest::newRow("sent-datalogger-prefix") << true << sent << QVariant::fromValue(item("$AIAIQ,VER*3C\r\n"))
                                            << true << "[Tx__] $AIAIQ,VER*3C\r\n" << true;
    QTest::newRow("sent-as-is-elsewhere") << false << sent << QVariant::fromValue(item("$AIAIQ,VER*3C\r\n")) << true
                                          << "$AIAIQ,VER*3C\r\n" << false;
    QTest::newRow("sent-without-echo-not-shown")
        << true << sent << QVariant::fromValue(item("$AIVER\r\n", false)) << false << "" << false;
    QTest::newRow("raw-block-not-shown") << true << sent << QVariant::fromValue(item("$AIVER\r\n", false, true))
                                         << false << "" << false;
    QTest::newRow("written-outcome-adds-nothing") << true << out << outcome("$AIAIQ,VER*3C\r\n", xTxOutcome::Written)
                                                  << false << "" << false;
    QTest::newRow("not-sent-says-so") << false << out << outcome("$PZRN,Q\r\n", xTxOutcome::NotSent) << true
                                      << "[Tx not sent: not connected] $PZRN,Q\r\n" << false;
    QTest::newRow("not-sent-datalogger-no-tx-prefix")
        << true << out << outcome("$AIAIQ,VER*3C\r\n", xTxOutcome::NotSent) << true
        << "[Tx not sent: not connected] $AIAIQ,VER*3C\r\n" << true;
    QTest::newRow("not-sent-without-echo-not-shown")
        << true << out << outcome("$AIVER\r\n", xTxOutcome::Refused, false) << false << "" << false;
    QTest::newRow("outcome-of-nothing-ignored") << true << out << QVariant(42) << false << "" << false;
    // The request itself shows nothing: only what became of it.
    QTest::newRow("request-not-shown") << true << int(xMsg::Send_NMEA0183_Data)
                                       << QVariant(QStringLiteral("$AIAIQ,VER*3C\r\n")) << false << "" << false;
    QTest::newRow("other-id") << true << int(xMsg::Update_Nmea0183_Formatter) << QVariant(QStringLiteral("VER"))
                              << false << "" << false;
    // A line the link ended in: its bytes as they came, then the mark on
    // lines of its own; one cut inside a key is masked as a whole line of
    // that shape is.
    const QString mark = QLatin1String(xDatalog::CutMark);
    const int cut = xMsg::Session_DataReceive_Cut;
    QTest::newRow("cut-line-marked") << false << cut << QVariant(QByteArray("$GPTXT,01,01,02,LAST-PARTIAL-AT-CLOSE"))
                                     << true << "$GPTXT,01,01,02,LAST-PARTIAL-AT-CLOSE\r\n" + mark << false;
    QTest::newRow("cut-in-a-key-masked") << false << cut << QVariant(QByteArray("$AICEK,1,1,,992501234,30313233"))
                                         << true << "$AICEK,[masked],[masked],,[masked],[masked]\r\n" + mark << false;
    QTest::newRow("cut-nothing-not-shown") << true << cut << QVariant(QByteArray()) << false << "" << false;
}

void tst_xDatalog::messages()
{
    QFETCH(bool, datalogger);
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    QFETCH(bool, shown);
    QFETCH(QString, line);
    QFETCH(bool, filtered);
    xDatalog d(datalogger);
    d.setPatternText(2, QStringLiteral("VER"));
    const xDatalog::xConsoleLine out = d.handleMsg(msg, payload);
    QCOMPARE(out.shown, shown);
    QCOMPARE(out.line, line);
    QCOMPARE(out.filtered, filtered);
    QCOMPARE(out.matched, shown && line.contains("VER") ? 2 : -1);
    QCOMPARE(d.resultText(2), out.matched == 2 ? line.simplified() : QString());
}

// A key line cut between two reads shows once it has ended (only then is
// its shape known) with its key masked, and a line sent while the read line
// is unfinished shows whole, as it is.
void tst_xDatalog::secretCutBetweenReads()
{
    xDatalog d(true);
    const auto received = [&d](const char* read) {
        return d.handleMsg(xMsg::Session_DataReceive, QByteArray(read)).line;
    };
    QCOMPARE(received("$AICEK,1,1,,992501234,30313233"), QStringLiteral("$AICEK,"));
    const xTxItem item = xTxItem::make(QStringLiteral("page"), "$AIAIQ,VER*3C\r\n");
    QCOMPARE(d.handleMsg(xMsg::Update_SendData, QVariant::fromValue(item)).line,
             QStringLiteral("[Tx__] $AIAIQ,VER*3C\r\n"));
    QCOMPARE(received("34353637,R*5A\r\n"), QStringLiteral("1,1,,992501234,[masked],R*--\r\n"));
    QCOMPARE(received("$GPRMC,1\r\n"), QStringLiteral("$GPRMC,1\r\n"));
}

void tst_xDatalog::consoleAgainstTheDevice_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

// Streamed lines show in the raw log; Send puts the previewed command on the
// link, its echo shows, and the device's reply shows below it.
void tst_xDatalog::consoleAgainstTheDevice()
{
    QFETCH(int, link);
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    {
        xWholeRoad road;
        auto* console = new tConsole(false);
        QVERIFY(road.adoptPage(console));
        QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::Link(link)));
        QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
        // The read may end on a query the device has not read yet (its
        // answer's time ran out on a loaded machine): the console's line is
        // looked for after every earlier one reached the device.
        QTRY_VERIFY_WITH_TIMEOUT(!road.inFlight(), 10000);
        road.device()->clearReceived();

        road.device()->sendGnssFix();
        QTRY_VERIFY_WITH_TIMEOUT(console->shown().contains("$GPGSV"), 10000);
        QVERIFY(console->shown().contains("$GPRMC"));

        console->clear();
        console->send(xDatalog::sendText(xDatalog::commandPreview(QStringLiteral("$AIAIQ,VER")).preview));
        QVERIFY(road.device()->waitForReceived(1));
        QCOMPARE(road.device()->received().constFirst(), QByteArray("$AIAIQ,VER*3C\r\n"));
        const QString reply = QString::fromLatin1(road.device()->verSentence());
        QTRY_VERIFY_WITH_TIMEOUT(console->shown().contains(reply), 10000);
        const QString shown = console->shown();
        QVERIFY(shown.indexOf("$AIAIQ,VER*3C\r\n") >= 0);
        QVERIFY(shown.indexOf("$AIAIQ,VER*3C\r\n") < shown.indexOf(reply));
    }
    QDir::setCurrent(previous);
}

void tst_xDatalog::lineTheLinkEndsInShowsCut_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QByteArray>("sentence");
    QTest::addColumn<int>("store"); // what announces the sentence, taken
    for (int link : {int(xSimDevice::LinkPty), int(xSimDevice::LinkTcp)}) {
        const char* name = link == xSimDevice::LinkPty ? "pty" : "tcp";
        QTest::addRow("%s/text", name) << link << QByteArray("$GPTXT,01,01,02,LAST-PARTIAL-AT-CLOSE*")
                                       << int(xMsg::Update_Nmea0183_Formatter_TXT);
        QTest::addRow("%s/gnss-fix", name)
            << link << QByteArray("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*")
            << int(xMsg::Update_GnssData);
        QTest::addRow("%s/ais-position", name)
            << link << QByteArray("!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*") << int(xMsg::Update_RxAisMsgLog);
    }
}

// The device sends a line, its checksum whole, and ends the link before the
// line end: the console shows the bytes marked as cut, the stores never
// take it (no line end, no sentence), and the next link's first line is
// whole.
void tst_xDatalog::lineTheLinkEndsInShowsCut()
{
    QFETCH(int, link);
    QFETCH(QByteArray, sentence);
    QFETCH(int, store);
    const QByteArray cut = QByteArray::fromStdString(xNmea0183_ex::appendChecksum(sentence.toStdString(), false));
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    {
        xWholeRoad road;
        auto* console = new tConsole(false);
        QVERIFY(road.adoptPage(console));
        QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::Link(link)));
        QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
        // The bytes come back raw once the engine has read them: a pty
        // that ends takes with it what nobody read.
        road.engine()->setRawReceive(true);
        const int ends = road.seenCount(xMsg::Session_Disconnected);
        road.device()->sendRaw(cut);
        QTRY_VERIFY_WITH_TIMEOUT(road.texts(xMsg::Session_DataReceive_RawData).join(QString()).endsWith(cut), 10000);
        road.device()->dropLink();
        if (link == xSimDevice::LinkPty)
            road.send(xMsg::Session_Close); // the connection page closes a lost port
        QTRY_VERIFY_WITH_TIMEOUT(road.seenCount(xMsg::Session_Disconnected) > ends, 10000);
        road.drain();

        QCOMPARE(road.seenCount(store), 0);
        for (const QString& line : road.texts(xMsg::Session_DataReceive))
            QVERIFY2(!line.contains(QLatin1String(cut)), qPrintable(line));
        QCOMPARE(road.seen(xMsg::Session_DataReceive_Cut).size(), 1);
        QVERIFY2(console->shown().endsWith(QString::fromLatin1(cut + "\r\n") + QLatin1String(xDatalog::CutMark)),
                 qPrintable(console->shown()));

        QVERIFY(road.reconnectDevice(xSimDevice::K765, xSimDevice::Link(link)));
        road.device()->sendSentence("$GPTXT,01,01,02,NEXT-LINK-FIRST");
        const QString next = QString::fromStdString(xNmea0183_ex::appendChecksum("$GPTXT,01,01,02,NEXT-LINK-FIRST*", true));
        QTRY_VERIFY_WITH_TIMEOUT(road.texts(xMsg::Session_DataReceive).contains(next), 10000);
        const QStringList lines = road.texts(xMsg::Session_DataReceive);
        QVERIFY2(lines.constFirst().startsWith(QLatin1Char('$')), qPrintable(lines.constFirst()));
        for (const QString& line : lines)
            QVERIFY2(!line.contains(QLatin1String(cut)), qPrintable(line));
    }
    QDir::setCurrent(previous);
}

QTEST_GUILESS_MAIN(tst_xDatalog)
#include "tst_xDatalog.moc"
