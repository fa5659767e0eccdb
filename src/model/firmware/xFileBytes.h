#pragma once
// Reads a whole input file into memory, refusing it by its size before any
// byte is read (a dropped file of gigabytes never fills the memory).

#include <cstdint>
#include <string>
#include <vector>

class xFileBytes
{
public:
    enum Status { Ok, OpenFail, TooLarge, ReadFail };

    // path: UTF-8. A folder does not open. size is set whenever the file
    // opened (also when it is too large); bytes only on Ok.
    static Status read(const std::string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, uint64_t& size);
};
