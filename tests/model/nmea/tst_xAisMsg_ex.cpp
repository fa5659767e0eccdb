/*
 * Checks the bit and character helpers on plain byte arrays, without a message object.
 * pickFieldData() takes a field of up to 32 bits, counted from the top bit of the first byte.
 * ConvertString_6to8() turns armored characters into readable text, and I62_ConvAscii2Six() packs
 * them into bytes. The two treat a character outside the alphabet differently: the text gets a
 * 0xFF byte, the packed form the value 63.
 */
#include "nmea/xAisMsg_ex.h"

#include <QtTest>

class tst_xAisMsg_ex : public QObject
{
    Q_OBJECT
private slots:
    void pickFieldData_data();
    void pickFieldData();
    void sixBitText_data();
    void sixBitText();
    void packSixBit_data();
    void packSixBit();
};

void tst_xAisMsg_ex::pickFieldData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("n");
    QTest::addColumn<uint>("expected");
    const QByteArray b = QByteArray::fromHex("0123456789abcdef");
    QTest::newRow("first-nibble") << b << 0 << 4 << 0x0u;
    QTest::newRow("second-nibble") << b << 4 << 4 << 0x1u;
    // Bits 4 to 11 are the low half of 0x01 and the high half of 0x23, which gives 0x12.
    QTest::newRow("across-two-bytes") << b << 4 << 8 << 0x12u;
    QTest::newRow("one-bit") << b << 7 << 1 << 1u;
    QTest::newRow("32-aligned") << b << 0 << 32 << 0x01234567u;
    QTest::newRow("32-unaligned-five-bytes") << b << 4 << 32 << 0x12345678u;
    // Bits 7 to 38 touch five bytes: 0x0123456789 shifted right by one, low 32 bits, is
    // 0x91A2B3C4. A 32-bit working value would lose bits here.
    QTest::newRow("32-at-bit-7-five-bytes") << b << 7 << 32 << 0x91A2B3C4u;
    // The field starts at 0xD6A63EC0 and leaves out its last two bits: shifted right by two, that
    // is 0x35A98FB0.
    QTest::newRow("30-bit-mmsi-at-8") << QByteArray::fromHex("15d6a63ec0") << 8 << 30 << 0x35A98FB0u;
    QTest::newRow("last-bits-of-buffer") << b << 60 << 4 << 0xFu;
    QTest::newRow("n-0-gives-0") << b << 0 << 0 << 0u;
    QTest::newRow("n-33-gives-0") << b << 0 << 33 << 0u;
}

void tst_xAisMsg_ex::pickFieldData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, pos);
    QFETCH(int, n);
    QFETCH(uint, expected);
    // Only the bytes the field touches may be read: the copy ends right after them.
    const int last = n > 0 ? (pos + n - 1) / 8 : 0;
    // For position 4 and width 32 the last byte touched is 35 / 8 = 4, so five bytes are copied.
    // The minimum keeps the copy within the source.
    std::vector<uint8_t> exact(bytes.constData(), bytes.constData() + std::min(bytes.size(), last + 1));
    QCOMPARE(xAisMsg_ex::pickFieldData(exact.data(), uint16_t(pos), uint8_t(n)), uint32_t(expected));
    // A null buffer gives 0 for all positions and widths in the table.
    QCOMPARE(xAisMsg_ex::pickFieldData(nullptr, uint16_t(pos), uint8_t(n)), 0u);
}

void tst_xAisMsg_ex::sixBitText_data()
{
    // Byte arrays, not QString, because the expected text can hold a 0xFF byte, which is not valid
    // UTF-8.
    QTest::addColumn<QByteArray>("armored");
    QTest::addColumn<QByteArray>("text");
    // Only the trailing @ characters, value 0, are removed. The space before them, value 32, is
    // part of the text and stays.
    QTest::newRow("space-then-fill-removed") << QByteArray("P000") << QByteArray(" ");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("letters") << QByteArray("1234") << QByteArray("ABCD");
    QTest::newRow("trailing-spaces-stay") << QByteArray("1PP") << QByteArray("A  ");
    QTest::newRow("only-fill") << QByteArray("000") << QByteArray();
    // A zero value between letters is kept as @, so stripping works from the end and stops at the
    // first other character.
    QTest::newRow("inner-fill-stays") << QByteArray("101") << QByteArray("A@A");
    QTest::newRow("value-63-question-mark") << QByteArray("w") << QByteArray("?");
    QTest::newRow("invalid-gives-ff") << QByteArray("1X") << QByteArray("A\xFF");
}

void tst_xAisMsg_ex::sixBitText()
{
    QFETCH(QByteArray, armored);
    QFETCH(QByteArray, text);
    const std::string got = xAisMsg_ex::ConvertString_6to8(std::string_view(armored.constData(), size_t(armored.size())));
    QCOMPARE(QByteArray::fromStdString(got), text);
}

void tst_xAisMsg_ex::packSixBit_data()
{
    QTest::addColumn<QByteArray>("armored");
    QTest::addColumn<QByteArray>("bytes");
    // Four characters are only 24 bits, yet four bytes come back, so the result's size is no
    // measure of the bits in it.
    QTest::newRow("four-chars-four-bytes-last-zero") << QByteArray("1000") << QByteArray::fromHex("04000000");
    QTest::newRow("one-char-one-byte") << QByteArray("w") << QByteArray::fromHex("fc");
    // Even an empty text gives one byte.
    QTest::newRow("empty-one-zero-byte") << QByteArray() << QByteArray::fromHex("00");
    // 18 one bits fill two bytes and the top two bits of the third.
    QTest::newRow("three-chars") << QByteArray("www") << QByteArray::fromHex("ffffc0");
    QTest::newRow("invalid-counts-63") << QByteArray("X0") << QByteArray::fromHex("fc00");
}

void tst_xAisMsg_ex::packSixBit()
{
    QFETCH(QByteArray, armored);
    QFETCH(QByteArray, bytes);
    const std::vector<uint8_t> got = xAisMsg_ex::I62_ConvAscii2Six(armored.toStdString());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(got.data()), int(got.size())), bytes);
}

QTEST_APPLESS_MAIN(tst_xAisMsg_ex)
#include "tst_xAisMsg_ex.moc"
