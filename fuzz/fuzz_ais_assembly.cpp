// Any byte string as lines of VDM/VDO/VSI sentences through the assembly, and
// every payload through de-armoring and the bit reader. The lines are fed both
// through the line parser and, cut at commas, straight to the assembly, so the
// fuzzer need not find checksums. A crash, sanitizer report or broken
// invariant fails the run.
#include "ais/xData_AisMsgAssembler.h"
#include "nmea/xAisMsg_MsgBase.h"
#include "nmea/xAisMsg_ex.h"
#include "nmea/xNmea0183.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void readWhole(const xData_AisMsgPacket& p)
{
    static xAisMsg_MsgBase reader;
    check(p.m_EncapData.size() <= xData_AisMsgAssembler::MaxPayloadChars);
    check(p.isComplete() && p.m_FillBits <= 5);
    reader.setEncapData(p.m_EncapData, p.m_FillBits);
    reader.convertToBinData();
    reader.m_BitPos = 0;
    check(reader.m_BitLen <= p.m_EncapData.size() * 6);
    reader.getFieldData(6, false);
    reader.getFieldData(30, true);
    reader.getStringData(42);
    reader.getRestBinData();
    check(reader.remainBit() < 8);
}

void dearmor(std::string_view text, int fill)
{
    std::vector<uint8_t> strict(text.size() + 1), lenient(text.size() + 1);
    uint16_t strictBits = 0, lenientBits = 0;
    const int s = xNmea0183_ex::convertEncapToBin(strict.data(), strict.size(), &strictBits, text, fill);
    const int l = xAisMsg_ex::convertEncapToBin(lenient.data(), lenient.size(), &lenientBits, text, fill);
    check(s == strictBits && l == lenientBits);
    if (!xNmea0183_ex::isValidString(text)) {
        check(s == 0);
        return;
    }
    check(s == l && strict == lenient);
    if (fill != 0 || text.size() % 4 != 0)
        return;
    // Whole bytes: armoring the bits again gives the same text.
    const std::string again = xNmea0183_ex::convertBinToEncap("", nullptr, strict.data(), uint16_t(s / 8));
    check(again == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;

        parser.processLineData(std::string(line) + "\r\n");
        if (parser.isValid())
            fields = parser.data().m_Fields;
        else {
            fields.clear();
            size_t f = 0;
            for (size_t comma; (comma = line.find(',', f)) != std::string_view::npos; f = comma + 1)
                fields.emplace_back(line.substr(f, comma - f));
            fields.emplace_back(line.substr(f));
        }
        switch (assembler.updateByNmea0183(fields)) {
        case xAisAssembly::RxComplete:
            readWhole(assembler.m_Vdm);
            break;
        case xAisAssembly::TxComplete:
            readWhole(assembler.m_Vdo);
            break;
        default:
            break;
        }
        dearmor(line, line.empty() ? 0 : static_cast<unsigned char>(line[0]) % 7 - 1);
    }
    return 0;
}
