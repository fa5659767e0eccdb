// Any bytes as a recorded log through the offline log analysis, with all five
// outputs on and every filter list used. Each line's checksum is put right
// first (the two characters after its last '*'), so the fuzzer reaches the
// clock, the assembly, the decoder and the writers, not only the framing
// check. The log is fed in pieces of varying size, and the track points go
// aside in runs of a few points, so that the merge of the runs is reached. A crash, sanitizer report
// or broken invariant fails the run.
#include "nmea/xNmea0183_ex.h"
#include "tools/logs/xLogAnalyzer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

class CountingSink : public xLogAnalysisSink
{
public:
    bool write(const char* data, size_t size) override
    {
        check(data != nullptr || size == 0);
        bytes += size;
        // An output that a disk refuses now and then.
        return !refuse || bytes < 256;
    }
    size_t bytes = 0;
    bool refuse = false;
};

// The runs of track points, in memory.
class MemoryScratch : public xLogAnalysisScratch
{
public:
    bool writeAt(uint64_t offset, const char* data, size_t size) override
    {
        check(offset <= bytes.size());
        bytes.resize(std::max<size_t>(bytes.size(), size_t(offset) + size));
        std::memcpy(&bytes[size_t(offset)], data, size);
        return true;
    }
    bool readAt(uint64_t offset, char* data, size_t size) override
    {
        check(offset + size <= bytes.size());
        std::memcpy(data, bytes.data() + offset, size);
        return true;
    }
    std::string bytes;
};

std::string withChecksums(const uint8_t* data, size_t size)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string log(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        const std::string_view line(log.data() + start, end - start);
        const size_t star = line.rfind('*');
        const size_t begin = line.find_first_of("$!");
        if (star != std::string_view::npos && begin < star && star + 2 < line.size()) {
            const int cs = xNmea0183_ex::checksum(line.substr(begin + 1, star - begin - 1));
            log[start + star + 1] = hex[cs >> 4];
            log[start + star + 2] = hex[cs & 15];
        }
        start = end + 1;
    }
    return log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string log = withChecksums(data, size);
    std::array<CountingSink, xLogAnalyzer::OutputCount> sinks;
    std::array<xLogAnalysisSink*, xLogAnalyzer::OutputCount> ptrs{};
    for (size_t k = 0; k < sinks.size(); ++k)
        ptrs[k] = &sinks[k];
    sinks[xLogAnalyzer::Out_Filter].refuse = size % 7 == 0;
    const std::array<std::string, xLogFilter::ListCount> lists{"\n", "0\n123456789\n", "", "8\n", "VD\nRMC\nVER\nRN\n",
                                                               "VSI\n\n"};
    // One analyzer for every input, as a page reuses its own: each run starts
    // from analyzeFile_init.
    static xLogAnalyzer analyzer;
    MemoryScratch scratch;
    analyzer.setTrackRuns(&scratch, size < 2 ? 1 : 1 + data[1] % 7);
    analyzer.analyzeFile_init();
    analyzer.begin(log.size(), ptrs, lists);
    const size_t piece = size == 0 ? 1 : 1 + data[0] % 97;
    for (size_t at = 0; at < log.size(); at += piece)
        check(analyzer.feed(log.data() + at, std::min(piece, log.size() - at)));
    analyzer.endOfLog();
    analyzer.finish();
    analyzer.closeOutputs();
    analyzer.setTrackRuns(nullptr);
    check(analyzer.bytesRead() == log.size());
    check(analyzer.logData().m_LineCount >= 0);
    // Every output but the refusing one holds at least its fixed text.
    check(sinks[xLogAnalyzer::Out_KML].bytes > 0 && sinks[xLogAnalyzer::Out_LogInfo].bytes > 0);
    return 0;
}
