/*
 * Checks the reader that turns an armored AIS payload into bits and then takes fields, text and
 * whole bytes from it. The order is setEncapData(), convertToBinData(), then reads that start at
 * m_BitPos and move it forward. Most cases are written as short operation lists that run() plays
 * against one reader, so a row can check both the values and the position left behind. The
 * remaining tests cover the payload size limit and the reuse of one reader for several payloads,
 * where nothing of the last message may remain.
 */
#include "nmea/xAisMsg_MsgBase.h"

#include <QtTest>

namespace {

// Runs reader operations and returns what each gave:
//   u<n> / s<n>  field of n bits, unsigned / signed (result in decimal)
//   t<n>         text field of n bits (result as read)
//   r            remaining whole bytes (result in hex)
//   @            bit position and bits remaining, "pos/remain"
QStringList run(xAisMsg_MsgBase& reader, const QStringList& ops)
{
    // The reader is changed by each operation, so the order of ops matters and one result is added
    // for each.
    QStringList out;
    for (const QString& op : ops) {
        // For r and @ nothing follows the letter, so toInt() gives 0 and n is not used.
        const int n = op.mid(1).toInt();
        switch (op.at(0).toLatin1()) {
        case 'u':
            // The reader returns a signed number. Without the cast, 32 one bits would print as -1
            // and not as 4294967295.
            out << QString::number(uint32_t(reader.getFieldData(uint8_t(n), false)));
            break;
        case 's':
            out << QString::number(reader.getFieldData(uint8_t(n), true));
            break;
        case 't':
            out << QString::fromStdString(reader.getStringData(uint16_t(n)));
            break;
        case 'r':
            out << QString::fromLatin1(QByteArray::fromStdString(reader.getRestBinData()).toHex());
            break;
        default:
            out << QString("%1/%2").arg(reader.m_BitPos).arg(reader.remainBit());
        }
    }
    return out;
}

} // namespace

class tst_xAisMsg_MsgBase : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void payloadLimit_data();
    void payloadLimit();
    void setEncapDataForgetsTheLastHeader();
    void nextPayloadLeavesNoOldBits_data();
    void nextPayloadLeavesNoOldBits();
};

void tst_xAisMsg_MsgBase::fields_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("fillBits");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected");
    // Five characters less one fill bit: 29 bits.
    QTest::newRow("past-end-does-not-move") << "wwwww" << 1 << QStringList{"u30", "@", "u29", "@", "u1"}
                                            << QStringList{"0", "0/29", "536870911", "29/0", "0"};
    // P is 32, or 100000, and 0 adds six zeros; less four fill bits this leaves 10000000. Signed
    // that is -128, and the next row reads the same bits as 128.
    QTest::newRow("signed-8-on-0x80") << "P0" << 4 << QStringList{"s8"} << QStringList{"-128"};
    QTest::newRow("unsigned-8-on-0x80") << "P0" << 4 << QStringList{"u8"} << QStringList{"128"};
    // @ is 16, or 010000, so the eight bits are 01000000: the top bit is clear and the signed read
    // stays at 64.
    QTest::newRow("signed-positive-kept") << "@0" << 4 << QStringList{"s8"} << QStringList{"64"};
    QTest::newRow("signed-32-all-ones") << "wwwwww" << 4 << QStringList{"s32"} << QStringList{"-1"};
    QTest::newRow("unsigned-32-all-ones") << "wwwwww" << 4 << QStringList{"u32"} << QStringList{"4294967295"};
    // A width outside 1 to 32 gives 0 and leaves the position alone, so all 36 bits are still
    // there.
    QTest::newRow("width-0-and-33-give-0") << "wwwwww" << 0 << QStringList{"u0", "u33", "@"}
                                           << QStringList{"0", "0", "0/36"};
    // A real message 1 (values from gpsdecode): id 1, repeat 0, MMSI 366053209, status 3, turn 0.
    QTest::newRow("msg1-header-and-rot") << "15M67FC000G?ufbE`FepT@3n00Sa" << 0
                                         << QStringList{"u6", "u2", "u30", "u4", "s8", "@"}
                                         << QStringList{"1", "0", "366053209", "3", "0", "50/118"};
    QTest::newRow("text-120-bits-20-chars") << QString(20, '1') << 0 << QStringList{"t120", "@"}
                                            << QStringList{QString(20, 'A'), "120/0"};
    // A text width is rounded up to whole characters: 7 bits take two characters, 12 bits in all.
    QTest::newRow("text-7-bits-takes-two") << "12P0" << 0 << QStringList{"t7", "@"} << QStringList{"AB", "12/12"};
    // The reader keeps trailing @ characters, which the value 0 stands for, so a caller that wants
    // them gone must strip them.
    QTest::newRow("text-keeps-fill-and-spaces") << "1P00" << 0 << QStringList{"t24"} << QStringList{"A @@"};
    // Three characters less two fill bits are 16 bits. Two whole characters fit, and the last four
    // bits are neither read nor skipped.
    QTest::newRow("text-stops-at-end") << "123" << 2 << QStringList{"t120", "@"} << QStringList{"AB", "12/4"};
    // After four bits 26 remain: three bytes are taken, and the two bits that make no byte stay
    // unread.
    QTest::newRow("rest-bytes-leave-partial") << "wwwww" << 0 << QStringList{"u4", "r", "@"}
                                              << QStringList{"15", "ffffff", "28/2"};
    QTest::newRow("invalid-char-read-as-63") << "X" << 0 << QStringList{"u6"} << QStringList{"63"};
    QTest::newRow("empty-payload") << "" << 0 << QStringList{"u6", "t6", "r", "@"} << QStringList{"0", "", "", "0/0"};
}

void tst_xAisMsg_MsgBase::fields()
{
    QFETCH(QString, payload);
    QFETCH(int, fillBits);
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);
    xAisMsg_MsgBase reader;
    reader.setEncapData(payload.toStdString(), uint8_t(fillBits));
    reader.convertToBinData();
    // Set by hand so that the operations count from the payload's first bit, wherever the
    // conversion leaves the position.
    reader.m_BitPos = 0;
    QCOMPARE(run(reader, ops), expected);
}

void tst_xAisMsg_MsgBase::payloadLimit_data()
{
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("bits");
    // 1365 characters are 8190 bits and still fit. One more would make 8196, and then the whole
    // payload is dropped, not cut to size.
    QTest::newRow("1365-chars-fit") << 1365 << 8190;
    QTest::newRow("1366-chars-read-as-nothing") << 1366 << 0;
    QTest::newRow("very-long-read-as-nothing") << 100000 << 0;
}

void tst_xAisMsg_MsgBase::payloadLimit()
{
    QFETCH(int, chars);
    QFETCH(int, bits);
    xAisMsg_MsgBase reader;
    reader.setEncapData(std::string(size_t(chars), 'w'), 0);
    reader.convertToBinData();
    reader.m_BitPos = 0;
    QCOMPARE(int(reader.m_BitLen), bits);
    if (bits > 0) {
        // Reads the last character, at bit 8184, to show that the conversion reached the end of
        // the longest payload.
        reader.m_BitPos = bits - 6;
        QCOMPARE(reader.getFieldData(6, false), 63);
    }
}

void tst_xAisMsg_MsgBase::setEncapDataForgetsTheLastHeader()
{
    // The fields are filled with values of an earlier message. setEncapData() alone must reset
    // them, since convertToBinData() is not called here.
    xAisMsg_MsgBase reader;
    reader.m_MsgId = 5;
    reader.m_RepeatIndicator = 1;
    reader.m_UserId = 1234;
    reader.m_BinData[0] = 0xFF;
    reader.setEncapData("15M67FC000G?ufbE`FepT@3n00Sa", 2);
    // All ones mark a header that has not been read yet, so an old id can't be taken for the new
    // message's.
    QCOMPARE(int(reader.m_MsgId), 255);
    QCOMPARE(int(reader.m_RepeatIndicator), 255);
    QCOMPARE(reader.m_UserId, 0xFFFFFFFFu);
    QCOMPARE(int(reader.m_FillBits), 2);
    QCOMPARE(int(reader.m_BinData[0]), 0);
}

void tst_xAisMsg_MsgBase::nextPayloadLeavesNoOldBits_data()
{
    // A reader de-armors a long payload of all ones, then the next one: the
    // buffer holds the next one's bytes and zeros after them.
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("fillBits");
    QTest::addColumn<QByteArray>("bytes"); // the buffer's first bytes, hex
    // The character 1 is 000001, which packs from the top bit down as 00000100, or 04.
    QTest::newRow("one-character") << "1" << 0 << QByteArray("04000000");
    QTest::newRow("fill-bits-cleared") << "www" << 4 << QByteArray("fffc0000"); // 14 ones, 4 zero fill bits
    // Six fill bits would be a whole character, so the payload is refused and the buffer ends up
    // all zero.
    QTest::newRow("refused-fill-bits") << "www" << 6 << QByteArray("00000000");
    QTest::newRow("empty") << "" << 0 << QByteArray("00000000");
    QTest::newRow("outside-alphabet-as-63") << "X" << 0 << QByteArray("fc000000");
}

void tst_xAisMsg_MsgBase::nextPayloadLeavesNoOldBits()
{
    QFETCH(QString, next);
    QFETCH(int, fillBits);
    QFETCH(QByteArray, bytes);
    xAisMsg_MsgBase reader;
    // 200 characters of ones fill the first 150 bytes with 0xFF, so a byte the next payload fails
    // to clear is seen.
    reader.setEncapData(std::string(200, 'w'), 0);
    reader.convertToBinData();
    reader.setEncapData(next.toStdString(), uint8_t(fillBits));
    reader.convertToBinData();
    // This constructor copies the bytes, so the last comparison is against a snapshot and not
    // against the live buffer.
    const QByteArray buffer(reinterpret_cast<const char*>(reader.m_BinData), sizeof reader.m_BinData);
    // bytes holds hex text, two digits for each byte, hence the division by two.
    QCOMPARE(buffer.left(bytes.size() / 2).toHex(), bytes);
    QCOMPARE(buffer.mid(bytes.size() / 2), QByteArray(buffer.size() - bytes.size() / 2, '\0'));
    // De-armoring the same payload again gives the same buffer.
    reader.convertToBinData();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(reader.m_BinData), sizeof reader.m_BinData), buffer);
}

QTEST_APPLESS_MAIN(tst_xAisMsg_MsgBase)
#include "tst_xAisMsg_MsgBase.moc"
