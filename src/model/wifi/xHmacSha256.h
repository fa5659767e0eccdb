#pragma once
// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104) over bytes, for values that
// must not be computable by someone who lacks the key (the Wi-Fi modules'
// default passphrase). Plain code; no state between calls.

#include <array>
#include <cstdint>
#include <string_view>

class xHmacSha256
{
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest sha256(std::string_view data);
    static Digest hmac(std::string_view key, std::string_view message);
};
