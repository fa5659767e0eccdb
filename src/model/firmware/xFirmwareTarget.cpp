/*
 * Holds the fixed table of targets and composes output paths from its rows. A caller picks a row
 * with byBox or all, then asks it for outputFileName; mergeFileName needs no row. Both names rest
 * on baseName and fileNameSafe.
 */
#include "xFirmwareTarget.h"

namespace {
constexpr std::array<xFirmwareTarget, 4> Targets{{
    {"VELKO", xFirmwareTarget::Velko, "", false, ""},
    {"T573", xFirmwareTarget::T573, "T573", true, "SW_AIS_AtoN"},
    {"K745", xFirmwareTarget::ClassB, "AIS-B-CS", true, "SW_AIS-B-CS"},
    {"K790", xFirmwareTarget::ClassB, "AIS-B-SO", true, "SW_AIS-B-SO"},
}};

std::string joined(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}
} // namespace

const std::array<xFirmwareTarget, 4>& xFirmwareTarget::all()
{
    return Targets;
}

const xFirmwareTarget* xFirmwareTarget::byBox(std::string_view box)
{
    for (const xFirmwareTarget& target : Targets) {
        // An exact, case-sensitive match; the pointer leads into the static table, so it stays
        // valid and must not be freed.
        if (target.box == box)
            return &target;
    }
    return nullptr;
}

std::string xFirmwareTarget::baseName(std::string_view appFileName)
{
    const size_t slash = appFileName.find_last_of("/\\");
    if (slash != std::string_view::npos)
        appFileName.remove_prefix(slash + 1);
    // Without a dot find gives npos and the whole name is kept; "fw/app.v2.bin" gives "app",
    // ".bin" an empty string.
    return std::string(appFileName.substr(0, appFileName.find('.')));
}

std::string xFirmwareTarget::fileNameSafe(std::string_view text)
{
    std::string safe(text);
    for (char& c : safe) {
        // Without the cast, bytes of UTF-8 characters could be negative where char is signed and
        // would be replaced as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    return safe;
}

std::string xFirmwareTarget::outputFileName(std::string_view folder, std::string_view appFileName,
                                            std::string_view version, std::string_view stamp) const
{
    std::string name = prefix.empty() ? baseName(appFileName) : std::string(prefix);
    // Only text images carry the version; the other row's name goes straight from base to stamp.
    if (textImage) {
        name += '_';
        name += fileNameSafe(version);
    }
    name += '_';
    name += stamp;
    name += extension();
    return joined(folder, name);
}

std::string xFirmwareTarget::mergeFileName(std::string_view folder, std::string_view appFileName,
                                           std::string_view version, std::string_view stamp)
{
    return joined(folder, baseName(appFileName) + "_" + fileNameSafe(version) + "_" + std::string(stamp) + ".bin");
}
