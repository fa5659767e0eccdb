/*
 * Checks the SHA-256 and HMAC-SHA-256 functions against fixed digests, one table row per case.
 * Each row's bytes go to the function as a view, and the raw digest comes back as hex text, so a
 * failed comparison prints both values readably. The rows share no state and can run in any order.
 */
#include "wifi/xHmacSha256.h"

#include <QtTest>

namespace {
// toHex gives lower-case digits, so the expected digests in the tables must be lower case too.
QByteArray hex(const xHmacSha256::Digest& d)
{
    return QByteArray(reinterpret_cast<const char*>(d.data()), int(d.size())).toHex();
}

// The view owns nothing: b must outlive it. The explicit size keeps zero bytes inside the data.
std::string_view view(const QByteArray& b)
{
    return std::string_view(b.constData(), size_t(b.size()));
}
} // namespace

class tst_xHmacSha256 : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its "_data" slot by name and runs it once per row; renaming one
    // alone breaks the pair.
    void sha256_data();
    void sha256();
    void hmac_data();
    void hmac();
};

void tst_xHmacSha256::sha256_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray() << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("two-blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Lengths around where the length field no longer fits the last block.
    QTest::newRow("55-bytes") << QByteArray(55, 'a') << QByteArray("9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    // Padding adds one marker byte and an 8-byte length: 55 + 9 = 64 just fills a block, while 56
    // + 9 = 65 needs a second.
    QTest::newRow("56-bytes") << QByteArray(56, 'a') << QByteArray("b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    QTest::newRow("64-bytes") << QByteArray(64, 'a') << QByteArray("ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    // The same edge one block later: 119 + 9 = 128, exactly two blocks.
    QTest::newRow("119-bytes") << QByteArray(119, 'a') << QByteArray("31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb");
}

void tst_xHmacSha256::sha256()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, digest);
    QCOMPARE(hex(xHmacSha256::sha256(view(data))), digest);
}

void tst_xHmacSha256::hmac_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digest");
    // RFC 4231 test cases 1, 2 and 6, and keys at the block-size edges.
    QTest::newRow("rfc4231-1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                               << QByteArray("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    QTest::newRow("rfc4231-2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                               << QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes exceed the 64-byte block, so HMAC uses the key's 32-byte digest in its place.
    QTest::newRow("rfc4231-6-key-hashed-first")
        << QByteArray(131, '\xaa') << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
        << QByteArray("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    QTest::newRow("empty-key-and-message") << QByteArray() << QByteArray()
                                           << QByteArray("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    // The longest key used as it is: 64 bytes need neither hashing nor zero padding.
    QTest::newRow("key-of-exactly-one-block") << QByteArray(64, 'k') << QByteArray("x")
                                              << QByteArray("f91c4c403625fb06910ef93999265bbd2d62baeaec6ff36455498cc124fe3e66");
}

void tst_xHmacSha256::hmac()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digest);
    QCOMPARE(hex(xHmacSha256::hmac(view(key), view(message))), digest);
}

QTEST_APPLESS_MAIN(tst_xHmacSha256)
#include "tst_xHmacSha256.moc"
