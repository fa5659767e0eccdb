/*
 * Checks the writer that packs fields, spare bits, text and whole bytes into an AIS message, top
 * bit first. As for the reader, the cases are operation lists, which run() plays against one
 * writer. The tests look at the exact bits, at the stop at MaxBits when more is asked for, and at
 * a round trip. In that last test the written bytes are armored by convertBinToEncap() and read
 * back through xAisMsg_MsgBase, so writer, armoring and reader must agree.
 */
#include "nmea/xAisMsg_MsgBase.h"
#include "nmea/xData_AisMsgCodec.h"
#include "nmea/xNmea0183_ex.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// Writer operations: "f<value>:<n>" field, "s<n>" spare, "t<text>:<n>" text,
// "b<hex>" whole bytes.
void run(xData_AisMsgCodec& w, const QStringList& ops)
{
    for (const QString& op : ops) {
        const QString arg = op.mid(1);
        // The last colon separates the width, so the text itself may contain colons. Spare and
        // byte operations have none and don't use this value.
        const int colon = arg.lastIndexOf(':');
        switch (op.at(0).toLatin1()) {
        case 'f':
            // Base 0 lets toUInt() accept both decimal and 0x values.
            w.appendFieldData(arg.left(colon).toUInt(nullptr, 0), arg.mid(colon + 1).toInt());
            break;
        case 's':
            w.appendSpare(arg.toInt());
            break;
        case 't':
            w.appendFieldString(arg.left(colon).toStdString(), arg.mid(colon + 1).toInt());
            break;
        default: {
            const QByteArray bytes = QByteArray::fromHex(arg.toLatin1());
            w.appendBinData(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
        }
        }
    }
}

QByteArray written(const xData_AisMsgCodec& w)
{
    // Bits are rounded up to whole bytes, so 30 bits give four bytes and the unused low bits are
    // compared as well.
    return QByteArray(reinterpret_cast<const char*>(w.getBinDatAddr()), (w.getBitLen() + 7) / 8);
}

} // namespace

class tst_xData_AisMsgCodec : public QObject
{
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void neverWritesPastItsBuffer_data();
    void neverWritesPastItsBuffer();
    void readerReadsWhatWriterWrote();
};

void tst_xData_AisMsgCodec::write_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("bytes");
    // A is 000001 and B is 000010, which pack to 04 20; the other 18 bits are zero characters.
    QTest::newRow("text-AB-30-bits-pads-with-0") << QStringList{"tAB:30"} << 30 << QByteArray::fromHex("04200000");
    // A width of -1 writes the whole text at six bits a character.
    QTest::newRow("text-AB-whole") << QStringList{"tAB:-1"} << 12 << QByteArray::fromHex("0420");
    QTest::newRow("text-empty-whole-nothing") << QStringList{"t:-1"} << 0 << QByteArray();
    QTest::newRow("text-5-bits-nothing") << QStringList{"tAB:5"} << 0 << QByteArray();
    QTest::newRow("text-cut-to-width") << QStringList{"tABC:12"} << 12 << QByteArray::fromHex("0420");
    // Ten bits hold one whole character. The four left over are not written, so the next field
    // lands in bit 6 and the total is 7, not 11.
    QTest::newRow("text-leftover-bits-not-advanced") << QStringList{"tA:10", "f1:1"} << 7
                                                     << QByteArray::fromHex("06");
    // There is no conversion to upper case: 0x61 keeps its low six bits, 100001, which stand for
    // an exclamation mark.
    QTest::newRow("text-low-six-bits-of-lower-case") << QStringList{"ta:6"} << 6 << QByteArray::fromHex("84");
    QTest::newRow("field-low-bits-only") << QStringList{"f0xFFFF:4"} << 4 << QByteArray::fromHex("f0");
    QTest::newRow("field-negative-two-complement") << QStringList{"f0xFFFFFF80:8"} << 8 << QByteArray::fromHex("80");
    // The four spare bits push a 32-bit value over five bytes, the last of which is only half
    // used.
    QTest::newRow("field-32-across-five-bytes") << QStringList{"s4", "f0x12345678:32"} << 36
                                                << QByteArray::fromHex("0123456780");
    QTest::newRow("field-width-0-and-33-nothing") << QStringList{"f1:0", "f1:33"} << 0 << QByteArray();
    // One bit, six zeros and one bit make 10000001, so spare bits move the position and leave
    // zeros.
    QTest::newRow("spare-leaves-zeros") << QStringList{"f1:1", "s6", "f1:1"} << 8 << QByteArray::fromHex("81");
    QTest::newRow("spare-negative-nothing") << QStringList{"s-5"} << 0 << QByteArray();
    QTest::newRow("bytes-at-boundary") << QStringList{"f0xAB:8", "bCDEF"} << 24 << QByteArray::fromHex("abcdef");
    QTest::newRow("bytes-none") << QStringList{"b"} << 0 << QByteArray();
}

void tst_xData_AisMsgCodec::write()
{
    QFETCH(QStringList, ops);
    QFETCH(int, bits);
    QFETCH(QByteArray, bytes);
    xData_AisMsgCodec w;
    run(w, ops);
    QCOMPARE(int(w.getBitLen()), bits);
    QCOMPARE(written(w), bytes);
    // A copy carries the same bits; reset clears them.
    const xData_AisMsgCodec copy = w;
    QCOMPARE(written(copy), bytes);
    w.reset();
    QCOMPARE(int(w.getBitLen()), 0);
    // The whole buffer is compared, not just the part that was used, since leftover ones would
    // show up in later spare bits.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(w.getBinDatAddr()), xData_AisMsgCodec::BufferBytes),
             QByteArray(xData_AisMsgCodec::BufferBytes, '\0'));
}

void tst_xData_AisMsgCodec::neverWritesPastItsBuffer_data()
{
    QTest::addColumn<QStringList>("ops");
    // 40 fields of 32 bits ask for 1280 bits.
    QTest::newRow("fields") << QStringList(QVector<QString>(40, "f0xFFFFFFFF:32").toList());
    QTest::newRow("spare-then-field") << QStringList{"s1080", "f0xFFFF:16", "f1:1"};
    // One bit plus 2147483647 is more than an int can hold, so the limit must be checked without
    // adding the two first.
    QTest::newRow("huge-spare") << QStringList{"s1", "s2147483647"};
    QTest::newRow("long-text") << QStringList{"t" + QString(300, 'w') + ":-1"};
    // The width alone is far too large while the text is one character, so the padding has to stop
    // at the limit too.
    QTest::newRow("text-huge-width") << QStringList{"tA:2000000000"};
    QTest::newRow("bytes") << QStringList{"b" + QString(400, 'f')};
}

void tst_xData_AisMsgCodec::neverWritesPastItsBuffer()
{
    QFETCH(QStringList, ops);
    // On the heap, so that the address sanitizer sees a write past the object.
    auto w = std::make_unique<xData_AisMsgCodec>();
    run(*w, ops);
    QCOMPARE(int(w->getBitLen()), xData_AisMsgCodec::MaxBits);
    // A full writer ignores one more bit, and its length stays at MaxBits.
    w->appendFieldData(1, 1);
    QCOMPARE(int(w->getBitLen()), xData_AisMsgCodec::MaxBits);
}

void tst_xData_AisMsgCodec::readerReadsWhatWriterWrote()
{
    // The fixed seed gives the same fields on each run, so a failure can be repeated.
    QRandomGenerator rng(1371);
    for (int round = 0; round < 200; ++round) {
        xData_AisMsgCodec w;
        QVector<QPair<int, uint32_t>> fields;
        // The last field starts below bit 900 and has at most 32 bits, so a round ends at 931 bits
        // or fewer.
        while (w.getBitLen() < 900) {
            // The upper bound is exclusive, so widths run from 1 to 32.
            const int n = int(rng.bounded(1, 33));
            // Shifting a 32-bit value by 32 is undefined, so the full width gets its own mask.
            const uint32_t v = rng.generate() & (n == 32 ? 0xFFFFFFFFu : (1u << n) - 1);
            w.appendFieldData(v, n);
            fields.append({n, v});
        }
        uint8_t fill = 0;
        // Whole bytes are armored: 901 bits go out as 113 bytes, and the zero bits after the last
        // field are not read back.
        const std::string armored = xNmea0183_ex::convertBinToEncap("", &fill, w.getBinDatAddr(),
                                                                    uint16_t((w.getBitLen() + 7) / 8));
        xAisMsg_MsgBase r;
        r.setEncapData(armored, fill);
        r.convertToBinData();
        r.m_BitPos = 0;
        // Fields carry no marks of their own, so they must be read in the order and widths in
        // which they were written.
        for (const auto& f : fields)
            QCOMPARE(uint32_t(r.getFieldData(uint8_t(f.first), false)), f.second);
    }
}

QTEST_APPLESS_MAIN(tst_xData_AisMsgCodec)
#include "tst_xData_AisMsgCodec.moc"
