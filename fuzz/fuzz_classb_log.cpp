// Any byte string as a log file through the Class B log tool's line reader:
// cut into lines, parsed, assembled, decoded and kept per station. The first
// byte chooses how the bytes arrive (chunk size) and whether each line's
// checksum is put right first, so that the fuzzer gets past the parser. The
// same bytes read whole and in chunks must give the same stations. A crash,
// sanitizer report or broken invariant fails the run.
#include "nmea/xNmea0183_ex.h"
#include "tools/logs/xClassBLogScanner.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Each line's "*hh" made to match the characters between its start and '*'.
std::string withRightChecksums(std::string_view bytes)
{
    std::string out;
    size_t from = 0;
    while (from <= bytes.size()) {
        size_t lf = bytes.find('\n', from);
        if (lf == std::string_view::npos)
            lf = bytes.size();
        std::string line(bytes.substr(from, lf - from));
        const size_t start = line.find_first_of("$!");
        const size_t star = line.rfind('*');
        if (start != std::string::npos && star != std::string::npos && star > start) {
            const int cs = xNmea0183_ex::checksum(std::string_view(line).substr(start + 1, star - start - 1));
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", cs);
            line.replace(star + 1, std::min<size_t>(2, line.size() - star - 1), hex);
        }
        out += line;
        if (lf < bytes.size())
            out += '\n';
        from = lf + 1;
    }
    return out;
}

xClassBLog scan(std::string_view bytes, size_t chunk)
{
    xClassBLogScanner scanner;
    for (size_t at = 0; at < bytes.size(); at += chunk)
        scanner.feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
    scanner.finish();
    return scanner.takeLog();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string repaired;
    if (mode & 1) {
        repaired = withRightChecksums(bytes);
        bytes = repaired;
    }
    const xClassBLog whole = scan(bytes, bytes.size() + 1);
    const xClassBLog chunked = scan(bytes, size_t(mode >> 1) + 1);

    check(whole.stationCount() == chunked.stationCount());
    uint64_t lines = 0;
    for (size_t i = 0; i < whole.stationCount(); ++i) {
        const xClassBStation& s = whole.station(i);
        const xClassBStation& c = chunked.station(i);
        check(s.m_MMSI != 0 && s.m_MMSI == c.m_MMSI && whole.find(s.m_MMSI) == &s);
        check(!s.m_Lines.empty() && s.m_Lines.size() == c.m_Lines.size());
        check(s.m_HasPosition == c.m_HasPosition && s.m_Latitude == c.m_Latitude && s.m_Longitude == c.m_Longitude);
        check(!s.m_HasPosition || xClassBLineReader::isValidPosition(s.m_Latitude, s.m_Longitude));
        for (size_t k = 0; k < s.m_Lines.size(); ++k) {
            const std::string_view line = whole.line(s.m_Lines[k]);
            check(line == chunked.line(c.m_Lines[k]));
            check(line.size() <= xClassBLogScanner::MaxLineBytes && xClassBLineReader::isContainPattern(line));
        }
        lines += s.m_Lines.size();
    }
    check(lines == whole.lineCount());
    return 0;
}
