#pragma once
// The AtoN configuration functions sent over the VHF data link (DAC 990): the
// function list, each function's field layout after the common head (DAC,
// function id, AtoN MMSI), and the one writer that puts a layout's fields into
// the bit writer from the composer's rows. Every function but 20 and 22 makes
// a configuration message of 128 bits.
//
// What is shown is what is sent: rowError() and keyError() say why a row or
// the key cannot go as it stands (a number its field cannot hold whole, a
// character without a six-bit code, a text longer than its field, a key
// without all its 16 digits); the composer then writes nothing.

#include "nmea/xData_AisMsgCodec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct xVdlField
{
    enum Kind : uint8_t {
        Number,    // a row read by the number rule; its low bits (see write())
        Text,      // a row as bits / 6 six-bit characters
        Latitude,  // the position editor's latitude, 27 bits, no row
        Longitude, // the position editor's longitude, 28 bits, no row
        Bytes,     // a row's UTF-8 bytes, 8 bits each
        KeyBlock,  // the AES key field's 64 bits, no row
        Zero,      // zero bits, no row
    };
    Kind kind;
    uint16_t bits;
    const char* name;

    bool hasRow() const { return kind == Number || kind == Text || kind == Bytes; }
};

class xAtoNVdlLayout
{
public:
    static constexpr int Dac = 990;
    static constexpr int MaxRows = 10;
    // Bits of a configuration message from its DAC on, for all but 20 and 22.
    static constexpr int ConfigBits = 128;
    static constexpr int CommonHeadBits = 46;
    // "Payload ASCII" of functions 20 and 22: 656 bits.
    static constexpr int PayloadAsciiMaxBytes = 82;

    struct Function
    {
        int id;
        const char* item;
        const xVdlField* fields;
        int fieldCount;
        int filler; // zero bits after the fields
        bool trailingByte; // 8 more zero bits
    };
    struct RowUse
    {
        QString name;
        int bitLen; // the field's width as the layout gives it (656 for "Payload ASCII")
        bool number = false; // a number field (a row without text then stands for nothing)
    };
    struct Result
    {
        QList<RowUse> rows; // the rows in use, from row 0
        bool positionEnabled = false;
        bool aesKeyEnabled = false;
    };

    // The 33 functions in the order of the function box.
    static const QList<Function>& functions();
    static const Function* function(int id);
    static QStringList itemTexts();

    // Writes the function's fields, filler and trailing byte after the common
    // head already in the writer. Rows are read by index (missing rows read as
    // empty); positions in 1/10000 minute. A number is written in its field's
    // whole width (up to 64 bits). The key block is the AES key field's 16
    // hexadecimal digits. An unknown id writes nothing and uses no row. What
    // rowError() or keyError() refuses is not written as shown: check first.
    static Result write(int id, const QStringList& rows, int latitude, int longitude, const QString& aesKey,
                        xData_AisMsgCodec& writer);
    // Names and widths of the rows a function uses, without writing.
    static Result rowsOf(int id);

    // The most bytes a row may hold ("Payload ASCII": 82), -1 for no limit.
    static int maxBytes(int id, int row);
    // Why a row's text cannot go as shown under the function (empty when it
    // can, and for a row the function does not use): a number must be a
    // decimal number from 0 to the largest its field holds; a text six-bit
    // characters only, no more than its field holds; "Payload ASCII" no
    // more than maxBytes bytes, no NUL and no half surrogate pair.
    static QString rowError(int id, int row, const QString& text);
    // Why the AES key field cannot go as the key block: it must hold all 16
    // hexadecimal digits (blanks are the mask's unfilled places). Empty when
    // it can, and for a function without a key block.
    static QString keyError(int id, const QString& aesKey);
};
