/*
 * Checks xDFU's reading and writing of firmware images against expectations built here from
 * scratch. Small helpers assemble version 1 and version 2 records and text images byte by byte,
 * with their own scrambling and checksums, so a mistake in xDFU is not mirrored in the expected
 * bytes. Table-driven slots then feed those bytes in through a stream or a real file and compare
 * result codes, header fields, blocks and sentences. The conversion tests run the other way: raw
 * input goes through a converter, the output is compared byte for byte with the helpers' image,
 * and a second xDFU object reads it back. File-based tests work in a temporary folder that is
 * renewed before each test run.
 */
#include "firmware/xDFU.h"
#include "tstFirmwareFiles.h"
#include "tstSentence.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sstream>

using namespace tstFirmwareFiles;

// Lets the scrambler travel as a column of a QTest data table; addColumn and QFETCH in
// textImageRoundTrip need the metatype. It has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(xDFUScrambler)

namespace {
// Dummy scrambler values: the tests never need the real ones.
const xDFUScrambler kScrambler{0xA5, 0x17};

// A second statement of the formula that xDFUScrambler::encrypt must follow; scramblerIsInvertible
// holds the two together over all 256 byte values.
uint8_t scramble(uint8_t b, const xDFUScrambler& s)
{
    // The sum is computed as int and the cast keeps its low 8 bits. With kScrambler, 5Ah XOR A5h
    // is FFh, plus 17h is 116h, stored as 16h; a zero byte becomes BCh.
    return static_cast<uint8_t>((b ^ s.xorValue) + s.addValue);
}

QByteArray scrambled(const QByteArray& plain, const xDFUScrambler& s)
{
    // Works on a copy, so callers can go on using the plain bytes for checksums after scrambling.
    QByteArray out = plain;
    // The detour through uint8_t matters where char is signed: bytes from 80h up must enter the
    // formula as 128 to 255.
    for (char& c : out)
        c = static_cast<char>(scramble(static_cast<uint8_t>(c), s));
    return out;
}

// A version 1 record: tag, little-endian length/type word, 256 data bytes
// (zero-padded), then the XOR of the first `length` of them, XORed with flip.
QByteArray v1Record(int type, int length, const QByteArray& data, const char* tag = "C0DE", uint8_t flip = 0)
{
    // The type sits above a 12-bit length. Type 1 with length 256 gives 1100h, stored as 00h 11h.
    // Length 257 gives 1101h and still fits, which is how the tests build a record with an
    // overlong length.
    const int lenType = (type << 12) | length;
    // Takes exactly four bytes from tag, so a replacement tag must have at least four characters.
    // The finished record is 4 + 2 + 256 + 1 = 263 bytes.
    QByteArray record(tag, 4);
    record.append(static_cast<char>(lenType & 0xFF)).append(static_cast<char>(lenType >> 8));
    // The last argument makes leftJustified cut longer data as well as pad shorter data, so the
    // record size holds whatever is passed in.
    const QByteArray padded = data.leftJustified(256, '\0', true);
    record.append(padded);
    uint8_t check = 0;
    // The bound keeps the loop inside the 256 data bytes when a test asks for length 257.
    for (int i = 0; i < qMin(length, 256); ++i)
        check ^= static_cast<uint8_t>(padded[i]);
    // A flip of 0 leaves the right check byte; any other value spoils it and nothing else in the
    // record.
    record.append(static_cast<char>(check ^ flip));
    return record;
}

// Type 0 and length 0 with no data: the tag followed by 259 zero bytes. The check byte is zero
// because no data byte enters the XOR.
QByteArray v1End()
{
    return v1Record(0, 0, QByteArray());
}

// Builds 4 + 2 + 2 + 4 + 256 = 268 bytes, with the little-endian type at offset 6 and the data
// from offset 12. Unlike version 1 there is no check byte.
QByteArray v2Record(int type, const QByteArray& data, const char* tag = "C0DE")
{
    QByteArray record(tag, 4);
    record.append('\x10').append('\x01'); // len: not interpreted
    record.append(static_cast<char>(type & 0xFF)).append(static_cast<char>(type >> 8));
    record.append(QByteArray(4, '\x7F'));
    record.append(data.leftJustified(256, '\0', true));
    return record;
}

// The value and text go in as they are, so a comma in the text becomes a field separator. The test
// with model "T5,73" relies on that.
QByteArray header(int subId, const QByteArray& value, const QByteArray& text)
{
    return tstSentence::withChecksum("$PZRN,C,DFU,1," + QByteArray::number(subId) + "," + value + "," + text);
}

// Upper-casing is applied to the digits alone, so the prefix stays "0x". 1Fh becomes 0x0000001F.
QByteArray hex32(quint32 v)
{
    return "0x" + QByteArray::number(v, 16).toUpper().rightJustified(8, '0');
}

// XOR of little-endian 32-bit words.
quint32 wordChecksum(const QByteArray& plain)
{
    // Bytes go through quint8 before shifting, otherwise a signed char of 80h or more would smear
    // ones over the higher bits. A tail shorter than four bytes is left out, so callers pass data
    // already padded to whole blocks.
    quint32 sum = 0;
    for (int i = 0; i + 3 < plain.size(); i += 4)
        sum ^= quint32(quint8(plain[i])) | quint32(quint8(plain[i + 1])) << 8 | quint32(quint8(plain[i + 2])) << 16
               | quint32(quint8(plain[i + 3])) << 24;
    return sum;
}

// Rounds up to whole 128-byte blocks: 300 bytes need (300 + 127) / 128 = 3 blocks, so 84 bytes of
// FFh are added to reach 384. An exact multiple, and an empty array, gain nothing.
QByteArray padded128(const QByteArray& raw)
{
    const int blocks = (raw.size() + 127) / 128;
    return raw + QByteArray(blocks * 128 - raw.size(), '\xFF');
}

// The data lines of a plain image: scrambled, 128 bytes per line in upper-case hex.
QByteArrayList dataLines(const QByteArray& plain, const xDFUScrambler& s)
{
    QByteArrayList lines;
    const QByteArray hex = scrambled(plain, s).toHex().toUpper();
    // 256 hex digits stand for 128 bytes. An empty image gives no line at all, not one empty line.
    for (int i = 0; i < hex.size(); i += 256)
        lines << hex.mid(i, 256);
    return lines;
}

// A whole text image of a plain image whose size is a multiple of 128.
QByteArray textImage(const QByteArray& plain, const xDFUScrambler& s, const QByteArray& model = "T573",
                     const QByteArray& version = "1.0")
{
    // textImageRoundTrip compares converter output with this text byte for byte, so the order of
    // the header sentences is part of the expectation. The checksum is taken over the plain bytes,
    // while the data lines carry the scrambled ones.
    QByteArray text = header(4, "0", model) + header(5, "0", version)
                      + header(3, QByteArray::number(plain.size()), "Binary data length")
                      + header(1, QByteArray::number(plain.size() / 128), "Block count")
                      + header(6, hex32(wordChecksum(plain)), "Checksum 0") + header(7, hex32(0), "Checksum 1")
                      + QByteArray(80, '=') + "\r\n";
    for (const QByteArray& line : dataLines(plain, s))
        text += line + "\r\n";
    return text;
}

// Runs the stream reader on bytes held in memory. The name is passed separately because its suffix
// takes part in recognition: the same text is accepted as "fw.pdfu" and refused as "fw.PDFU".
// Going through std::string by size keeps the zero bytes of binary records.
xDFUResult check(xDFU& dfu, const QByteArray& bytes, const std::string& name)
{
    std::istringstream in(bytes.toStdString());
    return dfu.checkInputStream(in, name);
}
} // namespace

// QtTest runs the private slots as tests, except for init and those ending in _data, which fill
// the table for the slot of the same base name. A new _data slot must keep that naming or its rows
// are not used.
class tst_xDFU : public QObject
{
    Q_OBJECT
private slots:
    // A name QtTest reserves: it is called before each test function and, for table-driven ones,
    // before each row. No row sees files left by another.
    void init();
    void scramblerIsInvertible();
    void recognition_data();
    void recognition();
    void versionTwoImage();
    void textImageTooLarge();
    void textHeader_data();
    void textHeader();
    void eachCheckStartsClean();
    void dataSentences_data();
    void dataSentences();
    void convertToInt_data();
    void convertToInt();
    void headerSentences_data();
    void headerSentences();
    void codeBlockRoundTrip_data();
    void codeBlockRoundTrip();
    void textImageRoundTrip_data();
    void textImageRoundTrip();
    void notConfigured();
    void converterRefusals_data();
    void converterRefusals();
    void listLines_data();
    void listLines();

private:
    // The non-ASCII letter is deliberate test input: paths handed to xDFU through path8 are UTF-8,
    // so every file opened below this folder also exercises that conversion.
    QString folder() const { return m_Dir->filePath(QStringLiteral("Fürmware")); }

    // Owns the folder on disk. QTemporaryDir removes it when destroyed, so replacing the pointer
    // in init also clears away the previous run's files.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void tst_xDFU::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    QVERIFY(QDir(m_Dir->path()).mkdir(QStringLiteral("Fürmware")));
}

void tst_xDFU::scramblerIsInvertible()
{
    // Covers the identity, the usual test pair and the pair with the largest values, where a zero
    // byte gives FFh + FFh = 1FEh and wraps to FEh.
    for (const xDFUScrambler s : {xDFUScrambler{0, 0}, kScrambler, xDFUScrambler{0xFF, 0xFF}}) {
        QSet<int> images;
        // The counter is an int because a uint8_t could never reach 256 and the loop would not
        // end.
        for (int b = 0; b < 256; ++b) {
            const uint8_t e = s.encrypt(static_cast<uint8_t>(b));
            QCOMPARE(e, scramble(static_cast<uint8_t>(b), s));
            QCOMPARE(int(s.decrypt(e)), b);
            images.insert(e);
        }
        // 256 distinct results from 256 inputs mean that no two plain bytes share a scrambled one,
        // which decryption depends on.
        QCOMPARE(images.size(), 256);
    }
}

void tst_xDFU::recognition_data()
{
    // The types streamed into each row must match these columns exactly, hence the int(...) around
    // result codes. String literals are stored as QString, so the bytes column needs real
    // QByteArray values.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("complete");

    const QByteArray a = QByteArray(256, '\x3C');
    const QByteArray b = QByteArray("partial record");
    // The end record counts as a block too, so two data records and the end give 3.
    const QByteArray v1 = v1Record(1, 256, a) + v1Record(1, 14, b) + v1End();
    QTest::newRow("v1-two-data-records-and-end") << v1 << "app.sbin" << int(xDFUResult::Ok) << 1 << 3 << true;
    QTest::newRow("v1-type-2-is-data") << v1Record(2, 256, a) + v1End() << "app.sbin" << int(xDFUResult::Ok) << 1 << 2
                                       << true;
    // 268 records of 263 bytes make 70484 bytes, which is also 263 whole records of 268 bytes. The
    // size alone fits both versions, and version 1 must win.
    QByteArray v1Of268;
    for (int i = 0; i < 267; ++i)
        v1Of268 += v1Record(1, 256, QByteArray(256, static_cast<char>(i)));
    v1Of268 += v1End();
    QTest::newRow("263x268-bytes-is-version-1") << v1Of268 << "app.sbin" << int(xDFUResult::Ok) << 1 << 268 << true;
    // Five records of 268 bytes are 1340 bytes, not a multiple of 263, so this can only be version
    // 2. Of these records just types 1 and 2 count as blocks, giving 2.
    const QByteArray v2 = v2Record(4, "2.5") + v2Record(1, a) + v2Record(5, "K765") + v2Record(3, "\x02") + v2Record(2, b);
    QTest::newRow("v2-records-in-any-order") << v2 << "app.sbin" << int(xDFUResult::Ok) << 2 << 2 << true;

    // These rows fail before any format is settled: the first tag does not match, or the size is
    // no multiple of 263 or 268. The file type therefore stays 0.
    const int notRecognised = xDFUResult::NotRecognised;
    QTest::newRow("tagged-255-bytes") << QByteArray("C0DE").leftJustified(255, '\0') << "app.sbin" << notRecognised
                                      << 0 << 0 << false;
    QTest::newRow("tagged-not-whole-records") << v1 + "tail" << "app.sbin" << notRecognised << 0 << 0 << false;
    QTest::newRow("first-tag-wrong") << v1Record(1, 256, a, "C0DF") + v1End() << "app.sbin" << notRecognised << 0
                                     << 0 << false;
    QTest::newRow("empty-file") << QByteArray() << "app.sbin" << notRecognised << 0 << 0 << false;

    // From here the first tag and the size do fit a format, and the fault lies further in. That is
    // reported as BadImage instead of NotRecognised, and the file type is still expected to be 0.
    const int bad = xDFUResult::BadImage;
    QTest::newRow("v1-later-tag-wrong") << v1Record(1, 256, a) + v1Record(1, 256, a, "CODE") + v1End() << "app.sbin"
                                        << bad << 0 << 0 << false;
    QTest::newRow("v1-check-byte-wrong") << v1Record(1, 256, a) + v1Record(1, 14, b, "C0DE", 0x01) + v1End()
                                         << "app.sbin" << bad << 0 << 0 << false;
    // The length word says one byte more than the data field holds, so the record must be refused
    // on its length.
    QTest::newRow("v1-data-length-257") << v1Record(1, 257, a) + v1End() << "app.sbin" << bad << 0 << 0 << false;
    // An end record is valid only as the last record, and the next row shows that it may not be
    // absent either.
    QTest::newRow("v1-end-record-before-last") << v1Record(1, 256, a) + v1End() + v1Record(1, 256, a) + v1End()
                                               << "app.sbin" << bad << 0 << 0 << false;
    QTest::newRow("v1-no-end-record") << v1Record(1, 256, a) + v1Record(1, 256, a) << "app.sbin" << bad << 0 << 0
                                      << false;
    QTest::newRow("v2-later-tag-wrong") << v2Record(1, a) + v2Record(1, a, "C0D3") << "app.sbin" << bad << 0 << 0
                                        << false;

    // 300 bytes pad to 384, which gives three data lines; the rows below change one thing at a
    // time in this image.
    const QByteArray plain = padded128(counting(300));
    const QByteArray text = textImage(plain, kScrambler);
    QTest::newRow("text-complete") << text << "fw.pdfu" << int(xDFUResult::Ok) << 3 << 3 << true;
    // Skips the 80 separator characters and their CR LF, so this is the offset of the first data
    // digit.
    const int dataStart = text.indexOf(QByteArray(80, '=')) + 82;
    // Only the part after the separator is lowered; the header sentences keep their spelling.
    QTest::newRow("text-lower-case-digits") << text.left(dataStart) + text.mid(dataStart).toLower() << "fw.pdfu"
                                            << int(xDFUResult::Ok) << 3 << 3 << true;
    QTest::newRow("text-lf-line-ends") << QByteArray(text).replace("\r\n", "\n") << "fw.pdfu" << int(xDFUResult::Ok)
                                       << 3 << 3 << true;
    QTest::newRow("upper-case-suffix-is-no-text-image") << text << "fw.PDFU" << notRecognised << 0 << 0 << false;

    // These images are still loaded, with file type 3 and the block count from the header, but
    // isComplete() must be false. They differ from a refusal, which leaves nothing behind.
    const int incomplete = xDFUResult::Incomplete;
    QByteArray shortLine = text;
    // With CR LF put back, the last line holds 254 digits, 127 bytes instead of 128.
    shortLine.chop(4); // two digits and CR LF off the last line
    QTest::newRow("text-short-line") << shortLine + "\r\n" << "fw.pdfu" << incomplete << 3 << 3 << false;
    QByteArray missingLine = text;
    // One whole data line: 256 digits and CR LF. Two lines remain against a count of 3.
    missingLine.chop(258);
    QTest::newRow("text-fewer-lines-than-count") << missingLine << "fw.pdfu" << incomplete << 3 << 3 << false;
    QTest::newRow("text-more-lines-than-count") << text + dataLines(plain, kScrambler).first() + "\r\n" << "fw.pdfu"
                                                << incomplete << 3 << 3 << false;
    // The replacement sentence gets its own correct checksum, so the length of 300 against 3 x 128
    // = 384 is the only mismatch.
    QTest::newRow("text-length-not-count-x-128")
        << QByteArray(text).replace(header(3, "384", "Binary data length"), header(3, "300", "Binary data length"))
        << "fw.pdfu" << incomplete << 3 << 3 << false;
    // Nine characters are one too few for a separator; the dataSentences rows show that ten will
    // do.
    QTest::newRow("text-no-separator") << QByteArray(text).replace(QByteArray(80, '='), "=========") << "fw.pdfu"
                                       << incomplete << 3 << 3 << false;
    // 65539 is 65536 + 3, so its low 16 bits equal the real number of lines. The stored count
    // reads 3, yet the image must not pass as complete.
    QTest::newRow("text-count-beyond-16-bits")
        << QByteArray(text).replace(header(1, "3", "Block count"), header(1, "65539", "Block count")) << "fw.pdfu"
        << incomplete << 3 << 3 << false;

    QByteArray nonHex = text;
    nonHex[dataStart + 100] = 'G';
    QTest::newRow("text-pair-not-hex") << nonHex << "fw.pdfu" << int(xDFUResult::BadText) << 0 << 0 << false;
    QByteArray signedPair = text;
    // A general number parser would accept a sign in front of one hex digit, so this row demands
    // that both characters of a pair are digits.
    signedPair[dataStart] = '+';
    QTest::newRow("text-pair-with-sign") << signedPair << "fw.pdfu" << int(xDFUResult::BadText) << 0 << 0 << false;
}

void tst_xDFU::recognition()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(int, fileType);
    QFETCH(int, blocks);
    QFETCH(bool, complete);

    // The same bytes through the stream reader and through a real file.
    for (bool fromFile : {false, true}) {
        // A new object for each pass, so the file pass cannot succeed on state left by the stream
        // pass.
        xDFU dfu;
        dfu.setScrambler(kScrambler);
        xDFUResult result;
        if (fromFile) {
            const QString path = QDir(folder()).filePath(name);
            QVERIFY(writeFile(path, bytes));
            dfu.m_InputFile = path8(path);
            result = dfu.checkInputFile();
        } else {
            result = check(dfu, bytes, name.toStdString());
        }
        QCOMPARE(int(result.code), code);
        // Ties the text to the code: a message is present exactly when the result is not Ok,
        // Incomplete included.
        QCOMPARE(result.message.empty(), code == xDFUResult::Ok);
        const bool loaded = code == xDFUResult::Ok || code == xDFUResult::Incomplete;
        QCOMPARE(dfu.m_IsLoaded, loaded);
        QCOMPARE(dfu.m_FileType, fileType);
        QCOMPARE(dfu.getTotalBlockCount(), blocks);
        QCOMPARE(dfu.isComplete(), complete);
        if (!loaded) {
            // Nothing of a refused file can be handed out.
            QVERIFY(dfu.getBlock(0).empty());
            QVERIFY(dfu.getOneDfuData(0).empty());
            QVERIFY(dfu.m_BinData.empty());
        }
    }
}

// A text image past the most a 16-bit block count holds is refused by its
// size, before a byte of it is read (a file with no line end among them).
void tst_xDFU::textImageTooLarge()
{
    const QString path = QDir(folder()).filePath(QStringLiteral("huge.pdfu"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte past the limit, and resize fills the file with zeros without writing data. The file
    // is closed before the check so that xDFU sees its final size.
    QVERIFY(file.resize(qint64(xDFU::MaxTextImageBytes) + 1)); // sparse: no disk taken
    file.close();
    xDFU dfu;
    dfu.setScrambler(kScrambler);
    dfu.m_InputFile = path8(path);
    const xDFUResult result = dfu.checkInputFile();
    QCOMPARE(int(result.code), int(xDFUResult::TooLarge));
    QVERIFY(!dfu.m_IsLoaded);
    QVERIFY(dfu.m_BinData.empty());
}

void tst_xDFU::versionTwoImage()
{
    // Type 2 comes before type 1 here, so the block numbers must follow the order in the file and
    // not the type. The type 9 record must be passed over without an error and without being
    // counted.
    const QByteArray first = v2Record(2, QByteArray(256, 'A'));
    const QByteArray second = v2Record(1, QByteArray("short"));
    const QByteArray image = v2Record(4, "2.5") + first + v2Record(5, QByteArray("K765").leftJustified(256, 'x'))
                             + v2Record(3, "\x02") + v2Record(9, "unknown kind") + second;
    xDFU dfu;
    QVERIFY(check(dfu, image, "app.sbin").ok());
    QCOMPARE(dfu.m_FileType, 2);
    QCOMPARE(dfu.m_BlockSize, uint16_t(268));
    QCOMPARE(dfu.m_Version, std::string("2.5"));
    // A text without NUL is taken whole, at most 256 characters.
    QCOMPARE(dfu.m_ModelCode, std::string("K765") + std::string(252, 'x'));
    QCOMPARE(dfu.getTotalBlockCount(), 2);
    // A block is handed out as the whole 268-byte record, tag and head included, not just its 256
    // data bytes.
    const std::vector<uint8_t> block = dfu.getBlock(1);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.data()), int(block.size())), second);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dfu.getBlock(0).data()), 268), first);
}

void tst_xDFU::textHeader_data()
{
    // Each row feeds one header sentence and expects the other fields at their defaults: an empty
    // model, version "unknow", checksum 0 and no blocks.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("version");
    QTest::addColumn<qint64>("checksum");
    QTest::addColumn<int>("blocks");

    QTest::newRow("model") << header(4, "0", "AIS-B-CS") << "AIS-B-CS" << "unknow" << qint64(0) << 0;
    // The comma splits the text into one field too many, and the sentence is dropped rather than
    // read as "T5".
    QTest::newRow("model-with-comma-ignored") << header(4, "0", "T5,73") << "" << "unknow" << qint64(0) << 0;
    QTest::newRow("version") << header(5, "0", "2.0.1") << "" << "2.0.1" << qint64(0) << 0;
    // Held as qint64 so that the full unsigned 32-bit range compares as a positive number.
    QTest::newRow("checksum-all-32-bits") << header(6, "0xFFFFFFFF", "Checksum 0") << "" << "unknow"
                                          << qint64(0xFFFFFFFF) << 0;
    QTest::newRow("count-x-prefix") << header(1, "x1F", "Block count") << "" << "unknow" << qint64(0) << 31;
    QTest::newRow("count-trailing-letters") << header(1, "12abc", "Block count") << "" << "unknow" << qint64(0) << 12;
    QTest::newRow("count-no-number") << header(1, "abc", "Block count") << "" << "unknow" << qint64(0) << 0;
    // Only the first letter of the status field has to be C. The XOR of this text is 42h, not the
    // 00 given, and the version is still expected, so header sentences are read without matching
    // their checksum.
    QTest::newRow("status-letter-starting-with-C") << QByteArray("$PZRN,CX,DFU,1,5,0,3.1*00\r\n") << ""
                                                   << "3.1" << qint64(0) << 0;
    // Replacing text after the checksum was added leaves the digits stale. That is not why these
    // rows are ignored, as the row above shows; the changed field is.
    QTest::newRow("other-group-ignored") << header(5, "0", "3.1").replace("DFU", "CFG") << "" << "unknow"
                                         << qint64(0) << 0;
    QTest::newRow("reply-status-ignored") << header(5, "0", "3.1").replace(",C,", ",R,") << "" << "unknow"
                                          << qint64(0) << 0;
    // Without "*", the text field is what follows the last separator: dropped.
    QTest::newRow("no-checksum-loses-text-field") << QByteArray("$PZRN,C,DFU,1,5,0,3.1\r\n") << "" << "unknow"
                                                  << qint64(0) << 0;
    QTest::newRow("other-function-id") << QByteArray("$PZRN,C,DFU,2,5,0,3.1*00\r\n") << "" << "unknow" << qint64(0)
                                       << 0;
}

void tst_xDFU::textHeader()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, model);
    QFETCH(QString, version);
    QFETCH(qint64, checksum);
    QFETCH(int, blocks);

    xDFU dfu;
    dfu.setScrambler(kScrambler);
    // The result code is left alone, since an image without data lines is only a carrier here.
    // What counts is which fields the header sentence filled.
    check(dfu, line + QByteArray(80, '=') + "\r\n", "fw.pdfu");
    QCOMPARE(QString::fromStdString(dfu.m_ModelCode), model);
    QCOMPARE(QString::fromStdString(dfu.m_Version), version);
    QCOMPARE(qint64(dfu.getChecksum()), checksum);
    QCOMPARE(dfu.getTotalBlockCount(), blocks);
}

void tst_xDFU::eachCheckStartsClean()
{
    // One object serves all the checks below on purpose: each load must clear what the one before
    // it set.
    xDFU dfu;
    dfu.setScrambler(kScrambler);
    const QByteArray plain = padded128(counting(300));
    QVERIFY(check(dfu, textImage(plain, kScrambler, "T573", "1.0"), "a.pdfu").ok());
    QCOMPARE(dfu.m_Version, std::string("1.0"));

    // A text image without a version, model, count or length: none carried over.
    QByteArray stale = header(6, hex32(wordChecksum(plain)), "Checksum 0") + QByteArray(80, '=') + "\r\n";
    for (const QByteArray& line : dataLines(plain, kScrambler))
        stale += line + "\r\n";
    const xDFUResult result = check(dfu, stale, "b.pdfu");
    QCOMPARE(int(result.code), int(xDFUResult::Incomplete));
    QVERIFY(!dfu.isComplete());
    QCOMPARE(dfu.m_Version, std::string("unknow"));
    QCOMPARE(dfu.m_ModelCode, std::string());
    QCOMPARE(dfu.getTotalBlockCount(), 0);
    QCOMPARE(dfu.m_BinSize, 0);
    // The data lines are kept although the header gave no count, so the number of lines and
    // getTotalBlockCount() can differ.
    QCOMPARE(dfu.m_DfuData.size(), size_t(3));

    // A version 1 image after a text image keeps nothing of it.
    QVERIFY(check(dfu, v1Record(1, 8, "12345678") + v1End(), "c.sbin").ok());
    QCOMPARE(dfu.m_Version, std::string("unknow"));
    QCOMPARE(dfu.m_Checksum, 0u);
    QVERIFY(dfu.m_DfuData.empty());
    QVERIFY(dfu.m_BinData.empty());
    // The character codes 49 to 56 add up to 420. The sum covers the data bytes, not the tag,
    // length word or check byte.
    QCOMPARE(dfu.getOverallChecksum(), uint32_t('1' + '2' + '3' + '4' + '5' + '6' + '7' + '8'));

    // A file that does not open leaves no image behind.
    dfu.m_InputFile = path8(QDir(folder()).filePath(QStringLiteral("missing.sbin")));
    QCOMPARE(int(dfu.checkInputFile().code), int(xDFUResult::OpenFail));
    QVERIFY(!dfu.m_IsLoaded);
    QCOMPARE(dfu.getTotalBlockCount(), 0);
    QCOMPARE(dfu.getOverallChecksum(), 0u);
    // A folder is no image either.
    dfu.m_InputFile = path8(folder() + QStringLiteral("/x.pdfu"));
    // The folder carries a text image suffix, so the name alone must not get it past the open
    // step.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("x.pdfu")));
    QCOMPARE(int(dfu.checkInputFile().code), int(xDFUResult::OpenFail));
}

void tst_xDFU::dataSentences_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("expected");

    // 384 bytes give three lines, one more than the count of 2 in the header below, which lets the
    // rows set count and lines against each other.
    const QByteArrayList lines = dataLines(padded128(counting(384)), kScrambler);
    const QByteArray count2 = header(1, "2", "Block count") + QByteArray(80, '=') + "\r\n";
    // n counts from 0 while the sentence number counts from 1, so n = 0 yields block 1.
    QTest::newRow("first-block") << count2 + lines[0] + "\r\n" + lines[1] + "\r\n" << 0
                                 << tstSentence::withChecksum("$PZRN,C,DFU,2,1,128," + lines[0]);
    // n may equal the count, but only if a line exists there. Here it does not and the result is
    // empty; the next row has a third line and gets sentence 3.
    QTest::newRow("n-at-count-without-line") << count2 + lines[0] + "\r\n" + lines[1] + "\r\n" << 2 << QByteArray();
    QTest::newRow("n-at-count-with-extra-line") << count2 + lines.join("\r\n") + "\r\n" << 2
                                                << tstSentence::withChecksum("$PZRN,C,DFU,2,3,128," + lines[2]);
    QTest::newRow("n-above-count") << count2 + lines.join("\r\n") + "\r\n" << 3 << QByteArray();
    QTest::newRow("negative-n") << count2 + lines[0] + "\r\n" << -1 << QByteArray();
    // The blank line after the separator counts as a data line of 0 bytes, so a sentence with an
    // empty data field comes back instead of nothing.
    QTest::newRow("ten-equals-then-empty-block-0")
        << header(1, "1", "Block count") + "==========\r\n\r\n" << 0 << tstSentence::withChecksum("$PZRN,C,DFU,2,1,0,");
    // Three digits give a size of 3 / 2 = 1, while the text itself is passed on with all three
    // characters.
    QTest::newRow("odd-digit-not-counted") << header(1, "1", "Block count") + "==========\r\nABC\r\n" << 0
                                           << tstSentence::withChecksum("$PZRN,C,DFU,2,1,1,ABC");
}

void tst_xDFU::dataSentences()
{
    QFETCH(QByteArray, image);
    QFETCH(int, n);
    QFETCH(QByteArray, expected);

    xDFU dfu;
    dfu.setScrambler(kScrambler);
    check(dfu, image, "fw.pdfu");
    // Makes sure that an empty sentence comes from the choice of n and not from an image that
    // failed to load.
    QVERIFY(dfu.m_IsLoaded);
    QCOMPARE(QByteArray::fromStdString(dfu.getOneDfuData(n)), expected);
}

void tst_xDFU::convertToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");

    QTest::newRow("hex-all-bits") << "0xFFFFFFFF" << qint64(0xFFFFFFFF);
    QTest::newRow("x-prefix") << "x1F" << qint64(31);
    QTest::newRow("hex-lower-case") << "0xd0d1d2d3" << qint64(0xD0D1D2D3);
    QTest::newRow("decimal-stops-at-letter") << "12abc" << qint64(12);
    QTest::newRow("no-number") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("prefix-only") << "0x" << qint64(0);
    QTest::newRow("leading-blanks") << "  42" << qint64(42);
    // The result is the low 32 bits of a wider value, so -1 reads as FFFFFFFFh and, in the next
    // row, 2^32 + 1 as 1.
    QTest::newRow("negative-low-32-bits") << "-1" << qint64(0xFFFFFFFF);
    QTest::newRow("above-32-bits-cut") << "4294967297" << qint64(1);
    // Past 64 bits nothing is cut or clamped: the result is 0. The hex row after it is 2^64, the
    // first value that no longer fits.
    QTest::newRow("outside-64-bits") << "99999999999999999999" << qint64(0);
    QTest::newRow("hex-outside-64-bits") << "0x10000000000000000" << qint64(0);
    QTest::newRow("hex-stops-at-non-digit") << "0x1g" << qint64(1);
    // Only a small x introduces hex. Read as decimal, the text has no leading digit and gives 0.
    QTest::newRow("capital-X-is-decimal") << "X1F" << qint64(0);
}

void tst_xDFU::convertToInt()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(qint64(xDFU::convertToInt(text.toStdString())), value);
}

void tst_xDFU::headerSentences_data()
{
    QTest::addColumn<int>("subId");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");
    QTest::addColumn<QByteArray>("expected");

    // Written out in full, checksum and line end included, so that this row and the next do not
    // depend on tstSentence. The XOR of the characters between $ and * is 52h.
    QTest::newRow("model-code") << 4 << qint64(0) << "T573" << 10 << QByteArray("$PZRN,C,DFU,1,4,0,T573*52\r\n");
    QTest::newRow("block-count") << 1 << qint64(3) << "Block count" << 10
                                 << QByteArray("$PZRN,C,DFU,1,1,3,Block count*3B\r\n");
    QTest::newRow("checksum-hex") << 6 << qint64(0xD0D1D2D3) << "Checksum 0" << 16
                                  << tstSentence::withChecksum("$PZRN,C,DFU,1,6,0xD0D1D2D3,Checksum 0");
    QTest::newRow("hex-zero-filled") << 7 << qint64(0x1F) << "Checksum 1" << 16
                                     << tstSentence::withChecksum("$PZRN,C,DFU,1,7,0x0000001F,Checksum 1");
    // Base 10 is asked for, yet a value below -32768 is written as its 32-bit pattern: -32769 is
    // FFFF7FFFh. The next row fixes the last value that stays decimal.
    QTest::newRow("below-minus-32768-as-hex") << 3 << qint64(-32769) << "x" << 10
                                              << tstSentence::withChecksum("$PZRN,C,DFU,1,3,0xFFFF7FFF,x");
    QTest::newRow("minus-32768-decimal") << 3 << qint64(-32768) << "x" << 10
                                         << tstSentence::withChecksum("$PZRN,C,DFU,1,3,-32768,x");
}

void tst_xDFU::headerSentences()
{
    QFETCH(int, subId);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(xDFU::genPZRN(1, subId, value, text.toStdString(), base)), expected);
}

void tst_xDFU::codeBlockRoundTrip_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dataRecords");

    // The count is size / 256 + 1, so an exact multiple gets one more record made of padding only:
    // 256 bytes give 2 records and an empty input gives 1.
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("256") << 256 << 2;
    QTest::newRow("300") << 300 << 2;
    QTest::newRow("512") << 512 << 3;
    QTest::newRow("700") << 700 << 3;
}

void tst_xDFU::codeBlockRoundTrip()
{
    QFETCH(int, size);
    QFETCH(int, dataRecords);

    const QByteArray raw = counting(size);
    const QString in = QDir(folder()).filePath(QStringLiteral("app.bin"));
    const QString out = QDir(folder()).filePath(QStringLiteral("app.sbin"));
    QVERIFY(writeFile(in, raw));

    xDFU dfu;
    dfu.setScrambler(kScrambler);
    dfu.m_InputFile = path8(in);
    dfu.m_OutputFile = path8(out);
    const xDFUResult result = dfu.convertBinToSbin();
    QVERIFY2(result.ok(), result.message.c_str());

    // Every data record full length (00h 11h), zero-padded before scrambling.
    QByteArray expected;
    quint32 storedSum = 0;
    for (int r = 0; r < dataRecords; ++r) {
        // Past the end of raw, mid() returns an empty array, which becomes 256 zeros and,
        // scrambled, 256 bytes of BCh. Padding after scrambling would leave plain zeros and not
        // match.
        const QByteArray data = scrambled(raw.mid(r * 256, 256).leftJustified(256, '\0'), kScrambler);
        expected += v1Record(1, 256, data);
        // Adds up the stored, scrambled bytes, because the reader below has no scrambler and can
        // only sum what is in the file.
        for (char c : data)
            storedSum += quint8(c);
    }
    expected += v1End();
    const QByteArray written = readFile(out);
    // One more record than dataRecords for the end record; 300 bytes give 3 x 263 = 789.
    QCOMPARE(written.size(), (dataRecords + 1) * 263);
    QCOMPARE(written, expected);
    // The converter must leave no temporary file next to a finished image.
    QVERIFY(!QFileInfo::exists(out + ".tmp"));

    xDFU reader;
    reader.m_InputFile = path8(out);
    QVERIFY(reader.checkInputFile().ok()); // no scrambler needed to read a code-block image
    QCOMPARE(reader.m_FileType, 1);
    QCOMPARE(reader.getTotalBlockCount(), dataRecords + 1);
    QCOMPARE(reader.getOverallChecksum(), storedSum);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(reader.getBlock(dataRecords).data()), 263), v1End());
    // getBlock also leaves the record it returned in this member, so the size is checked before
    // the next call asks for a block that does not exist.
    QCOMPARE(reader.m_CurrentBlock.size(), size_t(263));
    QVERIFY(reader.getBlock(dataRecords + 1).empty());
}

void tst_xDFU::textImageRoundTrip_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<xDFUScrambler>("scrambler");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<qint64>("checksum"); // -1: not given here

    const xDFUScrambler identity{0, 0};
    // An empty input is converted, not refused: the image has a header, a count of 0 and no data
    // lines.
    QTest::newRow("empty") << QByteArray() << kScrambler << 0 << qint64(0);
    QTest::newRow("128") << counting(128) << kScrambler << 1 << qint64(-1);
    QTest::newRow("700") << counting(700) << kScrambler << 6 << qint64(-1);
    // The word checksum covers the padding and is the same whatever the scrambler.
    QTest::newRow("300-zeros") << QByteArray(300, '\0') << kScrambler << 3 << qint64(0xFFFFFFFF);
    QTest::newRow("300-zeros-identity") << QByteArray(300, '\0') << identity << 3 << qint64(0xFFFFFFFF);
    // The first 256 bytes cancel out. The remaining 44, values 0 to 43, XOR to 2F2E2D2Ch, and the
    // 21 padding words invert that to D0D1D2D3h.
    QTest::newRow("300-counting") << counting(300) << kScrambler << 3 << qint64(0xD0D1D2D3);
    QTest::newRow("300-counting-identity") << counting(300) << identity << 3 << qint64(0xD0D1D2D3);
}

void tst_xDFU::textImageRoundTrip()
{
    QFETCH(QByteArray, raw);
    QFETCH(xDFUScrambler, scrambler);
    QFETCH(int, blocks);
    QFETCH(qint64, checksum);

    const QString in = QDir(folder()).filePath(QStringLiteral("app.rel.bin"));
    const QString out = QDir(folder()).filePath(QStringLiteral("SW_AIS_AtoN_1.0.pdfu"));
    QVERIFY(writeFile(in, raw));
    xDFU dfu;
    dfu.setScrambler(scrambler);
    dfu.m_InputFile = path8(in);
    dfu.m_OutputFile = path8(out);
    // Version and model are set before converting because they become header sentences of the
    // image.
    dfu.m_Version = "1.0";
    dfu.setModelCode("T573");
    const xDFUResult result = dfu.convertBinToPDFU();
    QVERIFY2(result.ok(), result.message.c_str());

    const QByteArray plain = padded128(raw);
    // These checks are on the test's own padding and, through the fixed checksum values, on
    // wordChecksum, before either is used to judge the converter.
    QCOMPARE(plain.size(), blocks * 128);
    QCOMPARE(plain.mid(raw.size()), QByteArray(plain.size() - raw.size(), '\xFF'));
    if (checksum >= 0)
        QCOMPARE(qint64(wordChecksum(plain)), checksum);
    QCOMPARE(readFile(out), textImage(plain, scrambler));
    // After converting, the size is that of the padded image, not of the input file: 384 for 300
    // bytes.
    QCOMPARE(dfu.m_FileSize, blocks * 128);
    QCOMPARE(dfu.getChecksum(), wordChecksum(plain));

    xDFU reader;
    reader.setScrambler(scrambler);
    reader.m_InputFile = path8(out);
    const xDFUResult read = reader.checkInputFile();
    QVERIFY2(read.ok(), read.message.c_str());
    QVERIFY(reader.isComplete());
    QCOMPARE(reader.m_FileType, 3);
    QCOMPARE(reader.getTotalBlockCount(), blocks);
    QCOMPARE(reader.m_BinSize, blocks * 128);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(reader.m_BinData.data()), int(reader.m_BinData.size())), plain);
    QCOMPARE(reader.getChecksum(), wordChecksum(plain));
    QCOMPARE(reader.calChecksum(), reader.getChecksum());
    QCOMPARE(reader.m_Version, std::string("1.0"));
    QCOMPARE(reader.m_ModelCode, std::string("T573"));
}

void tst_xDFU::notConfigured()
{
    const QString in = QDir(folder()).filePath(QStringLiteral("app.bin"));
    QVERIFY(writeFile(in, counting(300)));
    xDFU dfu; // no scrambler
    dfu.m_InputFile = path8(in);
    // Both converters must stop early enough that neither the image nor its temporary file
    // appears.
    for (bool text : {false, true}) {
        const QString out = QDir(folder()).filePath(text ? QStringLiteral("o.pdfu") : QStringLiteral("o.sbin"));
        dfu.m_OutputFile = path8(out);
        const xDFUResult result = text ? dfu.convertBinToPDFU() : dfu.convertBinToSbin();
        QCOMPARE(int(result.code), int(xDFUResult::NotConfigured));
        QVERIFY(QString::fromStdString(result.message).contains(QLatin1String("not configured")));
        QVERIFY(!QFileInfo::exists(out));
        QVERIFY(!QFileInfo::exists(out + ".tmp"));
    }

    // A text image's data cannot be checked without the scrambler...
    const QByteArray image = textImage(padded128(counting(300)), kScrambler);
    // The same dfu object goes on without a scrambler, so the refusal here and the success below
    // differ only in the kind of image.
    const xDFUResult result = check(dfu, image, "fw.pdfu");
    QCOMPARE(int(result.code), int(xDFUResult::NotConfigured));
    QVERIFY(!dfu.m_IsLoaded);
    QVERIFY(dfu.getOneDfuData(0).empty());
    // ...while a code-block image needs none.
    QVERIFY(check(dfu, v1Record(1, 4, "abcd") + v1End(), "app.sbin").ok());
}

void tst_xDFU::converterRefusals_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("version");
    QTest::addColumn<qint64>("inputSize"); // -1: no input file; -2: the input is a folder
    QTest::addColumn<QString>("output");   // below the test folder
    QTest::addColumn<int>("code");

    const int badText = xDFUResult::BadText;
    // Comma, asterisk, CR and LF have a meaning in a sentence, so a model or version holding one
    // would change the fields or end the line early. The converter has to refuse them.
    QTest::newRow("model-comma") << true << "T5,73" << "1.0" << qint64(300) << "o.pdfu" << badText;
    QTest::newRow("model-asterisk") << true << "T573*" << "1.0" << qint64(300) << "o.pdfu" << badText;
    QTest::newRow("model-cr") << true << "T573\r" << "1.0" << qint64(300) << "o.pdfu" << badText;
    QTest::newRow("version-lf") << true << "T573" << "1.0\nX" << qint64(300) << "o.pdfu" << badText;
    QTest::newRow("version-comma") << true << "T573" << "1,0" << qint64(300) << "o.pdfu" << badText;
    QTest::newRow("text-no-input") << true << "T573" << "1.0" << qint64(-1) << "o.pdfu" << int(xDFUResult::OpenFail);
    QTest::newRow("text-input-is-folder") << true << "T573" << "1.0" << qint64(-2) << "o.pdfu"
                                          << int(xDFUResult::OpenFail);
    QTest::newRow("sbin-no-input") << false << "" << "" << qint64(-1) << "o.sbin" << int(xDFUResult::OpenFail);
    // One byte past 65535 full blocks starts block 65536, which no longer fits in 16 bits.
    QTest::newRow("text-65536-blocks") << true << "T573" << "1.0" << qint64(65535 * 128 + 1) << "o.pdfu"
                                       << int(xDFUResult::TooLarge);
    // 65534 data records and the end record are the most a 16-bit count holds.
    QTest::newRow("sbin-65536-records") << false << "" << "" << qint64(65534 * 256) << "o.sbin"
                                        << int(xDFUResult::TooLarge);
    QTest::newRow("text-output-folder-missing") << true << "T573" << "1.0" << qint64(300) << "none/o.pdfu"
                                                << int(xDFUResult::CreateFail);
    // The target name is taken by a folder in an existing place, which is reported as WriteFail,
    // while a missing parent folder in the row before gives CreateFail.
    QTest::newRow("sbin-output-is-a-folder") << false << "" << "" << qint64(300) << "folder"
                                             << int(xDFUResult::WriteFail);
}

void tst_xDFU::converterRefusals()
{
    QFETCH(bool, text);
    QFETCH(QString, model);
    QFETCH(QString, version);
    QFETCH(qint64, inputSize);
    QFETCH(QString, output);
    QFETCH(int, code);

    const QDir dir(folder());
    const QString in = dir.filePath(QStringLiteral("app.bin"));
    // A folder takes the input's name here; for -1 neither branch runs and the name stays free.
    if (inputSize == -2) {
        QVERIFY(dir.mkdir(QStringLiteral("app.bin")));
    } else if (inputSize >= 0) {
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(inputSize)); // sparse: large inputs cost no disk
    }
    QVERIFY(dir.mkdir(QStringLiteral("folder")));
    const QString out = dir.filePath(output);
    // True for the rows whose output path can hold a file. They start with an older image in
    // place, to show that a refused conversion does not touch it.
    const bool previous = !output.contains('/') && output != QLatin1String("folder");
    if (previous)
        QVERIFY(writeFile(out, "previous image"));

    xDFU dfu;
    dfu.setScrambler(kScrambler);
    dfu.m_InputFile = path8(in);
    dfu.m_OutputFile = path8(out);
    dfu.m_Version = version.toStdString();
    dfu.setModelCode(model.toStdString());
    const xDFUResult result = text ? dfu.convertBinToPDFU() : dfu.convertBinToSbin();
    QCOMPARE(int(result.code), code);
    QVERIFY(!result.message.empty());
    // The other branch asks isFile() and not exists(), because the path "folder" does exist, as a
    // folder.
    if (previous)
        QCOMPARE(readFile(out), QByteArray("previous image"));
    else
        QVERIFY(!QFileInfo(out).isFile());
    QVERIFY(!QFileInfo::exists(out + ".tmp"));
}

void tst_xDFU::listLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");

    QTest::newRow("plain") << "app.sbin,1.2.3" << true << "app.sbin" << "1.2.3";
    // Both kinds of slash end the folder part, the suffix matches in any case, and the version
    // loses its outer blanks and line end while inner runs of blanks and tabs shrink to one space.
    QTest::newRow("folder-cut-version-simplified") << "C:\\fw\\app.SBIN,  V 1.0 \t  beta \r\n" << true << "app.SBIN"
                                                   << "V 1.0 beta";
    QTest::newRow("slash-folder-no-version") << "old/dir/app.sbin" << true << "app.sbin" << "";
    QTest::newRow("further-fields-ignored") << "app.sbin,1.0,2023-01-01" << true << "app.sbin" << "1.0";
    QTest::newRow("other-suffix") << "app.bin,1.0" << false << "" << "";
    // The suffix is what follows the last dot, so .sbin in the middle of a name does not count.
    QTest::newRow("sbin-not-last-suffix") << "app.sbin.txt,1.0" << false << "" << "";
    QTest::newRow("no-dot") << "sbin,1.0" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
    QTest::newRow("header-line") << "File,Version" << false << "" << "";
}

void tst_xDFU::listLines()
{
    QFETCH(QString, line);
    QFETCH(bool, used);
    QFETCH(QString, fileName);
    QFETCH(QString, version);

    const std::optional<xDFUListEntry> entry = xDFU::parseListLine(line.toStdString());
    QCOMPARE(entry.has_value(), used);
    // Unused lines give an empty optional, so the fields are compared only when there is an entry;
    // for the other rows the expected texts are mere fillers.
    if (entry) {
        QCOMPARE(QString::fromStdString(entry->fileName), fileName);
        QCOMPARE(QString::fromStdString(entry->version), version);
    }
}

// Runs the tests without an application object, so a test that needs an event loop would not work
// here. The moc output is included below because the Q_OBJECT class is defined in this source
// file, and it must follow that class.
QTEST_APPLESS_MAIN(tst_xDFU)
#include "tst_xDFU.moc"
