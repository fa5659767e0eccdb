#include "device/xData_AtoN.h"
#include "device/xData_GNSS.h"
#include "device/xData_Main.h"
#include "device/xData_NmeaCommon.h"

#include "tstSentence.h"

#include <QtTest>

class tst_xData_Main : public QObject
{
    Q_OBJECT
private slots:
    void resetForgetsOnlyTheConnection();
};

void tst_xData_Main::resetForgetsOnlyTheConnection()
{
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
    QCOMPARE(ver.m_UniqueIdentifier, std::string("000000000"));
    QCOMPARE(ver.m_ModelCode, std::string());
    QCOMPARE(ver.m_TotalSentenceNo, 0);
    QCOMPARE(xData_NmeaCommon::txt_Message(), std::string());
    QCOMPARE(xData_NmeaCommon::txt_Id(), 0);
    // ... while alarms, key, output selection and GNSS stay.
    QCOMPARE(xData_NmeaCommon::getALRNumber(), 3);
    QCOMPARE(xData_NmeaCommon::encryptionKey_ASCII(), std::string("\x00\xFF", 2));
    QCOMPARE(int(xData_NmeaCommon::m_SPO.m_VsiWithVdo), 1);
    QCOMPARE(int(xData_GNSS::m_Latitude), 28870380);
}

QTEST_APPLESS_MAIN(tst_xData_Main)
#include "tst_xData_Main.moc"
