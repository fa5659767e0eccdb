/*
 * Drives the router through xReceiveRoad and compares what it announces with tables of text. The
 * tables hold sentence bodies without a checksum; sentence() completes them, and summaries() turns
 * the announcements that come back into "Id payload" strings. The stores behind the router are
 * shared by the whole process, so init() clears them before a row starts. One test replays a
 * recording twice, through the road and straight into the stores, and compares both the stores and
 * the announcements. The tests about the order and timing of a link's end put messages on the bus
 * themselves and read the journal, since they need to see what arrives while lines are still under
 * way.
 */
#include "core/xLinkEnd.h"
#include "core/qDataRouter.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "ais/xData_NmeaAisMsg.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_GNSS.h"
#include "device/xData_Main.h"
#include "device/xData_NmeaCommon.h"
#include "device/xData_ZARN.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xReceiveRoad.h"

#include <QFile>
#include <QMetaEnum>
#include <QTime>
#include <QtTest>

namespace {
// The checksum is computed here, so a table row can be edited without working it out by hand.
QByteArray sentence(const char* body)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, true));
}

// The name comes from the enum's meta data, so the tables must spell ids just as the enum does. A
// number the enum does not know gives an empty name.
QString idName(int msg)
{
    return QString::fromLatin1(QMetaEnum::fromType<xMsg::xMsgType>().valueToKey(msg));
}

QByteArrayList sentences(std::initializer_list<const char*> bodies)
{
    QByteArrayList out;
    for (const char* body : bodies)
        out << sentence(body);
    return out;
}

// "hh:mm:ss" of a packet's reception time; "local" for a time stamp within a
// few seconds of now (own messages carry the computer's clock).
QString packetTime(const xData_AisMsgPacket& p)
{
    // An own message packs its time as hhmmss: 123519 gives 12, then 1235 % 100 = 35, then 19. A
    // stamp further than five seconds from the clock is written as the bare number, so it fails
    // against a row that expects "local".
    if (p.isTxMsg()) {
        const QTime stamp(int(p.getTime() / 10000), int(p.getTime() / 100 % 100), int(p.getTime() % 100));
        return qAbs(stamp.secsTo(QTime::currentTime())) <= 5 ? QStringLiteral("local") : QString::number(p.getTime());
    }
    // The fields are written without padding, so 09:30:07 reads "9:30:7" in the tables.
    return QStringLiteral("%1:%2:%3").arg(p.m_UtcHour).arg(p.m_UtcMinute).arg(p.m_UtcSecond);
}

// The message id decides which member of a qZarnData record is read, since the record itself is
// the same type for all of them. A record under an id not listed here becomes the word "record", a
// string list is joined with a bar, as in "GP|7|Antenna open", and a message without a payload
// becomes an empty text.
QString describe(int msg, const QVariant& v)
{
    if (v.userType() == qMetaTypeId<qZarnData>()) {
        const qZarnData r = v.value<qZarnData>();
        switch (msg) {
        case xMsg::Update_RxAisMsgLog:
        case xMsg::Update_TxAisMsgLog: {
            const xData_AisMsgPacket& p = r.m_AisMsgPacket;
            QString text = QStringLiteral("%1 %2 %3").arg(QChar(p.channel())).arg(packetTime(p)).arg(QString::fromStdString(p.m_EncapData));
            // Slot and power belong to own messages, so a received packet's text ends with its
            // data.
            if (p.isTxMsg())
                text += QStringLiteral(" slot %1 pwr %2/%3").arg(p.getSlotNo()).arg(p.getTxPwr_Value()).arg(p.getTxPwr_mVolt());
            return text;
        }
        case xMsg::Update_xPZRN: {
            const xPZRNPar& p = r.m_PZRNPar;
            return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(QChar(p.ssf())).arg(QString::fromStdString(p.formatter()))
                .arg(p.functionId()).arg(p.subId()).arg(p.value()).arg(QString::fromStdString(p.text()));
        }
        case xMsg::Update_xDebugPar: return QStringLiteral("%1=%2").arg(r.m_DebugPar.m_Id).arg(r.m_DebugPar.m_Value);
        default: return QStringLiteral("record");
        }
    }
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char('|'));
    return v.isValid() ? v.toString() : QString();
}

// "Id payload", one per announcement, as the tables write them.
QStringList summaries(const QVector<QPair<int, QVariant>>& got)
{
    QStringList out;
    for (const auto& m : got) {
        const QString payload = describe(m.first, m.second);
        // Without a payload the id stands alone, with no space behind it, or the comparison with
        // the table would fail.
        out << (payload.isEmpty() ? idName(m.first) : idName(m.first) + QLatin1Char(' ') + payload);
    }
    return out;
}
// Gives back the file's lines with exactly one CR LF each, whatever line ends the file was saved
// with, and without blank lines. A file that can't be opened gives an empty list, so the caller
// has to check the size.
QByteArrayList logLines(const QString& path)
{
    QByteArrayList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (QByteArray line : file.readAll().split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line + "\r\n";
    }
    return lines;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Everything the stores that the router writes hold, as text.
QStringList storeSnapshot()
{
    // One entry is added per value or sentence, in a fixed order, so that two snapshots can be
    // compared as lists and a difference points at the store it comes from. A store left out here
    // is not covered by the comparison of the two ways of feeding. Whoever gives the router
    // another store to write should add it.
    QStringList out;
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    out << QStringList{text(ver.m_DeviceType), text(ver.m_VendorId), text(ver.m_UniqueIdentifier),
                       text(ver.m_ManufacturerSerialNo), text(ver.m_ModelCode), text(ver.m_SoftwareRevision),
                       text(ver.m_HardwareRevision)}.join('|');
    out << QStringLiteral("txt %1 %2 %3 %4").arg(xData_NmeaCommon::isTXTComplete()).arg(text(xData_NmeaCommon::txt_TalkerId()))
               .arg(xData_NmeaCommon::txt_Id()).arg(text(xData_NmeaCommon::txt_Message()));
    // The key goes in as hex, so bytes that do not print still show up in a difference.
    out << QStringLiteral("cek %1 %2").arg(xData_NmeaCommon::isCekComplete()).arg(text(xData_NmeaCommon::encryptionKey_ASCII()).toLatin1().toHex().constData());
    {
        // The alarm is read through a pointer, so the lock is held until the last field has been
        // copied into the text; the block ends it before the other stores are read. Alarm 7 is the
        // one that both the start values and the recorded stream set.
        xData_NmeaCommon::Lock lock;
        const xData_NmeaFtm_ALR* alr = xData_NmeaCommon::getALRData(7);
        // A condition that was never set is a zero character, written as a dash to keep it out of
        // the text.
        out << QStringLiteral("alr %1 %2 %3").arg(text(alr->m_Time)).arg(QChar(alr->m_Condition ? alr->m_Condition : '-')).arg(text(alr->m_Description));
    }
    out << QStringLiteral("gnss %1 %2 %3 %4 %5 %6 %7 %8 %9")
               .arg(text(xData_GNSS::timeText()), text(xData_GNSS::dateText()))
               .arg(xData_GNSS::latitude())
               .arg(xData_GNSS::longitude())
               .arg(xData_GNSS::sogKnots())
               .arg(xData_GNSS::cogDegreeTrue())
               .arg(xData_GNSS::altitude())
               .arg(xData_GNSS::hdop())
               .arg(xData_GNSS::fixMode());
    for (int id = 0; id < xData_GNSS::SystemCount; ++id) {
        const xData_GnssSystemData sys = xData_GNSS::systemData(id);
        QStringList sats;
        for (const xData_Satellite& sat : sys.m_SatelliteInfo)
            sats << QStringLiteral("%1/%2/%3/%4").arg(sat.m_SatelliteId).arg(sat.m_Elevation).arg(sat.m_Azimuth).arg(sat.m_SNR);
        out << QStringLiteral("sys %1 fix %2 used %3 seen %4").arg(id).arg(sys.m_FixMode).arg(sys.m_SatelliteIdInUse.size()).arg(sats.join(','));
    }
    const xPZRNPar reply = xData_ZARN::pzrnData();
    out << QStringLiteral("zarn %1 %2 %3 %4 %5 %6 %7 %8 %9").arg(QChar(reply.ssf())).arg(text(reply.formatter()))
               .arg(reply.functionId()).arg(reply.subId()).arg(reply.value()).arg(text(reply.text()))
               .arg(xData_ZARN::txPowerValue()).arg(xData_ZARN::txPowerMilliVolt()).arg(xData_ZARN::txFrequency());
    out << text(xData_AisClassB::get_SSD()) << text(xData_AisClassB::get_VSD());
    out << text(xData_AtoN::realStation().get_ACF('R'));
    for (const auto& station : xData_AtoN::otherStationList())
        out << text(station.second.get_ACF('R')) << text(station.second.get_ACG('R'));
    for (const auto& schedule : xData_AtoN::scheduleDataList())
        out << text(schedule.first) + ' ' + text(schedule.second.gen_CBR('R'));
    // There may be no such entry, in which case the snapshot simply has one line less.
    if (const auto meb = xData_AtoN::getMebData(8, 1))
        out << text(meb->m_EncapData);
    for (const std::string& line : xData_TagBlock::getSentence('R'))
        out << text(line);
    for (int par = 0; par < TBPar_Count; ++par)
        out << QStringLiteral("tag %1 %2").arg(QChar(xData_TagBlock::parData(par).m_Function)).arg(QChar(xData_TagBlock::parData(par).m_SecondFlag));
    const xData_TagBlockIncrement lines = xData_TagBlock::lineCountIncrement();
    out << QStringLiteral("cpn %1 %2 %3").arg(lines.m_FirstNumber).arg(lines.m_SecondNumber).arg(lines.m_ThirdNumber);
    const xData_AisMsgPacket vdm = xData_NmeaAisMsg::getVdm();
    out << QStringLiteral("vdm %1 %2 %3").arg(QChar(vdm.channel())).arg(vdm.m_FillBits).arg(text(vdm.m_EncapData));
    return out;
}

// What the router announces that can be compared with feeding the stores directly.
struct tAnnounced
{
    QStringList rx;      // received packets
    QStringList replies; // stored proprietary replies
    QStringList debug;   // debug pairs
};

// The stores fed straight from a parser of our own, the way the router
// dispatches; the reference for the receive road.
tAnnounced feedStoresDirectly(const QByteArrayList& lines)
{
    // The data type the parser assigns picks the store, and this switch has to agree with the
    // router's own dispatch, or the comparison fails for a reason that lies here. Lines the parser
    // rejects and types without a case change nothing.
    tAnnounced out;
    xNmea0183 parser;
    for (const QByteArray& line : lines) {
        parser.processLineData(std::string_view(line.constData(), size_t(line.size())));
        if (!parser.isValid())
            continue;
        const std::vector<std::string>& f = parser.data().m_Fields;
        switch (parser.data().m_DataType) {
        case 1:
            xData_ZARN::updateByNmea0183(f);
            // A reply is noted after the store has taken it, and only if the store marks it as
            // updated, so that an echo or a query does not add a second entry.
            if (xData_ZARN::isPzrn() && xData_ZARN::pzrnData().isUpdated())
                out.replies << describe(xMsg::Update_xPZRN, qZarnData::variant(xData_ZARN::pzrnData()));
            // One line can carry several debug pairs, so they are taken out until none is left.
            // Pairs left behind would be counted with a later line.
            while (xData_ZARN::hasDebugPar())
                out.debug << describe(xMsg::Update_xDebugPar, qZarnData::variant(xData_ZARN::getDebugPar()));
            break;
        case 2: xData_NmeaCommon::updateByNmea0183(f); break;
        case 3: xData_GNSS::updateByNmea0183(f); break;
        case 4:
            // A fragment that does not complete its message adds nothing; the data noted is that
            // of the assembled packet.
            if (xData_NmeaAisMsg::updateByNmea0183(f) == xAisAssembly::RxComplete)
                out.rx << text(xData_NmeaAisMsg::getVdm().m_EncapData);
            break;
        case 5: xData_AisClassB::updateByNmea0183(f); break;
        case 6: xData_AtoN::updateByNmea0183(f); break;
        case 7: xData_TagBlock::updateByNmea0183(f); break;
        default: break;
        }
    }
    return out;
}

// Brings the state the stores keep across a disconnect to one start value.
QByteArrayList normalizingPrefix()
{
    // Clearing the stores leaves some values standing, so the second run would otherwise start
    // from what the first one left. These lines overwrite them: a settings reply, zero transmit
    // power, a short key, alarm 7 at rest, and a complete two-part message on each of channels A
    // and B, so that no half with sequence 1 is left waiting there. Both runs must be fed this
    // before the stream.
    return sentences({"$PZRN,R,CFG,1,1,1,P", "$PZRN,R,TXT,TX_PWR,A,0,0-mV,0", "$AICEK,1,1,,UNIT01,00,R",
                      "$AIALR,000000.00,7,V,V,none", "!AIVDM,2,1,1,A,1,0", "!AIVDM,2,2,1,A,1,0",
                      "!AIVDM,2,1,1,B,1,0", "!AIVDM,2,2,1,B,1,0"});
}

void resetStores()
{
    xLinkEnd::forgetUnit();
}
} // namespace

class tst_qDataRouter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void receiveRoad_data();
    void receiveRoad();
    void recordedStreamFillsStoresAsFeedingThemDirectly();
    void addAtoNStationSendsAidThenVersionQuery_data();
    void addAtoNStationSendsAidThenVersionQuery();
    void addAtoNStationRefusalSaysWhy_data();
    void addAtoNStationRefusalSaysWhy();
    void requestsToSendPassItBy_data();
    void requestsToSendPassItBy();
    void linkEndFollowsTheLinesBeforeIt();
    void firstOwnMessageNotHeldForTheNext();
    void oldLinksEndNeverEndsTheLinkUp();
    void aisFragmentsEndWithTheirLink_data();
    void aisFragmentsEndWithTheirLink();
    void namesItselfAndItsThreadByCounter();
    void ignoresWhatIsNotItsOwn_data();
    void ignoresWhatIsNotItsOwn();
};

// The stores are process-wide: every row starts from a disconnected device,
// with no key group left half read (an empty key read whole).
void tst_qDataRouter::init()
{
    xLinkEnd::forgetUnit();
    // The fields go to the store already split, past the parser and the router, so this announces
    // nothing. One of one with the reply flag R counts as a complete set, which the check insists
    // on.
    QVERIFY(xData_NmeaCommon::updateByCEK({"$AICEK", "1", "1", "", "UNIT01", "", "R"}));
}

void tst_qDataRouter::receiveRoad_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("expected");

    // The first of the two sentences must stay silent, because the key is not whole until the
    // second.
    QTest::newRow("cek-announced-once-when-its-set-completes")
        << sentences({"$AICEK,2,1,4,UNIT01,0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF01234567,R",
                      "$AICEK,2,2,4,UNIT01,89AB,R"})
        << QStringList{"Update_Nmea0183_Formatter CEK"};
    QTest::newRow("cek-incomplete-set-announces-nothing")
        << sentences({"$AICEK,3,1,4,UNIT01,0123,R", "$AICEK,3,2,4,UNIT01,4567,R"}) << QStringList{};
    QTest::newRow("cek-echo-at-start-up-announces-nothing")
        << sentences({"$AICEK,1,1,,UNIT01,0123,C"}) << QStringList{};
    // Three lines give one announcement. The first completes a set, the second ends in C and so is
    // an echo, and the third is the second of two whose first never came. The store still holds a
    // complete key while the last two arrive, so completeness alone must not trigger an
    // announcement.
    QTest::newRow("cek-echo-and-stray-reply-after-complete-set-announce-nothing")
        << sentences({"$AICEK,1,1,,UNIT01,0123,R", "$AICEK,1,1,,UNIT01,4567,C", "$AICEK,2,2,,UNIT01,89AB,R"})
        << QStringList{"Update_Nmea0183_Formatter CEK"};
    // The text itself is announced before the formatter. Talker GP comes from the sentence's name,
    // and the identifier 07 is read as the number 7.
    QTest::newRow("txt-list-then-formatter-when-complete")
        << sentences({"$GPTXT,02,01,07,Antenna ", "$GPTXT,02,02,07,open"})
        << QStringList{"Update_Nmea0183_Formatter_TXT GP|7|Antenna open", "Update_Nmea0183_Formatter TXT"};
    // After the complete first text come a sentence number that is not a number, a sentence cut
    // short, and the first half of a new text. The old text is still complete in the store, yet
    // none of the three may announce it again.
    QTest::newRow("txt-malformed-or-starting-after-complete-text-announce-nothing")
        << sentences({"$GPTXT,01,01,07,Antenna open", "$GPTXT,01,x1,07,junk", "$GPTXT,01,01", "$GPTXT,02,01,08,next"})
        << QStringList{"Update_Nmea0183_Formatter_TXT GP|7|Antenna open", "Update_Nmea0183_Formatter TXT"};
    QTest::newRow("ver-alr-announce-their-formatter")
        << sentences({"$AIVER,1,1,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A,0", "$AIALR,120000.00,7,A,V,Power low"})
        << QStringList{"Update_Nmea0183_Formatter VER", "Update_Nmea0183_Formatter ALR"};
    // Eight lines give six announcements. The two GSV lines are announced together, once, and GLL
    // does not appear under its own name. Both GSA lines carry 3 as their fix, yet the first fix
    // mode announced is 1, and 3 follows after the second RMC.
    QTest::newRow("gsv-announced-when-its-cycle-is-done")
        << sentences({"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                      "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
                      "$GPGSA,A,3,04,05,,09,,,,,,,,,2.5,1.3,2.1",
                      "$GPGSV,2,1,05,04,40,083,46,05,17,308,41,09,07,344,39,12,30,120,35",
                      "$GPGSV,2,2,05,15,10,200,30",
                      "$GPGLL,4807.038,N,01131.000,E,123520,A",
                      "$GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                      "$GPGSA,A,3,04,05,,09,,,,,,,,,2.5,1.3,2.1"})
        << QStringList{"Update_GnssData RMC", "Update_GnssData GGA", "Update_GnssFixMode 1", "Update_GnssData GSV",
                       "Update_GnssData RMC", "Update_GnssFixMode 3"};
    // Hour 24, minute 60 and second 60 lie outside a real time of day, so they can't be confused
    // with a reception time.
    QTest::newRow("vdm-before-any-rmc-has-no-utc")
        << sentences({"!AIVDM,1,1,,B,15M67FC000G?ufbE`FepT@3n00Sa,0"})
        << QStringList{"Update_RxAisMsgLog B 24:60:60 15M67FC000G?ufbE`FepT@3n00Sa"};
    QTest::newRow("vdm-carries-the-last-rmc-time")
        << sentences({"$GPRMC,093007,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                      "!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0"})
        << QStringList{"Update_GnssData RMC", "Update_RxAisMsgLog A 9:30:7 15M67FC000G?ufbE`FepT@3n00Sa"};
    // The halves of two messages alternate, kept apart by channel and sequence number. B is
    // complete first and so is announced first, although A began earlier. The repeated second half
    // at the end finds no first half, because the finished message has used it up.
    QTest::newRow("interleaved-two-channel-fragments-then-a-stray-one")
        << sentences({"!AIVDM,2,1,1,A,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0",
                      "!AIVDM,2,1,2,B,53aGEvp000010;S3KH05H4q@T00000000000000U1@:33tl>0431CCAD,0",
                      "!AIVDM,2,2,2,B,P00000000000008,2",
                      "!AIVDM,2,2,1,A,`88888888888880,2",
                      "!AIVDM,2,2,1,A,`88888888888880,2"})
        << QStringList{"Update_RxAisMsgLog B 24:60:60 53aGEvp000010;S3KH05H4q@T00000000000000U1@:33tl>0431CCADP00000000000008",
                       "Update_RxAisMsgLog A 24:60:60 55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD`88888888888880"};
    // Four lines build one own message. VDO and VSI both carry sequence 3, which ties slot 1234 to
    // the packet, and the TX_PWR text adds 12 and 1520. The packet is announced with all of it,
    // ahead of the text reply that completed it. The RMC time of 00:00:01 must not be used, since
    // own messages take the computer's clock.
    QTest::newRow("vdo-with-local-time-its-vsi-and-transmit-power")
        << sentences({"$GPRMC,000001,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
                      "!AIVDO,1,1,3,A,B52K>;h00Fc>jpUlNV@ikwpUoP06,0",
                      "$AIVSI,,3,123519.00,1234,-90,12",
                      "$PZRN,R,TXT,TX_PWR,A,12,1520-mV,161975000"})
        << QStringList{"Update_GnssData RMC", "Update_TxAisMsgLog A local B52K>;h00Fc>jpUlNV@ikwpUoP06 slot 1234 pwr 12/1520",
                       "Update_xPZRN_Text TX_PWR,A,12,1520-mV,161975000"};
    // Sequence 5 has no own message waiting for it.
    QTest::newRow("vsi-that-completes-nothing-is-silent")
        << sentences({"$AIVSI,,5,123519.00,1234,-90,12"}) << QStringList{};
    // The first line holds the pairs 104/105, 7/8 and 0/5, of which two are announced: a pair with
    // id 0 is dropped. The second line's pair follows in order of arrival.
    QTest::newRow("pdbg-pairs-in-order")
        << sentences({"$PDBG,104,105,7,8,0,5", "$PDBG,163,164"})
        << QStringList{"Update_xDebugPar 104=105", "Update_xDebugPar 7=8", "Update_xDebugPar 163=164"};
    // The letter after PZRN tells the three apart: R is the reply and is announced, while C and Q
    // stay silent although they name the same setting.
    QTest::newRow("pzrn-reply-once-then-echo-and-query-silent")
        << sentences({"$PZRN,R,CFG,108,3,1083,T108", "$PZRN,C,CFG,108,3,1083,T108", "$PZRN,Q,CFG,108,,,"})
        << QStringList{"Update_xPZRN R CFG 108 3 1083 T108"};
    // Everything behind the TXT field is kept as one text, its commas included.
    QTest::newRow("pzrn-text-reply")
        << sentences({"$PZRN,R,TXT,hello,world"}) << QStringList{"Update_xPZRN_Text hello,world"};
    QTest::newRow("class-b-aton-and-tag-block-replies")
        << sentences({"$AISSD,PA1234,SEA SPRITE,12,13,3,2,0,AI", "$AIVSD,37,2.5,4,HOME PORT,134500,24,06,0,0",
                      "$AIAID,000000000,,200000001,R,R", "$ANCPC,123456789,R,A,U,1"})
        << QStringList{"Update_Nmea0183_Formatter SSD", "Update_Nmea0183_Formatter VSD",
                       "Update_Nmea0183_Formatter AID", "Update_TagBlockData"};
}

// Lines in, on the real threads through the message centre; the router's
// announcements out, in order.
void tst_qDataRouter::receiveRoad()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, expected);
    xReceiveRoad road;
    const auto got = road.feed(lines);
    // Checked before the comparison, so trouble on the road itself is reported as such and not as
    // a wrong list.
    QVERIFY(road.ok());
    QCOMPARE(summaries(got), expected);
}

// A recorded transponder stream (GNSS and AIS), the device's replies while its
// settings are read and its common sentences, through the threads and the
// bus: the stores end as feeding the same lines to them directly leaves them,
// and the router announced exactly the packets, replies and debug pairs that
// direct feeding completed, in the same order.
void tst_qDataRouter::recordedStreamFillsStoresAsFeedingThemDirectly()
{
    QByteArrayList stream = logLines(QStringLiteral(ZARN_TEST_DATA_DIR "/nmea/transponder-ais-gnss.log"));
    const QByteArrayList replies = logLines(QStringLiteral(ZARN_TEST_DATA_DIR "/device/zarn-replies.nmea"));
    // Without these minimum sizes a missing file would compare empty with empty and pass. The
    // replies then go in at positions 7, 47, 87 and so on, counted in the growing list; any that
    // would lie beyond its end are appended.
    QVERIFY(stream.size() > 1000 && replies.size() > 20);
    // The device's replies interleaved with the traffic, as they arrive while connected.
    for (int i = 0; i < replies.size(); ++i)
        stream.insert(qMin(stream.size(), 40 * i + 7), replies[i]);
    // These end the stream with values that differ from the start values, such as alarm 7 now
    // active with another text. The two-part text and the two-part key also check that sets are
    // assembled the same way on both roads.
    stream += sentences({"$AIVER,1,1,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A,0", "$GPTXT,02,01,05,Antenna ",
                         "$GPTXT,02,02,05,open", "$AICEK,2,1,4,UNIT01,4142434445,R", "$AICEK,2,2,4,UNIT01,46,R",
                         "$AIALR,120000.00,7,A,V,Power low"});

    resetStores();
    tAnnounced routed;
    {
        // The road lives in a block of its own, so it is gone before the stores are read and then
        // fed directly. A router still running could write to the same stores.
        xReceiveRoad road;
        QVERIFY(road.ok());
        // What the start values announce is not collected, here or in the direct run, so both
        // lists cover the stream alone.
        road.feed(normalizingPrefix());
        for (const auto& m : road.feed(stream)) {
            if (m.first == xMsg::Update_RxAisMsgLog)
                routed.rx << text(m.second.value<qZarnData>().m_AisMsgPacket.m_EncapData);
            else if (m.first == xMsg::Update_xPZRN)
                routed.replies << describe(m.first, m.second);
            else if (m.first == xMsg::Update_xDebugPar)
                routed.debug << describe(m.first, m.second);
        }
        QVERIFY(road.ok());
    }
    // This has to be taken before the stores are cleared, since the second run overwrites them.
    const QStringList throughRoad = storeSnapshot();

    resetStores();
    feedStoresDirectly(normalizingPrefix());
    const tAnnounced direct = feedStoresDirectly(stream);
    QCOMPARE(throughRoad, storeSnapshot());
    // Equal lists prove little if they are short or empty, so the direct run must have found
    // enough packets, and some replies and debug pairs too.
    QVERIFY(direct.rx.size() > 150);
    QCOMPARE(routed.rx, direct.rx);
    QVERIFY(!direct.replies.isEmpty() && !direct.debug.isEmpty());
    QCOMPARE(routed.replies, direct.replies);
    QCOMPARE(routed.debug, direct.debug);
}

// The AID names the device's own station and the one added: it goes, with
// the version query behind it, only when both are whole MMSIs, the own one
// as the device reported it; otherwise the user reads why and nothing goes.
void tst_qDataRouter::addAtoNStationSendsAidThenVersionQuery_data()
{
    QTest::addColumn<QByteArrayList>("read"); // what the device reported first
    QTest::addColumn<QVariant>("mmsi");
    QTest::addColumn<QStringList>("expected");
    // The third field of this reply, 992501234, is what the stores then take as the device's own
    // MMSI.
    const QByteArrayList own = sentences({"$AIAID,000000000,,992501234,R,R"});
    const QString ver = QString::fromStdString(xNmea0183_ex::appendChecksum("$AIAIQ,VER", true));
    // The expected text comes from the function the router's message is built on, so these rows
    // check that the refusal is shown and nothing is sent; the wording is checked by the next
    // test.
    const auto refused = [](uint32_t ownMmsi, uint32_t mmsi) {
        return QStringList{"MsgBox_AutoClose " + qDataRouter::addAtoNStationRefusal(ownMmsi, mmsi)};
    };
    // The own MMSI goes first and the new one third, and the AID must come before the version
    // query.
    QTest::newRow("own-station-read")
        << own << QVariant(992351234u)
        << QStringList{"Send_NMEA0183_Data "
                           + QString::fromStdString(xNmea0183_ex::appendChecksum("$AIAID,992501234,1,992351234,,C", true)),
                       "Send_NMEA0183_Data " + ver};
    QTest::newRow("own-station-unread") << QByteArrayList{} << QVariant(992351234u) << refused(0, 992351234u);
    QTest::newRow("mmsi-zero") << own << QVariant(0u) << refused(992501234u, 0);
    // One more than the largest nine-digit number; the next row takes that largest number,
    // 999999999, and must be accepted.
    QTest::newRow("mmsi-ten-digits") << own << QVariant(1000000000u) << refused(992501234u, 1000000000u);
    QTest::newRow("mmsi-largest") << own << QVariant(999999999u)
                                  << QStringList{"Send_NMEA0183_Data "
                                                     + QString::fromStdString(xNmea0183_ex::appendChecksum(
                                                         "$AIAID,992501234,1,999999999,,C", true)),
                                                 "Send_NMEA0183_Data " + ver};
}

void tst_qDataRouter::addAtoNStationSendsAidThenVersionQuery()
{
    QFETCH(QByteArrayList, read);
    QFETCH(QVariant, mmsi);
    QFETCH(QStringList, expected);
    xReceiveRoad road;
    // With nothing to read, the own MMSI stays 0 as init() left it, which is the case the unread
    // row needs.
    if (!read.isEmpty())
        road.feed(read);
    auto got = road.send(xMsg::Add_AtoNStation, mmsi);
    // The router answers from its own thread, so what settle() brings in is added behind what
    // send() returned, and the two are compared as one list.
    got += road.settle();
    QCOMPARE(summaries(got), expected);
    QVERIFY(road.ok());
}

// A refusal says which rule the MMSI breaks, and names no station it would
// have sent.
void tst_qDataRouter::addAtoNStationRefusalSaysWhy_data()
{
    QTest::addColumn<uint>("own");
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<QString>("says");
    QTest::newRow("own-unread") << 0u << 992351234u << "own MMSI has not been read";
    // An own MMSI of ten digits is treated like one that was not read, so the text is the same.
    QTest::newRow("own-ten-digits") << 1000000000u << 992351234u << "own MMSI has not been read";
    QTest::newRow("zero") << 992501234u << 0u << "nine digits, not all zeros";
    // The largest 32-bit value shows that the upper limit holds over the whole range of the type.
    QTest::newRow("ten-digits") << 992501234u << 4294967295u << "nine digits, not all zeros";
    // The number 1 counts as whole, since it stands for 000000001. Of the values here, those
    // refused are 0 and those above 999999999.
    QTest::newRow("whole") << 992501234u << 1u << "";
}

void tst_qDataRouter::addAtoNStationRefusalSaysWhy()
{
    QFETCH(uint, own);
    QFETCH(uint, mmsi);
    QFETCH(QString, says);
    const QString why = qDataRouter::addAtoNStationRefusal(own, mmsi);
    // An empty entry asks for an empty refusal, not just any text. It needs its own branch because
    // every string contains the empty one, so contains() would pass whatever came back.
    if (says.isEmpty())
        QCOMPARE(why, QString());
    else
        QVERIFY2(why.contains(says), qPrintable(why));
}

// Requests to send go from the hub to the session engine: the router adds
// nothing to them (no second road, no second copy).
void tst_qDataRouter::requestsToSendPassItBy_data()
{
    // The three ids carry a sentence, a sentence kept out of the console, and raw bytes, so text
    // and binary payloads are both tried.
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::newRow("sentence") << int(xMsg::Send_NMEA0183_Data) << QVariant(QStringLiteral("$AIAIQ,VER*3C\r\n"));
    QTest::newRow("without-console-echo") << int(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
                                          << QVariant(QStringLiteral("$PZRN,Q,CFG,100,,,*2A\r\n"));
    QTest::newRow("raw-bytes") << int(xMsg::Session_DataTransmit_RawData) << QVariant(QByteArray("\x01\x02"));
}

void tst_qDataRouter::requestsToSendPassItBy()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    xReceiveRoad road;
    QCOMPARE(summaries(road.send(msg, payload)), QStringList{});
    QVERIFY(road.ok());
}

// The end of a link comes back as Session_Disconnected only after everything
// the lines before it stored was announced, however many they were, and only
// from the parser stage's hand (the link's own announcement is not enough).
void tst_qDataRouter::linkEndFollowsTheLinesBeforeIt()
{
    // The 400 lines go straight onto the bus without waiting for any of them, so many can still be
    // under way when the end of the link is sent behind them. Using feed() here would hide that,
    // as it returns the announcements only once they are in.
    xReceiveRoad road;
    QByteArrayList burst;
    for (int i = 0; i < 200; ++i) {
        burst << sentence("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
        burst << sentence("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0");
    }
    for (const QByteArray& line : burst)
        road.m_Bus.send(xMsg::Session_DataReceive, line);
    road.m_Bus.send(xMsg::Session_LinkEnded, int(xMsg::LinkEndedAtLink));
    const QString pages = QString::fromLatin1(xReceiveRoad::kPages);
    // The wait ends when the disconnect is the last entry. If it overtook some lines, the counts
    // below would fall short of 200 or the disconnect would not stay last.
    QTRY_VERIFY_WITH_TIMEOUT(!road.m_Journal.entriesOf(pages).isEmpty()
                                 && road.m_Journal.entriesOf(pages).last().msg == xMsg::Session_Disconnected,
                             10000);
    int gnss = 0;
    int ais = 0;
    int ends = 0;
    for (const xMsgEntry& e : road.m_Journal.entriesOf(pages)) {
        // Each comparison adds one or nothing, so a single pass counts all three kinds.
        gnss += e.msg == xMsg::Update_GnssData;
        ais += e.msg == xMsg::Update_RxAisMsgLog;
        ends += e.msg == xMsg::Session_Disconnected;
    }
    QCOMPARE(gnss, 200);
    QCOMPARE(ais, 200);
    QCOMPARE(ends, 1);
}

// The first own message after a link opens waits for a kind of report the
// device may never send (its transmit power); it is announced after its wait
// all the same, not only when the next one comes (a Class B unit's, minutes
// later).
void tst_qDataRouter::firstOwnMessageNotHeldForTheNext()
{
    // The message and its slot report are sent, but no TX_PWR line and no second own message, so
    // nothing that arrives later can release it.
    xReceiveRoad road;
    for (const QByteArray& line :
         sentences({"!AIVDO,1,1,3,A,B52K>;h00Fc>jpUlNV@ikwpUoP06,0", "$AIVSI,,3,123519.00,1234,-90,12"}))
        road.m_Bus.send(xMsg::Session_DataReceive, line);
    const QString pages = QString::fromLatin1(xReceiveRoad::kPages);
    // Counts afresh on each try of the wait below, since the journal grows while the test runs.
    const auto announced = [&] {
        int n = 0;
        for (const xMsgEntry& e : road.m_Journal.entriesOf(pages))
            n += e.msg == xMsg::Update_TxAisMsgLog;
        return n;
    };
    // The limit leaves room for the router's own waiting time. Should that time be raised, this
    // one has to stay above it.
    QTRY_COMPARE_WITH_TIMEOUT(announced(), 1, 15000);
}

// A road far behind: the end of a link reaches the router after the next
// link opened. It names the link it ended, which is not the one up: nothing
// is announced, so nobody takes the new link for ended. The new link's own
// end is announced.
void tst_qDataRouter::oldLinksEndNeverEndsTheLinkUp()
{
    xReceiveRoad road;
    // Each call opens a new link and returns its number, so after the second call the first number
    // belongs to a link that is no longer up.
    const int old = xZarnAppConfig::beginSessionLink();
    const int up = xZarnAppConfig::beginSessionLink();
    const QString pages = QString::fromLatin1(xReceiveRoad::kPages);
    const auto ends = [&] {
        int n = 0;
        for (const xMsgEntry& e : road.m_Journal.entriesOf(pages))
            n += e.msg == xMsg::Session_Disconnected;
        return n;
    };
    // The payload joins the stage the end has reached with the number of the link that ended,
    // which is what lets the router tell the two links apart.
    road.m_Bus.send(xMsg::Session_LinkEnded, xMsg::linkEnded(xMsg::LinkEndedAtLink, old));
    // This line serves as a marker: it travels behind the old end, so once it has been announced
    // the old end has been dealt with. Checking for zero disconnects without it could pass simply
    // by looking too early.
    road.m_Bus.send(xMsg::Session_DataReceive, sentence("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    // The GNSS line behind the old end is announced once the end went by.
    const auto gnss = [&] {
        for (const xMsgEntry& e : road.m_Journal.entriesOf(pages))
            if (e.msg == xMsg::Update_GnssData)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(gnss(), 10000);
    QCOMPARE(ends(), 0);
    // Proves that the router still reacts to an end at all, and that the zero before it came from
    // the link number.
    road.m_Bus.send(xMsg::Session_LinkEnded, xMsg::linkEnded(xMsg::LinkEndedAtLink, up));
    QTRY_COMPARE_WITH_TIMEOUT(ends(), 1, 10000);
}

void tst_qDataRouter::aisFragmentsEndWithTheirLink_data()
{
    QTest::addColumn<QByteArrayList>("firstLink");
    QTest::addColumn<QByteArrayList>("nextLink");
    QTest::addColumn<QStringList>("expected"); // what the next link's lines are announced as

    // Both halves carry sequence 1 on channel A: one ship's first half, the
    // next unit's second half of another ship's message.
    const QByteArrayList firstHalf =
        sentences({"!AIVDM,2,1,1,A,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0"});
    // Sequence, channel and part number would fit together, so only the link's end between the two
    // lines keeps them from being joined.
    QTest::newRow("received-second-half-after-the-end")
        << firstHalf << sentences({"!AIVDM,2,2,1,A,`88888888888880,2"}) << QStringList{};
    // The expected data is the two halves of the next link put together. It starts with 53aG and
    // not with the 55R3 of the half left behind, so an old first half neither blocks nor replaces
    // the new one.
    QTest::newRow("whole-message-after-the-end-still-assembled")
        << firstHalf
        << sentences({"!AIVDM,2,1,1,A,53aGEvp000010;S3KH05H4q@T00000000000000U1@:33tl>0431CCAD,0",
                      "!AIVDM,2,2,1,A,P00000000000008,2"})
        << QStringList{"Update_RxAisMsgLog A 24:60:60 53aGEvp000010;S3KH05H4q@T00000000000000U1@:33tl>0431CCADP00000000000008"};
}

// A message's fragments belong to the link they came on: a first half left
// by the last unit never joins the next unit's second half.
void tst_qDataRouter::aisFragmentsEndWithTheirLink()
{
    // Both links are fed to the same road, so the same router and the same stores see them one
    // after the other. A new road for the second link would not show whether the first half had
    // been dropped.
    QFETCH(QByteArrayList, firstLink);
    QFETCH(QByteArrayList, nextLink);
    QFETCH(QStringList, expected);
    xReceiveRoad road;
    // Half a message must announce nothing, even when its link ends.
    QCOMPARE(summaries(road.feed(firstLink)), QStringList{}); // ends with the link's end
    QVERIFY(road.ok());
    const QStringList got = summaries(road.feed(nextLink));
    QVERIFY(road.ok());
    QCOMPARE(got, expected);
}

void tst_qDataRouter::namesItselfAndItsThreadByCounter()
{
    qDataRouter first;
    qDataRouter second;
    // The number is taken from the name and not assumed to be 1, because routers made earlier in
    // this process have already moved the counter on. Text that is not a number would give 0,
    // which the next check refuses.
    const int n = first.objectName().section(QLatin1Char('_'), 1).toInt();
    QVERIFY(n >= 1);
    QCOMPARE(first.objectName(), QStringLiteral("qDataRouter_%1").arg(n));
    // Two routers made one after the other must get neighbouring numbers, so nothing else may
    // create a router between them.
    QCOMPARE(second.objectName(), QStringLiteral("qDataRouter_%1").arg(n + 1));
    QCOMPARE(first.thread()->objectName(), QStringLiteral("thread_qDataRouter_%1").arg(n));
    // The object must live on its own thread and not on the one that made it, and two routers must
    // not share a thread.
    QVERIFY(first.thread() != QThread::currentThread());
    QVERIFY(first.thread() != second.thread());
}

void tst_qDataRouter::ignoresWhatIsNotItsOwn_data()
{
    // The rows cover a parsed sentence of the wrong type, one with no payload at all, an id that
    // another component handles, and an MMSI that is not a number. The last is dropped silently:
    // unlike the refusals above, it does not even bring up a message box.
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::newRow("parsed-sentence-as-text") << int(xMsg::Update_Nmea0183Data) << QVariant(QStringLiteral("$GPGGA"));
    QTest::newRow("parsed-sentence-empty") << int(xMsg::Update_Nmea0183Data) << QVariant();
    QTest::newRow("delete-station-is-the-aton-page's") << int(xMsg::Delete_Station) << QVariant(123456789u);
    QTest::newRow("add-station-without-a-number") << int(xMsg::Add_AtoNStation) << QVariant(QStringLiteral("x12"));
}

void tst_qDataRouter::ignoresWhatIsNotItsOwn()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    xReceiveRoad road;
    // The VTG line that follows goes through the same road, so it also shows that the ignored
    // message left the router working.
    QCOMPARE(summaries(road.send(msg, payload)), QStringList{});
    // Unclassified sentences (VTG has no data type) are only logged.
    const auto got = road.feed({sentence("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")});
    QVERIFY(road.ok());
    QCOMPARE(summaries(got), QStringList{});
}

QTEST_GUILESS_MAIN(tst_qDataRouter)
#include "tst_qDataRouter.moc"
