#pragma once
// One record of a version 1 code-block image (".sbin"): 263 bytes, no padding.
//
//   0  4    tag      "C0DE"
//   4  2    lenType  little-endian: bits 0-11 data length, bits 12-15 type
//                    (1 data, 0 end record; 2 is read as data)
//   6  256  data     scrambled image bytes; beyond the data length nothing
//   262 1   checksum XOR of the first data-length bytes of data, as stored

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct xCodeBlock_v1
{
    static constexpr size_t Size = 263;
    static constexpr size_t DataSize = 256;
    static constexpr int TypeEnd = 0;
    static constexpr int TypeData = 1;
    static constexpr int TypeData2 = 2;
    static constexpr uint16_t FullDataRecord = 0x1100; // type 1, 256 bytes

    std::array<uint8_t, 4> tag{{'C', '0', 'D', 'E'}};
    uint16_t lenType = 0;
    std::array<uint8_t, DataSize> data{};
    uint8_t checksum = 0;

    int dataLength() const { return lenType & 0x0FFF; }
    int type() const { return lenType >> 12; }
    bool isData() const { return type() == TypeData || type() == TypeData2; }
    bool hasTag() const;
    // XOR of the first data-length bytes of data (all 256 when the length is above).
    uint8_t calChecksum() const;

    // Reads a record from Size bytes.
    static xCodeBlock_v1 fromBytes(const uint8_t* bytes);
    void toBytes(uint8_t* out) const; // writes Size bytes
    std::vector<uint8_t> bytes() const;
};
