#pragma once
// Cuts a log's bytes into lines and collects its Class B stations: every
// line that completes a message 18 or 24 (and the earlier sentences of a
// multi-sentence one) is kept under its MMSI. Bytes come in chunks of any size;
// lines are cut as every log reader cuts them (xLineSplitter). A line longer
// than MaxLineBytes is skipped whole. Linear in the log's size; no Qt.

#include "nmea/xLineSplitter.h"
#include "xClassBLineReader.h"
#include "xClassBLog.h"

#include <cstddef>
#include <cstdint>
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
    xLineSplitter m_Split{MaxLineBytes};
    uint64_t m_LineCount = 0;
    uint64_t m_SkippedLines = 0;
};
