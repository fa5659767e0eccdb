#pragma once
// The merged firmware image: a bootloader and an application joined into one
// image of exactly 1 MiB with a 24-byte DFU record.
//
//   0x000000  the bootloader (at most 0x20000 bytes), then 0xFF up to
//   0x020000  the application (at most 0xDF000 bytes), then 0xFF up to
//   0x0FF000  the DFU record: the 64-bit marker, the 64-bit value 1 and eight
//             zero bytes, little-endian
//   0x0FF018  0xFF up to 0x100000
//
// The marker's upper 32 bits hold the 8-digit service guard number in packed
// BCD, its lower 32 bits a fixed tag; both are configuration.

#include "xDFU.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class xFirmwareMerge
{
public:
    static constexpr uint32_t ImageSize = 0x100000;
    static constexpr uint32_t AppOffset = 0x20000;
    static constexpr uint32_t RecordOffset = 0xFF000;
    static constexpr uint32_t RecordSize = 24;
    static constexpr uint32_t MaxBootloader = AppOffset;
    static constexpr uint32_t MaxApplication = RecordOffset - AppOffset; // 913408

    struct Result
    {
        xDFUResult status;
        std::vector<std::string> log; // the lines for the page's log, a failure line included
    };

    // The marker from the guard number (exactly 8 decimal digits) and the tag;
    // nothing when the guard is not 8 digits.
    static std::optional<uint64_t> marker(std::string_view guardDigits, uint32_t tag);
    // The merged image; empty when an input does not fit its slot.
    static std::vector<uint8_t> layout(const std::vector<uint8_t>& bootloader, const std::vector<uint8_t>& application,
                                       uint64_t marker);
    // Reads both inputs, checks them against their slots and writes the image
    // to mergePath (UTF-8 paths) under a temporary name renamed at the end.
    // Without a marker nothing is read or written ("not configured"). On any
    // failure the file under mergePath is left as it was.
    static Result merge(const std::string& bootloaderPath, const std::string& applicationPath,
                        const std::string& mergePath, std::optional<uint64_t> marker);
};
