#pragma once
// One record of a version 2 code-block image (".sbin"): 268 bytes, no padding.
// Records come in any order; each is read by its type.
//
//   0  4    tag       "C0DE"
//   4  2    len       little-endian; not interpreted
//   6  2    type      little-endian: 1 and 2 data, 3 block count, 4 version,
//                     5 model code
//   8  4    reserved
//   12 256  data      data records: the bytes as transmitted; 3: a 32-bit
//                     block count (not used); 4 and 5: a NUL-terminated text

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct xCodeBlock_v2
{
    static constexpr size_t Size = 268;
    static constexpr size_t DataSize = 256;
    static constexpr int TypeData = 1;
    static constexpr int TypeData2 = 2;
    static constexpr int TypeBlockCount = 3;
    static constexpr int TypeVersion = 4;
    static constexpr int TypeModelCode = 5;

    std::array<uint8_t, 4> tag{{'C', '0', 'D', 'E'}};
    uint16_t len = 0;
    uint16_t type = 0;
    std::array<uint8_t, 4> reserved{};
    std::array<uint8_t, DataSize> data{};

    bool isData() const { return type == TypeData || type == TypeData2; }
    bool hasTag() const;
    // The text at data up to its first NUL (all 256 bytes without one).
    std::string text() const;

    static xCodeBlock_v2 fromBytes(const uint8_t* bytes); // reads Size bytes
    void toBytes(uint8_t* out) const;                     // writes Size bytes
    std::vector<uint8_t> bytes() const;
};
