#pragma once
// The benchmarks' resident memory reading (Linux /proc; -1 elsewhere).

#include <fstream>
#include <string>

inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}
