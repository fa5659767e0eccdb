#pragma once
// Reading the fields of a received sentence, the way every store reader does.
// A numeric field: an empty field gives the reader's fallback (a default, or the
// value already stored), and a field that holds no number, or one that does
// not fit the member it goes to, makes the sentence unusable.

#include "nmea/xNmea0183_ex.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace xNmea0183_Field {

// The formatter of a field list's address field ("$AIACF" gives "ACF").
inline std::string_view formatterOf(const std::vector<std::string>& fields)
{
    return fields.empty() ? std::string_view() : xNmea0183_ex::addressFormatter(fields[0]);
}

// The talker of a field list's address field ("$GPTXT" gives "GP"); empty when
// the field is too short to hold one.
inline std::string talkerOf(const std::vector<std::string>& fields)
{
    return fields.empty() || fields[0].size() < 3 ? std::string() : fields[0].substr(1, 2);
}

// The field's decimal number into out, or the fallback when the field is
// empty. False (out unchanged) when the field is no number whole ("12X") or
// the number does not fit T.
template <typename T>
bool readInt(std::string_view field, T fallback, T& out)
{
    static_assert(std::is_integral_v<T> && (sizeof(T) < 8 || std::is_same_v<T, int64_t>),
                  "a field is read into a signed 64-bit or a narrower integer");
    if (field.empty()) {
        out = fallback;
        return true;
    }
    int64_t v = 0;
    if (!xNmea0183_ex::parseInt64(field, v))
        return false;
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min())
        || v > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(v);
    return true;
}

// The same, keeping the current value when the field is empty.
template <typename T>
bool readInt(std::string_view field, T& inOut)
{
    return readInt(field, inOut, inOut);
}

} // namespace xNmea0183_Field
