#pragma once
// One output file of the log analysis as the analysis sees it: text appended
// to a buffer that goes to its sink in large pieces. The sink is whatever
// holds the file (a QFile in the program, memory in the fuzz target); the
// first write it refuses closes the output for the rest of the run, so a
// full disk costs one failed write, not one per line.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class xLogAnalysisSink
{
public:
    virtual ~xLogAnalysisSink() = default;
    // False when not all bytes could be written.
    virtual bool write(const char* data, size_t size) = 0;
};

// Bytes the analysis puts aside during a run and reads back at its end (a
// temporary file in the program, memory in the tests).
class xLogAnalysisScratch
{
public:
    virtual ~xLogAnalysisScratch() = default;
    // Writes at the offset, which is at most the end of what was written;
    // false when not all bytes could be written.
    virtual bool writeAt(uint64_t offset, const char* data, size_t size) = 0;
    // Reads bytes written before; false when not all could be read.
    virtual bool readAt(uint64_t offset, char* data, size_t size) = 0;
};

class xLogOutput
{
public:
    // Buffered bytes that trigger a write to the sink.
    static constexpr size_t FlushSize = 64 * 1024;

    // Starts an output on the sink (null: the output is not written).
    void open(xLogAnalysisSink* sink);
    // Writes what is buffered and forgets the sink; false when a write failed
    // during the run.
    bool close();
    // Open, and no write failed so far.
    bool isOpen() const { return m_Sink != nullptr; }
    bool failed() const { return m_Failed; }

    void write(std::string_view text)
    {
        if (!m_Sink)
            return;
        if (text.size() > m_Data.size() - m_Size) {
            flush();
            if (!m_Sink)
                return;
            if (text.size() > m_Data.size()) { // a document in one piece
                if (!m_Sink->write(text.data(), text.size()))
                    fail();
                return;
            }
        }
        std::memcpy(m_Data.data() + m_Size, text.data(), text.size());
        m_Size += text.size();
        if (m_Size >= FlushSize)
            flush();
    }
    void put(char c)
    {
        if (!m_Sink)
            return;
        m_Data[m_Size++] = c; // below FlushSize there is room
        if (m_Size >= FlushSize)
            flush();
    }
    // Room for n bytes at the end of what is buffered, to write in place;
    // commit takes what was written, up to its end. Null while the output
    // is closed.
    char* room(size_t n)
    {
        if (!m_Sink)
            return nullptr;
        if (n > m_Data.size() - m_Size) {
            flush();
            if (!m_Sink)
                return nullptr;
            if (n > m_Data.size())
                m_Data.resize(n);
        }
        return m_Data.data() + m_Size;
    }
    void commit(const char* end)
    {
        m_Size = size_t(end - m_Data.data());
        if (m_Size >= FlushSize)
            flush();
    }
    // Hands the buffer to the sink.
    void flush();
    // Something the output needed was lost: it is closed as failed.
    void fail();

private:
    // The buffer: FlushSize and room for a line or row past it.
    static constexpr size_t Capacity = 2 * FlushSize;
    xLogAnalysisSink* m_Sink = nullptr;
    bool m_Failed = false;
    std::vector<char> m_Data;
    size_t m_Size = 0;
};
