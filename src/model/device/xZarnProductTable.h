#pragma once
// One row per product: what the program decides by the connected product,
// from recognising it in the VER reply to the files it exports and the
// firmware it takes. Code asks the row of the product; a new product is one
// more row.

#include "device/xZarnDeviceInfo.h"

// The declaration only: the whole JSON header costs every includer over a second.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class xCommandMap;
class xPZRNPar;

class xZarnProductTable
{
public:
    // A constant list a row points to.
    template <typename T>
    struct List
    {
        const T* items = nullptr;
        size_t count = 0;
        const T* begin() const { return items; }
        const T* end() const { return items + count; }
        bool empty() const { return count == 0; }
    };

    // What the product is: an AIS AtoN station or a Class B transponder.
    enum Family : int { Family_AtoN, Family_ClassB };

    // The settings pages the window shows for the product; the application
    // maps them to its pages.
    enum SettingsPage : int {
        Page_Station,       // the AtoN station's settings (basic)
        Page_Device,        // the device's own settings (advanced)
        Page_Configuration, // a Class B transponder's configuration
        Page_None,
    };

    // The status lamps, in the order the status group shows them.
    enum Lamp : int { Lamp_Power, Lamp_TxTimeout, Lamp_Error, Lamp_Silent, Lamp_Warning, LampCount };
    using Lamps = std::array<bool, LampCount>;

    // How the product's firmware image comes and goes.
    enum FirmwareKind : int {
        Firmware_None,       // no firmware upgrade
        Firmware_CodeBlocks, // a folder of code blocks ("*.sbin")
        Firmware_Dfu,        // one DFU text file ("*.pdfu")
    };

    // The product's tab among the engineering product settings.
    enum EngineeringTab : int { Engineering_None = -1, Engineering_T573 = 0, Engineering_K765 = 1 };

    // How the product's MMSI is cleared.
    enum MmsiClear : int {
        MmsiClear_None,
        MmsiClear_MidGuard, // "$PZRN,C,MID,-<service guard>,"
        MmsiClear_Zeros,    // "$PZRN,C,MID,000000000,"
        MmsiClear_TpsGuard, // "$PZRN,C,TPS,120,<TPS guard>", then the zeros
    };

    struct Row
    {
        xZarnDeviceInfo::ProductType type;
        std::string_view name;
        Family family;

        // Recognition: a VER model code holding any of these marks the product.
        List<std::string_view> modelCodes;
        // Told the model code once the product is recognised; may be null.
        void (*recognised)(std::string_view modelCode);
        // Takes a "$PZRN" reply with status "R"; true when it was the product's.
        bool (*takeReply)(const xPZRNPar& par);

        // The queries that read the device's settings after its VER reply.
        std::vector<std::string> (*queries)();
        bool slowCommands; // commands go at the slow pace
        bool slowQueries;  // the queries after VER go at the slow pace
        // Takes the lines of a "TXT" static-data block; true when the
        // settings changed. Null for a product that sends none.
        bool (*takeText)(const std::vector<std::string>& lines);
        // Lists settings in a static-data text block (no sentence, no
        // checksum), which its pages read line by line as it comes.
        bool listsStaticData;

        // Pages: the ones shown, and the one "configuration" opens.
        List<SettingsPage> pages;
        SettingsPage configurationPage;
        // What an export holds after the VER reply, in order.
        List<SettingsPage> exportPages;

        // Import: the "$PZRN" group and the functions the settings store
        // reads (empty: the group whole).
        std::string_view pzrnGroup;
        List<int32_t> pzrnFunctions;
        // Which sub ids of function 183 are the product's; null: any.
        bool (*hasUser183)(int32_t subId);
        bool takesDebug;            // "$PDBG" own ship and debug settings
        // The CFG 183 sub id under which the product reports the "$PDBG"
        // setting of an id (0: none); null: it reports none so.
        int32_t (*cfgSubOfDebugId)(int32_t debugId);
        bool takesStaticData;       // "SSD" and "VSD"
        bool takesStationSentences; // "AID", "ACF", "ACG", "CBR"
        // True once the product answered its encryption query offering no
        // encryption; null for a product without one.
        bool (*offersNoEncryption)();

        // Lamps: the ones shown, and the ones lit by the product's status.
        Lamps lampsUsed;
        Lamps (*lampsLit)();
        bool txTimeoutBlue;    // the Tx timeout lamp lights blue
        bool lightsOnIdentify; // status flags light as soon as identified

        // The product's section of a diagnostics report; null: none.
        nlohmann::json (*diagData)();

        // The certification commands (the test transmission's stop among
        // them); null: the product has none.
        const std::map<int, std::string> xCommandMap::*commandMap;

        FirmwareKind firmware;
        std::string_view firmwareFolder; // beside the default image folder
        // The device jumps to the new firmware once the last block is
        // acknowledged, confirming nothing of the whole image first.
        bool firmwareJumpsOnLastAck;
        // The upgrade is complete once the jump is written; the others wait
        // for the new firmware to report its version.
        bool firmwareDoneOnJump;

        // AtoN stations: the queries that read the stations' settings again,
        // the most stations the product keeps (null: the page's default), and
        // the AtoN type (1 or 3) whose access schemes its schedules offer
        // (null: the pages keep theirs).
        std::vector<std::string> (*stationQueries)();
        int (*maxStationCount)();
        int (*atonType)();

        EngineeringTab engineeringTab;
        MmsiClear mmsiClear;
    };

    xZarnProductTable() = delete;

    static const List<Row>& rows();
    // The row of a product type; null for none or an unknown type.
    static const Row* find(int32_t type);
    // The row of the connected product; null while none is recognised.
    static const Row* current() { return find(xZarnDeviceInfo::productType()); }
    // The product type is an AIS AtoN station's.
    static bool isAtoN(int32_t type)
    {
        const Row* row = find(type);
        return row && row->family == Family_AtoN;
    }
    // How a product type's firmware comes and goes; none for an unknown type.
    static FirmwareKind firmwareOf(int32_t type)
    {
        const Row* row = find(type);
        return row ? row->firmware : Firmware_None;
    }
    // The row whose codes the model code holds, rows tried in order; null for none.
    static const Row* recognise(std::string_view modelCode);
    // The CFG 183 sub id under which a product reports the "$PDBG" setting of
    // an id, rows tried in order; 0 when none does.
    static int32_t cfgSubOfDebugId(int32_t debugId);
};
