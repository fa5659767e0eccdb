// The last look at an item before it goes on the link: each line of an item
// is judged as what it is, a module command as a module command, a sentence
// as a sentence, whatever line came first; a raw block is not looked at.

#include "core/xTxItem.h"
#include "core/xqWireGuard.h"
#include "nmea/xNmea0183_ex.h"

#include <QtTest>

namespace {

// A sentence of `chars` characters from "$" to its checksum's last digit,
// with a checksum that matches or not.
QByteArray sentenceOf(int chars, bool rightChecksum)
{
    QByteArray body = "$PZRN,C,USER,999,22,7,";
    body += QByteArray(chars - 3 - body.size(), 'A');
    const int sum = xNmea0183_ex::checksum(std::string_view(body.constData(), size_t(body.size())).substr(1));
    const QByteArray given = rightChecksum ? QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() : "00";
    return body + '*' + given;
}

} // namespace

class tst_xqWireGuard : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
};

void tst_xqWireGuard::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");       // 0 a line item, 1 a raw line, 2 a raw block
    QTest::addColumn<QString>("refusal"); // a part of the reason; empty: it may go

    const QByteArray good = "$AIAIQ,VER*3C\r\n";
    const QByteArray badChecksum = "$PZRN,C,USER,999,22,7,*00\r\n";
    const QByteArray eAcute = "\xC3\xA9";
    const QString checksum = QStringLiteral("does not match its content");
    const QString notAscii = QStringLiteral("not printable ASCII");

    QTest::newRow("sentence") << good << 0 << QString();
    QTest::newRow("sentence-bad-checksum") << badChecksum << 0 << checksum;
    QTest::newRow("two-sentences") << good + good << 0 << QString();
    QTest::newRow("sentence-then-bad-one") << good + badChecksum << 0 << checksum;
    QTest::newRow("sentence-of-82") << sentenceOf(80, true) + "\r\n" << 0 << QString();
    QTest::newRow("sentence-of-83") << sentenceOf(81, true) + "\r\n" << 0 << QStringLiteral("83 characters long");
    // A module command takes other bytes (an SSID in UTF-8): only a mask is
    // refused in it.
    QTest::newRow("module-command") << QByteArray("AT+UWSC=0,2,\"Caf" + eAcute + "\"\r\n") << 0 << QString();
    // A control character in one would cut or end it at the module.
    const QString control = QStringLiteral("control character");
    QTest::newRow("module-command-nul")
        << QByteArray("AT+UWAPC=0,2,v\xC3\x96\xC2\xA0\x00" "F8\r\n", 23) << 0 << control;
    QTest::newRow("module-command-tab") << QByteArray("AT+UWSC=0,2,\"a\tb\"\r\n") << 0 << control;
    QTest::newRow("module-command-del") << QByteArray("AT+UWSC=0,2,\"a\x7F\"\r\n") << 0 << control;
    QTest::newRow("module-command-lower-case") << QByteArray("at\r\n") << 0 << QString();
    QTest::newRow("module-command-masked") << QByteArray("AT+PSK=0,[masked]\r\n") << 0 << QStringLiteral("[masked]");
    QTest::newRow("module-command-after-a-sentence")
        << good + "AT+UWSC=0,2,\"Caf" + eAcute + "\"\r\n" << 0 << QString();
    // What follows a module command in the same item is judged on its own.
    QTest::newRow("module-command-then-bad-checksum") << "AT\r\n" + badChecksum << 0 << checksum;
    QTest::newRow("module-command-then-pasted-lines")
        << "AT\r\n" + badChecksum + sentenceOf(104, false) + "\r\n" << 0 << checksum;
    QTest::newRow("module-command-then-long-sentence")
        << "AT\r\n" + sentenceOf(104, true) + "\r\n" << 0 << QStringLiteral("106 characters long");
    QTest::newRow("module-command-then-non-ascii") << "AT\r\n$AITXT,01,01,01," + eAcute + "\r\n" << 0 << notAscii;
    QTest::newRow("module-command-then-cr-and-sentence") << "AT\r" + badChecksum << 0 << checksum;
    QTest::newRow("module-command-then-lf-and-sentence") << "AT+X\n" + badChecksum << 0 << checksum;
    QTest::newRow("module-command-then-good-sentence") << "AT\r\n" + good << 0 << QString();
    // The device reads a sentence from its "$" whatever blanks come before
    // or after it on the line, and a text pasted with a line break as lines.
    QTest::newRow("blank-then-bad-sentence") << " " + badChecksum << 0 << checksum;
    QTest::newRow("module-command-then-blank-and-bad-sentence") << "AT\r\n  " + badChecksum << 0 << checksum;
    QTest::newRow("bad-sentence-then-blank") << QByteArray("$PZRN,C,USER,999,22,7,*00 \r\n") << 0 << QStringLiteral("checksum");
    QTest::newRow("sentence-pasted-with-a-line-break")
        << QByteArray("$AITXT,01,01,01,A\nB*58\r\n") << 0 << QStringLiteral("line");
    // A sentence line starting "AT" further in is no module command.
    QTest::newRow("sentence-with-at-inside") << QByteArray("$ATXXX,1*00\r\n") << 0 << checksum;
    // A replayed log's line: any byte, but a sentence still a sentence.
    QTest::newRow("raw-line-non-ascii") << QByteArray("$AITXT,1,1,1,\xB0*D1\r\n") << 1 << QString();
    QTest::newRow("raw-line-bad-checksum") << badChecksum << 1 << checksum;
    // A TAG block is judged by its own checksum, and the sentence after it
    // by its own; the sentence is read from its start character, so what
    // stands between would be lost.
    QTest::newRow("tag-block-and-sentence") << "\\s:r3*08\\" + good << 0 << QString();
    QTest::newRow("tag-block-lower-case-checksum") << QByteArray("\\s:ab*4a\\$AIAIQ,VER*3c\r\n") << 0 << QString();
    QTest::newRow("tag-block-bad-checksum") << "\\s:r3*00\\" + good << 0 << QStringLiteral("of its TAG block");
    QTest::newRow("tag-block-alone") << QByteArray("\\s:r3*08\\\r\n") << 0 << QString();
    QTest::newRow("tag-block-then-text") << QByteArray("\\s:r3*08\\HELLO\r\n") << 0 << QString();
    QTest::newRow("blank-between-tag-block-and-sentence")
        << "\\s:r3*08\\ " + good << 0 << QStringLiteral("\" \" stands between its TAG block and its sentence");
    QTest::newRow("text-between-tag-block-and-sentence")
        << QByteArray("\\s:r3*08\\X$AIAIQ,VER*3C\r\n") << 1 << QStringLiteral("\"X\" stands between");
    QTest::newRow("raw-block") << "AT\r\n" + badChecksum + QByteArray("\x00\xFF", 2) << 2 << QString();
}

void tst_xqWireGuard::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, refusal);
    xTxItem item = xTxItem::make(QString(), bytes, kind != 0);
    item.rawLine = kind == 1;
    const QString problem = xqWireGuard::problem(item);
    if (refusal.isEmpty())
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    else
        QVERIFY2(problem.contains(refusal), qPrintable(problem));
}

QTEST_GUILESS_MAIN(tst_xqWireGuard)
#include "tst_xqWireGuard.moc"
