/*
 * Reads firmware images into the model and turns raw firmware into either image form. Reading goes
 * through checkInputStream, which clears the model, picks the text or code-block route by the
 * name's ending and sets m_IsLoaded last; getBlock and getOneDfuData then serve what was stored.
 * Converting reads the whole input, builds the whole output in memory and only then opens the
 * output file. The scrambler must be set before encrypt or decrypt runs, because both dereference
 * it unchecked, so each route that needs it tests for it first.
 */
#include "xDFU.h"

#include "xAtomicFile.h"
#include "xFileBytes.h"

#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>

namespace {
constexpr char Separator[] = "==========";      // ten "=" end the header
constexpr size_t SeparatorLineLength = 80;      // the converter writes eighty
constexpr size_t DigitsPerLine = 2 * xDFU::TextBlockSize;
constexpr char HexDigits[] = "0123456789ABCDEF";

const char NotConfiguredText[] = "Firmware scrambler not configured ([Firmware] ScramblerXor and ScramblerAdd)";

bool endsWith(std::string_view text, std::string_view tail)
{
    // The size test comes first so that the subtraction cannot wrap when the text is shorter than
    // the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A run of white space is only remembered, and written as one blank once another character
// follows. That trims both ends: "  1.2   b " gives "1.2 b".
std::string simplified(std::string_view text)
{
    std::string out;
    bool pendingBlank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

std::string recordText(size_t index)
{
    return "Record " + std::to_string(index + 1) + ": ";
}

xDFUResult inputFailure(xFileBytes::Status status, uint64_t size, uint64_t maxSize, const std::string& unit)
{
    switch (status) {
    case xFileBytes::TooLarge:
        return xDFUResult::failure(xDFUResult::TooLarge, "Input too large: " + std::to_string(size)
                                                             + " bytes, at most " + std::to_string(maxSize) + " ("
                                                             + unit + ")");
    case xFileBytes::ReadFail:
        return xDFUResult::failure(xDFUResult::OpenFail, "Input file read fail");
    default:
        return xDFUResult::failure(xDFUResult::OpenFail, "Input file open fail");
    }
}
} // namespace

// --- reading -------------------------------------------------------------------

void xDFU::resetImage()
{
    // A fresh model keeps only what the caller set: the paths and the scrambler.
    xDFU fresh;
    // Replacing the whole object resets later-added members too, unless they are copied here. The
    // model code is not carried over, so a caller that reads an image and then converts has to set
    // it after the reading.
    fresh.m_InputFile = m_InputFile;
    fresh.m_OutputFile = m_OutputFile;
    fresh.m_Scrambler = m_Scrambler;
    // Remains as the version when the image carries none.
    fresh.m_Version = "unknow";
    *this = std::move(fresh);
}

xDFUResult xDFU::checkInputFile()
{
    const std::filesystem::path path = std::filesystem::u8path(m_InputFile);
    std::error_code error;
    std::ifstream file;
    // Opening a directory as a stream can succeed on POSIX systems, so the kind of file is tested
    // first. The error argument keeps this test from throwing.
    if (std::filesystem::is_regular_file(path, error))
        file.open(path, std::ios::binary);
    if (!file.is_open()) {
        resetImage();
        return xDFUResult::failure(xDFUResult::OpenFail, "File open fail");
    }
    return checkInputStream(file, m_InputFile);
}

xDFUResult xDFU::checkInputStream(std::istream& in, const std::string& name)
{
    // Runs before every return, so a refused input leaves nothing of the previous image. The name
    // may refer to m_InputFile itself; the reset puts an equal string back, so it still reads the
    // same path.
    resetImage();
    xDFUResult result;
    // The comparison is case-sensitive and asks for no dot: "a.PDFU" takes the code-block route.
    if (endsWith(name, "pdfu")) {
        if (!m_Scrambler)
            return xDFUResult::failure(xDFUResult::NotConfigured, NotConfiguredText);
        // The size is measured by seeking, so the stream has to be seekable; tellg gives -1 on
        // failure, and that is refused as well.
        in.seekg(0, std::ios::end);
        const std::streamoff end = in.tellg();
        in.seekg(0, std::ios::beg);
        if (end < 0 || uint64_t(end) > MaxTextImageBytes)
            return xDFUResult::failure(xDFUResult::TooLarge, "Input too large: " + std::to_string(end) + " bytes, at most "
                                                                 + std::to_string(MaxTextImageBytes) + " (65535 blocks)");
        m_FileType = TypeText;
        result = parserDFU(in);
        if (result.ok()) {
            const std::string missing = completeness();
            m_Complete = missing.empty();
            if (!m_Complete)
                result = xDFUResult::failure(xDFUResult::Incomplete, "Incomplete image: " + missing);
        }
    } else {
        result = readCodeBlockImage(in);
        m_Complete = result.ok();
    }
    // Incomplete is the one failure that keeps its data: the image counts as loaded while
    // isComplete answers false.
    if (!result.ok() && result.code != xDFUResult::Incomplete) {
        resetImage(); // nothing half-read stays usable
        return result;
    }
    m_IsLoaded = true;
    return result;
}

xDFUResult xDFU::readCodeBlockImage(std::istream& in)
{
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // The upper limit is what m_FileSize, a signed 32-bit field, can hold, and it is tested before
    // the buffer is allocated.
    if (end < 0 || end > std::numeric_limits<int32_t>::max())
        return xDFUResult::failure(xDFUResult::NotRecognised, "Not a firmware image: size unknown or too large");
    m_FileSize = static_cast<int32_t>(end);
    const size_t size = static_cast<size_t>(end);

    std::vector<uint8_t> file(size);
    in.seekg(0, std::ios::beg);
    // An empty file skips the read and ends below as not recognised, with 0 bytes.
    if (size > 0 && !in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(size)))
        return xDFUResult::failure(xDFUResult::OpenFail, "File read fail");

    // The form follows from the first tag and the file length alone. 263 and 268 share no factor,
    // so a length fits both only at multiples of 70484 bytes, where version 1 is chosen. The
    // minimum size keeps memcmp inside the buffer.
    const bool tagged = size >= 256 && std::memcmp(file.data(), "C0DE", 4) == 0;
    if (tagged && size % xCodeBlock_v1::Size == 0) {
        m_FileType = TypeCodeBlock_v1;
        m_BlockSize = xCodeBlock_v1::Size;
        return getBin(file);
    }
    if (tagged && size % xCodeBlock_v2::Size == 0) {
        m_FileType = TypeCodeBlock_v2;
        m_BlockSize = xCodeBlock_v2::Size;
        return getBinInfo(file);
    }
    return xDFUResult::failure(xDFUResult::NotRecognised,
                               "Not a firmware image: " + std::to_string(size) + " bytes"
                                   + (tagged ? ", not whole records" : ", no C0DE tag"));
}

// Accepts the image only when each record passes its tag, length and check byte and the end record
// stands in last place and nowhere else. Records stored before a failure are cleared by the reset
// in checkInputStream.
xDFUResult xDFU::getBin(const std::vector<uint8_t>& file)
{
    const size_t count = file.size() / xCodeBlock_v1::Size;
    m_CodeBlock_v1.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        xCodeBlock_v1 record = xCodeBlock_v1::fromBytes(file.data() + i * xCodeBlock_v1::Size);
        if (!record.hasTag())
            return xDFUResult::failure(xDFUResult::BadImage, recordText(i) + "tag is not C0DE");
        // The length field can reach 4095; refusing more than 256 keeps the summing loop below
        // inside data.
        if (record.dataLength() > static_cast<int>(xCodeBlock_v1::DataSize))
            return xDFUResult::failure(xDFUResult::BadImage, recordText(i) + "data length "
                                                                 + std::to_string(record.dataLength())
                                                                 + " over 256");
        if (record.checksum != record.calChecksum())
            return xDFUResult::failure(xDFUResult::BadImage, recordText(i) + "check byte does not match its data");
        const bool last = i + 1 == count;
        if (record.type() == xCodeBlock_v1::TypeEnd && !last)
            return xDFUResult::failure(xDFUResult::BadImage, recordText(i) + "end record before the last record");
        if (last && record.type() != xCodeBlock_v1::TypeEnd)
            return xDFUResult::failure(xDFUResult::BadImage, "Last record is not the end record");
        // Records of types other than 1 and 2 are stored but not summed. The sum takes the bytes
        // as they stand in the record, without decrypting, and wraps modulo 2^32.
        if (record.isData()) {
            for (int b = 0; b < record.dataLength(); ++b)
                m_OverallChecksum += record.data[static_cast<size_t>(b)];
        }
        m_CodeBlock_v1.push_back(record);
    }
    // This count includes the end record, as does the vector's size that getTotalBlockCount
    // returns for this form.
    m_TotalBlockCount = static_cast<uint16_t>(count);
    return {};
}

// Only data records are kept, so block n is the nth data record and not the nth record of the
// file: data, version, data gives blocks 0 and 1. If a version or model code record occurs twice,
// the later one wins; types not named here are passed over.
xDFUResult xDFU::getBinInfo(const std::vector<uint8_t>& file)
{
    const size_t count = file.size() / xCodeBlock_v2::Size;
    for (size_t i = 0; i < count; ++i) {
        xCodeBlock_v2 record = xCodeBlock_v2::fromBytes(file.data() + i * xCodeBlock_v2::Size);
        if (!record.hasTag())
            return xDFUResult::failure(xDFUResult::BadImage, recordText(i) + "tag is not C0DE");
        if (record.isData())
            m_CodeBlock_v2.push_back(record);
        else if (record.type == xCodeBlock_v2::TypeVersion)
            m_Version = record.text();
        else if (record.type == xCodeBlock_v2::TypeModelCode)
            m_ModelCode = record.text();
    }
    m_TotalBlockCount = static_cast<uint16_t>(m_CodeBlock_v2.size());
    return {};
}

// Works in two states divided by the separator line: header sentences before it, hexadecimal data
// after it. Each data byte lands at the same index in m_EncryptedData and m_BinData, and the
// line's text goes to m_DfuData. Line lengths and counts are not judged here; completeness does
// that afterwards.
xDFUResult xDFU::parserDFU(std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the LF. A CR left behind would be taken for a digit and fail the
        // data line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!m_HasSeparator) {
            // Only the first ten characters are compared, so a longer row of "=" matches too,
            // while a shorter line compares unequal.
            if (line.compare(0, std::strlen(Separator), Separator) == 0)
                m_HasSeparator = true;
            else
                parserDFU_PZRN(line);
            continue;
        }
        // Pairs of digits from the start; an odd last digit stands alone.
        for (size_t i = 0; i < line.size(); i += 2) {
            const int high = xNmea0183_ex::hexDigitValue(line[i]);
            const int low = i + 1 < line.size() ? xNmea0183_ex::hexDigitValue(line[i + 1]) : 0;
            // The line being read is not in m_DfuData yet, so its number is the size plus one.
            if (high < 0 || low < 0)
                return xDFUResult::failure(xDFUResult::BadText, "Data line " + std::to_string(m_DfuData.size() + 1)
                                                                    + ": not hexadecimal at digit "
                                                                    + std::to_string(i + 1));
            // A lone last digit becomes the low half of its byte: "ABC" gives AB and 0C.
            const uint8_t byte = static_cast<uint8_t>(i + 1 < line.size() ? (high << 4) | low : high);
            m_EncryptedData.push_back(byte);
            m_BinData.push_back(decrypt(byte));
        }
        // A blank line after the separator is stored too, and counts as a data line in
        // completeness.
        m_DfuData.push_back(line);
    }
    return {};
}

void xDFU::parserDFU_PZRN(const std::string& line)
{
    const std::vector<std::string> f = nmea0183Split(line);
    // "$PZRN,C,DFU,1,1,20,Block count*hh" splits into exactly seven fields: the sub-id in f[4],
    // the value in f[5] and the text in f[6]. Other lines are passed over without an error; if a
    // needed sentence is lost that way, completeness reports it.
    if (f.size() != 7 || f[0] != "$PZRN" || f[1].empty() || f[1][0] != 'C' || f[2] != "DFU")
        return;
    if (static_cast<int32_t>(convertToInt(f[3])) != 1)
        return;
    const uint32_t value = convertToInt(f[5]);
    switch (static_cast<int32_t>(convertToInt(f[4]))) {
    case 1:
        // Both widths are kept because 65537 would be cut to 1 in m_TotalBlockCount and seem to
        // match a single data line; completeness compares the uncut value. The m_Has flags tell a
        // value of 0 from a sentence that never came.
        m_HeaderBlockCount = value;
        m_TotalBlockCount = static_cast<uint16_t>(value & 0xFFFF);
        m_HasBlockCount = true;
        break;
    case 3:
        m_BinSize = static_cast<int32_t>(value);
        m_HasBinSize = true;
        break;
    case 4:
        m_ModelCode = f[6];
        break;
    case 5:
        m_Version = f[6];
        break;
    case 6:
        m_Checksum = value;
        break;
    case 7:
        m_Checksum1 = value;
        break;
    default:
        break;
    }
}

// Returns the first gap found as text for the message, or an empty string for a complete image.
// Missing parts are tested before disagreeing numbers, so the message names the cause and not a
// consequence.
std::string xDFU::completeness() const
{
    if (!m_HasSeparator)
        return "no separator line";
    if (!m_HasBlockCount)
        return "no \"Block count\"";
    if (!m_HasBinSize)
        return "no \"Binary data length\"";
    if (m_HeaderBlockCount != m_DfuData.size())
        return "\"Block count\" " + std::to_string(m_HeaderBlockCount) + ", data lines "
               + std::to_string(m_DfuData.size());
    for (size_t i = 0; i < m_DfuData.size(); ++i) {
        if (m_DfuData[i].size() != DigitsPerLine)
            return "data line " + std::to_string(i + 1) + " has " + std::to_string(m_DfuData[i].size())
                   + " digits, not 256";
    }
    // Both sides are widened to 64 bits so that the product cannot overflow. 20 blocks call for a
    // length of 2560.
    if (static_cast<int64_t>(m_BinSize) != static_cast<int64_t>(m_HeaderBlockCount) * TextBlockSize)
        return "\"Binary data length\" " + std::to_string(m_BinSize) + ", not \"Block count\" x 128";
    return {};
}

std::vector<std::string> xDFU::nmea0183Split(const std::string& line)
{
    // Every "," and "*" ends a field; what follows the last one is dropped.
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ',' || line[i] == '*') {
            // Two separators in a row give an empty field, so the later fields keep their
            // positions when a value is missing.
            fields.emplace_back(line, start, i - start);
            start = i + 1;
        }
    }
    return fields;
}

// For version 1 the end record counts as a block, and getBlock serves it like the others. For a
// text image this is the header's value, which in an incomplete image can differ from the number
// of lines read.
int xDFU::getTotalBlockCount() const
{
    switch (m_FileType) {
    case TypeCodeBlock_v1:
        return static_cast<int>(m_CodeBlock_v1.size());
    case TypeCodeBlock_v2:
        return static_cast<int>(m_CodeBlock_v2.size());
    case TypeText:
        return m_TotalBlockCount;
    default:
        return 0;
    }
}

std::vector<uint8_t> xDFU::getBlock(int n)
{
    // Cleared first, so a refused request also empties m_CurrentBlock. The structs hold every byte
    // of a record, so bytes() gives back exactly what the file held.
    m_CurrentBlock.clear();
    if (n >= 0 && m_FileType == TypeCodeBlock_v1 && static_cast<size_t>(n) < m_CodeBlock_v1.size())
        m_CurrentBlock = m_CodeBlock_v1[static_cast<size_t>(n)].bytes();
    else if (n >= 0 && m_FileType == TypeCodeBlock_v2 && static_cast<size_t>(n) < m_CodeBlock_v2.size())
        m_CurrentBlock = m_CodeBlock_v2[static_cast<size_t>(n)].bytes();
    return m_CurrentBlock;
}

std::string xDFU::getOneDfuData(int n) const
{
    // The test against m_DfuData matters for an incomplete image, whose header may promise more
    // lines than were read.
    if (m_FileType != TypeText || n < 0 || n > m_TotalBlockCount || static_cast<size_t>(n) >= m_DfuData.size())
        return {};
    const std::string& line = m_DfuData[static_cast<size_t>(n)];
    // Blocks are numbered from 1 in the sentence: n = 0 with a full line gives
    // "$PZRN,C,DFU,2,1,128," and the 256 digits. The digits go out as read, still scrambled.
    return xNmea0183_ex::appendChecksum("$PZRN,C,DFU,2," + std::to_string(n + 1) + ","
                                            + std::to_string(line.size() / 2) + "," + line,
                                        true);
}

uint32_t xDFU::calChecksum() const
{
    uint32_t sum = 0;
    // Bytes 01 02 03 04 05 form the words 0x04030201 and 0x00000005, whose XOR is 0x04030204.
    for (size_t i = 0; i < m_BinData.size(); i += 4) {
        uint32_t word = 0;
        for (size_t b = 0; b < 4 && i + b < m_BinData.size(); ++b)
            word |= static_cast<uint32_t>(m_BinData[i + b]) << (8 * b);
        sum ^= word;
    }
    return sum;
}

// --- converting ----------------------------------------------------------------

xDFUResult xDFU::convertBinToSbin()
{
    if (!m_Scrambler)
        return xDFUResult::failure(xDFUResult::NotConfigured, NotConfiguredText);
    // Records: one per whole 256 bytes, one more for the rest (or of zeros),
    // and the end record.
    constexpr uint64_t maxBytes = uint64_t(MaxBlockCount - 1) * xCodeBlock_v1::DataSize - 1;
    std::vector<uint8_t> raw;
    uint64_t size = 0;
    // The limit is 65534 x 256 - 1 = 16776703 bytes. That makes 65533 whole records, one partly
    // filled and the end record, 65535 together.
    const xFileBytes::Status status = xFileBytes::read(m_InputFile, maxBytes, raw, size);
    if (status != xFileBytes::Ok)
        return inputFailure(status, size, maxBytes, "65535 records");

    // 600 bytes give three data records, the last holding 88 bytes; 512 bytes also give three, the
    // last holding padding only.
    const size_t dataRecords = raw.size() / xCodeBlock_v1::DataSize + 1;
    std::vector<uint8_t> image((dataRecords + 1) * xCodeBlock_v1::Size);
    for (size_t r = 0; r < dataRecords; ++r) {
        xCodeBlock_v1 record;
        record.lenType = xCodeBlock_v1::FullDataRecord;
        const size_t from = r * xCodeBlock_v1::DataSize;
        // The last record starts at or before the end of the input, so the subtraction cannot
        // wrap; count is 0 when the input is a multiple of 256.
        const size_t count = std::min(xCodeBlock_v1::DataSize, raw.size() - from);
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(from), count, record.data.begin());
        // The loop covers all 256 bytes, so the zero padding is scrambled as well. The check byte
        // has to be calculated after it, because it covers the data as stored.
        for (uint8_t& b : record.data)
            b = encrypt(b);
        record.checksum = record.calChecksum();
        record.toBytes(image.data() + r * xCodeBlock_v1::Size);
    }
    // A default record already has the tag, type 0, length 0 and a check byte of 0, which is what
    // getBin expects in last place. Its zeros are not scrambled.
    xCodeBlock_v1().toBytes(image.data() + dataRecords * xCodeBlock_v1::Size); // the end record

    xAtomicFile out(m_OutputFile);
    if (!out.open())
        return xDFUResult::failure(xDFUResult::CreateFail, "Output file create fail");
    // When the write fails, commit is not called, and the destructor of out removes the temporary
    // file.
    if (!out.write(image.data(), image.size()) || !out.commit())
        return xDFUResult::failure(xDFUResult::WriteFail, "Output file write fail");
    m_OverallChecksum = 0;
    // Leaves out the end record, unlike the count getBin sets when it reads the same image.
    m_TotalBlockCount = static_cast<uint16_t>(dataRecords);
    return {};
}

// Fills the plain and scrambled images from the raw bytes, rounding up to whole blocks: 300 bytes
// give 3 blocks, or 384 bytes, of which the last 84 are FFh. Empty input gives no blocks.
void xDFU::readBinaryData(const std::vector<uint8_t>& raw)
{
    const size_t blocks = (raw.size() + TextBlockSize - 1) / TextBlockSize;
    m_TotalBlockCount = static_cast<uint16_t>(blocks);
    m_BinData.assign(blocks * TextBlockSize, 0xFF);
    std::copy(raw.begin(), raw.end(), m_BinData.begin());
    m_FileSize = static_cast<int32_t>(m_BinData.size());
    m_EncryptedData.resize(m_BinData.size());
    std::transform(m_BinData.begin(), m_BinData.end(), m_EncryptedData.begin(),
                   [this](uint8_t b) { return encrypt(b); });
    // Taken over the plain image with its padding, so m_BinData must be filled before this.
    m_Checksum = calChecksum();
}

xDFUResult xDFU::convertBinToPDFU()
{
    if (!m_Scrambler)
        return xDFUResult::failure(xDFUResult::NotConfigured, NotConfiguredText);
    // Both texts are tested before a file is touched. A "," or "*" in one would add a field, and
    // parserDFU_PZRN would then skip the sentence for not having seven.
    if (!isHeaderText(m_ModelCode))
        return xDFUResult::failure(xDFUResult::BadText, "Model code holds \",\", \"*\", CR or LF");
    if (!isHeaderText(m_Version))
        return xDFUResult::failure(xDFUResult::BadText, "Version holds \",\", \"*\", CR or LF");
    // 65535 x 128 = 8388480 bytes, so the block count fits its 16-bit field.
    constexpr uint64_t maxBytes = uint64_t(MaxBlockCount) * TextBlockSize;
    std::vector<uint8_t> raw;
    uint64_t size = 0;
    const xFileBytes::Status status = xFileBytes::read(m_InputFile, maxBytes, raw, size);
    if (status != xFileBytes::Ok)
        return inputFailure(status, size, maxBytes, "65535 blocks");
    readBinaryData(raw);

    // parserDFU_PZRN picks sentences by sub-id, so it does not depend on their order. m_FileSize
    // is the padded length by now, which completeness needs to equal the block count x 128.
    std::string text = genPZRN(1, 4, 0, m_ModelCode, 10) + genPZRN(1, 5, 0, m_Version, 10)
                       + genPZRN(1, 3, m_FileSize, "Binary data length", 10)
                       + genPZRN(1, 1, m_TotalBlockCount, "Block count", 10)
                       + genPZRN(1, 6, m_Checksum, "Checksum 0", 16) + genPZRN(1, 7, m_Checksum1, "Checksum 1", 16);
    text.append(SeparatorLineLength, '=');
    text += "\r\n";
    text.reserve(text.size() + m_EncryptedData.size() * 2 + m_TotalBlockCount * 2);
    for (size_t i = 0; i < m_EncryptedData.size(); ++i) {
        text += HexDigits[m_EncryptedData[i] >> 4];
        text += HexDigits[m_EncryptedData[i] & 0x0F];
        // The padding makes the data a multiple of 128, so the last line gets its CR LF too and no
        // part line is left over.
        if ((i + 1) % TextBlockSize == 0)
            text += "\r\n";
    }

    xAtomicFile out(m_OutputFile);
    if (!out.open())
        return xDFUResult::failure(xDFUResult::CreateFail, "Output file create fail");
    if (!out.write(text) || !out.commit())
        return xDFUResult::failure(xDFUResult::WriteFail, "Output file write fail");
    return {};
}

// --- texts -----------------------------------------------------------------------

uint32_t xDFU::convertToInt(std::string_view text)
{
    int64_t value = 0;
    bool read = false;
    // Only a lower-case "x" marks hexadecimal, which is also what genPZRN writes; "0X1F" is read
    // as decimal and stops after the 0.
    if (!text.empty() && text[0] == 'x')
        read = xNmea0183_ex::parseLeading(text.substr(1), 16, value);
    else if (text.size() >= 2 && text[0] == '0' && text[1] == 'x')
        read = xNmea0183_ex::parseLeading(text.substr(2), 16, value);
    else
        read = xNmea0183_ex::parseLeading(text, 10, value);
    // A negative number keeps its low 32 bits: -1 becomes 0xFFFFFFFF, and the int32_t casts in
    // parserDFU_PZRN turn it back into -1.
    return read ? static_cast<uint32_t>(static_cast<uint64_t>(value)) : 0;
}

// The line "C:\fw\A1.SBIN, 1.02  b ,x" gives the file name "A1.SBIN", its case kept, and the
// version "1.02 b".
std::optional<xDFUListEntry> xDFU::parseListLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const size_t comma = line.find(',');
    // Without a comma find gives npos, and substr then takes the whole line as the path.
    std::string_view path = line.substr(0, comma);
    // The folder is cut off before the dot is looked for, so a dot in a folder name cannot pass
    // for a suffix: "v1.2/image" has none and is skipped.
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string suffix(path.substr(dot + 1));
    // The unsigned char parameter is needed because tolower is undefined for negative values,
    // which bytes of a UTF-8 name can be as plain char.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (suffix != "sbin")
        return std::nullopt;
    xDFUListEntry entry;
    entry.fileName = std::string(path);
    if (comma != std::string_view::npos) {
        std::string_view rest = line.substr(comma + 1);
        entry.version = simplified(rest.substr(0, rest.find(',')));
    }
    return entry;
}

std::string xDFU::genPZRN(int functionId, int subId, int64_t value, std::string_view text, int base)
{
    std::string number;
    // In hexadecimal the value is cut to 32 bits, so -40000 is written as "0xFFFF63C0"; 20 in base
    // 10 stays "20". convertToInt reads both forms.
    if (base == 16 || value < -32768) {
        // Room for "0x", eight digits and the terminating NUL.
        char hex[11];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(static_cast<uint32_t>(value)));
        number = hex;
    } else {
        number = std::to_string(value);
    }
    return xNmea0183_ex::appendChecksum("$PZRN,C,DFU," + std::to_string(functionId) + "," + std::to_string(subId)
                                            + "," + number + "," + std::string(text),
                                        true);
}

bool xDFU::isHeaderText(std::string_view text)
{
    // An empty text passes, so a model code or version left unset does not stop a conversion.
    return text.find_first_of(",*\r\n") == std::string_view::npos;
}
