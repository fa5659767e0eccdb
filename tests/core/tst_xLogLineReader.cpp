// Reading a file line by line: the line ends people's files have, a file's
// byte-order mark, and a line past the bound read through a bounded piece a
// call; the same lines from a device and from pieces of any size (as the
// analysis hands them over).

#include "core/xLogLineReader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every result of reading `bytes` to its end: a line as its text, TooLong as
// "<too long>", Later as "<later>".
QStringList readAll(const QByteArray& bytes, qint64 maxBytes, qint64* mostPerCall = nullptr)
{
    QByteArray data = bytes;
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    xLogLineReader reader(maxBytes);
    QStringList got;
    QByteArray line;
    for (int calls = 0; calls < 100000; ++calls) {
        const qint64 before = in.pos();
        const xLogLineReader::xRead read = reader.readComplete(in, line);
        if (mostPerCall)
            *mostPerCall = qMax(*mostPerCall, in.pos() - before);
        if (read == xLogLineReader::End)
            return got;
        got << (read == xLogLineReader::Line      ? QString::fromLatin1(line)
                : read == xLogLineReader::TooLong ? QStringLiteral("<too long>")
                                                  : QStringLiteral("<later>"));
    }
    return got << QStringLiteral("<never ends>");
}

// The lines of `bytes` handed to the splitter in pieces of `pieceBytes`.
QStringList splitAll(const QByteArray& bytes, size_t maxBytes, int pieceBytes)
{
    xLineSplitter split(maxBytes);
    QStringList got;
    std::string_view line;
    const auto note = [&got, &line](xLineSplitter::xTake take) {
        if (take == xLineSplitter::Line)
            got << QString::fromLatin1(line.data(), int(line.size()));
        else if (take == xLineSplitter::TooLong)
            got << QStringLiteral("<too long>");
    };
    for (int at = 0; at < bytes.size();) {
        size_t taken = 0;
        const xLineSplitter::xTake take =
            split.take(bytes.constData() + at, size_t(qMin(pieceBytes, bytes.size() - at)), taken, line);
        at += int(taken);
        note(take);
    }
    note(split.finish(line));
    return got;
}

} // namespace

class tst_xLogLineReader : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void tooLongLineReadThroughInPieces();
    void fileGrowingWhileRead_data();
    void fileGrowingWhileRead();
};

void tst_xLogLineReader::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("counted"); // countLines from the start
    const QStringList abc{"$A", "$B", "$C"};
    QTest::newRow("cr-lf") << QByteArray("$A\r\n$B\r\n$C\r\n") << abc << qint64(4);
    QTest::newRow("lf") << QByteArray("$A\n$B\n$C\n") << abc << qint64(4);
    QTest::newRow("cr") << QByteArray("$A\r$B\r$C\r") << abc << qint64(4);
    QTest::newRow("mixed-last-without-end") << QByteArray("$A\r$B\r\n$C") << abc << qint64(3);
    QTest::newRow("blank-lines") << QByteArray("$A\n\r$B\r\r\n") << QStringList{"$A", "", "$B", ""} << qint64(5);
    QTest::newRow("mark-opening-the-file")
        << QByteArray("\xEF\xBB\xBF$A\r\n$B") << QStringList{"$A", "$B"} << qint64(2);
    // Anywhere else it is three bytes of a line.
    QTest::newRow("mark-inside") << QByteArray("$A\n\xEF\xBB\xBF$B")
                                 << QStringList{"$A", QString::fromLatin1("\xEF\xBB\xBF$B")} << qint64(2);
    QTest::newRow("line-of-the-bound") << QByteArray("12345678\n123456789\n$C")
                                       << QStringList{"12345678", "<too long>", "$C"} << qint64(3);
    QTest::newRow("part-of-a-mark") << QByteArray("\xEF\xBB$A\n") << QStringList{QString::fromLatin1("\xEF\xBB$A")}
                                    << qint64(2);
    QTest::newRow("mark-alone") << QByteArray("\xEF\xBB\xBF") << QStringList{} << qint64(1);
    QTest::newRow("empty") << QByteArray() << QStringList{} << qint64(1);
    // Every end at once, a mark, a line past the bound, a last line without end.
    QTest::newRow("mixed-file") << QByteArray("\xEF\xBB\xBF$A\r$B\n$C\r\n") + QByteArray(40, 'x') + "\r\n\r$D"
                                << QStringList{"$A", "$B", "$C", "<too long>", "", "$D"} << qint64(6);
    QTest::newRow("too-long-last-line") << QByteArray("$A\n") + QByteArray(9, ' ') << QStringList{"$A", "<too long>"}
                                        << qint64(2);
}

void tst_xLogLineReader::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(qint64, counted);
    QStringList read = readAll(bytes, 8);
    QCOMPARE(read, lines);
    // A line that ends at a piece's last byte, a CR whose LF opens the
    // next piece, a mark cut in two: the same lines in pieces of any size.
    for (int piece : {1, 2, 3, 7, 4096})
        QVERIFY2(splitAll(bytes, 8, piece) == lines,
                 qPrintable(QStringLiteral("pieces of %1: ").arg(piece) + splitAll(bytes, 8, piece).join('|')));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QCOMPARE(xLogLineReader::countLines(in), counted);
}

// A log without a line end for longer than any piece: read through a
// bounded piece a call, told once at its end, and the line after it read as
// usual.
void tst_xLogLineReader::tooLongLineReadThroughInPieces()
{
    const QByteArray endless(int(5 * xLogLineReader::SkipBytes + 123), 'x');
    qint64 most = 0;
    const QStringList got = readAll(endless + "\r\n$NEXT\r", 1024, &most);
    QCOMPARE(got.mid(got.size() - 2), (QStringList{"<too long>", "$NEXT"}));
    QCOMPARE(got.count(QStringLiteral("<too long>")), 1);
    QVERIFY(got.count(QStringLiteral("<later>")) >= 4);
    QCOMPARE(got.size(), got.count(QStringLiteral("<later>")) + 2);
    QVERIFY2(most <= xLogLineReader::SkipBytes + 4096 + 2, qPrintable(QString::number(most)));
}

void tst_xLogLineReader::fileGrowingWhileRead_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("cr-then-its-lf") << QByteArray("$A\r") << QByteArray("\n$B\n") << QStringList{"$A", "$B"};
    QTest::newRow("line-then-its-end") << QByteArray("$A\n$B,1") << QByteArray("2\n$C\n")
                                       << QStringList{"$A", "$B,12", "$C"};
}

// A log still written while it is read (a recording played back): the lines
// are those of the file once written, wherever a write left off.
void tst_xLogLineReader::fileGrowingWhileRead()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, later);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QFile writer(dir.filePath("live.log"));
    QVERIFY(writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(writer.write(first), qint64(first.size()));
    QFile in(writer.fileName());
    QVERIFY(in.open(QIODevice::ReadOnly));
    xLogLineReader reader(64);
    QStringList got;
    QByteArray line;
    for (bool grown = false;;) {
        const xLogLineReader::xRead read = reader.readLine(in, line);
        if (read == xLogLineReader::End) {
            if (grown)
                break;
            grown = true;
            QCOMPARE(writer.write(later), qint64(later.size()));
            continue;
        }
        got << (read == xLogLineReader::Line ? QString::fromLatin1(line) : QStringLiteral("<other>"));
    }
    QCOMPARE(got, lines);
}

QTEST_GUILESS_MAIN(tst_xLogLineReader)
#include "tst_xLogLineReader.moc"
