/*
 * Tests how qNmea0183Module turns received link bytes into parsed sentence records on the message
 * bus. A fixture puts the stage and a recorder on one bus; a test sends lines as
 * Session_DataReceive, the stage handles them on its own thread, and a shared journal keeps what
 * the recorder got. Because that work is asynchronous, the tests send a GSA marker last and wait
 * until its record is in the journal before they compare. Further tests cover the thread, the
 * masking of keys in the log and the position text.
 */
#include "core/myMessageOutput.h"
#include "core/qNmea0183Module.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xBusRegistrar.h"
#include "support/xLogCapture.h"
#include "support/xMsgJournal.h"
#include "support/xMsgRecorder.h"

#include <QtTest>

namespace {
// The result ends in "*hh" and CR LF, five bytes in all. The data rows count back from the end on
// that basis: size() - 3 is the last checksum digit and size() - 2 the CR.
QByteArray sentence(const char* body)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, true));
}

const QByteArray kGga = sentence("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const QByteArray kRmc = sentence("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
const QByteArray kVdm = sentence("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0");
// Ends each row: once its message is in, everything sent before it was handled.
const QByteArray kMarker = sentence("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");

QString summary(const QVariant& var)
{
    // The const reference to a member keeps the whole temporary qZarnData alive until the function
    // returns. The size counts the address and empty fields too, so kGga with its two empty fields
    // at the end gives "GGA/3/15".
    const xNmea0183_Data& d = var.value<qZarnData>().m_Nmea0183Data;
    return QStringLiteral("%1/%2/%3").arg(QString::fromStdString(d.m_FormatterText)).arg(d.m_DataType).arg(d.m_Fields.size());
}

// The main window's bus with the stage and a receiver in the router's place.
struct tStage
{
    // Declared first because the bus and the router take its address. Members go in reverse order,
    // and the destructor body deletes the stage before any of them.
    xMsgJournal journal;
    xBusRegistrar bus{&journal};
    qNmea0183Module* stage = new qNmea0183Module;
    xMsgRecorder router{QStringLiteral("Router"), &journal};

    tStage()
    {
        bus.addMessageBox(stage);
        bus.addMessageBox(&router);
    }
    ~tStage() { delete stage; }

    // What reached the router as Update_Nmea0183Data, up to and without the marker.
    QStringList published(int markers = 1)
    {
        QStringList out;
        const bool done = QTest::qWaitFor([&] {
            // The predicate runs again on each poll and walks the whole journal, so the list
            // starts afresh or earlier records would be counted twice.
            out.clear();
            int seen = 0;
            for (const xMsgEntry& e : journal.entriesOf(QStringLiteral("Router"))) {
                if (e.msg != xMsg::Update_Nmea0183Data)
                    continue;
                if (e.var.value<qZarnData>().m_Nmea0183Data.m_FormatterText == "GSA")
                    ++seen;
                else
                    out << summary(e.var);
            }
            return seen >= markers;
        });
        // Makes a timeout visible even to a row that expects an empty list, which would otherwise
        // pass with nothing handled.
        if (!done)
            out << QStringLiteral("marker missing");
        return out;
    }
};
} // namespace

class tst_qNmea0183Module : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls the slot ending in _data first, then runs its namesake once for each row.
    void publishesValidSentences_data();
    void publishesValidSentences();
    void runsOnItsOwnNamedThread();
    void logsReceivedSentencesWithKeysMasked();
    void formatPos_data();
    void formatPos();
};

void tst_qNmea0183Module::publishesValidSentences_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("expected");

    QByteArray badChecksum = kGga;
    // Picks a digit that surely differs from the right one: a 0 becomes 1, anything else 0, so *47
    // turns into *40.
    badChecksum[badChecksum.size() - 3] = badChecksum.at(badChecksum.size() - 3) == '0' ? '1' : '0';
    QByteArray nulInside = kGga;
    // Overwrites the last content byte, so a text cut at the NUL has lost its checksum.
    nulInside[nulInside.indexOf('*') - 1] = '\0';
    QByteArray nulAfterChecksum = kGga;
    nulAfterChecksum[nulAfterChecksum.size() - 2] = '\0';
    // The length is given because a plain C string would end at the leading NUL and add nothing.
    QByteArray nulAfterEnd = kGga + QByteArray("\0junk", 5);
    QByteArray noLineEnd = kGga.left(kGga.size() - 2);

    QTest::newRow("gga-is-gnss-type-3") << QByteArrayList{kGga} << QStringList{"GGA/3/15"};
    QTest::newRow("vdm-is-ais-type-4") << QByteArrayList{kVdm} << QStringList{"VDM/4/7"};
    QTest::newRow("wrong-checksum-dropped") << QByteArrayList{badChecksum} << QStringList{};
    QTest::newRow("nul-inside-sentence-cuts-it") << QByteArrayList{nulInside} << QStringList{};
    QTest::newRow("nul-after-checksum-ignored") << QByteArrayList{nulAfterChecksum} << QStringList{"GGA/3/15"};
    QTest::newRow("nul-after-line-end-ignored") << QByteArrayList{nulAfterEnd} << QStringList{"GGA/3/15"};
    QTest::newRow("no-line-end-taken") << QByteArrayList{noLineEnd} << QStringList{"GGA/3/15"};
    QTest::newRow("receiver-fields-after-checksum-taken") << QByteArrayList{noLineEnd + ",b003669794,1272412827\r\n"}
                                                          << QStringList{"GGA/3/15"};
    // The literal is split before the "e", which is a hex digit and would otherwise be read as
    // part of the \x9f escape.
    QTest::newRow("utf8-text-checked-over-its-bytes") << QByteArrayList{sentence("$GPTXT,01,01,02,Gr\xc3\xbc\xc3\x9f""e")}
                                                     << QStringList{"TXT/2/5"};
    // What no device sends as one sentence: not taken in part.
    QTest::newRow("proprietary-started-with-bang-dropped")
        << QByteArrayList{sentence("!PZRN,R,USER,183,53,6,")} << QStringList{};
    // trimmed() takes the CR LF off the first sentence, so the second "$" follows its checksum
    // directly.
    QTest::newRow("two-sentences-on-one-line-dropped")
        << QByteArrayList{sentence("$PZRN,R,USER,183,2,1,").trimmed() + kGga} << QStringList{};
    // A device's own line past 82 characters is shown; its page refuses to send it back.
    QTest::newRow("sentence-of-83-with-line-end-taken")
        << QByteArrayList{sentence(("$GPTXT,01,01,02," + QByteArray(62, 'A')).constData())} << QStringList{"TXT/2/5"};
    QTest::newRow("garbage-and-empty-dropped") << QByteArrayList{"hello\r\n", "", "\r\n"} << QStringList{};
    QTest::newRow("order-of-arrival-kept")
        << QByteArrayList{kRmc, badChecksum, kVdm, kGga, kRmc} << QStringList{"RMC/3/12", "VDM/4/7", "GGA/3/15", "RMC/3/12"};
}

void tst_qNmea0183Module::publishesValidSentences()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, expected);
    tStage s;
    // Sent at once after construction: nothing may be lost while the thread starts.
    for (const QByteArray& line : lines)
        s.bus.send(xMsg::Session_DataReceive, line);
    // Other ids carrying a valid line are not the stage's.
    s.bus.send(xMsg::Session_DataTransmit, kGga);
    s.bus.send(xMsg::Send_NMEA0183_Data, kGga);
    s.bus.send(xMsg::Session_DataReceive, kMarker);
    QCOMPARE(s.published(), expected);
}

void tst_qNmea0183Module::runsOnItsOwnNamedThread()
{
    tStage s;
    QCOMPARE(s.stage->thread()->objectName(), QStringLiteral("thread_qNmea0183Module"));
    QCOMPARE(s.stage->objectName(), QStringLiteral("qNmea0183Module"));
    QVERIFY(s.stage->thread() != QThread::currentThread());
    QVERIFY(s.stage->thread()->isRunning());
    s.bus.send(xMsg::Session_DataReceive, kMarker);
    // An empty list means the marker arrived alone. QCOMPARE leaves the function on failure, so
    // back() below is reached only with an entry in the journal.
    QCOMPARE(s.published(), QStringList{});

    // The parsed record crosses to the receiver as its own copy.
    const xMsgEntry e = s.journal.entriesOf(QStringLiteral("Router")).back();
    QCOMPARE(e.var.userType(), qMetaTypeId<qZarnData>());
    const xNmea0183_Data d = e.var.value<qZarnData>().m_Nmea0183Data;
    QCOMPARE(QByteArray::fromStdString(d.m_Fields.at(0)), QByteArray("$GPGSA"));
    // Index 17 is the last of 18 fields; it holds 2.1 only if the empty fields before it keep
    // their places.
    QCOMPARE(QByteArray::fromStdString(d.m_Fields.at(17)), QByteArray("2.1"));
}

// With the log output on, each valid line is logged as "[Rx] ..."; an
// encryption key never reaches the log in clear.
void tst_qNmea0183Module::logsReceivedSentencesWithKeysMasked()
{
    const QByteArray key = "0123456789ABCDEF0123456789ABCDEF";
    const QByteArray cek = sentence(("$AICEK,1,1,,UNIT01," + key + ",R").constData());
    const QByteArray ake = sentence(("$AIAKE,1," + key + "," + key + ",R").constData());
    QStringList log;
    {
        xLogCapture capture;
        myMessageOutput_setMsgEnabled(0, true);
        {
            tStage s;
            for (const QByteArray& line : {kGga, cek, ake})
                s.bus.send(xMsg::Session_DataReceive, line);
            s.bus.send(xMsg::Session_DataReceive, kMarker);
            const QStringList published = s.published();
            // Switched off before the comparison: a failing QCOMPARE returns at once and would
            // leave the output on for the tests that follow.
            myMessageOutput_setMsgEnabled(0, false);
            QCOMPARE(published, (QStringList{"GGA/3/15", "CEK/2/7", "AKE/2/5"}));
        }
        // Read after the inner scope has destroyed the stage, so lines logged up to its end are
        // included.
        log = capture.lines();
    }

    const QStringList rx = log.filter(QStringLiteral("[Rx] "));
    // Three sentences and the marker. The size is checked before rx is indexed.
    QCOMPARE(rx.size(), 4);
    QCOMPARE(rx[0], QStringLiteral("[Rx] ") + QString::fromLatin1(kGga).trimmed());
    QVERIFY(rx[1].startsWith(QStringLiteral("[Rx] $AICEK,1,1,,UNIT01,")));
    QVERIFY(rx[2].startsWith(QStringLiteral("[Rx] $AIAKE,1,")));
    // Searches the whole log, not just the "[Rx]" lines, so a key written by another message fails
    // the test too.
    for (const QString& line : log)
        QVERIFY2(!line.contains(QString::fromLatin1(key)), qPrintable(line));
}

void tst_qNmea0183Module::formatPos_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("style");
    QTest::addColumn<char>("axis");
    // This position and the next are the two for which formatPos() also demands "--".
    QTest::newRow("latitude-not-available") << 54600000 << 4 << 'N';
    QTest::newRow("longitude-not-available") << 108600000 << 4 << 'E';
    QTest::newRow("degree-sign-survives") << 30000000 << 1 << 'N';
    QTest::newRow("plain-style") << -7500000 << 4 << 'E';
}

// The stage's text is the model's text, decoded from UTF-8.
void tst_qNmea0183Module::formatPos()
{
    QFETCH(int, position);
    QFETCH(int, style);
    QFETCH(char, axis);
    const std::string model = xNmea0183_ex::formatPos(position, style, axis);
    QCOMPARE(qNmea0183Module::formatPos(position, style, static_cast<unsigned char>(axis)),
             QString::fromUtf8(model.c_str()));
    // Comparing with the model alone would pass if both gave the same wrong text, so these two are
    // held to a fixed one.
    if (position == 54600000 || position == 108600000)
        QCOMPARE(qNmea0183Module::formatPos(position, style, static_cast<unsigned char>(axis)), QStringLiteral("--"));
}

// Runs with a QCoreApplication and needs no display. The .moc include below brings in the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(tst_qNmea0183Module)
#include "tst_qNmea0183Module.moc"
