// Any byte string through the firmware image readers: code-block images of both
// versions and text images (the first byte chooses the reader), list lines and
// the header number reader; then every block and data sentence the image hands
// out. A crash or sanitizer report fails the run.
#include "firmware/xDFU.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
    case 1: {
        xDFU dfu;
        dfu.setScrambler(xDFUScrambler{0xA5, 0x17});
        std::istringstream in(body);
        dfu.checkInputStream(in, data[0] % 4 == 0 ? "image.sbin" : "image.pdfu");
        const int count = dfu.getTotalBlockCount();
        for (int n = -1; n <= count + 1; ++n) {
            dfu.getBlock(n);
            dfu.getOneDfuData(n);
        }
        dfu.calChecksum();
        dfu.isComplete();
        break;
    }
    case 2: {
        std::istringstream in(body);
        for (std::string line; std::getline(in, line);)
            xDFU::parseListLine(line);
        break;
    }
    default:
        xDFU::convertToInt(body);
        break;
    }
    return 0;
}
