/*
 * Carries one output file from temporary name to final name: open, then the writes, then a single
 * commit. Flags link the steps, so that a failed open or write makes commit refuse and an
 * uncommitted object cleans up after itself when destroyed.
 */
#include "xAtomicFile.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

xAtomicFile::xAtomicFile(std::string path) : m_Path(std::move(path)), m_TempPath(m_Path + ".tmp")
{
}

xAtomicFile::~xAtomicFile()
{
    if (!m_Committed)
        discard();
}

bool xAtomicFile::open()
{
    m_Out.open(fs::u8path(m_TempPath), std::ios::binary | std::ios::trunc);
    m_Opened = m_Out.is_open();
    m_Failed = !m_Opened;
    return m_Opened;
}

bool xAtomicFile::write(const void* bytes, size_t count)
{
    if (m_Failed || !m_Out.is_open())
        return false;
    m_Out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    m_Failed = !m_Out.good();
    return !m_Failed;
}

bool xAtomicFile::commit()
{
    if (m_Failed || !m_Out.is_open()) {
        discard();
        return false;
    }
    m_Out.flush();
    // The state is sampled before close, and close can report a failure of its own, so both must
    // be good before the rename.
    const bool flushed = m_Out.good();
    m_Out.close();
    if (!flushed || m_Out.fail()) {
        discard();
        return false;
    }
    std::error_code error;
    fs::rename(fs::u8path(m_TempPath), fs::u8path(m_Path), error);
    if (error) {
        discard();
        return false;
    }
    m_Opened = false;
    m_Committed = true;
    return true;
}

void xAtomicFile::discard()
{
    if (m_Out.is_open())
        m_Out.close();
    // After a failed open this is false, so a file already standing under the temporary name is
    // left alone.
    if (m_Opened) {
        std::error_code ignored;
        fs::remove(fs::u8path(m_TempPath), ignored);
        m_Opened = false;
    }
    m_Failed = true;
}
