/*
 * Converts both record forms between image bytes and structs, field by field at fixed offsets, so
 * host byte order and struct padding have no effect on the image. fromBytes copies without
 * judging; hasTag and, in version 1, calChecksum let the caller check the record afterwards. No
 * length is passed, so the caller must supply a full Size bytes in either direction.
 */
#include "xCodeBlock_v1.h"
#include "xCodeBlock_v2.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t Tag[4] = {'C', '0', 'D', 'E'};

uint16_t readLe16(const uint8_t* p)
{
    // The low byte comes first: 00 11 gives 0x1100, which version 1 reads as type 1 with 256 data
    // bytes.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void writeLe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
} // namespace

bool xCodeBlock_v1::hasTag() const
{
    return std::memcmp(tag.data(), Tag, 4) == 0;
}

uint8_t xCodeBlock_v1::calChecksum() const
{
    // The 12-bit length can say up to 4095, so the cap keeps the loop inside data. A length of 0,
    // as in the end record, gives 0.
    const size_t n = std::min<size_t>(static_cast<size_t>(dataLength()), DataSize);
    uint8_t x = 0;
    for (size_t i = 0; i < n; ++i)
        x ^= data[i];
    return x;
}

xCodeBlock_v1 xCodeBlock_v1::fromBytes(const uint8_t* bytes)
{
    xCodeBlock_v1 r;
    std::copy(bytes, bytes + 4, r.tag.begin());
    r.lenType = readLe16(bytes + 4);
    std::copy(bytes + 6, bytes + 6 + DataSize, r.data.begin());
    r.checksum = bytes[6 + DataSize];
    return r;
}

void xCodeBlock_v1::toBytes(uint8_t* out) const
{
    std::copy(tag.begin(), tag.end(), out);
    writeLe16(out + 4, lenType);
    std::copy(data.begin(), data.end(), out + 6);
    out[6 + DataSize] = checksum;
}

std::vector<uint8_t> xCodeBlock_v1::bytes() const
{
    std::vector<uint8_t> out(Size);
    toBytes(out.data());
    return out;
}

bool xCodeBlock_v2::hasTag() const
{
    return std::memcmp(tag.data(), Tag, 4) == 0;
}

std::string xCodeBlock_v2::text() const
{
    const auto end = std::find(data.begin(), data.end(), uint8_t(0));
    return std::string(data.begin(), end);
}

xCodeBlock_v2 xCodeBlock_v2::fromBytes(const uint8_t* bytes)
{
    xCodeBlock_v2 r;
    std::copy(bytes, bytes + 4, r.tag.begin());
    r.len = readLe16(bytes + 4);
    r.type = readLe16(bytes + 6);
    std::copy(bytes + 8, bytes + 12, r.reserved.begin());
    std::copy(bytes + 12, bytes + 12 + DataSize, r.data.begin());
    return r;
}

void xCodeBlock_v2::toBytes(uint8_t* out) const
{
    std::copy(tag.begin(), tag.end(), out);
    writeLe16(out + 4, len);
    writeLe16(out + 6, type);
    std::copy(reserved.begin(), reserved.end(), out + 8);
    std::copy(data.begin(), data.end(), out + 12);
}

std::vector<uint8_t> xCodeBlock_v2::bytes() const
{
    std::vector<uint8_t> out(Size);
    toBytes(out.data());
    return out;
}
