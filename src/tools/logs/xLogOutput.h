#pragma once
// One output file of the log analysis as the analysis sees it: text appended
// to a buffer that goes to its sink in large pieces (the sink's own buffer,
// where it offers one). The sink is whatever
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
    // A sink that gathers the bytes in buffers of its own lets them be
    // written there in place, saving a copy of every byte: where the next
    // bytes go, with `room` bytes of space (at least InPlaceRoom). Null when
    // it takes bytes through write only.
    virtual char* inPlace(size_t& room)
    {
        room = 0;
        return nullptr;
    }
    // Takes the n bytes written at the last inPlace pointer; false when not
    // all bytes could be written. inPlace must be asked again after it.
    virtual bool takeInPlace(size_t n)
    {
        (void)n;
        return false;
    }
    static constexpr size_t InPlaceRoom = 256 * 1024;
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
        if (text.size() > m_Room - m_Size) {
            flush();
            if (!m_Sink)
                return;
            if (text.size() > m_Room) { // a document in one piece
                writeLarge(text);
                return;
            }
        }
        std::memcpy(m_Buffer + m_Size, text.data(), text.size());
        m_Size += text.size();
        if (m_Size >= FlushSize)
            flush();
    }
    void put(char c)
    {
        if (!m_Sink)
            return;
        m_Buffer[m_Size++] = c; // below FlushSize there is room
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
        if (n > m_Room - m_Size) {
            flush();
            if (!m_Sink)
                return nullptr;
            if (n > m_Room)
                ownBuffer(n);
        }
        return m_Buffer + m_Size;
    }
    void commit(const char* end)
    {
        m_Size = size_t(end - m_Buffer);
        if (m_Size >= FlushSize)
            flush();
    }
    // Hands the buffer to the sink.
    void flush();
    // Something the output needed was lost: it is closed as failed.
    void fail();

private:
    // The buffer of our own: FlushSize and room for a line or row past it.
    static constexpr size_t Capacity = 2 * FlushSize;
    static_assert(xLogAnalysisSink::InPlaceRoom >= Capacity, "a sink's room holds what our own buffer holds");
    // From here on the bytes gather in a buffer of our own of at least
    // `least` bytes, handed to the sink through write.
    void ownBuffer(size_t least);
    void writeLarge(std::string_view text);

    xLogAnalysisSink* m_Sink = nullptr;
    bool m_Failed = false;
    bool m_InPlace = false; // m_Buffer is the sink's
    std::vector<char> m_Data;
    char* m_Buffer = nullptr;
    size_t m_Room = 0; // of m_Buffer
    size_t m_Size = 0;
};
