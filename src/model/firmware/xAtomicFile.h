#pragma once
// Writes one file under a temporary name beside it ("<name>.tmp") and puts it
// in place only when every byte reached the disk: a failed or abandoned write
// never leaves a partial file under the final name, and an existing file of
// that name stays as it was until the new one replaces it whole.

#include <cstddef>
#include <fstream>
#include <string>

class xAtomicFile
{
public:
    explicit xAtomicFile(std::string path); // UTF-8
    ~xAtomicFile();                         // removes the temporary file unless committed
    xAtomicFile(const xAtomicFile&) = delete;
    xAtomicFile& operator=(const xAtomicFile&) = delete;

    // Creates (or empties) the temporary file. False when it cannot be created.
    bool open();
    // False as soon as a write failed; later writes are ignored.
    bool write(const void* bytes, size_t count);
    bool write(const std::string& text) { return write(text.data(), text.size()); }
    // Flushes and closes the temporary file and renames it to the final name.
    // False, with the temporary file removed, when any step failed.
    bool commit();

private:
    void discard();

    std::string m_Path;
    std::string m_TempPath;
    std::ofstream m_Out;
    bool m_Opened = false; // the temporary file is ours to remove
    bool m_Failed = false;
    bool m_Committed = false;
};
