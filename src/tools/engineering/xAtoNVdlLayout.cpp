/*
 * Keeps the field tables of the AtoN configuration functions and derives from them the rows a page
 * shows, the reasons an input is refused and the bits that go out. functions() binds each table to
 * its id, box text and zero padding, and lookups by id go through function(). A caller takes names
 * and widths from rowsOf(), asks rowError() and keyError(), and only then calls write(), which
 * refuses nothing itself except an unknown id. Row numbers count just the fields with hasRow(), so
 * rowsOf(), rowField() and write() have to count alike.
 */
#include "xAtoNVdlLayout.h"

#include "core/xFieldText.h"

#include <iterator>

namespace {

using F = xVdlField;

constexpr F num(uint16_t bits, const char* name)
{
    return {F::Number, bits, name};
}
constexpr F txt(uint16_t bits, const char* name)
{
    return {F::Text, bits, name};
}
// Both are signed counts of 1/10000 minute: 90 degrees is 90 * 60 * 10000 = 54,000,000 and fits 27
// bits (up to 67,108,863), while 180 degrees is 108,000,000 and needs the 28th. The null name is
// not read, because names are taken only from fields with a row.
constexpr F Lat{F::Latitude, 27, nullptr};
constexpr F Lon{F::Longitude, 28, nullptr};

// The order of entries is both the order in the message and the order of the rows, so moving one
// changes both. Field widths and the filler from functions() add up to 74 bits: here 1 + 30 + 2 =
// 33, plus 41. With the 46 bits of the common head and the trailing byte that makes 128.
constexpr F MmsiConfig[] = {num(1, "Create/delete"), num(30, "MMSI of AtoN"), num(2, "Virtual, real or chained")};
// Functions 1, 9, 14 and 27 share this table, so an edit here changes four messages.
constexpr F Query[] = {num(1, "Channel selection"), num(5, "UTC hour"), num(6, "UTC minute"), num(12, "Start slot")};
// Two MMSI entries fill the message exactly (10 + 32 + 32 = 74), hence a filler of 0. The repeated
// names mean a row can be told apart only by its index.
constexpr F MmsiResponse[] = {num(10, "Number of MMSI to report"), num(30, "MMSI"), num(2, "Virtual, real or chained"),
                              num(30, "MMSI"), num(2, "Virtual, real or chained")};
// Latitude and longitude take no row, so "EPFS" is the fourth field but row 1.
constexpr F General1[] = {num(1, "Position accuracy"), Lat, Lon, num(4, "EPFS"), num(12, "Off-position threshold"),
                          num(1, "Acknowledgement procedure")};
constexpr F General2[] = {num(5, "Type of AtoN"),    num(9, "Dimension A"),      num(9, "Dimension B"),
                          num(6, "Dimension C"),     num(6, "Dimension D"),      num(8, "AtoN status bits"),
                          num(2, "Virtual AtoN flag")};
constexpr F General3[] = {num(12, "Receive channel 1"),  num(12, "Receive channel 2"), num(12, "Transmit channel 1"),
                          num(12, "Transmit channel 2"), num(4, "Power level"),        num(1, "Off-position behaviour"),
                          num(1, "Synch lost behaviour")};
// The name's 34 characters are spread over three messages as 12 + 12 + 10, at six bits each: 72,
// 72 and 60 bits.
constexpr F Name1[] = {txt(72, "Name of AtoN(1~12/34)")};
constexpr F Name2[] = {txt(72, "Name of AtoN(13~24/34)")};
constexpr F Name3[] = {txt(60, "Name of AtoN(25~34/34)")};
constexpr F GeneralResponse1[] = {num(12, "Off-position threshold"), Lat, Lon, num(1, "Behaviour for sync loss"),
                                  num(4, "Power level")};
constexpr F GeneralResponse2[] = {num(1, "Off-position behaviour"), num(12, "Receive channel 1"),
                                  num(12, "Receive channel 2"), num(12, "Transmit channel 1"),
                                  num(12, "Transmit channel 2")};
constexpr F FatdmaRates[] = {num(1, "Channel"),           num(1, "Enable/disable"),    num(6, "Message ID"),
                             num(3, "Message ID index"),  num(5, "FATDMA UTC hour"),   num(6, "FATDMA UTC minute"),
                             num(12, "FATDMA start slot"), num(24, "FATDMA slot interval")};
constexpr F RatdmaRates[] = {num(6, "Message ID"),
                             num(3, "Message ID index"),
                             num(1, "(0)RATDMA or (1)CSTDMA"),
                             num(5, "UTC hour for start slot channel 1"),
                             num(6, "UTC minute for channel 1"),
                             num(5, "UTC hour for start slot channel 2"),
                             num(6, "UTC minute for channel 2"),
                             num(17, "Time interval for channel 1"),
                             num(17, "Time interval for channel 2")};
constexpr F RatesResponse[] = {num(6, "Number of messages to report"), num(6, "Message ID"), num(3, "Message ID index"),
                               num(1, "Channel"),         num(5, "UTC hour"),       num(6, "UTC minute"),
                               num(12, "Start slot"),     num(24, "SSlot interval"), num(1, "(1)Enable/(0)disable")};
// The key block comes from its own input, which leaves the part number as row 0.
constexpr F EncryptionKey[] = {{F::KeyBlock, 64, nullptr}, num(2, "Part of encryption key")};
// The two zero bits bring the 46-bit head to 48, so the payload starts on a whole byte counted
// from the DAC. The 656 bits are a maximum (82 bytes); a shorter text makes a shorter message.
constexpr F Mcr[] = {{F::Zero, 2, nullptr}, {F::Bytes, 656, "Payload ASCII"}};
constexpr F ForceBroadcast[] = {num(6, "Message ID"),          num(3, "Message ID index"),
                                num(1, "Channel selection"),   num(5, "UTC hour for start slot"),
                                num(6, "UTC minute for start slot"), num(12, "Start slot")};
constexpr F VersionQuery[] = {num(1, "Channel selection"), num(5, "UTC hour"), num(6, "UTC minute"),
                              num(12, "Start slot"), num(4, "Kind of requested version information")};
constexpr F VersionResponse[] = {num(4, "Kind of requested version information"),
                                 txt(66, "Requested version information")};
// One number as wide as uint64_t, the widest that write() can split into two halves.
constexpr F Capability[] = {num(64, "Status of implementation for each function ID")};
constexpr F GeneralQuery[] = {num(1, "Channel selection"),     num(5, "UTC hour"),
                              num(6, "UTC minute"),            num(12, "Start slot"),
                              num(6, "Requested information"), num(4, "Requested kind of information"),
                              num(6, "Message ID of requested information")};
constexpr F OperationalTimes[] = {num(2, "Operational Mode"),    num(5, "Start time UTC hour"),
                                  num(6, "Start time UTC minute"), num(14, "Time interval between periods"),
                                  num(11, "Duration of period"), num(14, "Reference Year"),
                                  num(4, "Reference Month"),     num(5, "Reference Day")};
constexpr F MebControl[] = {num(6, "Message ID"),         num(3, "Message ID index"),
                            num(1, "Broadcast behaviour"), num(1, "Destination indicator"),
                            num(1, "Binary data flag"),   num(30, "Destination MMSI")};
// The 48-bit payload is a single decimal number in one row; write() sends it as 16 high bits and
// then 32 low bits.
constexpr F MebPayload[] = {num(6, "Message ID"),     num(3, "Message ID index"), num(4, "Total number of structures"),
                            num(4, "Sequence number"), num(6, "Payload length"),  num(48, "Payload")};
constexpr F Msg21Response[] = {num(5, "Type of AtoN"),    num(30, "Dimensions"),   num(8, "AtoN status bits"),
                               num(2, "Virtual AtoN flag"), num(1, "Position accuracy"), num(4, "EPFS type"),
                               num(1, "Acknowledgement procedure")};
constexpr F NameResponse[] = {txt(72, "Name of AtoN")};
constexpr F NameResponseLast[] = {txt(60, "Name of AtoN")};

// Taking the array by reference lets N be deduced, so the stored field count follows the table
// when an entry is added. The filler does not follow and has to be reduced by the width added.
template <size_t N>
constexpr xAtoNVdlLayout::Function fn(int id, const char* item, const F (&fields)[N], int filler,
                                      bool trailingByte = true)
{
    return {id, item, fields, int(N), filler, trailingByte};
}

// One half of the AES key's 16 hexadecimal digits.
uint32_t hexHalf(const QString& digits, int from)
{
    // Eight hexadecimal digits fill 32 bits exactly. A piece that is empty or does not parse gives
    // 0 without any notice, which is why keyError() has to be asked beforehand.
    return digits.mid(from, 8).toUInt(nullptr, 16);
}

constexpr int KeyDigits = 16;

// The key field's digits, the mask's unfilled places (blanks) taken out.
QString keyDigits(const QString& aesKey)
{
    QString digits = aesKey;
    // Removing the blanks makes a partly filled key shorter, and the length test in isKey() then
    // catches it. It also closes gaps, so later digits move forward.
    digits.remove(QLatin1Char(' '));
    return digits;
}

bool isKey(const QString& digits)
{
    if (digits.size() != KeyDigits)
        return false;
    for (const QChar c : digits)
        if (!c.isDigit() && (c.toLower() < QLatin1Char('a') || c.toLower() > QLatin1Char('f')))
            return false;
    return true;
}

// The field behind a function's row, null when the function uses no such row.
const F* rowField(int id, int row)
{
    const xAtoNVdlLayout::Function* f = xAtoNVdlLayout::function(id);
    if (f == nullptr || row < 0)
        return nullptr;
    // i walks all fields while k counts only those with a row. For function 3, row 1 skips
    // latitude and longitude and ends at i = 3.
    for (int i = 0, k = 0; i < f->fieldCount; ++i) {
        if (!f->fields[i].hasRow())
            continue;
        if (k++ == row)
            return &f->fields[i];
    }
    return nullptr;
}

} // namespace

const QList<xAtoNVdlLayout::Function>& xAtoNVdlLayout::functions()
{
    // Built once, on the first call, and never changed, so pointers into it stay valid for the
    // rest of the run. The ids have gaps (16 is followed by 20), so a position in this list is not
    // an id.
    static const QList<Function> list{
        fn(0, "(00) MMSI identification configuration", MmsiConfig, 41),
        fn(1, "(01) Query for AtoN MMSIs", Query, 50),
        fn(2, "(02) Query response for AtoN MMSIs", MmsiResponse, 0),
        fn(3, "(03) General AtoN configuration (ACF/ACG) part 1", General1, 1),
        fn(4, "(04) General AtoN configuration (ACF/ACG) part 2", General2, 29),
        fn(5, "(05) General AtoN configuration (ACF/ACG) part 3", General3, 20),
        fn(6, "(06) General AtoN configuration (ACG) part 4", Name1, 2),
        fn(7, "(07) General AtoN configuration (ACG) part 5", Name2, 2),
        fn(8, "(08) General AtoN configuration (ACG) part 6", Name3, 14),
        fn(9, "(09) Query for general AtoN configuration", Query, 50),
        fn(10, "(10) Query response general AtoN configuration part 1", GeneralResponse1, 2),
        fn(11, "(11) Query response general AtoN Configuration part 2", GeneralResponse2, 25),
        fn(12, "(12) FATDMA broadcast rates configuration (CBR)", FatdmaRates, 16),
        fn(13, "(13) RATDMA broadcast rates configuration (CBR)", RatdmaRates, 8),
        fn(14, "(14) Query for AtoN broadcast rates", Query, 50),
        fn(15, "(15) Query response AtoN broadcast rates", RatesResponse, 10),
        fn(16, "(16) Configuration encryption key (CEK)", EncryptionKey, 8),
        fn(20, "(20) MCR Configuration", Mcr, 0, false),
        fn(22, "(22) MCR Query response", Mcr, 0, false),
        fn(24, "(24) Force a broadcast (AFB)", ForceBroadcast, 41),
        fn(25, "(25) Query for version information (VER)", VersionQuery, 46),
        fn(26, "(26) Query response version information", VersionResponse, 4),
        fn(27, "(27) Query for AtoN function ID capability", Query, 50),
        fn(28, "(28) Query response AtoN function ID capability", Capability, 10),
        fn(34, "(34) General query request message", GeneralQuery, 34),
        fn(35, "(35) Configuration of receiver operational times (COP)", OperationalTimes, 13),
        fn(36, "(36) Query response receiver operational times", OperationalTimes, 13),
        fn(37, "(37) Payload control configuration for broadcast MEB", MebControl, 32),
        fn(38, "(38) Payload binary data for broadcast MEB", MebPayload, 3),
        fn(39, "(39) Query response Message 21 data configuration", Msg21Response, 23),
        fn(40, "(40) Query response AtoN name part 1", NameResponse, 2),
        fn(41, "(41) Query response AtoN name part 2", NameResponse, 2),
        fn(42, "(42) Query response AtoN name part 2", NameResponseLast, 14),
    };
    return list;
}

const xAtoNVdlLayout::Function* xAtoNVdlLayout::function(int id)
{
    // The loop variable has to stay a reference: the address returned is that of the list's own
    // element, and a copy would be gone after the return.
    for (const Function& f : functions()) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

// Keeps the order of functions(), so an index into these texts is also an index into that list.
QStringList xAtoNVdlLayout::itemTexts()
{
    QStringList out;
    for (const Function& f : functions())
        out << QString::fromLatin1(f.item);
    return out;
}

// An unknown id gives no rows and both flags false, which callers can use like any other result.
xAtoNVdlLayout::Result xAtoNVdlLayout::rowsOf(int id)
{
    Result r;
    const Function* f = function(id);
    if (f == nullptr)
        return r;
    for (int i = 0; i < f->fieldCount; ++i) {
        const xVdlField& field = f->fields[i];
        if (field.hasRow())
            r.rows << RowUse{QString::fromLatin1(field.name), field.bits, field.kind == xVdlField::Number};
        // Testing the latitude alone is enough, because each table that has Lat has Lon right
        // after it.
        r.positionEnabled |= field.kind == xVdlField::Latitude;
        r.aesKeyEnabled |= field.kind == xVdlField::KeyBlock;
    }
    return r;
}

xAtoNVdlLayout::Result xAtoNVdlLayout::write(int id, const QStringList& rows, int latitude, int longitude,
                                             const QString& aesKey, xData_AisMsgCodec& writer)
{
    const Function* f = function(id);
    if (f == nullptr)
        return {};
    int row = 0;
    for (int i = 0; i < f->fieldCount; ++i) {
        const xVdlField& field = f->fields[i];
        // The row index advances only for fields with a row, in step with rowsOf(). value()
        // returns an empty string past the end of the list, so a short list does no harm.
        const QString value = field.hasRow() ? rows.value(row++) : QString();
        switch (field.kind) {
        case xVdlField::Number: {
            const uint64_t v = xFieldText::wide(value);
            // appendFieldData() is given 32 bits at a time, so a wider number goes high part
            // first: for 48 bits the upper 16, then the lower 32.
            if (field.bits > 32) {
                writer.appendFieldData(static_cast<uint32_t>(v >> 32), field.bits - 32);
                writer.appendFieldData(static_cast<uint32_t>(v), 32);
            } else {
                writer.appendFieldData(static_cast<uint32_t>(v), field.bits);
            }
            break;
        }
        case xVdlField::Text:
            writer.appendFieldString(value.toUtf8().toStdString(), field.bits);
            break;
        case xVdlField::Latitude:
            // The cast keeps the two's complement pattern of a negative position: -1 becomes
            // 0xFFFFFFFF, whose low 27 bits are still -1 in a 27-bit signed field.
            writer.appendFieldData(static_cast<uint32_t>(latitude), field.bits);
            break;
        case xVdlField::Longitude:
            writer.appendFieldData(static_cast<uint32_t>(longitude), field.bits);
            break;
        case xVdlField::Bytes: {
            const QByteArray bytes = value.toUtf8();
            // The length is that of the text's UTF-8 bytes and not field.bits, so nothing here
            // holds the text to 82 bytes; rowError() does that.
            writer.appendBinData(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
            break;
        }
        case xVdlField::KeyBlock: {
            const QString digits = keyDigits(aesKey);
            // Digits 0 to 7 go first, then 8 to 15, so the block reads in the order it was typed.
            writer.appendFieldData(hexHalf(digits, 0), 32);
            writer.appendFieldData(hexHalf(digits, 8), 32);
            break;
        }
        case xVdlField::Zero:
            writer.appendSpare(field.bits);
            break;
        }
    }
    // Completes the 128 bits: function 6 has 46 + 72 bits, then 2 of filler and 8 of trailing
    // byte. Functions 20 and 22 add nothing here, as their length follows the payload.
    writer.appendSpare(f->filler);
    if (f->trailingByte)
        writer.appendSpare(8);
    return rowsOf(id);
}

// Also -1 for an unknown function or an unused row, so the result does not tell whether the row
// exists.
int xAtoNVdlLayout::maxBytes(int id, int row)
{
    const F* field = rowField(id, row);
    return field != nullptr && field->kind == xVdlField::Bytes ? PayloadAsciiMaxBytes : -1;
}

QString xAtoNVdlLayout::rowError(int id, int row, const QString& text)
{
    const F* field = rowField(id, row);
    if (field == nullptr)
        return QString();
    const QString name = QString::fromLatin1(field->name);
    switch (field->kind) {
    case xVdlField::Number: return xFieldText::bitsError(name, text, field->bits);
    // Converts the width to characters: 72 bits hold 12, 66 hold 11 and 60 hold 10.
    case xVdlField::Text: return xFieldText::sixBitError(name, text, field->bits / 6);
    case xVdlField::Bytes:
        // The text goes as its UTF-8 bytes: a NUL reads as the text's end at
        // a receiver, and half a surrogate pair has no bytes at all.
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A high surrogate needs a low one right after it. A low one met here has no partner,
            // since the loop steps over the second half of each good pair.
            const bool paired = c.isHighSurrogate() ? i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                                                    : !c.isLowSurrogate();
            // The position reported is 1-based and counts UTF-16 units, so a character outside the
            // basic plane counts as two. A NUL is shown as U+0000.
            if (c.unicode() == 0 || !paired)
                return QStringLiteral("%1: character %2 (U+%3) cannot go in the message")
                    .arg(name)
                    .arg(i + 1)
                    .arg(QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
            if (c.isHighSurrogate())
                ++i;
        }
        // Bytes are counted, not characters: 82 plain ASCII letters fit, but only 41 of a letter
        // such as é, which takes two bytes.
        if (text.toUtf8().size() <= PayloadAsciiMaxBytes)
            return QString();
        return QStringLiteral("%1: at most %2 bytes fit into the message").arg(name).arg(PayloadAsciiMaxBytes);
    default: return QString();
    }
}

QString xAtoNVdlLayout::keyError(int id, const QString& aesKey)
{
    // Asking rowsOf() first keeps a half-typed key from blocking functions that do not send it.
    if (!rowsOf(id).aesKeyEnabled || isKey(keyDigits(aesKey)))
        return QString();
    return QStringLiteral("AES Key: the key block needs all %1 hexadecimal digits").arg(KeyDigits);
}
