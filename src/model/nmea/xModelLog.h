#pragma once
// The model layer has no logging of its own. What it refuses or forgets to
// stay within its bounds (a full target database, a station table at its
// cap, an oversized message) is reported through this one hook: standard
// error by default; the application points it at its log.
//
// Any thread. A bound hit on every line of a hostile stream must not flood
// the log: bite() reports the first time and then each power of ten.

#include <atomic>
#include <cstdint>
#include <string>

namespace xModelLog {

using Sink = void (*)(const std::string& text);

// A null sink restores the default.
void setSink(Sink sink);
void warn(const std::string& text);

// Counts one more bite of a bound and reports `what` with the count when the
// count is 1, 10, 100, ...
void bite(std::atomic<uint64_t>& count, const char* what);

} // namespace xModelLog
