#pragma once
// Stateless helpers of the AIS codec: the MSB-first bit-field pick, lenient
// de-armoring and the conversions between armored characters, AIS six-bit
// text and packed six-bit values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class xAisMsg_ex
{
public:
    xAisMsg_ex() = default;
    ~xAisMsg_ex() = default;

    // The n bits (1-32) at bit position pos, MSB-first, right-aligned. Reads
    // only the bytes the field touches; the caller keeps them inside its
    // buffer. 0 for a null pointer or n outside 1-32.
    static uint32_t pickFieldData(const uint8_t* bytes, uint16_t pos, uint8_t n);
    // The AIS six-bit value of an 8-bit character: its low six bits.
    static uint8_t convertAisAscii_8to6(uint8_t c);
    // As xNmea0183_ex::convertEncapToBin, without the alphabet check: a
    // character outside the alphabet counts as 63. Fill bits outside 0-5 or
    // an output smaller than (6 x characters + 7) / 8 bytes still give 0.
    static int convertEncapToBin(uint8_t* out, size_t outSize, uint16_t* bitCount, std::string_view text,
                                 int fillBits);
    // Every armored character read as one AIS six-bit text character (value
    // below 32 plus 64); a character outside the alphabet gives the byte 0xFF.
    // Trailing '@' (0x40) characters are removed, trailing spaces stay.
    static std::string ConvertString_6to8(std::string_view text);
    // The characters' six-bit values (63 outside the alphabet) packed MSB-first,
    // always ending with the byte that holds the remaining bits: n characters
    // give 6n / 8 + 1 bytes.
    static std::vector<uint8_t> I62_ConvAscii2Six(std::string text);
};
