#pragma once
// The firmware image model. It recognises, checks and reads one image at a
// time: ".sbin" code-block images (version 1, 263-byte records; version 2,
// 268-byte records) and ".pdfu" text images (DFU header sentences, a "="
// separator line, one line of 256 hexadecimal digits per 128-byte block). It
// hands the upgrade page the blocks, block count, model code, version and
// checksums, builds the DFU data sentences of a text image, and converts a raw
// firmware file into either form for the convert page.
//
// Plain code on standard types, no locks: each page owns one instance and uses
// it on its own thread only. Every image byte in a version 1 record or a text
// image's data line is scrambled; the two scrambler bytes are configuration
// the caller hands over (setScrambler). Without them, converting and reading
// a text image's data say "not configured" and write nothing.
//
// Files are read whole and checked before anything is kept; converters write
// under a temporary name and rename at the end, so a failure never leaves a
// partial image under the output name.

#include "xCodeBlock_v1.h"
#include "xCodeBlock_v2.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The byte scrambler: XOR with one constant, then add another modulo 256.
struct xDFUScrambler
{
    uint8_t xorValue = 0;
    uint8_t addValue = 0;

    uint8_t encrypt(uint8_t b) const { return static_cast<uint8_t>((b ^ xorValue) + addValue); }
    uint8_t decrypt(uint8_t b) const { return static_cast<uint8_t>(static_cast<uint8_t>(b - addValue) ^ xorValue); }
};

// What an operation of the image model came to: Ok, or one line for the log.
struct xDFUResult
{
    enum Code {
        Ok,
        NotConfigured, // the scrambler or the merge marker is not configured
        OpenFail,      // an input file does not open or cannot be read
        CreateFail,    // the output file cannot be created or put in place
        WriteFail,     // writing the output failed
        TooLarge,      // an input beyond what the format can hold
        BadText,       // a text that cannot go into the file, or a data line that is no hexadecimal
        NotRecognised, // no known image form
        BadImage,      // a code-block image that fails its checks
        Incomplete,    // a text image read, but not complete (see xDFU::isComplete)
    };

    Code code = Ok;
    std::string message;

    bool ok() const { return code == Ok; }
    static xDFUResult failure(Code code, std::string message) { return {code, std::move(message)}; }
};

// One used entry of a ".csv" list: the image's file name (without folder) and
// its version text.
struct xDFUListEntry
{
    std::string fileName;
    std::string version;
};

class xDFU
{
public:
    enum FileType { TypeUnknown = 0, TypeCodeBlock_v1 = 1, TypeCodeBlock_v2 = 2, TypeText = 3 };
    static constexpr int TextBlockSize = 128;   // image bytes per data line
    static constexpr int MaxBlockCount = 65535; // the block count is 16 bits wide
    // The largest text image: every block a line of hexadecimal digits with
    // CR LF, and room for the header's sentences. A larger file is refused
    // before it is read.
    static constexpr uint64_t MaxTextImageBytes = 64 * 1024 + uint64_t(MaxBlockCount) * (TextBlockSize * 2 + 2);

    // --- reading ------------------------------------------------------------
    // Recognises and reads the file m_InputFile names (UTF-8 path). A path
    // ending in "pdfu" is read as a text image, anything else as a code-block
    // image. Starts clean: nothing of a previous file survives. m_IsLoaded is
    // true only for a usable image (a complete or incomplete text image, a
    // code-block image that passed every check).
    xDFUResult checkInputFile();
    // The same on a stream; name stands for the path.
    xDFUResult checkInputStream(std::istream& in, const std::string& name);
    // A text image is complete when it has its separator line, its "Block
    // count" equals its data lines, every line has 256 digits and its "Binary
    // data length" is the block count x 128. Code-block images: m_IsLoaded.
    bool isComplete() const { return m_IsLoaded && m_Complete; }

    int getTotalBlockCount() const;
    // A copy of record n (263 or 268 bytes), also kept in m_CurrentBlock;
    // empty for another file type or an n out of range.
    std::vector<uint8_t> getBlock(int n);
    // "$PZRN,C,DFU,2,<n+1>,<bytes>,<line n>*hh\r\n" of a text image; empty
    // when there is no such line or n is above the block count.
    std::string getOneDfuData(int n) const;
    uint32_t getOverallChecksum() const { return m_OverallChecksum; }
    uint32_t getChecksum() const { return m_Checksum; }
    // XOR of m_BinData as little-endian 32-bit words (a short last word is
    // completed with zero bytes); 0 for an empty image.
    uint32_t calChecksum() const;

    // --- converting -----------------------------------------------------------
    void setModelCode(const std::string& modelCode) { m_ModelCode = modelCode; }
    void setScrambler(std::optional<xDFUScrambler> scrambler) { m_Scrambler = scrambler; }
    bool hasScrambler() const { return m_Scrambler.has_value(); }
    // m_InputFile (raw firmware) -> m_OutputFile as a version 1 code-block
    // image: one record per 256 input bytes, the last one padded with zeros
    // (an input that is a multiple of 256, empty included, gets one record of
    // zeros more), then the end record. Refused over 65535 records.
    xDFUResult convertBinToSbin();
    // m_InputFile (raw firmware) -> m_OutputFile as a text image with
    // m_ModelCode and m_Version in its header, the image padded with FFh to a
    // multiple of 128 bytes. Refused over 65535 blocks, and when the model
    // code or version holds ",", "*", CR or LF.
    xDFUResult convertBinToPDFU();

    // --- texts ----------------------------------------------------------------
    // "x..." and "0x..." hexadecimal, anything else decimal; leading blanks and
    // a sign allowed, reading stops at the first character that is no digit;
    // no number or one outside 64 bits gives 0; the low 32 bits are returned.
    static uint32_t convertToInt(std::string_view text);
    // One line of a ".csv" list: used only when the first field's file name
    // ends in ".sbin" (any case); the version is the second field with white
    // space simplified (empty when there is none). The file's existence is the
    // caller's to check.
    static std::optional<xDFUListEntry> parseListLine(std::string_view line);
    // "$PZRN,C,DFU,<functionId>,<subId>,<value>,<text>*hh\r\n"; the value as
    // "0x" and eight upper-case digits when base is 16 or it is below -32768.
    static std::string genPZRN(int functionId, int subId, int64_t value, std::string_view text, int base);
    // False for a text that would break a header sentence (",", "*", CR, LF).
    static bool isHeaderText(std::string_view text);

    // --- the image, as the pages read and set it --------------------------------
    bool m_IsLoaded = false;
    int32_t m_FileType = TypeUnknown;
    int32_t m_FileSize = 0;          // measured size; after converting to text the padded length
    uint32_t m_OverallChecksum = 0;  // byte sum of a version 1 image's data records
    uint32_t m_Checksum = 0;         // word checksum: a text image's "Checksum 0", or computed
    uint32_t m_Checksum1 = 0;        // a text image's "Checksum 1"; read and written, never computed
    int32_t m_BinSize = 0;           // a text image's "Binary data length"
    uint16_t m_TotalBlockCount = 0;
    uint16_t m_BlockSize = 0;        // 263 or 268 for a code-block image
    std::string m_InputFile;         // UTF-8
    std::string m_OutputFile;        // UTF-8
    std::string m_Version;
    std::string m_ModelCode;
    std::vector<xCodeBlock_v1> m_CodeBlock_v1;
    std::vector<xCodeBlock_v2> m_CodeBlock_v2; // data records only
    std::vector<uint8_t> m_CurrentBlock;
    std::vector<uint8_t> m_BinData;       // the plain image
    std::vector<uint8_t> m_EncryptedData; // the scrambled image
    std::vector<std::string> m_DfuData;   // a text image's data lines, as read

private:
    void resetImage();
    xDFUResult readCodeBlockImage(std::istream& in);
    xDFUResult getBin(const std::vector<uint8_t>& file);
    xDFUResult getBinInfo(const std::vector<uint8_t>& file);
    xDFUResult parserDFU(std::istream& in);
    void parserDFU_PZRN(const std::string& line);
    std::string completeness() const;
    static std::vector<std::string> nmea0183Split(const std::string& line);
    void readBinaryData(const std::vector<uint8_t>& raw);
    uint8_t encrypt(uint8_t b) const { return m_Scrambler->encrypt(b); }
    uint8_t decrypt(uint8_t b) const { return m_Scrambler->decrypt(b); }

    std::optional<xDFUScrambler> m_Scrambler;
    bool m_Complete = false;
    bool m_HasSeparator = false;
    bool m_HasBlockCount = false;
    bool m_HasBinSize = false;
    uint32_t m_HeaderBlockCount = 0; // the "Block count" value before it is cut to 16 bits
};
