/*
 * Checks the static entry to AIS sentence assembly: the formatter list, the joining of VDM
 * fragments, the reading of VDO and VSI, and that the getters return copies. The assembly is
 * shared by the whole process, so later checks rely on sentences fed earlier.
 */
#include "ais/xData_NmeaAisMsg.h"

#include <QtTest>

class tst_xData_NmeaAisMsg : public QObject
{
    Q_OBJECT
private slots:
    void formattersInParserOrder();
    void processWideAssemblyHandsOutCopies();
};

void tst_xData_NmeaAisMsg::formattersInParserOrder()
{
    QCOMPARE(xData_NmeaAisMsg::m_AisMsg_Fmt, (std::vector<std::string>{"VDO", "VDM", "VSI"}));
}

void tst_xData_NmeaAisMsg::processWideAssemblyHandsOutCopies()
{
    using F = std::vector<std::string>;
    // Part 1 of 2 gives no message yet. Part 2, with the same sequence id 5 and channel A,
    // completes it although it comes in through updateByVDM(), so both calls share one assembly.
    QCOMPARE(xData_NmeaAisMsg::updateByNmea0183(F{"!AIVDM", "2", "1", "5", "A", "P1", "0"}), xAisAssembly::Fragment);
    QCOMPARE(xData_NmeaAisMsg::updateByVDM(F{"!AIVDM", "2", "2", "5", "A", "P2", "2"}), xAisAssembly::RxComplete);
    xData_AisMsgPacket vdm = xData_NmeaAisMsg::getVdm();
    QCOMPARE(vdm.m_EncapData, std::string("P1P2"));
    vdm.m_EncapData = "changed";
    QCOMPARE(xData_NmeaAisMsg::getVdm().m_EncapData, std::string("P1P2"));

    QCOMPARE(xData_NmeaAisMsg::updateByVDO(F{"!AIVDO", "1", "1", "", "B", "O1", "0"}), xAisAssembly::TxComplete);
    QCOMPARE(xData_NmeaAisMsg::getVdo().m_EncapData, std::string("O1"));
    QVERIFY(xData_NmeaAisMsg::getVdo().isTxMsg());

    QCOMPARE(xData_NmeaAisMsg::updateByVSI(F{"$AIVSI", "AI", "1", "", "88", "", ""}), xAisAssembly::Vsi);
    QCOMPARE(int(xData_NmeaAisMsg::getVsi().m_SlotNo), 88);

    // An instance of its own (a replay) leaves the process-wide assembly alone.
    xData_AisMsgAssembler replay;
    QCOMPARE(replay.updateByNmea0183(F{"!AIVDM", "1", "1", "", "A", "R1", "0"}), xAisAssembly::RxComplete);
    QCOMPARE(xData_NmeaAisMsg::getVdm().m_EncapData, std::string("P1P2"));
}

QTEST_APPLESS_MAIN(tst_xData_NmeaAisMsg)
#include "tst_xData_NmeaAisMsg.moc"
