/*
 * Passes warnings to one replaceable sink, held in an atomic so that threads may warn while it is
 * changed.
 */
#include "xModelLog.h"

#include <cstdio>

namespace {

void toStandardError(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

std::atomic<xModelLog::Sink> g_Sink{&toStandardError};

bool isPowerOfTen(uint64_t n)
{
    // 1000 ends at 1, 300 at 3; 0 skips the loop and is refused.
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

} // namespace

void xModelLog::setSink(Sink sink)
{
    g_Sink = sink ? sink : &toStandardError;
}

void xModelLog::warn(const std::string& text)
{
    g_Sink.load()(text);
}

void xModelLog::bite(std::atomic<uint64_t>& count, const char* what)
{
    const uint64_t n = ++count;
    if (isPowerOfTen(n))
        warn(std::string(what) + " (" + std::to_string(n) + (n == 1 ? " time)" : " times)"));
}
