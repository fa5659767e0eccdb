/*
 * Builds the merged image in memory and writes it out as a whole. The caller obtains the marker
 * first and passes it to merge, which loads the bootloader, then the application, hands both to
 * layout and gives the finished image to xAtomicFile. Each step that fails ends the run with one
 * text that serves as both status and log line. On success the log lists the sizes in image order.
 */
#include "xFirmwareMerge.h"

#include "xAtomicFile.h"
#include "xFileBytes.h"

#include <algorithm>
#include <cstdio>

namespace {
void putLe64(uint8_t* p, uint64_t v)
{
    // The lowest byte goes first whatever the host's byte order: the value 1 is stored as 01
    // followed by seven zero bytes.
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string hex8(uint32_t v)
{
    // Eight digits and the terminating zero; 0xFF000 prints as "000ff000".
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(v));
    return text;
}

xFirmwareMerge::Result failed(xDFUResult::Code code, std::string line)
{
    xFirmwareMerge::Result result;
    // The status must take the text before the next line moves it away.
    result.status = xDFUResult::failure(code, line);
    result.log.push_back(std::move(line));
    return result;
}

// One input into memory; a failure line in the page's words otherwise.
std::optional<xFirmwareMerge::Result> readInput(const std::string& path, uint32_t maxSize, const char* openFail,
                                                const char* name, std::vector<uint8_t>& bytes)
{
    uint64_t size = 0;
    switch (xFileBytes::read(path, maxSize, bytes, size)) {
    case xFileBytes::Ok:
        return std::nullopt;
    case xFileBytes::TooLarge:
        return failed(xDFUResult::TooLarge, std::string(name) + " too large: " + std::to_string(size)
                                                + " bytes, at most " + std::to_string(maxSize));
    // OpenFail and ReadFail both end here, so a file that opens but cannot be read is reported
    // with the open-failure text.
    default:
        return failed(xDFUResult::OpenFail, openFail);
    }
}
} // namespace

std::optional<uint64_t> xFirmwareMerge::marker(std::string_view guardDigits, uint32_t tag)
{
    if (guardDigits.size() != 8)
        return std::nullopt;
    uint32_t bcd = 0;
    for (char c : guardDigits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Each digit takes four bits, so "12345678" becomes 0x12345678 and leading zeros survive
        // as zero nibbles.
        bcd = (bcd << 4) | static_cast<uint32_t>(c - '0');
    }
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(bcd) << 32) | tag;
}

std::vector<uint8_t> xFirmwareMerge::layout(const std::vector<uint8_t>& bootloader,
                                            const std::vector<uint8_t>& application, uint64_t marker)
{
    // Keeps both copies below inside their slots. An application of exactly 0xDF000 bytes still
    // fits, ending at 0xFF000 where the record starts.
    if (bootloader.size() > MaxBootloader || application.size() > MaxApplication)
        return {};
    // Filled first, so whatever the copies and the record don't cover stays 0xFF.
    std::vector<uint8_t> image(ImageSize, 0xFF);
    std::copy(bootloader.begin(), bootloader.end(), image.begin());
    std::copy(application.begin(), application.end(), image.begin() + AppOffset);
    uint8_t* record = image.data() + RecordOffset;
    putLe64(record, marker);
    putLe64(record + 8, 1);
    putLe64(record + 16, 0);
    return image;
}

xFirmwareMerge::Result xFirmwareMerge::merge(const std::string& bootloaderPath, const std::string& applicationPath,
                                             const std::string& mergePath, std::optional<uint64_t> marker)
{
    if (!marker)
        return failed(xDFUResult::NotConfigured,
                      "Merge marker not configured ([Service] MidGuard and [Firmware] MarkerTag)");
    std::vector<uint8_t> bootloader;
    std::vector<uint8_t> application;
    if (auto failure = readInput(bootloaderPath, MaxBootloader, "Bootloader file open fail", "Bootloader file",
                                 bootloader))
        return *failure;
    if (auto failure = readInput(applicationPath, MaxApplication, "App file open fail", "App file", application))
        return *failure;

    // Never empty here: readInput has applied the same two limits that layout checks.
    const std::vector<uint8_t> image = layout(bootloader, application, *marker);
    xAtomicFile out(mergePath);
    if (!out.open())
        return failed(xDFUResult::CreateFail, "Merge file create fail");
    // The commit is tried only after a complete write.
    if (!out.write(image.data(), image.size()) || !out.commit())
        return failed(xDFUResult::WriteFail, "Merge file write fail");

    // What was written, in the order it lies in the image.
    const auto appEnd = static_cast<uint32_t>(AppOffset + application.size());
    // The subtraction cannot wrap because the application's size was limited above. For an
    // application of 0x1000 bytes appEnd is 0x21000 and the padding 909312; the last padding is
    // always 4096 - 24 = 4072.
    Result result;
    result.log = {
        "File size " + std::to_string(bootloader.size()),
        "write padding size " + std::to_string(RecordOffset - appEnd),
        "Merge size " + hex8(RecordOffset),
        "write DFU size " + std::to_string(RecordSize),
        "Merge size " + hex8(RecordOffset + RecordSize),
        "write padding size " + std::to_string(ImageSize - RecordOffset - RecordSize),
        "Merge size " + hex8(ImageSize),
        "Merge file close",
    };
    return result;
}
