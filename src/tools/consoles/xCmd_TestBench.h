#pragma once
// The test mode command: "$PTST,<test id>,<sub type>,<sub class>,<run mode>,"
// in the bare form or after "$PZRN,C,", "$PZRN,C,AIS," or "$PZRN,C,DSC,", and
// the pair of sentences that ends any test mode.

#include "tools/consoles/xCmdBuilder.h"
#include "tools/consoles/xCmdSentence.h"

#include <array>

class xCmd_TestBench
{
public:
    // The test id list, in item order, with each test's number; the texts are
    // the device's own names.
    static constexpr std::array<xCmdItem, 44> TestIds = {{
        {"DEFAULT = 0", 0},
        {"BIIT_TEST = 8000", 8000},
        {"BIIT_SPI_CONN_TEST = 8001", 8001},
        {"10000_LOOPBACK_ALL", 10000},
        {"10001_LOOPBACK_AIS", 10001},
        {"10002_RX_DSC_TEST", 10002},
        {"10003_CARRIER_FREQUENCY_TEST", 10003},
        {"10005_TARGET_SIM", 10005},
        {"10006_OWNSHIP_SIM", 10006},
        {"10007_CHNL_MANAGE_SIM", 10007},
        {"10008_HALF_LOAD_SIM", 10008},
        {"10100_TX_CLASS_A_10SEC", 10100},
        {"10221_MSG23", 10221},
        {"10222_STATION_RESERVE", 10222},
        {"10231_INTERROGATE_18_24", 10231},
        {"10232_INTERROGATE_19", 10232},
        {"10410_VALID_CH", 10410},
        {"10420_INVALID_CH", 10420},
        {"10613_EXT_SENSOR", 10613},
        {"10621_INFO_UPDATE_RATE", 10621},
        {"10623_TATIC_DATA_REPORT", 10623},
        {"10920_MESSAGE_DISPLAY", 10920},
        {"11130_TX_SPECTRUM", 11130},
        {"11240_ADJACENT_SELECTIVITY", 11240},
        {"12000_SYNC", 12000},
        {"12300_VDL_RESERVATION", 12300},
        {"12700_ASSIGN_OPERATION", 12700},
        {"12750_RETRY_INTERROGATION", 12750},
        {"13100_REGION_CHANGE_BYVDL", 13100},
        {"13310_REGION_REPLACE_ERASE0", 13310},
        {"13320_REGION_CH_ADDRESS", 13320},
        {"13330_INVALID_OPERATING_AREA", 13330},
        {"13340_RI_InTz", 13340},
        {"14200_DSC_TIME_SHARE", 14200},
        {"14320_DSC_REGION", 14320},
        {"14360_DSC_Region_Erase_Storing", 14360},
        {"14370_DSC_REGION_CH_ADDRESS", 14370},
        {"14380_DSC_Invalid_Region", 14380},
        {"15000_MOB_SIMULATION", 15000},
        {"20000_SENITIVITY_TEST", 20000},
        {"20001_TX_RAW_DATA_RPT", 20001},
        {"71311_TDMA_SYNC", 71311},
        {"83500_STD_Test_Signal", 83500},
        {"84130_POS_TEST_INPUT", 84130},
    }};

    // Run modes: the data is the letter's place in the alphabet (0: unchanged).
    static constexpr std::array<xCmdItem, 6> RunModes = {{
        {"@=Unchange", 0},
        {"A=AIS Class A", 1},
        {"B=AIS Class B", 2},
        {"C=AIS Class B CS", 3},
        {"S=AIS Class B SO", 19},
        {"R=Receiver", 18},
    }};
    // Sub classes: "@ = none" (0), then "a=1" to "z=26".
    static constexpr int SubClassCount = 27;
    static QString subClassText(int data);

    static constexpr int SubTypeMax = 2147483647;

    struct Input
    {
        QString testId = QStringLiteral("0"); // the field: what goes into the sentence
        int testIdItem = 0;                   // the list's current index
        int subType = 0;
        int subClass = 0; // item data
        int runMode = 0;  // item data
        xCmdSentence::FormBoxes forms{}; // do not count for the highlight
    };

    // The number that choosing list item i writes into the test id field;
    // empty for an index outside the list.
    static QString testIdText(int item);
    // The test id goes out as typed; the preview shows it.
    static QString compose(const Input& input);
    // A test id that is no whole number from 0 to 2147483647, as typed
    // (digits only), cannot go as shown: a device would read another test,
    // 0 among them, which ends the running one.
    static QString refusal(const Input& input);
    static bool sameTracked(const Input& a, const Input& b)
    {
        return a.testId == b.testId && a.testIdItem == b.testIdItem && a.subType == b.subType
               && a.subClass == b.subClass && a.runMode == b.runMode;
    }
    static constexpr bool SendClearsHighlight = false;

    // STOP: the parameter-protocol form first, then the bare form, each with
    // its checksum, whatever the controls hold.
    static std::array<QString, 2> stopSentences();

    using Model = xCmdBuilder<xCmd_TestBench>;
};
