#pragma once
// Cuts a log's bytes into lines and collects its Class B stations: every
// line that completes a message 18 or 24 (and the earlier sentences of a
// multi-sentence one) is kept under its MMSI. Bytes come in chunks of any size;
// a line is cut at LF, a CR before it dropped. A line longer than MaxLineBytes
// is skipped whole. Linear in the log's size; no Qt.

#include "xClassBLineReader.h"
#include "xClassBLog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class xClassBLogScanner
{
public:
    static constexpr size_t MaxLineBytes = 64 * 1024;

    void feed(const char* data, size_t size);
    // Takes a last line that has no line end.
    void finish();

    const xClassBLog& log() const { return m_Log; }
    xClassBLog takeLog();
    uint64_t lineCount() const { return m_LineCount; }
    uint64_t skippedLines() const { return m_SkippedLines; } // over MaxLineBytes

private:
    void takeLine(std::string_view line);

    xClassBLineReader m_Reader;
    xClassBLog m_Log;
    std::string m_Partial; // the start of a line that continues in the next chunk
    bool m_Overlong = false; // the line being cut is past MaxLineBytes
    uint64_t m_LineCount = 0;
    uint64_t m_SkippedLines = 0;
};
