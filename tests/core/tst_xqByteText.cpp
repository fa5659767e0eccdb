// Bytes as text and back: whatever the bytes, the text gives the same bytes,
// and text that came as UTF-8 stays its characters.

#include "core/xqByteText.h"

#include <QtTest>

class tst_xqByteText : public QObject
{
    Q_OBJECT
private slots:
    void bytesAsText_data();
    void bytesAsText();
    void everyByteComesBack();
    void textNotMadeOfBytes_data();
    void textNotMadeOfBytes();
};

void tst_xqByteText::bytesAsText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QChar bad = QChar::ReplacementCharacter;
    QTest::newRow("ascii-and-controls") << QByteArray("!AIVDM,\t\r\0x", 12) << QString::fromLatin1("!AIVDM,\t\r\0x", 12)
                                        << QString::fromLatin1("!AIVDM,\t\r\0x", 12);
    QTest::newRow("utf8-letters") << QByteArray("Bod\xC3\xB8 \xE6\xB8\xAF") << QString::fromUtf8("Bod\xC3\xB8 \xE6\xB8\xAF")
                                  << QString::fromUtf8("Bod\xC3\xB8 \xE6\xB8\xAF");
    QTest::newRow("no-break-space") << QByteArray("a\xC2\xA0" "b") << QString("a") + QChar(0xA0) + "b"
                                    << QString("a") + QChar(0xA0) + "b";
    QTest::newRow("outside-the-bmp-then-a-stray-byte")
        << QByteArray("\xF0\x9F\x9A\xA2\x80") << QString::fromUtf8("\xF0\x9F\x9A\xA2") + QChar(0xDC80)
        << QString::fromUtf8("\xF0\x9F\x9A\xA2") + bad;
    QTest::newRow("latin1-letter") << QByteArray("Bod\xF8 harbour") << QString("Bod") + QChar(0xDCF8) + " harbour"
                                   << QString("Bod") + bad + " harbour";
    QTest::newRow("overlong-form") << QByteArray("\xC0\x80") << QString(QChar(0xDCC0)) + QChar(0xDC80)
                                   << QString(bad) + bad;
    QTest::newRow("surrogate-encoded") << QByteArray("\xED\xA0\x80")
                                       << QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)
                                       << QString(bad) + bad + bad;
    // A byte-order mark is three bytes of the record like any others.
    QTest::newRow("byte-order-mark-first") << QByteArray("\xEF\xBB\xBF$GPGGA") << QChar(0xFEFF) + QString("$GPGGA")
                                           << QChar(0xFEFF) + QString("$GPGGA");
    QTest::newRow("byte-order-mark-after-a-stray-byte")
        << QByteArray("\xE9\xEF\xBB\xBF mid-bom") << QString(QChar(0xDCE9)) + QChar(0xFEFF) + " mid-bom"
        << QString(bad) + QChar(0xFEFF) + " mid-bom";
    QTest::newRow("cut-short-at-the-end") << QByteArray("a\xE2\x82") << QString("a") + QChar(0xDCE2) + QChar(0xDC82)
                                          << QString("a") + bad + bad;
}

// A log's bytes as text and written back are the same bytes; a view shows a
// byte that is no text as the replacement character.
void tst_xqByteText::bytesAsText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(xqByteText::text(bytes), text);
    QCOMPARE(xqByteText::bytes(text), bytes);
    QCOMPARE(xqByteText::shownText(text), shown);
}

// Every byte value, alone and between UTF-8 letters.
void tst_xqByteText::everyByteComesBack()
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray bytes = QByteArray("\xC3\xA9") + char(b) + QByteArray("\xE6\xB8\xAF") + char(b);
        QCOMPARE(xqByteText::bytes(xqByteText::text(bytes)), bytes);
    }
}

void tst_xqByteText::textNotMadeOfBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // A character outside the BMP whose low half lies where a byte would
    // stand is that character.
    QTest::newRow("pair-with-low-half-in-the-byte-range")
        << QString::fromUtf8("\xF0\x9F\x92\x80") << QByteArray("\xF0\x9F\x92\x80");
    QTest::newRow("typed-text") << QStringLiteral("Harbour pw") << QByteArray("Harbour pw");
}

void tst_xqByteText::textNotMadeOfBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(xqByteText::bytes(text), bytes);
    QCOMPARE(xqByteText::text(bytes), text);
    QCOMPARE(xqByteText::shownText(text), text);
}

QTEST_GUILESS_MAIN(tst_xqByteText)
#include "tst_xqByteText.moc"
