#pragma once
// The targets of the convert page and the names of the files it writes.
//
//   box      type  model code   image   output name
//   VELKO    1     (empty)      .sbin   <base>_<stamp>.sbin
//   T573     2     T573         .pdfu   SW_AIS_AtoN_<version>_<stamp>.pdfu
//   K745     3     AIS-B-CS     .pdfu   SW_AIS-B-CS_<version>_<stamp>.pdfu
//   K790     3     AIS-B-SO     .pdfu   SW_AIS-B-SO_<version>_<stamp>.pdfu
//
// <base> is the application file's name up to its first "."; the merged image
// is <base>_<version>_<stamp>.bin whatever the target; all beside the
// application file. The stamp is "yyyyMMdd_hhmmss" of the caller's clock.

#include <array>
#include <string>
#include <string_view>

struct xFirmwareTarget
{
    enum Type { None = 0, Velko = 1, T573 = 2, ClassB = 3 };

    std::string_view box;       // the target check box's text
    int type;                   // the page's m_TargetType
    std::string_view modelCode; // what the model code field shows
    bool textImage;             // ".pdfu" (xDFU::convertBinToPDFU), else ".sbin" (convertBinToSbin)
    std::string_view prefix;    // of the output name; empty: the application's base name

    std::string_view extension() const { return textImage ? ".pdfu" : ".sbin"; }

    // The output file: folder (without a trailing separator), "/", then the
    // name of the table above. The version goes through fileNameSafe.
    std::string outputFileName(std::string_view folder, std::string_view appFileName, std::string_view version,
                               std::string_view stamp) const;
    static std::string mergeFileName(std::string_view folder, std::string_view appFileName, std::string_view version,
                                     std::string_view stamp);

    // The file name (a folder part is cut off) up to its first ".".
    static std::string baseName(std::string_view appFileName);
    // The text with every character that a file name cannot hold on Windows or
    // Linux (\ / : * ? " < > | and control characters) replaced by "_".
    static std::string fileNameSafe(std::string_view text);

    // The four targets in the order of their check boxes.
    static const std::array<xFirmwareTarget, 4>& all();
    // The target of a check box text; nullptr for any other text.
    static const xFirmwareTarget* byBox(std::string_view box);
};
