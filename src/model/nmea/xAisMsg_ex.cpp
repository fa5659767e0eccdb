/*
 * Turns armored characters into six-bit values and those into packed bits or text. The character
 * mapping itself comes from xNmea0183_ex: convertEncapToBin reaches it through a table built at
 * compile time, while the two string conversions call it per character and deal with its negative
 * answer themselves. pickFieldData reads fields back out of bytes packed this way, highest bit
 * first. Nothing is kept between calls.
 */
#include "xAisMsg_ex.h"

#include "xNmea0183_ex.h"

#include <array>

uint32_t xAisMsg_ex::pickFieldData(const uint8_t* bytes, uint16_t pos, uint8_t n)
{
    if (bytes == nullptr || n < 1 || n > 32)
        return 0;
    const size_t first = pos / 8;
    const size_t last = (size_t(pos) + n - 1) / 8; // at most five bytes
    uint64_t v = 0;
    for (size_t i = first; i <= last; ++i)
        v = (v << 8) | bytes[i];
    // Bits to the right of the field. For pos 6 and n 12 bytes 0 to 2 are loaded, and 24 - 6 - 12
    // leaves 6 to drop.
    const unsigned shift = unsigned(last - first + 1) * 8 - pos % 8 - n;
    return static_cast<uint32_t>((v >> shift) & ((uint64_t(1) << n) - 1));
}

uint8_t xAisMsg_ex::convertAisAscii_8to6(uint8_t c)
{
    return c & 63;
}

namespace {

// Six-bit value of every byte, 63 for a byte outside the armoring alphabet.
constexpr std::array<uint8_t, 256> LenientSixBit = [] {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const int v = xNmea0183_ex::I62_ConvAscii2Six(static_cast<char>(c));
        table[size_t(c)] = static_cast<uint8_t>(v < 0 ? 63 : v);
    }
    return table;
}();

uint32_t sixBitOf(char c)
{
    // A negative char would otherwise index outside the table.
    return LenientSixBit[static_cast<unsigned char>(c)];
}

} // namespace

int xAisMsg_ex::convertEncapToBin(uint8_t* out, size_t outSize, uint16_t* bitCount, std::string_view text,
                                  int fillBits)
{
    const size_t chars = text.size();
    const size_t bytes = (chars * 6 + 7) / 8;
    int bits = 0;
    // The 16-bit limit keeps the count representable: 10922 characters give 65532 bits. When a
    // check fails, out stays untouched and the result is 0.
    if (out != nullptr && fillBits >= 0 && fillBits <= 5 && chars * 6 <= UINT16_MAX && bytes <= outSize) {
        // Avoids a negative count when an empty text comes with fill bits.
        bits = chars * 6 > size_t(fillBits) ? int(chars * 6) - fillBits : 0;
        // Four characters are three whole bytes.
        const char* c = text.data();
        size_t k = 0, o = 0;
        for (; k + 4 <= chars; k += 4, c += 4, o += 3) {
            const uint32_t v = sixBitOf(c[0]) << 18 | sixBitOf(c[1]) << 12 | sixBitOf(c[2]) << 6 | sixBitOf(c[3]);
            out[o] = static_cast<uint8_t>(v >> 16);
            out[o + 1] = static_cast<uint8_t>(v >> 8);
            out[o + 2] = static_cast<uint8_t>(v);
        }
        // The last one to three characters, the last byte padded with zero bits.
        uint32_t acc = 0;
        int pending = 0;
        for (; k < chars; ++k, ++c) {
            acc = (acc << 6) | sixBitOf(*c);
            pending += 6;
            if (pending >= 8) {
                pending -= 8;
                out[o++] = static_cast<uint8_t>(acc >> pending);
                // Drops the bits just written, keeping only those still waiting for a byte.
                acc &= (1u << pending) - 1;
            }
        }
        if (pending > 0)
            out[o] = static_cast<uint8_t>(acc << (8 - pending));
        // The fill bits are zero in the output.
        for (size_t b = size_t(bits); b < chars * 6; ++b)
            out[b / 8] &= static_cast<uint8_t>(~(0x80u >> (b % 8)));
    }
    // Written on refusal too, so the caller never sees a stale count.
    if (bitCount != nullptr)
        *bitCount = static_cast<uint16_t>(bits);
    return bits;
}

std::string xAisMsg_ex::ConvertString_6to8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const int v = xNmea0183_ex::I62_ConvAscii2Six(c);
        if (v < 0)
            out += '\xFF';
        else
            out += static_cast<char>(v < 32 ? v + 64 : v);
    }
    // A text of nothing but '@' becomes empty; a 0xFF byte at the end stops the trimming.
    while (!out.empty() && out.back() == '@')
        out.pop_back();
    return out;
}

std::vector<uint8_t> xAisMsg_ex::I62_ConvAscii2Six(std::string text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() * 6 / 8 + 1);
    uint16_t acc = 0;
    int m = 0; // bits pending in the top of acc
    for (char c : text) {
        int v = xNmea0183_ex::I62_ConvAscii2Six(c);
        if (v < 0)
            v = 63;
        // Places the value right below the m pending bits. Over four characters m runs 0, 6, 4, 2,
        // so the shift is 10, 4, 6, 8 and never negative.
        acc = static_cast<uint16_t>(acc | (v << (10 - m)));
        if (m + 6 >= 8) {
            out.push_back(static_cast<uint8_t>(acc >> 8));
            acc = static_cast<uint16_t>(acc << 8);
            m -= 2;
        } else {
            m += 6;
        }
    }
    // Pushed even when nothing is pending: four characters give three bytes and a zero byte, an
    // empty text a single zero byte.
    out.push_back(static_cast<uint8_t>(acc >> 8));
    return out;
}
