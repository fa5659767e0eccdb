// The store pattern under load: one thread feeds a reply stream into every store
// as the data router does, while another reads, edits and resets them as the
// pages do. Run under the sanitizers, a fault in the pattern shows as a report;
// torn reads show as broken relations that the stream keeps (see its header).

#include "ais/xData_NmeaAisMsg.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_GNSS.h"
#include "device/xData_Main.h"
#include "device/xData_NmeaCommon.h"
#include "device/xData_ZARN.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183.h"

#include <QFile>
#include <QtTest>

#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

struct Sentence
{
    int type = 0;
    std::vector<std::string> fields;
};

std::vector<Sentence> loadStream(const QString& path)
{
    std::vector<Sentence> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    xNmea0183 parser;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith('#'))
            continue;
        parser.processLineData(line.toStdString());
        if (parser.isValid())
            out.push_back({parser.data().m_DataType, parser.data().m_Fields});
    }
    return out;
}

bool isStreamRecord(const xPZRNPar& p)
{
    return p.value() == int64_t(p.functionId()) * 10 + p.subId() && p.text() == "T" + std::to_string(p.functionId());
}

bool hasValidChecksum(const std::string& sentence)
{
    const size_t star = sentence.find('*');
    return star != std::string::npos && xNmea0183_ex::appendChecksum(sentence, true) == sentence;
}

struct Faults
{
    std::atomic<int> tornParameter{0};
    std::atomic<int> tornDebugPair{0};
    std::atomic<int> tornDimensions{0};
    std::atomic<int> badSentence{0};
    std::atomic<int> tornMessage{0};
    std::atomic<int> tornIdentity{0};
    std::atomic<int> tornText{0};
};

// The AIS payloads of the stream, as they complete.
const std::string kRxSingle = "15M67FC000G?ufbE`FepT@3n00Sa";
const std::string kRxJoined = "55NBjP01mtGIL@CW;SM<D60P5Ld000000000000P0`<3557l0<50@kk@K5h@00000000000";
const std::string kOwn = "B3KLehP0B@LTN6`Vl;rrBE063P06";
const std::string kText = "PART ONE PART TWO"; // the two TXT parts joined

// Each VER reply of the stream names identity A or B in all four texts; a
// reset empties them all.
bool isWholeIdentity(const xData_NmeaFtm_VER& v)
{
    const std::string texts[] = {v.m_ManufacturerSerialNo, v.m_ModelCode, v.m_SoftwareRevision, v.m_HardwareRevision};
    const char identity = texts[0].empty() ? '\0' : texts[0].back();
    for (const std::string& text : texts)
        if ((text.empty() ? '\0' : text.back()) != identity)
            return false;
    return true;
}

// What the router does with the transmitted-message log: hands it one message
// or report under its owner's lock, then passes on every message it releases.
template <typename Apply>
void feedOwnLog(Apply apply, Faults& faults)
{
    xData_Main::Lock lock;
    xData_MsgLog& log = *xData_Main::TxMsgLogData();
    apply(log);
    while (log.oneMsg())
        if (log.m_OutMsg.m_EncapData != kOwn)
            ++faults.tornMessage;
}

void routeAis(const Sentence& s, Faults& faults)
{
    switch (xData_NmeaAisMsg::updateByNmea0183(s.fields)) {
    case xAisAssembly::RxComplete: {
        const std::string payload = xData_NmeaAisMsg::getVdm().m_EncapData;
        if (payload != kRxSingle && payload != kRxJoined)
            ++faults.tornMessage;
        break;
    }
    case xAisAssembly::TxComplete: {
        const xData_AisMsgPacket own = xData_NmeaAisMsg::getVdo();
        feedOwnLog([&own](xData_MsgLog& log) { log.addAisMsg(own); }, faults);
        break;
    }
    case xAisAssembly::Vsi: {
        const xNmea0183_VSI vsi = xData_NmeaAisMsg::getVsi();
        feedOwnLog([&vsi](xData_MsgLog& log) { log.updateByVSI(vsi); }, faults);
        break;
    }
    default:
        break;
    }
}

void routeCommon(const Sentence& s, Faults& faults)
{
    xData_NmeaCommon::updateByNmea0183(s.fields);
    if (xData_NmeaCommon::isTXTComplete()) {
        // A reset between two parts leaves the first part, or the second alone.
        const std::string text = xData_NmeaCommon::txt_Message();
        if (text != kText && text != "PART ONE " && text != "PART TWO" && !text.empty())
            ++faults.tornText;
    }
    for (int id = xData_NmeaCommon::getALRNumber(); id >= 0; id = xData_NmeaCommon::getALRNumber()) {
        xData_NmeaCommon::Lock lock;
        // A reset since the number was taken empties the record: not torn.
        const std::string& text = xData_NmeaCommon::getALRData(id)->m_Description;
        if (!text.empty() && text != "ALARM " + std::to_string(id))
            ++faults.tornText;
    }
}

// What the router does with one sentence.
void route(const Sentence& s, Faults& faults)
{
    switch (s.type) {
    case xNmeaFmt::DT_Proprietary:
        xData_ZARN::updateByNmea0183(s.fields);
        if (xData_ZARN::isPzrn() && xData_ZARN::pzrnData().isUpdated() && !isStreamRecord(xData_ZARN::pzrnData()))
            ++faults.tornParameter;
        if (xData_ZARN::isTxPwr()) {
            // Copied before the log's lock: no store locks another store's mutex.
            const uint16_t power = xData_ZARN::txPowerValue(), milliVolt = xData_ZARN::txPowerMilliVolt();
            feedOwnLog([power, milliVolt](xData_MsgLog& log) { log.updateTxPower(power, milliVolt); }, faults);
        }
        for (xDebugPar p; xData_ZARN::takeDebugPar(p);) {
            if (p.m_Value != p.m_Id + 1)
                ++faults.tornDebugPair;
        }
        break;
    case xNmeaFmt::DT_ClassB:
        xData_AisClassB::updateByNmea0183(s.fields);
        break;
    case xNmeaFmt::DT_TagBlock:
        xData_TagBlock::updateByNmea0183(s.fields);
        break;
    case xNmeaFmt::DT_AtoN:
        xData_AtoN::updateByNmea0183(s.fields);
        break;
    case xNmeaFmt::DT_Common:
        routeCommon(s, faults);
        break;
    case xNmeaFmt::DT_Gnss:
        xData_GNSS::updateByNmea0183(s.fields);
        (void)xData_GNSS::isGsvDone();
        (void)xData_GNSS::fixMode();
        break;
    case xNmeaFmt::DT_Ais:
        routeAis(s, faults);
        break;
    default:
        break;
    }
}

// What the pages do between two announcements.
void readEditReset(int round, Faults& faults)
{
    const xPZRNPar p = xData_ZARN::pzrnData();
    if (p.isUpdated() && !isStreamRecord(p))
        ++faults.tornParameter;
    const xDebugPar d = xData_ZARN::getDebugPar();
    if (d.m_Id != 0 && d.m_Value != d.m_Id + 1)
        ++faults.tornDebugPair;

    xData_TagBlock::setTalkerFunction(TBPar_CPC, round % 2 ? TBFunc_On : TBFunc_Off);
    xData_TagBlock::setUniqueIdentifier(round % 3 ? "987654321" : "123456789");
    for (const std::string& sentence : xData_TagBlock::getSentence('C'))
        if (!hasValidChecksum(sentence))
            ++faults.badSentence;

    {
        // Two values that must belong together are read under one lock.
        xData_AisClassB::Lock lock;
        const uint32_t a = xData_AisClassB::posRefA();
        const uint32_t b = xData_AisClassB::posRefB();
        if (b != a + 1 && !(a == 0 && b == 0)) // both 0 after a reset
            ++faults.tornDimensions;
    }
    if (round % 7 == 0)
        xData_AisClassB::reset();
    xData_AisClassB::setPosRef(uint32_t(round % 500), uint32_t(round % 500) + 1, 3, 4);
    xData_AisClassB::setShipName(round % 2 ? "EDITED" : "OTHER");
    for (const std::string& sentence : xData_AisClassB::getConfigSentence())
        if (!hasValidChecksum(sentence))
            ++faults.badSentence;
    (void)xData_AisClassB::getJsonData();

    {
        // Records handed out by reference are edited only under the store's lock.
        xData_AtoN::Lock lock;
        if (xAtoNStationData* station = xData_AtoN::getStationData(200000002)) {
            station->m_PowerLevel = uint8_t(round % 3);
            station->setName(round % 2 ? "EDITED" : "HELGOLAND W");
        }
        xAtoNStationData* scratch = xData_AtoN::getStationData(0);
        scratch->m_MMSI = 970000001;
        scratch->m_StationType = xAtoNStationData::Type_Destination;
        if (!hasValidChecksum(scratch->get_AID(xData_AtoN::realStation().m_MMSI, 1, 'C')))
            ++faults.badSentence;
    }
    if (round % 5 == 0)
        xData_AtoN::reset();
    if (round % 11 == 0)
        (void)xData_AtoN(); // a page's store object acts on the shared state
    if (round % 13 == 0)
        xData_AtoN::deleteStation(200000002);
    for (const auto& entry : xData_AtoN::otherStationList())
        if (!hasValidChecksum(entry.second.get_ACF('R')) || !hasValidChecksum(entry.second.get_ACG('R')))
            ++faults.badSentence;
    if (const std::optional<xAtoNMsgSchedule> s = xData_AtoN::getSchedule(21, 0, -1))
        if (!s->isValid())
            ++faults.tornMessage;
    if (const std::optional<xData_NmeaEncapsulte> m = xData_AtoN::getMebData(8, 1)) {
        const bool first = m->m_EncapData == "ABCD" && m->m_SentenceNo == 1 && m->m_FillBits == 0;
        const bool joined = m->m_EncapData == "ABCDEF" && m->m_SentenceNo == 2 && m->m_FillBits == 4;
        if (!first && !joined)
            ++faults.tornMessage;
    }

    if (!isWholeIdentity(xData_NmeaCommon::FtmVER()))
        ++faults.tornIdentity;
    for (const std::string& sentence : xData_NmeaCommon::get_VER('R'))
        if (!hasValidChecksum(sentence))
            ++faults.badSentence;
    (void)xData_NmeaCommon::getJsonData();
    xData_NmeaCommon::setEncryptionKey_ASCII(round % 2 ? "KEY-ONE" : "KEY-TWO");
    for (const std::string& sentence : xData_NmeaCommon::getConfig_CEK('C'))
        if (!hasValidChecksum(sentence))
            ++faults.badSentence;
    for (const std::string& sentence : xData_NmeaCommon::getConfig_SPO('C'))
        if (!hasValidChecksum(sentence))
            ++faults.badSentence;
    (void)xData_NmeaCommon::txt_Message();

    (void)xData_GNSS::timeText();
    (void)xData_GNSS::dateText();
    (void)xData_GNSS::systemData(GNSS_SYS_GPS);
    (void)xData_GNSS::getSatelliteInUse_count();
    (void)xData_GNSS::getSatelliteInView_count();
    if (round % 3 == 0)
        (void)xData_GNSS(); // the satellite plots reset the store
    (void)xData_GNSS::latitude();

    if (round % 17 == 0)
        xData_Main::reset(); // the link was lost
    {
        xData_Main::Lock lock;
        (void)xData_Main::TxMsgLogData()->m_MsgCount;
    }
}

} // namespace

class tst_xStoreGuard : public QObject
{
    Q_OBJECT
private slots:
    void feedWhileReadingEditingAndResetting();
};

void tst_xStoreGuard::feedWhileReadingEditingAndResetting()
{
    const std::vector<Sentence> stream = loadStream(ZARN_TEST_DATA_DIR "/device/zarn-replies.nmea");
    QVERIFY(stream.size() > 20);
    xData_AisClassB::reset();

    Faults faults;
    std::atomic<bool> feeding{true};
    std::atomic<int> rounds{0};
    std::thread router([&] {
        for (int pass = 0; pass < 400; ++pass)
            for (const Sentence& s : stream)
                route(s, faults);
        feeding = false;
    });
    std::thread gui([&] {
        // At least a few rounds even when the feeder finishes first.
        for (int round = 0; feeding || round < 50; ++round) {
            readEditReset(round, faults);
            ++rounds;
        }
    });
    router.join();
    gui.join();

    QVERIFY(rounds > 0);
    QCOMPARE(faults.tornParameter.load(), 0);
    QCOMPARE(faults.tornDebugPair.load(), 0);
    QCOMPARE(faults.tornDimensions.load(), 0);
    QCOMPARE(faults.badSentence.load(), 0);
    QCOMPARE(faults.tornMessage.load(), 0);
    QCOMPARE(faults.tornIdentity.load(), 0);
    QCOMPARE(faults.tornText.load(), 0);
}

QTEST_APPLESS_MAIN(tst_xStoreGuard)
#include "tst_xStoreGuard.moc"
