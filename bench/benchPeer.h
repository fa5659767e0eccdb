#pragma once
// What the benches that measure the program against a peer process share:
// finding the peer, running a process and reading its processor time, and
// the median of runs with their spread.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The program on the PATH, or an empty string.
inline std::string onPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t from = 0; from <= dirs.size();) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos)
            to = dirs.size();
        const std::string candidate = (to > from ? dirs.substr(from, to - from) : std::string(".")) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        from = to + 1;
    }
    return {};
}

// Runs argv as a child process, stdin from `input` (or inherited), stdout
// and stderr to /dev/null unless `showOutput`; the child's processor time
// (user and system) in seconds, or a negative value when it could not run or
// failed.
inline double childCpuSeconds(const std::vector<std::string>& args, const char* input, bool showOutput)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (input) {
            const int in = open(input, O_RDONLY);
            if (in < 0 || dup2(in, 0) < 0)
                _exit(127);
        }
        if (!showOutput) {
            const int out = open("/dev/null", O_WRONLY);
            if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
                _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage u{};
    if (wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// The median of the runs with the lowest and the highest.
struct tSpread
{
    double median = 0, low = 0, high = 0;
};

inline tSpread spreadOf(std::vector<double> runs)
{
    if (runs.empty())
        return {};
    std::sort(runs.begin(), runs.end());
    const size_t n = runs.size();
    const double median = n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2;
    return {median, runs.front(), runs.back()};
}

// "median (low-high, +-x %)": the spread as the widest distance from the median.
inline std::string spreadText(const tSpread& s, const char* format)
{
    char median[32], low[32], high[32], text[160];
    std::snprintf(median, sizeof median, format, s.median);
    std::snprintf(low, sizeof low, format, s.low);
    std::snprintf(high, sizeof high, format, s.high);
    const double off = s.median > 0 ? 100.0 * std::max(s.median - s.low, s.high - s.median) / s.median : 0.0;
    std::snprintf(text, sizeof text, "%s (%s-%s, +-%.0f %%)", median, low, high, off);
    return text;
}
