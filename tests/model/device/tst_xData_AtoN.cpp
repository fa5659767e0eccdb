/*
 * Feeds sentence bodies to the static AtoN store and checks what it keeps: stations, chaining,
 * transmission schedules and MEB messages. The usual path runs from a row's lines through feed to
 * updateByNmea0183, and back through copies read from the store, which are summarised or composed
 * into sentences again. A station has to be known, normally from its AID, before its ACF, ACG or
 * schedules are taken. State outlives a row: clearStations removes the stations but not the
 * schedules, so rows avoid each other's keys. Qt Test runs the slots in declaration order, which
 * lets the test that fills the tables come last.
 */
#include "device/xData_AtoN.h"
#include "nmea/xData_LinkSession.h"
#include "tstSentence.h"

#include <QtTest>

using Lines = QList<QByteArray>;

namespace {

// Returns whether the store took the sentence. The store expects separated fields, so the body is
// split first, without a checksum.
bool feed(const QByteArray& body)
{
    return xData_AtoN::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_AtoN));
}

// Ignores the results on purpose, because many rows contain lines that the store has to refuse.
// The order counts: a station's AID must come before the lines that fill it.
void feedAll(const Lines& lines)
{
    for (const QByteArray& line : lines)
        feed(line);
}

// Back to a store without stations (schedules and MEB messages are never removed,
// so the rows that look at them use MMSIs and message ids of their own).
void clearStations()
{
    // reset keeps the destination MMSI, so that has to be cleared by a call of its own.
    xData_AtoN::reset();
    xData_AtoN::setDestinationMMSI(0);
}

// "real MMSI/type; others MMSI/type ...; parent P; children C ...; dest D"
QString stationSummary()
{
    // With no real station the record reads MMSI 0 and type 6. Otherwise type 0 is a real station,
    // 1 a virtual and 2 a synthetic one.
    const xAtoNStationData real = xData_AtoN::realStation();
    QString out = QString("real %1/%2; others").arg(real.m_MMSI).arg(real.m_StationType);
    for (const auto& entry : xData_AtoN::otherStationList())
        out += QString(" %1/%2").arg(entry.first).arg(entry.second.m_StationType);
    out += QString("; parent %1; children").arg(xData_AtoN::getChaining_ParentMMSI());
    for (uint32_t child : xData_AtoN::getChaining_Child())
        out += QString(" %1").arg(child);
    return out + QString("; dest %1").arg(xData_AtoN::getDestinationMMSI());
}

// Drops the checksum and the line ending, so the result can be compared with the bodies in the
// rows. A text without * is returned whole.
QByteArray body(const std::string& sentence)
{
    return QByteArray::fromStdString(sentence.substr(0, sentence.find('*')));
}

// The MMSI of the station stands in the third field, its kind in the fourth. The final R marks a
// reply; the store ignores the same sentence as a command, with C.
const QByteArray kAidReal = "$AIAID,000000000,,200000001,R,R";
const QByteArray kAidVirtual = "$AIAID,000000000,,200000002,V,R";

} // namespace

class tst_xData_AtoN : public QObject
{
    Q_OBJECT
private slots:
    void stations_data();
    void stations();
    void stationFields_data();
    void stationFields();
    void otherUnitsOwnStation_data();
    void otherUnitsOwnStation();
    void schedules_data();
    void schedules();
    void repliesMarkWhatWasRead_data();
    void repliesMarkWhatWasRead();
    void cbrToAarAndBack_data();
    void cbrToAarAndBack();
    void mebMessages_data();
    void mebMessages();
    void mebOrigin_data();
    void mebOrigin();
    void stationAccessUnderLock();
    void deletionAndResets();
    void frequencies_data();
    void frequencies();
    void tablesStopAtTheirBounds(); // last: it fills the tables that are never emptied
};

void tst_xData_AtoN::stations_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("expected");

    const QString empty = "real 0/6; others; parent 0; children; dest 0";
    QTest::newRow("aid-R-makes-the-real-station") << Lines{kAidReal}
                                                  << "real 200000001/0; others; parent 0; children; dest 0";
    // The first MMSI stays until the real station is deleted or the store is reset. The second one
    // does not become another station either.
    QTest::newRow("second-aid-R-keeps-the-real-mmsi") << Lines{kAidReal, "$AIAID,000000000,,200000009,R,R"}
                                                      << "real 200000001/0; others; parent 0; children; dest 0";
    QTest::newRow("aid-V-creates-a-virtual-station")
        << Lines{kAidReal, kAidVirtual} << "real 200000001/0; others 200000002/1; parent 0; children; dest 0";
    // The ACF changes the type to 2, synthetic. As AID writes V for virtual and synthetic stations
    // alike, a repeated AID must not turn the type back to 1.
    QTest::newRow("aid-V-leaves-a-known-station")
        << Lines{kAidVirtual, "$AIACF,200000002,,,,,,,,,,,,,2,R", kAidVirtual}
        << "real 0/6; others 200000002/2; parent 0; children; dest 0";
    QTest::newRow("aid-V-of-the-real-station-ignored")
        << Lines{kAidReal, "$AIAID,000000000,,200000001,V,R"} << "real 200000001/0; others; parent 0; children; dest 0";
    // The child 300000002 is reported twice and listed once.
    QTest::newRow("aid-P-C-D") << Lines{kAidReal, "$AIAID,000000000,,300000001,P,R", "$AIAID,000000000,,300000002,C,R",
                                       "$AIAID,000000000,,300000002,C,R", "$AIAID,000000000,,300000003,D,R"}
                               << "real 200000001/0; others; parent 300000001; children 300000002; dest 300000003";
    QTest::newRow("aid-P-C-of-the-real-station-ignored")
        << Lines{kAidReal, "$AIAID,000000000,,200000001,P,R", "$AIAID,000000000,,200000001,C,R"}
        << "real 200000001/0; others; parent 0; children; dest 0";
    // A station cannot be parent and child at once. The role reported first stays.
    QTest::newRow("aid-C-of-the-parent-ignored")
        << Lines{"$AIAID,000000000,,300000001,P,R", "$AIAID,000000000,,300000001,C,R"}
        << "real 0/6; others; parent 300000001; children; dest 0";
    // An ACE is enough to create a virtual station, whereas the ACG of the next row, with the same
    // fields, only updates one that is known.
    QTest::newRow("ace-creates-a-virtual-station") << Lines{"$AIACE,200000005,00,500,0,0,1,NEW BUOY,0100050302,R"}
                                                   << "real 0/6; others 200000005/1; parent 0; children; dest 0";
    QTest::newRow("acg-of-an-unknown-station-ignored") << Lines{"$AIACG,200000005,00,500,0,0,1,NEW BUOY,0100050302,R"}
                                                       << empty;
    QTest::newRow("aid-command-echo-ignored") << Lines{"$AIAID,000000000,1,200000001,R,C"} << empty;
    QTest::newRow("aid-query-reply-without-status") << Lines{"$AIAID,000000000,,200000001,R,"} << empty;
    QTest::newRow("aid-too-few-fields") << Lines{"$AIAID,000000000,,200000001,R"} << empty;
    QTest::newRow("aid-mmsi-not-a-number") << Lines{"$AIAID,000000000,,A20000001,R,R"} << empty;
    // Reading digits up to the first bad character would give 20000000 here, a different station,
    // so the whole field has to be numeric.
    QTest::newRow("aid-mmsi-with-a-stray-character") << Lines{"$AIAID,000000000,,20000000X,R,R"} << empty;
    QTest::newRow("aid-mmsi-ten-digits") << Lines{"$AIAID,000000000,,2000000001,R,R"} << empty;
    QTest::newRow("ace-mmsi-not-a-number") << Lines{"$AIACE,X,00,500,0,0,1,NEW BUOY,0100050302,R"} << empty;
    QTest::newRow("ace-too-few-fields") << Lines{"$AIACE,200000005,00,500,0,0,1,NEW BUOY,R"} << empty;
    // The station must not be created before all fields have been read. Otherwise this refused ACE
    // would leave an empty one behind.
    QTest::newRow("ace-threshold-not-a-number") << Lines{"$AIACE,200000005,00,far,0,0,1,NEW BUOY,0100050302,R"}
                                                << empty;
}

void tst_xData_AtoN::stations()
{
    QFETCH(Lines, lines);
    QFETCH(QString, expected);
    clearStations();
    feedAll(lines);
    QCOMPARE(stationSummary(), expected);
}

void tst_xData_AtoN::stationFields_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("acf");
    QTest::addColumn<QByteArray>("acg");

    // Every row starts with the virtual station 200000002 in its defaults.
    const QByteArray defaultAcf = "$AIACF,200000002,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,0,0,1,R";
    const QByteArray defaultAcg = "$AIACG,200000002,00,1000,0,0,1,,0000000000,R";
    // Every value that the ACF can change differs from its default, apart from the station type,
    // so a field that was not taken shows up.
    const QByteArray acf = "$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,9,1,R";
    const QByteArray acg = "$AIACG,200000002,00,250,1,1,0,HELGOLAND W,0100050302,R";

    QTest::newRow("acf-read-composes-the-same") << Lines{acf} << acf << defaultAcg;
    QTest::newRow("acg-read-composes-the-same") << Lines{acg} << defaultAcf << acg;
    QTest::newRow("ace-fills-a-known-station") << Lines{"$AIACE,200000002,00,250,1,1,0,HELGOLAND W,0100050302,R"}
                                               << defaultAcf << acg;
    // Empty fields put the position, the channels and the types of EPFS and AtoN back to their
    // defaults. The power level is the exception and keeps the 5 of the first line.
    QTest::newRow("acf-empty-fields-take-defaults") << Lines{acf, "$AIACF,200000002,,,,,,,,,,,,,,R"}
                                                    << QByteArray("$AIACF,200000002,0,9100.0000,N,18100.0000,E,0,"
                                                                  "2087,2088,2087,2088,5,0,1,R")
                                                    << defaultAcg;
    QTest::newRow("acf-synthetic-station")
        << Lines{"$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,9,2,R"}
        << QByteArray("$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,9,2,R") << defaultAcg;
    // Only the latitude becomes not available, 9100.0000 N, and the longitude is still taken. An
    // unknown hemisphere letter, further down, refuses the whole sentence instead.
    QTest::newRow("acf-position-without-hemisphere-not-available")
        << Lines{"$AIACF,200000002,1,5411.4000,,00753.2000,W,1,1001,1002,2001,2002,5,9,1,R"}
        << QByteArray("$AIACF,200000002,1,9100.0000,N,00753.2000,W,1,1001,1002,2001,2002,5,9,1,R") << defaultAcg;
    // What a device reports goes back as it came, values no list offers and
    // beyond the range the editor gives the user included.
    QTest::newRow("acg-threshold-above-1000-as-reported")
        << Lines{"$AIACG,200000002,00,1500,1,0,1,,0,R"} << defaultAcf
        << QByteArray("$AIACG,200000002,00,1500,1,0,1,,0000000000,R");
    // The largest threshold the field can hold. 65536 is refused further down, since cut to 16
    // bits it would turn into 0.
    QTest::newRow("acg-threshold-16-bit-end") << Lines{"$AIACG,200000002,00,65535,0,0,1,,0000000000,R"}
                                              << defaultAcf
                                              << QByteArray("$AIACG,200000002,00,65535,0,0,1,,0000000000,R");
    QTest::newRow("acg-flags-beyond-one-bit") << Lines{"$AIACG,200000002,00,250,2,3,9,X,0100050302,R"} << defaultAcf
                                              << QByteArray("$AIACG,200000002,00,250,2,3,9,X,0100050302,R");
    // The name has 36 characters, two more than setName accepts. That limit applies to the user's
    // input and not to what a device reports.
    QTest::newRow("acg-name-longer-than-the-editor-takes")
        << Lines{"$AIACG,200000002,00,0,0,0,1,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,0000000000,R"} << defaultAcf
        << QByteArray("$AIACG,200000002,00,0,0,0,1,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,0000000000,R");
    QTest::newRow("acf-type-of-aton-beyond-5-bits")
        << Lines{"$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,33,1,R"}
        << QByteArray("$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,33,1,R") << defaultAcg;
    QTest::newRow("acf-accuracy-beyond-one-bit")
        << Lines{"$AIACF,200000002,1,5411.4000,S,00753.2000,W,2,1001,1002,2001,2002,5,9,1,R"}
        << QByteArray("$AIACF,200000002,1,5411.4000,S,00753.2000,W,2,1001,1002,2001,2002,5,9,1,R") << defaultAcg;
    QTest::newRow("acf-power-beyond-one-digit")
        << Lines{"$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,12,9,1,R"}
        << QByteArray("$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,12,9,1,R") << defaultAcg;
    // 255 is the end of the range for the types of EPFS and AtoN, the accuracy and the power
    // level. The row with 256 is refused rather than stored as 0.
    QTest::newRow("acf-8-bit-ends") << Lines{"$AIACF,200000002,255,5411.4000,S,00753.2000,W,255,1001,1002,2001,2002,255,255,1,R"}
                                    << QByteArray("$AIACF,200000002,255,5411.4000,S,00753.2000,W,255,1001,1002,2001,2002,"
                                                  "255,255,1,R")
                                    << defaultAcg;
    // An empty name in a reply does not erase the stored one, unlike most empty fields of an ACF.
    QTest::newRow("acg-empty-name-keeps-the-name") << Lines{acg, "$AIACG,200000002,00,250,1,1,0,,0100050302,R"}
                                                   << defaultAcf << acg;
    QTest::newRow("acg-dimension-beyond-32-bits") << Lines{"$AIACG,200000002,00,1000,0,0,1,,4301002003,R"}
                                                  << defaultAcf
                                                  << QByteArray("$AIACG,200000002,00,1000,0,0,1,,4301002003,R");
    // Not taken: the station keeps what it had.
    QTest::newRow("acf-channel-not-a-number") << Lines{acf, "$AIACF,200000002,1,,,,,1,ch,1002,2001,2002,5,9,1,R"}
                                              << acf << defaultAcg;
    // Cut to 16 bits, 70000 would become 4464 and look like a channel, so the range is checked
    // before the value is stored.
    QTest::newRow("acf-channel-beyond-16-bits") << Lines{acf, "$AIACF,200000002,1,,,,,1,70000,1002,2001,2002,5,9,1,R"}
                                                << acf << defaultAcg;
    // A value its field cannot hold is no value cut to its low bits: the reply is not taken.
    QTest::newRow("acf-type-of-aton-beyond-8-bits")
        << Lines{acf, "$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,256,1,R"} << acf
        << defaultAcg;
    QTest::newRow("acf-epfs-beyond-8-bits")
        << Lines{acf, "$AIACF,200000002,257,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,9,1,R"} << acf
        << defaultAcg;
    QTest::newRow("acg-threshold-beyond-16-bits") << Lines{acg, "$AIACG,200000002,00,65536,1,1,0,X,0100050302,R"}
                                                  << defaultAcf << acg;
    QTest::newRow("acf-unknown-hemisphere") << Lines{"$AIACF,200000002,1,5411.4000,X,00753.2000,W,1,1,1,1,1,5,9,1,R"}
                                            << defaultAcf << defaultAcg;
    QTest::newRow("acf-unreadable-position") << Lines{"$AIACF,200000002,1,54x1.4000,N,00753.2000,W,1,1,1,1,1,5,9,1,R"}
                                             << defaultAcf << defaultAcg;
    QTest::newRow("acf-command-echo") << Lines{"$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1,1,1,1,5,9,1,C"}
                                      << defaultAcf << defaultAcg;
    QTest::newRow("acf-too-few-fields") << Lines{"$AIACF,200000002,1,5411.4000,S,00753.2000,W,1,1,1,1,1,5,9,R"}
                                        << defaultAcf << defaultAcg;
    // The dimension field has ten digits. This value has eleven, although the 64-bit member could
    // hold it.
    QTest::newRow("acg-dimension-eleven-digits") << Lines{"$AIACG,200000002,00,250,1,1,0,X,10000000000,R"}
                                                 << defaultAcf << defaultAcg;
    QTest::newRow("acg-too-few-fields") << Lines{"$AIACG,200000002,00,250,1,1,0,X,R"} << defaultAcf << defaultAcg;
}

void tst_xData_AtoN::stationFields()
{
    QFETCH(Lines, lines);
    QFETCH(QByteArray, acf);
    QFETCH(QByteArray, acg);
    clearStations();
    // Without this AID the station would be unknown, and the ACF and ACG lines of the rows would
    // be ignored.
    QVERIFY(feed(kAidVirtual));
    feedAll(lines);
    // A copy of the record, so it can be read here without holding the store's lock.
    const std::optional<xAtoNStationData> station = xData_AtoN::stationData(200000002);
    QVERIFY(station);
    // Composed with R, the status of the rows, so a line that was taken can be compared with
    // itself.
    QCOMPARE(body(station->get_ACF('R')), acf);
    QCOMPARE(body(station->get_ACG('R')), acg);
}

// A settings file of another unit names that unit's own station: its lines
// stand for this unit's own, under this unit's MMSI, while the link lasts.
void tst_xData_AtoN::otherUnitsOwnStation_data()
{
    QTest::addColumn<Lines>("lines");       // after this unit's own station, 200000001
    QTest::addColumn<bool>("linkEnds");     // before the last line
    QTest::addColumn<QByteArray>("ownAcf"); // this unit's own station's, after; empty: as before
    QTest::addColumn<QByteArray>("ownCbr"); // its message 21 index 0 schedule; empty: not looked at
    QTest::addColumn<QString>("stations");

    // A second AID of type R while 200000001 is already the real station. This is what marks
    // 200000019 as the other unit's own.
    const QByteArray aidOther = "$AIAID,000000000,,200000019,R,R";
    const QByteArray acf = "$AIACF,200000019,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,9,0,R";
    const QByteArray cbr = "$AICBR,200000019,21,0,00,00,0300,1125,0,00,00,1400,1125,R";
    const QByteArray ownAcf = "$AIACF,200000001,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,9,0,R";
    const QByteArray ownCbr = "$AICBR,200000001,21,0,00,00,0300,1125,0,00,00,1400,1125,R";
    const QString onlyOwn = "real 200000001/0; others; parent 0; children; dest 0";
    // The same timings and settings come back under 200000001. This row and the next have to
    // precede the last one, whose AID of type V creates a schedule for 200000019; schedules are
    // not removed, so the check for none under that MMSI would otherwise fail.
    QTest::newRow("its-settings-fill-this-units") << Lines{aidOther, acf, cbr} << false << ownAcf << ownCbr << onlyOwn;
    // The link ends between the AID and the ACF. The ACF then names a station that is simply
    // unknown, and this unit's own station stays as it was.
    QTest::newRow("not-past-the-links-end") << Lines{aidOther, acf} << true << QByteArray() << QByteArray() << onlyOwn;
    // A station this unit transmits for stays that station (the ACF its
    // type, 0).
    QTest::newRow("this-units-other-station-kept")
        << Lines{"$AIAID,000000000,,200000019,V,R", aidOther, acf} << false << QByteArray() << QByteArray()
        << "real 200000001/0; others 200000019/0; parent 0; children; dest 0";
}

void tst_xData_AtoN::otherUnitsOwnStation()
{
    QFETCH(Lines, lines);
    QFETCH(bool, linkEnds);
    QFETCH(QByteArray, ownAcf);
    QFETCH(QByteArray, ownCbr);
    QFETCH(QString, stations);
    clearStations();
    QVERIFY(feed(kAidReal));
    // Taken before the row's lines, so that an empty ownAcf can demand that nothing changed.
    const QByteArray acfBefore = body(xData_AtoN::realStation().get_ACF('R'));
    // The last line is held back because the link may have to end just before it.
    feedAll(lines.mid(0, lines.size() - 1));
    if (linkEnds)
        xData_LinkSession::end();
    feed(lines.last());
    QCOMPARE(stationSummary(), stations);
    QCOMPARE(body(xData_AtoN::realStation().get_ACF('R')), ownAcf.isEmpty() ? acfBefore : ownAcf);
    if (!ownCbr.isEmpty()) {
        // A negative MMSI asks for the schedule of the real station, whatever its MMSI is.
        const std::optional<xAtoNMsgSchedule> schedule = xData_AtoN::getSchedule(21, 0, -1);
        QVERIFY(schedule);
        QCOMPARE(body(schedule->gen_CBR('R')), ownCbr);
    }
    // Nothing is kept under the other unit's MMSI.
    QCOMPARE(bool(xData_AtoN::getSchedule(21, 0, 200000019)), stations.contains("200000019"));
}

void tst_xData_AtoN::schedules_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("mmsi");
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("cbr"); // empty: no schedule stored

    // An AID creates the station's message 21 schedules with index 0 and 1. Until a CBR fills them
    // they hold start slot -1 and interval 0.
    QTest::newRow("aid-R-creates-off-position-schedule")
        << Lines{"$AIAID,000000000,,201000001,R,R"} << 201000001 << 21 << 1
        << QByteArray("$AICBR,201000001,21,1,00,00,-1,0,0,00,00,-1,0,R");
    // An empty start slot is no slot 0: it reads back as the device sent it.
    QTest::newRow("cbr-ratdma-empty-start-slots")
        << Lines{"$AIAID,000000000,,201000011,V,R", "$AICBR,201000011,21,0,00,00,,2250,1,00,00,,2250,R"} << 201000011
        << 21 << 0 << QByteArray("$AICBR,201000011,21,0,00,00,,2250,1,00,00,,2250,R");
    // Empty and -1 are two different reports, and each is written back in its own form. Here only
    // the second start slot is empty, so each half is tracked by itself.
    QTest::newRow("cbr-fatdma-empty-start-slot")
        << Lines{"$AIAID,000000000,,201000012,V,R", "$AICBR,201000012,06,1,07,05,0012,4500,0,00,00,,3375,R"}
        << 201000012 << 6 << 1 << QByteArray("$AICBR,201000012,06,1,07,05,0012,4500,0,00,00,,3375,R");
    // The third line matters: a repeated AID of the real station discards the timing that the CBR
    // brought and puts the defaults back.
    QTest::newRow("aid-R-again-overwrites-with-defaults")
        << Lines{"$AIAID,000000000,,201000002,R,R", "$AICBR,201000002,21,0,07,05,0012,4500,0,23,59,2249,3240000,R",
                 "$AIAID,000000000,,201000002,R,R"}
        << 201000002 << 21 << 0 << QByteArray("$AICBR,201000002,21,0,00,00,-1,0,0,00,00,-1,0,R");
    QTest::newRow("cbr-stored") << Lines{"$AIAID,000000000,,201000003,V,R",
                                         "$AICBR,201000003,06,1,07,05,0012,4500,0,23,59,2249,3240000,R"}
                                << 201000003 << 6 << 1
                                << QByteArray("$AICBR,201000003,06,1,07,05,0012,4500,0,23,59,2249,3240000,R");
    QTest::newRow("cbr-start-slot-none") << Lines{"$AIAID,000000000,,201000004,V,R",
                                                  "$AICBR,201000004,06,1,07,05,-1,4500,0,23,59,-1,0,R"}
                                         << 201000004 << 6 << 1
                                         << QByteArray("$AICBR,201000004,06,1,07,05,-1,4500,0,23,59,-1,0,R");
    // For message 21 an AAR counts its index from 1 and a CBR from 0, so AAR index 1 is stored as
    // 0. The other messages keep their index, as message 8 does in the next row.
    QTest::newRow("aar-msg21-index-1-is-index-0")
        << Lines{"$AIAID,000000000,,201000005,V,R", "$AIAAR,201000005,21,1,07,05,0012,4500,0,23,59,2249,4500,R"}
        << 201000005 << 21 << 0 << QByteArray("$AICBR,201000005,21,0,07,05,0012,4500,0,23,59,2249,4500,R");
    // A RATDMA interval is in seconds in the AAR and in slots in the store. With 2250 slots a
    // minute, or 37.5 a second, 90 seconds make 90 * 37.5 = 3375.
    QTest::newRow("aar-ratdma-seconds-to-slots")
        << Lines{"$AIAID,000000000,,201000006,V,R", "$AIAAR,201000006,08,3,00,00,-1,90,1,00,00,-1,0,R"}
        << 201000006 << 8 << 3 << QByteArray("$AICBR,201000006,08,3,00,00,-1,3375,1,00,00,-1,0,R");
    // Dropped whole.
    const QByteArray none;
    // There is no index below 1 in an AAR for message 21. The stored schedule is therefore the
    // untouched default that the AID created, and not an absent one.
    QTest::newRow("aar-msg21-index-0-dropped")
        << Lines{"$AIAID,000000000,,201000007,V,R", "$AIAAR,201000007,21,0,07,05,0012,4500,0,23,59,2249,4500,R"}
        << 201000007 << 21 << 0 << QByteArray("$AICBR,201000007,21,0,00,00,-1,0,0,00,00,-1,0,R");
    // Slots run from 0 to 2249. The refused rows for station 201000008 each use an index of their
    // own, because a schedule stored by one row would still be there in the next.
    QTest::newRow("cbr-start-slot-2250") << Lines{"$AIAID,000000000,,201000008,V,R",
                                                  "$AICBR,201000008,06,1,07,05,2250,4500,0,23,59,-1,0,R"}
                                         << 201000008 << 6 << 1 << none;
    QTest::newRow("cbr-hour-25") << Lines{"$AIAID,000000000,,201000008,V,R",
                                          "$AICBR,201000008,06,2,25,05,0012,4500,0,23,59,-1,0,R"}
                                 << 201000008 << 6 << 2 << none;
    QTest::newRow("cbr-minute-61") << Lines{"$AIAID,000000000,,201000008,V,R",
                                            "$AICBR,201000008,06,3,07,05,0012,4500,0,23,61,-1,0,R"}
                                   << 201000008 << 6 << 3 << none;
    // In an 8-bit field 256 would wrap to hour 0 and pass as valid, so the range has to be checked
    // on the full number.
    QTest::newRow("cbr-hour-256-not-wrapped-to-0") << Lines{"$AIAID,000000000,,201000008,V,R",
                                                            "$AICBR,201000008,06,4,256,05,0012,4500,0,23,59,-1,0,R"}
                                                   << 201000008 << 6 << 4 << none;
    QTest::newRow("cbr-unknown-station") << Lines{"$AICBR,201000009,06,1,07,05,0012,4500,0,23,59,-1,0,R"}
                                         << 201000009 << 6 << 1 << none;
    QTest::newRow("cbr-command-echo") << Lines{"$AIAID,000000000,,201000008,V,R",
                                               "$AICBR,201000008,06,5,07,05,0012,4500,0,23,59,-1,0,C"}
                                      << 201000008 << 6 << 5 << none;
    QTest::newRow("cbr-too-few-fields") << Lines{"$AIAID,000000000,,201000008,V,R",
                                                 "$AICBR,201000008,06,6,07,05,0012,4500,0,23,59,-1,R"}
                                        << 201000008 << 6 << 6 << none;
    // The lookup asks for message 0, because that is where the schedule would land if the
    // unreadable id were taken as zero.
    QTest::newRow("cbr-message-id-not-a-number") << Lines{"$AIAID,000000000,,201000008,V,R",
                                                          "$AICBR,201000008,x6,7,07,05,0012,4500,0,23,59,-1,0,R"}
                                                 << 201000008 << 0 << 7 << none;
}

void tst_xData_AtoN::schedules()
{
    QFETCH(Lines, lines);
    QFETCH(int, mmsi);
    QFETCH(int, msgId);
    QFETCH(int, index);
    QFETCH(QByteArray, cbr);
    clearStations();
    feedAll(lines);
    const std::optional<xAtoNMsgSchedule> s = xData_AtoN::getSchedule(uint8_t(msgId), uint8_t(index), mmsi);
    // No schedule becomes an empty array, which matches the rows that expect nothing to be stored.
    QCOMPARE(s ? body(s->gen_CBR('R')) : QByteArray(), cbr);
}

void tst_xData_AtoN::cbrToAarAndBack_data()
{
    QTest::addColumn<int>("accessScheme");
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("interval");
    QTest::newRow("ratdma-90-seconds-msg21") << 1 << 21 << 3375;
    QTest::newRow("ratdma-one-minute") << 1 << 6 << 2250;
    // With access scheme 0 the interval is in slots in both sentences, so the same 3375 is not
    // converted.
    QTest::newRow("fatdma-slots-unchanged") << 0 << 21 << 3375;
    // Intervals an AAR gives in odd seconds, and below a second: the seconds go back as they came.
    QTest::newRow("ratdma-45-seconds") << 1 << 8 << 1687;
    // 37.5 slots are stored as 37, and 45 seconds, 1687.5 slots, as 1687. On the way back 37 /
    // 37.5 is just below 1, so cutting the fraction would send 0 seconds instead of 1.
    QTest::newRow("ratdma-one-second") << 1 << 8 << 37;
}

void tst_xData_AtoN::cbrToAarAndBack()
{
    // A schedule read back in either sentence is programmed back unchanged.
    QFETCH(int, accessScheme);
    QFETCH(int, msgId);
    QFETCH(int, interval);
    clearStations();
    QVERIFY(feed("$AIAID,000000000,,202000001,V,R"));
    xAtoNMsgSchedule s;
    s.m_MMSI = 202000001;
    s.m_MsgId = int8_t(msgId);
    // Index 1 tests the shift for message 21: the AAR has to write one more and the reader has to
    // take it off again, or the lookup below finds other timing.
    s.m_MsgIdIndex = 1;
    s.m_AccessScheme = uint8_t(accessScheme);
    s.m_StartHour = {6, 7};
    s.m_StartMinute = {30, 31};
    // One half has a start slot and the other has none, so both forms make the trip.
    s.m_StartSlot = {100, -1};
    s.m_SlotInterval = {interval, 0};
    // Both sentences are composed from the original before the loop starts, so the CBR does not
    // depend on what the AAR left in the store. They carry R because the store ignores commands.
    for (const std::string& sentence : {s.gen_AAR('R'), s.gen_CBR('R')}) {
        QVERIFY(feed(body(sentence)));
        const std::optional<xAtoNMsgSchedule> back = xData_AtoN::getSchedule(uint8_t(msgId), 1, 202000001);
        QVERIFY(back);
        // Compared as commands, the form in which a schedule goes to the device, and in both
        // sentences, since a rounding loss could show in the AAR alone.
        QCOMPARE(QByteArray::fromStdString(back->gen_CBR('C')), QByteArray::fromStdString(s.gen_CBR('C')));
        QCOMPARE(QByteArray::fromStdString(back->gen_AAR('C')), QByteArray::fromStdString(s.gen_AAR('C')));
    }
}

void tst_xData_AtoN::mebMessages_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored"); // "data/sentence number/fill bits"; empty: none stored

    // Sentence 1 of 2 with sequence id 5, for message 8, index 1. The text and the fill bits are
    // the last two fields.
    const QByteArray first = "!AIMEB,2,1,5,0,992111001,08,1,0,,1,R,ABCD,0";
    QTest::newRow("single-sentence-with-fill-bits") << Lines{"!AIMEB,1,1,3,0,992111001,12,2,2,,0,R,P000,2"} << 12
                                                    << 2 << "P000/1/2";
    // The texts are joined in order. The sentence number and the fill bits are those of the last
    // part, hence 2 and 4.
    QTest::newRow("two-sentences-joined") << Lines{first, "!AIMEB,2,2,5,0,992111001,08,1,0,,1,R,EF,4"} << 8 << 1
                                          << "ABCDEF/2/4";
    // A message still waiting for a sentence is none: what came of it is not
    // the device's text.
    QTest::newRow("second-with-another-sequence-id")
        << Lines{"!AIMEB,2,1,5,0,992111001,08,2,0,,1,R,ABCD,0", "!AIMEB,2,2,6,0,992111001,08,2,0,,1,R,EF,4"} << 8 << 2
        << "";
    // Uses the same message and index as the joined row above. When both rows run, the new first
    // sentence also has to put the finished ABCDEF out of use, not just wait beside it.
    QTest::newRow("second-not-come") << Lines{first} << 8 << 1 << "";
    // Its first part lost (or reported to the link before): nothing to join.
    QTest::newRow("second-alone-stores-nothing") << Lines{"!AIMEB,2,2,5,0,992111001,08,3,0,,1,R,EF,4"} << 8 << 3
                                                 << "";
    // A first sentence starts the message afresh: nothing of ABCDEF remains, and the sentence
    // number and fill bits are 1 and 0 again.
    QTest::newRow("a-new-first-sentence-replaces")
        << Lines{"!AIMEB,2,1,5,0,992111001,08,4,0,,1,R,ABCD,0", "!AIMEB,2,2,5,0,992111001,08,4,0,,1,R,EF,4",
                 "!AIMEB,1,1,6,0,992111001,08,4,0,,1,R,TUVW,0"}
        << 8 << 4 << "TUVW/1/0";
    // A sentence that ends at its status is taken as a message with no text. That is a stored
    // entry, unlike the rows that expect nothing.
    QTest::newRow("without-data-field") << Lines{"!AIMEB,1,1,3,0,992111001,12,5,2,,0,R"} << 12 << 5 << "/1/0";
    // The six-bit alphabet of AIS ends at w, so x cannot be decoded and the message is refused.
    QTest::newRow("not-armoring-characters") << Lines{"!AIMEB,1,1,3,0,992111001,12,6,2,,0,R,ABxD,0"} << 12 << 6
                                             << "";
    // Each character carries six bits, so at most five of them can be fill.
    QTest::newRow("fill-bits-6") << Lines{"!AIMEB,1,1,3,0,992111001,12,7,2,,0,R,P000,6"} << 12 << 7 << "";
    QTest::newRow("command-echo") << Lines{"!AIMEB,1,1,3,0,992111001,12,8,2,,0,C,P000,0"} << 12 << 8 << "";
    QTest::newRow("too-few-fields") << Lines{"!AIMEB,1,1,3,0,992111001,12,9,2,,0"} << 12 << 9 << "";
    // The message is complete after part 2 of 2. Parts 3 and 4 must neither be appended nor spoil
    // what is already stored.
    QTest::newRow("continuation-past-its-count-refused")
        << Lines{"!AIMEB,2,1,5,0,992111001,08,11,0,,1,R,AB,0", "!AIMEB,2,2,5,0,992111001,08,11,0,,1,R,CD,4",
                 "!AIMEB,2,3,5,0,992111001,08,11,0,,1,R,EF,2", "!AIMEB,2,4,5,0,992111001,08,11,0,,1,R,GH,2"}
        << 8 << 11 << "ABCD/2/4";
    const QByteArray longest(int(xData_AtoN::MaxMebChars), '0');
    QTest::newRow("longest-message-taken") << Lines{"!AIMEB,1,1,3,0,992111001,08,12,0,,1,R," + longest + ",0"} << 8
                                           << 12 << QString(longest) + "/1/0";
    QTest::newRow("longer-than-any-message-refused")
        << Lines{"!AIMEB,1,1,3,0,992111001,08,13,0,,1,R," + longest + "0,0"} << 8 << 13 << "";
    // The limit applies to the joined text. Neither part is longer than the limit by itself, so
    // checking each sentence alone would let this message grow past it.
    QTest::newRow("continuation-beyond-the-longest-refused")
        << Lines{"!AIMEB,2,1,5,0,992111001,08,14,0,,1,R," + longest.left(1000) + ",0",
                 "!AIMEB,2,2,5,0,992111001,08,14,0,,1,R," + longest.left(400) + ",4"}
        << 8 << 14 << "";
    // Looks under message 0, where an unreadable id taken as zero would have been stored.
    QTest::newRow("message-id-not-a-number") << Lines{"!AIMEB,1,1,3,0,992111001,XX,10,2,,0,R,P000,0"} << 0 << 10
                                             << "";
}

void tst_xData_AtoN::mebMessages()
{
    QFETCH(Lines, lines);
    QFETCH(int, msgId);
    QFETCH(int, index);
    QFETCH(QString, stored);
    feedAll(lines);
    const std::optional<xData_NmeaEncapsulte> r = xData_AtoN::getMebData(uint8_t(msgId), uint8_t(index));
    const QString got =
        r ? QString("%1/%2/%3").arg(QString::fromStdString(r->m_EncapData)).arg(r->m_SentenceNo).arg(r->m_FillBits)
          : QString();
    QCOMPARE(got, stored);
}

// Whose alarm text the store holds: a file's (the import noted its sentence
// before handing it on), which Program sends, or the device's, which it
// leaves alone. Steps: "file <body>" noted and fed, "noted <body>" noted
// only (on the road still), "device <body>" fed only, "passed" (the
// import's end routed), "link-ends".
void tst_xData_AtoN::mebOrigin_data()
{
    QTest::addColumn<Lines>("steps");
    QTest::addColumn<QString>("held"); // of message 12, index 2: "set", "reported" or "none"

    // The two single sentences differ in sequence id, channel field, text and fill bits, which is
    // what lets a noted line be told from the device's reply.
    const QByteArray file = "!AIMEB,1,1,3,0,992111001,12,2,2,,0,R,P000,2";
    const QByteArray device = "!AIMEB,1,1,0,0,992111001,12,2,2,0,0,R,Q111,0";
    const QByteArray first = "!AIMEB,2,1,5,0,992111001,12,2,2,,0,R,ABCD,0";
    const QByteArray second = "!AIMEB,2,2,5,0,992111001,12,2,2,,0,R,EF,4";
    QTest::newRow("device-reply") << Lines{"device " + device} << "reported";
    QTest::newRow("file-line") << Lines{"file " + file} << "set";
    QTest::newRow("file-lines-of-one-message") << Lines{"file " + first, "file " + second} << "set";
    QTest::newRow("device-reply-after-the-file-line") << Lines{"file " + file, "device " + device} << "reported";
    // The device's reply comes while the file's line is still on the road:
    // each is told by its own fields.
    QTest::newRow("device-reply-before-the-noted-line") << Lines{"noted " + file, "device " + device} << "reported";
    // The last step is fed without a new note. The one made in the first step still waits, because
    // the device's different sentence did not use it up.
    QTest::newRow("noted-line-after-a-device-reply")
        << Lines{"noted " + file, "device " + device, "device " + file} << "set";
    // Partly the device's: not the file's message.
    QTest::newRow("file-first-device-continuation") << Lines{"file " + first, "device " + second} << "reported";
    QTest::newRow("device-first-file-continuation") << Lines{"device " + first, "file " + second} << "reported";
    // A note the road did not bring by the import's end, or by the link's,
    // stands for nothing the device sends later.
    QTest::newRow("same-reply-after-the-import-passed")
        << Lines{"noted " + file, "passed", "device " + file} << "reported";
    QTest::newRow("same-reply-on-the-next-link") << Lines{"noted " + file, "link-ends", "device " + file}
                                                 << "reported";
    // Each note stands for one line: the device's repeat of it is its own.
    QTest::newRow("file-line-then-the-device-repeats-it")
        << Lines{"file " + file, "device " + file} << "reported";
}

void tst_xData_AtoN::mebOrigin()
{
    QFETCH(Lines, steps);
    QFETCH(QString, held);
    xData_LinkSession::end(); // no message of an earlier row
    for (const QByteArray& step : steps) {
        // Splits at the first blank only, as the sentence itself may contain more. The steps
        // passed and link-ends have none and are a kind by themselves.
        const int blank = step.indexOf(' ');
        const QByteArray kind = blank < 0 ? step : step.left(blank);
        const QByteArray sentence = blank < 0 ? QByteArray() : step.mid(blank + 1);
        // The note has to be made before the sentence is fed, because the origin is decided when
        // the store takes it.
        if (kind == "file" || kind == "noted")
            xData_AtoN::noteImportedMeb(tstSentence::fieldsOf(sentence, xNmeaFmt::DT_AtoN));
        if (kind == "file" || kind == "device")
            feed(sentence);
        if (kind == "passed")
            xData_AtoN::importPassed();
        if (kind == "link-ends")
            xData_LinkSession::end();
    }
    const std::optional<xData_AtoN::MebHeld> got = xData_AtoN::getMebHeld(12, 2);
    QCOMPARE(!got                                                  ? QStringLiteral("none")
             : got->origin == xData_AtoN::MebOrigin::Set ? QStringLiteral("set")
                                                                   : QStringLiteral("reported"),
             held);
    // Leaves no message or waiting note to the tests that follow. A failed comparison returns
    // before this line, which is why the function also starts with the same call.
    xData_LinkSession::end();
}

void tst_xData_AtoN::stationAccessUnderLock()
{
    clearStations();
    feedAll({kAidReal, kAidVirtual});
    {
        // getStationData hands out a pointer into the store, so it may be used only while this
        // lock is held. The block ends before the checks below, which work on copies.
        xData_AtoN::Lock lock;
        // MMSI 0: a freshly reset scratch record, for composing the AID of a bare MMSI.
        xAtoNStationData* scratch = xData_AtoN::getStationData(0);
        QVERIFY(scratch);
        // The scratch record takes any MMSI without becoming a station. Asking for MMSI 0 again
        // wipes it, so one use has to be finished before the next begins.
        scratch->m_MMSI = 970000001;
        scratch->m_StationType = xAtoNStationData::Type_Destination;
        QCOMPARE(xData_AtoN::getStationData(0)->m_MMSI, 0u);
        // An unknown MMSI hands out nothing to edit.
        QVERIFY(!xData_AtoN::getStationData(970000001));
        // A known station is edited in place.
        xAtoNStationData* station = xData_AtoN::getStationData(200000002);
        QVERIFY(station);
        QVERIFY(station->setName("EDITED"));
        // The real station is found by its MMSI in the same way as the others.
        xData_AtoN::getStationData(200000001)->m_PowerLevel = 2;
    }
    QCOMPARE(QString::fromStdString(xData_AtoN::stationData(200000002)->m_Name), "EDITED");
    QCOMPARE(int(xData_AtoN::realStation().m_PowerLevel), 2);
    // Filling the scratch record with this MMSI has not added a station.
    QVERIFY(!xData_AtoN::stationData(970000001));
    QVERIFY(xData_AtoN::stationDataExist(200000001));
    QVERIFY(xData_AtoN::stationDataExist(200000002));
    QVERIFY(!xData_AtoN::stationDataExist(970000001));
}

void tst_xData_AtoN::repliesMarkWhatWasRead_data()
{
    // What the store knows the device reported for the virtual station
    // 200000003: its ACF, its ACG (or ACE), its message 21 index 0 schedule.
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("reported");
    const QByteArray aid = "$AIAID,000000000,,200000003,V,R";
    const QByteArray acf = "$AIACF,200000003,1,5411.4000,S,00753.2000,W,1,1001,1002,2001,2002,5,9,1,R";
    const QByteArray acg = "$AIACG,200000003,00,250,1,1,0,HELGOLAND W,0100050302,R";
    const QByteArray cbr = "$AICBR,200000003,21,0,00,00,0100,3375,0,00,00,1225,3375,R";
    QTest::newRow("station-alone") << Lines{aid} << "";
    QTest::newRow("every-reply") << Lines{aid, acf, acg, cbr} << "ACF ACG CBR";
    // The ACE fills the same fields as the ACG and therefore counts as the same reading.
    QTest::newRow("ace-stands-for-acg") << Lines{aid, "$AIACE,200000003,00,250,1,1,0,W,0100050302,R"} << "ACG";
    // Index 1 of the AAR is index 0 in the store, the schedule that the test asks for.
    QTest::newRow("aar-stands-for-cbr") << Lines{aid, "$AIAAR,200000003,21,1,00,00,0100,3375,0,00,00,1225,3375,R"}
                                        << "CBR";
    // Channel 70000 does not fit its field. A refused ACF must not mark the station as read, or
    // defaults would pass for the device's own values.
    QTest::newRow("reply-not-taken") << Lines{aid, "$AIACF,200000003,1,,,,,1,70000,1002,2001,2002,5,9,1,R"} << "";
    QTest::newRow("other-schedule") << Lines{aid, "$AICBR,200000003,21,1,00,00,0100,3375,0,00,00,1225,3375,R"}
                                    << "";
    // The real station's AID reply puts its message 21 schedules back to defaults:
    // unread until its CBR comes again.
    const QByteArray aidReal = "$AIAID,000000000,,200000003,R,R";
    QTest::newRow("real-station-cbr") << Lines{aidReal, cbr} << "CBR";
    QTest::newRow("real-station-aid-again-after-cbr") << Lines{aidReal, cbr, aidReal} << "";
}

void tst_xData_AtoN::repliesMarkWhatWasRead()
{
    QFETCH(Lines, lines);
    QFETCH(QString, reported);
    clearStations();
    // Schedules and their marks outlast clearStations, so those of the previous row have to be
    // cleared here.
    xData_AtoN::reset_MsgSchedule();
    feedAll(lines);
    QStringList got;
    if (xData_AtoN::stationReported(200000003, "ACF"))
        got << "ACF";
    if (xData_AtoN::stationReported(200000003, "ACG"))
        got << "ACG";
    if (xData_AtoN::scheduleReported(200000003, 21, 0))
        got << "CBR";
    QCOMPARE(got.join(' '), reported);
    // A reset forgets the stations and what was read of them.
    xData_AtoN::reset();
    // Both resets are needed: the first forgets the stations with their ACF and ACG marks, the
    // second the marks of the schedules.
    xData_AtoN::reset_MsgSchedule();
    QVERIFY(!xData_AtoN::stationReported(200000003, "ACF") && !xData_AtoN::stationReported(200000003, "ACG"));
    QVERIFY(!xData_AtoN::scheduleReported(200000003, 21, 0));
}

void tst_xData_AtoN::deletionAndResets()
{
    clearStations();
    feedAll({kAidReal, kAidVirtual, "$AIAID,000000000,,300000001,P,R", "$AIAID,000000000,,300000002,C,R",
             "$AIAID,000000000,,300000003,C,R", "$AIAID,000000000,,300000004,D,R"});
    // One call removes an MMSI from whichever role it has: another station, then the parent, then
    // one of the two children. The second child and the destination remain.
    xData_AtoN::deleteStation(200000002);
    xData_AtoN::deleteStation(300000001);
    xData_AtoN::deleteStation(300000002);
    QCOMPARE(stationSummary(), "real 200000001/0; others; parent 0; children 300000003; dest 300000004");
    // Deleting the real station leaves its schedules.
    xData_AtoN::deleteStation(200000001);
    QCOMPARE(stationSummary(), "real 0/6; others; parent 0; children 300000003; dest 300000004");
    QVERIFY(xData_AtoN::getSchedule(21, 0, 200000001));

    // A page's store object marks the real station real and forgets the rest;
    // the disconnect reset keeps schedules and the destination.
    feedAll({kAidReal, kAidVirtual});
    // Constructing a store object acts on the static data, so the variable itself is not used
    // again.
    const xData_AtoN page;
    (void)page;
    QCOMPARE(stationSummary(), "real 200000001/0; others; parent 0; children; dest 300000004");
    xData_AtoN::reset();
    QCOMPARE(stationSummary(), "real 0/6; others; parent 0; children; dest 300000004");
    // The station is gone after two resets, but the schedule its AID created can still be found.
    QVERIFY(xData_AtoN::getSchedule(21, 0, 200000002));

    // The real station's schedules by a negative MMSI; reset_MsgSchedule clears the timing only.
    feedAll({kAidReal, "$AICBR,200000001,21,0,07,05,0012,4500,0,23,59,2249,3240000,R"});
    // Proves that the CBR was stored, so the defaults found after the reset are the work of
    // reset_MsgSchedule.
    QCOMPARE(xData_AtoN::getSchedule(21, 0, -1)->m_StartHour[0], uint8_t(7));
    xData_AtoN::reset_MsgSchedule();
    const std::optional<xAtoNMsgSchedule> cleared = xData_AtoN::getSchedule(21, 0, -1);
    QVERIFY(cleared);
    QCOMPARE(body(cleared->gen_CBR('R')), QByteArray("$AICBR,200000001,21,0,00,00,-1,0,0,00,00,-1,0,R"));
    // A copy with a new key, message 6, and an hour out of range. The update has to be refused
    // before an entry is created, which the last check confirms.
    xAtoNMsgSchedule invalid = *cleared;
    invalid.m_MsgId = 6;
    invalid.m_StartHour[1] = 25;
    QVERIFY(!xData_AtoN::updateSchedule(invalid));
    QVERIFY(!xData_AtoN::getSchedule(6, 0, -1));
}

// A device (or a peer posing as one) naming ever new MMSIs, schedules or
// messages fills each table up to its bound, not beyond; what is stored stays
// usable and can still be updated.
void tst_xData_AtoN::tablesStopAtTheirBounds()
{
    clearStations();
    // Builds an AID reply for any MMSI: V adds another station and C a chaining child.
    const auto aid = [](uint32_t mmsi, char letter) {
        return QByteArray("$AIAID,000000000,,") + QByteArray::number(mmsi) + ',' + letter + ",R";
    };
    for (uint32_t i = 0; i < xData_AtoN::MaxOtherStations; ++i)
        QVERIFY(feed(aid(300000000 + i, 'V')));
    // With the table full, an AID and an ACE are both refused, as either of them could create a
    // station.
    QVERIFY(!feed(aid(310000000, 'V')));
    QVERIFY(!feed("$AIACE,310000001,0,1000,0,0,1,NEW,0,R"));
    QCOMPARE(xData_AtoN::otherStationList().size(), xData_AtoN::MaxOtherStations);
    QVERIFY(!xData_AtoN::stationDataExist(310000000));
    QVERIFY(feed("$AIACG,300000000,0,500,0,0,1,KEPT,0,R")); // a known station is still updated
    QCOMPARE(xData_AtoN::stationData(300000000)->m_OffPositionThreshold, uint16_t(500));

    for (uint32_t i = 0; i < xData_AtoN::MaxChainingChildren; ++i)
        QVERIFY(feed(aid(400000000 + i, 'C')));
    QVERIFY(!feed(aid(410000000, 'C')));
    const std::vector<uint32_t> children = xData_AtoN::getChaining_Child();
    QCOMPARE(children.size(), xData_AtoN::MaxChainingChildren);
    QCOMPARE(children.front(), 400000000u); // insertion order
    // The numbers were handed out in sequence, so the last child is the first plus the bound minus
    // one.
    QCOMPARE(children.back(), 400000000u + uint32_t(xData_AtoN::MaxChainingChildren) - 1);
    // At the bound this still counts as taken, since the child is already listed and needs no
    // room.
    QVERIFY(feed(aid(400000000, 'C'))); // listed already: nothing to add
    xData_AtoN::deleteStation(400000000);
    QVERIFY(!xData_AtoN::isChainingChild(400000000));
    QVERIFY(feed(aid(410000000, 'C'))); // room again
    QCOMPARE(xData_AtoN::getChaining_Child().back(), 410000000u);

    xAtoNMsgSchedule schedule;
    schedule.m_MsgId = 8;
    uint32_t mmsi = 500000000;
    schedule.m_MMSI = mmsi;
    // Stores schedules under new MMSIs until the table refuses one. The number needed is not known
    // here, because earlier tests and the AIDs above have already left schedules in it.
    while (xData_AtoN::updateSchedule(schedule)) {
        schedule.m_MMSI = ++mmsi;
        // Ends the loop if no bound is enforced. It relies on at least one schedule being stored
        // beforehand: starting from an empty table, the last permitted entry would already bring
        // mmsi to this limit.
        QVERIFY(mmsi < 500000000 + xData_AtoN::MaxSchedules);
    }
    QCOMPARE(xData_AtoN::scheduleDataList().size(), xData_AtoN::MaxSchedules);
    // The first key of the loop, stored while there was still room. Updating it needs no new
    // entry, so the full table must accept it.
    schedule.m_MMSI = 500000000;
    schedule.m_SlotInterval = {2250, 0};
    QVERIFY(xData_AtoN::updateSchedule(schedule)); // a stored key is still updated
    QCOMPARE(xData_AtoN::getSchedule(8, 0, 500000000)->m_SlotInterval[0], 2250);

    xData_NmeaEncapsulte meb;
    meb.m_EncapData = "P000";
    int stored = 0;
    // Tries every pair of message id and index, both 8 bits wide. On the first refusal meb keeps
    // the refused key, which the lookup after the loop uses.
    for (int key = 0; key < 256 * 256; ++key) {
        meb.m_MsgId = uint8_t(key / 256);
        meb.m_MsgIndex = uint8_t(key % 256);
        if (!xData_AtoN::updateMebData(meb, xData_AtoN::MebOrigin::Reported))
            break;
        ++stored;
    }
    // Not an exact count, because messages left by earlier tests also take up places.
    QVERIFY(stored <= int(xData_AtoN::MaxMebMessages));
    QVERIFY(!xData_AtoN::getMebData(meb.m_MsgId, meb.m_MsgIndex));
    // Back to the first key of the loop, to show that a stored message can still be replaced when
    // the table is full.
    meb.m_MsgId = 0;
    meb.m_MsgIndex = 0;
    meb.m_EncapData = "Q111";
    QVERIFY(xData_AtoN::updateMebData(meb, xData_AtoN::MebOrigin::Reported));
    QCOMPARE(xData_AtoN::getMebData(0, 0)->m_EncapData, std::string("Q111"));
    // Empties only the stations. The schedules and messages stay at their bounds, so a test run
    // after this one could not add any.
    clearStations();
}

void tst_xData_AtoN::frequencies_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("kHz");
    QTest::newRow("ais-1") << 2087 << 161975;
    QTest::newRow("ais-2") << 2088 << 162025;
    // Channels 1 to 28 are 50 kHz apart: 156050 + 27 * 50 = 157400 for channel 28. Channel 60
    // starts a second series 25 kHz below channel 1.
    QTest::newRow("ship-channel-1") << 1001 << 156050;
    QTest::newRow("ship-channel-28") << 1028 << 157400;
    QTest::newRow("ship-channel-60") << 1060 << 156025;
    // The leading 2 selects the coast side, 4600 kHz above the ship side: 156050 + 4600 = 160650.
    QTest::newRow("coast-channel-1") << 2001 << 160650;
    // The values just outside the two series, 1 to 28 and 60 to 88, along with an unknown leading
    // digit and zero. A frequency of 0 stands for no channel.
    for (int channel : {1000, 1029, 1059, 1089, 3001, 0})
        QTest::newRow(qPrintable(QString("not-a-channel-%1").arg(channel))) << channel << 0;
}

void tst_xData_AtoN::frequencies()
{
    QFETCH(int, channel);
    QFETCH(int, kHz);
    QCOMPARE(xData_AtoN::Frequnecy_FromChannel(uint16_t(channel)), kHz);
}

QTEST_APPLESS_MAIN(tst_xData_AtoN)
#include "tst_xData_AtoN.moc"
