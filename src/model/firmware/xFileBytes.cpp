/*
 * Loads a regular file in one go: seeks to the end for its length, then allocates and reads
 * exactly that much.
 */
#include "xFileBytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

xFileBytes::Status xFileBytes::read(const std::string& path, uint64_t maxSize, std::vector<uint8_t>& bytes,
                                    uint64_t& size)
{
    const std::filesystem::path p = std::filesystem::u8path(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(p, error))
        return OpenFail;
    std::ifstream in(p, std::ios::binary);
    if (!in.is_open())
        return OpenFail;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // tellg gives -1 after a failed seek, which the unsigned cast would turn into a huge size.
    if (end < 0)
        return ReadFail;
    size = static_cast<uint64_t>(end);
    if (size > maxSize)
        return TooLarge;
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        return ReadFail;
    // Only here does the caller's vector change, so a failed read leaves it alone.
    bytes.swap(data);
    return Ok;
}
