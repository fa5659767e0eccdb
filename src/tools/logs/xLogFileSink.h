#pragma once
// An output file of the log analysis (a CSV of hundreds of megabytes, a
// filtered copy as large as the log).
//
// Where the system lets a file be written past its cache (Linux, O_DIRECT,
// on file systems that take it), the bytes go to the disk in whole blocks,
// written by a thread of the sink's own while the analysis goes on: the
// system then neither copies them into its cache nor finds fresh memory for
// them, which costs more processor time than the analysis of the lines
// itself on a system short of ready memory. Elsewhere, or when the file
// system refuses, every write goes to the file at once, as a plain file.
// The file's bytes are the same either way.
//
// A file is replaced whole or not at all: the bytes go to a temporary file
// beside it, which takes the file's place at a close after which every byte
// was written; a failed one is dropped and the earlier file stays. A device
// (not a regular file) is written in place.
//
// One thread writes (the analysis); the writer thread is the sink's own.

#include "xLogOutput.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class xLogFileSink : public xLogAnalysisSink
{
public:
    // A block handed to the writer; the last one of a file may be shorter.
    static constexpr size_t BlockBytes = 1 << 20;
    // Address, offset and length of a write past the cache are multiples of
    // this (the largest logical block size of disks in use).
    static constexpr size_t Alignment = 4096;
    // Blocks of a sink: one being filled, the others queued or being written.
    static constexpr int BlockCount = 3;
    // Past a block's bytes, room for what is written in place beyond them;
    // it moves to the start of the next block.
    static constexpr size_t SpillBytes = InPlaceRoom;

    xLogFileSink() = default;
    ~xLogFileSink() override; // closes
    xLogFileSink(const xLogFileSink&) = delete;
    xLogFileSink& operator=(const xLogFileSink&) = delete;

    // Starts the file's replacement; false when it cannot be opened for
    // writing (why: failure()).
    bool open(const QString& path);
    // False once a write failed, this one or an earlier one.
    bool write(const char* data, size_t size) override;
    // Past the cache, the bytes are written straight into the block being
    // filled; through the cache there is no such buffer.
    char* inPlace(size_t& room) override;
    bool takeInPlace(size_t n) override;
    // Writes what is left and closes: the new file takes the old one's place,
    // unless a write failed (false; the old file stays; why: failure()).
    bool close();
    // Why the open or a write failed, as the system said; empty when none did.
    QString failure() const;
    // Whether the bytes go past the system's cache.
    bool isDirect() const { return m_Direct; }

    // Tests turn the way past the cache off to compare both ways.
    static void setDirectAllowed(bool allowed);

private:
    struct Block
    {
        char* data = nullptr;
        size_t size = 0;
    };
    // Hands the block being filled to the writer and takes a free one.
    bool submit();
    void writerLoop();
    // Writes a block at the file's end (writer thread, or the tail at close).
    bool writeOut(const char* data, size_t size);
    // Ends the writer thread once everything queued is written.
    void stopWriter();

    QFileDevice& file() { return m_InPlace ? static_cast<QFileDevice&>(m_Device) : m_Save; }
    // The system's reason for a failed write (errno), kept for failure().
    void noteWriteError(int error);

    QSaveFile m_Save; // a regular file, replaced at close
    QFile m_Device;   // a device, written in place
    bool m_InPlace = false;
    QString m_OpenFailure;
    int m_Fd = -1;
    bool m_Direct = false;
    bool m_Open = false;
    std::unique_ptr<char, void (*)(void*)> m_Memory{nullptr, nullptr};
    Block m_Current;

    mutable std::mutex m_Lock; // guards the members below
    std::condition_variable m_Changed;
    std::deque<Block> m_Queue;   // filled, in file order
    std::vector<Block> m_Free;   // ready to be filled
    bool m_Stopping = false;
    bool m_Failed = false;
    int m_WriteError = 0; // errno of the first failed write, 0 when unknown
    std::thread m_Writer;
};
