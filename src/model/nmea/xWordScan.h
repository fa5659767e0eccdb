#pragma once
// Looking at eight characters of a text at once, as one 64-bit number: the
// line parser and the log analysis look at every character of every line.
// The first character is the lowest byte on every platform this builds for;
// where it is not (LittleEndian false) callers go one character at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

// Sixteen characters at a time where every processor of the platform can
// (x86-64); callers fall back to eight at a time elsewhere.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define XWORDSCAN_SSE2 1
#endif

namespace xWordScan {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
constexpr bool LittleEndian = false;
#else
constexpr bool LittleEndian = true;
#endif

// The character c in every byte.
constexpr uint64_t repeated(unsigned char c)
{
    return 0x0101010101010101ULL * c;
}

inline uint64_t load(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Bit 7 of each byte of the result set where that byte of x is zero, and
// only there (no borrow runs from one byte into the next).
inline uint64_t zeroBytes(uint64_t x)
{
    constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & Low7) + Low7) | x | Low7);
}

// Bytes of x equal to c, marked as zeroBytes marks them.
inline uint64_t bytesEqual(uint64_t x, unsigned char c)
{
    return zeroBytes(x ^ repeated(c));
}

// Not 0 when a byte of x is below n (n at most 128); which bytes it marks
// is not exact.
inline uint64_t anyByteBelow(uint64_t x, unsigned char n)
{
    return (x - repeated(n)) & ~x & repeated(0x80);
}

// Index of the lowest byte marked by zeroBytes; marks is not 0.
inline int lowestMarkedByte(uint64_t marks)
{
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long at = 0;
    _BitScanForward64(&at, marks);
    return int(at >> 3);
#else
    return __builtin_ctzll(marks) >> 3;
#endif
}

// Index of the lowest set bit of a 16-character block's marks; marks is not 0.
inline size_t lowestBit(unsigned marks)
{
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long at = 0;
    _BitScanForward(&at, marks);
    return size_t(at);
#else
    return size_t(__builtin_ctz(marks));
#endif
}

} // namespace xWordScan
