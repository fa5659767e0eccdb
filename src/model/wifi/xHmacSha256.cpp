/*
 * Computes SHA-256 digests and, on top of them, HMAC-SHA-256 codes. Bytes gather in a 64-byte
 * block, and each full block is folded into eight state words; finishing pads the last block and
 * writes the state out as 32 bytes. The HMAC runs this twice, the second pass taking the first
 * one's digest as its message.
 */
#include "wifi/xHmacSha256.h"

#include <cstring>

namespace {
constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n must stay within 1 to 31, since a shift by 32 is undefined; the callers pass 2 to 25.
constexpr uint32_t rotr(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// One running hash: add any number of times, then finish once. Finishing does not restore the
// starting state, so another message needs a new object. Between calls m_Fill is below 64, which
// leaves room for the next byte.
class tSha256
{
public:
    void add(std::string_view data)
    {
        for (char c : data) {
            m_Block[m_Fill++] = static_cast<uint8_t>(c);
            if (m_Fill == 64)
                compress();
        }
        m_Length += data.size();
    }

    xHmacSha256::Digest finish()
    {
        // Taken from the message bytes alone; the padding below goes straight into m_Block and is
        // not counted.
        const uint64_t bits = m_Length * 8;
        m_Block[m_Fill++] = 0x80;
        // The last 8 bytes of the final block hold the length. A 55-byte message fills 56 with its
        // 0x80 and fits; a 56-byte one reaches 57, so this block is zero-filled and compressed and
        // the length goes into another.
        if (m_Fill > 56) {
            while (m_Fill < 64)
                m_Block[m_Fill++] = 0;
            compress();
        }
        while (m_Fill < 56)
            m_Block[m_Fill++] = 0;
        // Highest byte first: for "abc" the count is 24 and the block ends in 0x18.
        for (int i = 7; i >= 0; --i)
            m_Block[m_Fill++] = static_cast<uint8_t>(bits >> (8 * i));
        compress();
        xHmacSha256::Digest out{};
        for (size_t i = 0; i < 8; ++i)
            for (size_t b = 0; b < 4; ++b)
                out[4 * i + b] = static_cast<uint8_t>(m_State[i] >> (24 - 8 * b));
        return out;
    }

private:
    void compress()
    {
        uint32_t w[64];
        for (size_t i = 0; i < 16; ++i)
            w[i] = uint32_t(m_Block[4 * i]) << 24 | uint32_t(m_Block[4 * i + 1]) << 16
                   | uint32_t(m_Block[4 * i + 2]) << 8 | uint32_t(m_Block[4 * i + 3]);
        // Stretches the 16 big-endian words of the block to one per round; sums wrap modulo 2^32,
        // as the algorithm requires.
        for (size_t i = 16; i < 64; ++i) {
            const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
        uint32_t e = m_State[4], f = m_State[5], g = m_State[6], h = m_State[7];
        for (size_t i = 0; i < 64; ++i) {
            const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The order matters: each variable takes its neighbour's old value before that
            // neighbour is overwritten, and e needs d before d becomes c.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // Added to the old state, not stored over it, so each block's result depends on all blocks
        // before it.
        m_State[0] += a;
        m_State[1] += b;
        m_State[2] += c;
        m_State[3] += d;
        m_State[4] += e;
        m_State[5] += f;
        m_State[6] += g;
        m_State[7] += h;
        m_Fill = 0;
    }

    uint32_t m_State[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    uint8_t m_Block[64] = {};
    size_t m_Fill = 0;
    uint64_t m_Length = 0;
};

// The view borrows the digest's storage, so the digest must outlive it.
std::string_view bytes(const xHmacSha256::Digest& d)
{
    return std::string_view(reinterpret_cast<const char*>(d.data()), d.size());
}
} // namespace

xHmacSha256::Digest xHmacSha256::sha256(std::string_view data)
{
    tSha256 h;
    h.add(data);
    return h.finish();
}

xHmacSha256::Digest xHmacSha256::hmac(std::string_view key, std::string_view message)
{
    char block[64] = {};
    // A key of up to 64 bytes is used as it is, with zeros after it; a longer one is replaced by
    // its 32-byte digest.
    if (key.size() > sizeof block) {
        const Digest k = sha256(key);
        // An empty key skips the copy, as its data() may be null, which memcpy does not allow.
        std::memcpy(block, k.data(), k.size());
    } else if (!key.empty()) {
        std::memcpy(block, key.data(), key.size());
    }
    char pad[64];
    for (size_t i = 0; i < 64; ++i)
        pad[i] = static_cast<char>(block[i] ^ 0x36);
    tSha256 inner;
    inner.add(std::string_view(pad, 64));
    inner.add(message);
    const Digest innerDigest = inner.finish();
    // Built again from block, not from the old pad, which already carries the inner mask.
    for (size_t i = 0; i < 64; ++i)
        pad[i] = static_cast<char>(block[i] ^ 0x5c);
    tSha256 outer;
    outer.add(std::string_view(pad, 64));
    outer.add(bytes(innerDigest));
    return outer.finish();
}
