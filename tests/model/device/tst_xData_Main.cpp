/*
 * Checks that one call of xData_Main::reset(), made when the link to a device ends, clears what
 * that device reported in several stores and leaves what has to outlive the link. The first test
 * fills the stores, resets once and looks at both sides. The second takes pairs of functions from
 * a table: one feeds a report, the other asks whether the store shows it, and each pair goes
 * through report, reset and report again. The stores are shared static state, so a report sets up
 * what it needs itself.
 */
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_GNSS.h"
#include "device/xData_Main.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "nmea/xData_TagBlock.h"

#include "tstProduct.h"
#include "tstSentence.h"

#include <QtTest>

#include <functional>

using tstReport = std::function<void()>;
using tstReported = std::function<bool()>;
// QFETCH reads a column out of a QVariant, so both function types need a metatype before the table
// can hold them.
Q_DECLARE_METATYPE(tstReport)
Q_DECLARE_METATYPE(tstReported)

class tst_xData_Main : public QObject
{
    Q_OBJECT
private slots:
    void resetForgetsOnlyTheConnection();
    void linkEndForgetsWhatWasReported_data();
    void linkEndForgetsWhatWasReported();
};

void tst_xData_Main::resetForgetsOnlyTheConnection()
{
    // These leave a text half done (part 1 of 2), alarm 3 queued, the key 00FF and both output
    // switches on, so the single reset below meets state to drop and state to keep.
    for (const char* body : {"$AIVER,1,1,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A,0", "$AIALR,120000.00,3,A,V,Lost",
                                "$GPTXT,02,01,05,part", "$AICEK,1,1,,UNIT01,00FF,R",
                                "$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,1,0,R"})
        xData_NmeaCommon::updateByNmea0183(tstSentence::fields(body));
    xData_GNSS::updateByNmea0183(tstSentence::fields("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));

    xData_AtoN::addStation(992001001, 'V');
    QVERIFY(!xData_AtoN::otherStationList().empty());
    xData_AisMsgPacket own;
    own.m_Channel = 'A';
    own.m_FragCount = own.m_FragNo = 1;
    own.setTxMsg();
    {
        xData_Main::Lock lock;
        xData_Main::TxMsgLogData()->addAisMsg(own); // the first own message is held for its reports
        QVERIFY(xData_Main::TxMsgLogData()->m_IsHolding);
        QVERIFY(xData_Main::RxMsgLogData() != xData_Main::TxMsgLogData());
    }

    xData_Main::reset();

    // The AtoN stations and a held own message belong to the old link ...
    QVERIFY(xData_AtoN::otherStationList().empty());
    {
        xData_Main::Lock lock;
        xData_MsgLog* tx = xData_Main::TxMsgLogData();
        QVERIFY(!tx->m_IsHolding);
        QVERIFY(tx->m_IsFirst);
        QVERIFY(!tx->oneMsg());
    }

    // The identity and the text assembly are gone ...
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    // No identity reads as nine zeros, not as an empty string.
    QCOMPARE(ver.m_UniqueIdentifier, std::string("000000000"));
    QCOMPARE(ver.m_ModelCode, std::string());
    QCOMPARE(ver.m_TotalSentenceNo, 0);
    QCOMPARE(xData_NmeaCommon::txt_Message(), std::string());
    QCOMPARE(xData_NmeaCommon::txt_Id(), 0);
    // ... and so are the alarms ...
    QCOMPARE(xData_NmeaCommon::getALRNumber(), -1);
    // ... while key, output selection and GNSS stay.
    QCOMPARE(xData_NmeaCommon::encryptionKey_ASCII(), std::string("\x00\xFF", 2));
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdo()), 1);
    // 4807.038 N is 48 * 60 + 7.038 = 2887.038 minutes, kept in units of 1/10000 minute: 28870380.
    QCOMPARE(int(xData_GNSS::latitude()), 28870380);
}

// What a device reported stands for its link alone: once the link ended, the
// next device's Program is refused until that one reports it too.
void tst_xData_Main::linkEndForgetsWhatWasReported_data()
{
    QTest::addColumn<tstReport>("report");
    QTest::addColumn<tstReported>("reported");
    // The lambda keeps only the pointer, which still holds when the test runs later because each
    // body is a string literal.
    const auto sentence = [](const char* body) {
        return tstReport([body] { xData_AisClassB::updateByNmea0183(tstSentence::fields(body)); });
    };
    QTest::newRow("SSD") << sentence("$AISSD,DEVA,SHIP A,11,22,3,4,1,AI")
                         << tstReported([] { return xData_AisClassB::ssdReported(); });
    QTest::newRow("VSD") << sentence("$AIVSD,70,5.2,12,PORT A,123000,07,12,5,1")
                         << tstReported([] { return xData_AisClassB::vsdReported(); });
    QTest::newRow("SPO") << tstReport([] {
        xData_NmeaCommon::updateBySPO(tstSentence::fields("$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,1,0,R"));
    }) << tstReported([] { return xData_NmeaCommon::spoReported(); });
    QTest::newRow("TBR CPC") << tstReport([] {
        xData_TagBlock::updateByCPC({"$ANCPC", "UNIT01", "R", "A", "U", "1"});
    }) << tstReported([] { return xData_TagBlock::reported(TBPar_CPC); });
    // xData_Main::reset() empties the station list, so the report adds the station each time
    // before the CBR names it. The query uses the CBR's first three values, with 08 read as 8.
    QTest::newRow("a schedule") << tstReport([] {
        xData_AtoN::addStation(992501234, 'R');
        xData_AtoN::updateByNmea0183(tstSentence::fields("$AICBR,992501234,08,3,00,00,0400,2250,0,00,00,1400,2250,R"));
    }) << tstReported([] { return xData_AtoN::scheduleReported(992501234, 8, 3); });
    // The next unit's report that leaves the condition empty does not show
    // this one's.
    QTest::newRow("an alarm") << tstReport([] {
        xData_NmeaCommon::updateByNmea0183(tstSentence::fields("$AIALR,120000.00,007,A,V,Sync lost"));
    }) << tstReported([] {
        xData_NmeaCommon::Lock lock;
        return xData_NmeaCommon::getALRData(7)->m_Condition == 'A';
    });
    // A product's rows: the next device's Program must not send this one's.
    QTest::newRow("a K765 row") << tstReport([] {
        // The product's own reset comes first, so the row can only be filled by this reply. A row
        // counts as reported once it is absent from unread().
        xZarnDevice_K765::reset();
        xZarnDevice_K765::updatePzrnPar(tstProduct::reply(QStringLiteral("USER"), 183, 1, 3));
    }) << tstReported([] {
        const std::vector<std::string> unread = xZarnDevice_K765::unread();
        return std::find(unread.begin(), unread.end(), "USER 183") == unread.end();
    });
    QTest::newRow("a K740 row") << tstReport([] {
        xZarnDevice_K740::reset();
        xZarnDevice_K740::updatePzrnPar(tstProduct::reply(QStringLiteral("CFG"), 183, 2, 3));
    }) << tstReported([] {
        // Two conditions have to hold: CFG 183 has left the unread list, and there are PZARN
        // sentences to send with status C.
        const std::vector<std::string> unread = xZarnDevice_K740::unread();
        return std::find(unread.begin(), unread.end(), "CFG 183") == unread.end()
               && !xZarnDevice_K740::getSentence_PZARN('C').empty();
    });
}

void tst_xData_Main::linkEndForgetsWhatWasReported()
{
    QFETCH(tstReport, report);
    QFETCH(tstReported, reported);
    // The second report guards against a reset that leaves the store unable to take new data; the
    // check right after reset() would pass even then.
    report();
    QVERIFY(reported());
    xData_Main::reset(); // the link ended
    QVERIFY(!reported());
    report(); // the next device reports it
    QVERIFY(reported());
}

QTEST_APPLESS_MAIN(tst_xData_Main)
#include "tst_xData_Main.moc"
