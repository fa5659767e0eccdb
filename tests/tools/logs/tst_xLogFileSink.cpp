// The analysis' output file: whatever the pieces it is handed, written past
// the system's cache in whole blocks by its own thread or through the cache
// as a plain file, the file holds exactly the bytes in order; a file that
// refuses bytes is reported, and nothing hangs.

#include "tools/logs/xLogFileSink.h"
#include "tools/logs/xLogOutput.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// Bytes that show a piece out of place: a counter in every fourth byte.
QByteArray pattern(size_t size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (size_t i = 0; i < size; ++i)
        bytes[int(i)] = char(i % 4 == 0 ? (i / 4) * 131 % 251 : 'a' + i % 23);
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class tst_xLogFileSink : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xLogFileSink::setDirectAllowed(true); }
    void bytesInOrder_data();
    void bytesInOrder();
    void outputBytesInOrder_data() { bytesInOrder_data(); }
    void outputBytesInOrder();
    void refusedBytesAreReported();
    void refusedOutputIsReported();
    void reopenedTruncates();
};

void tst_xLogFileSink::bytesInOrder_data()
{
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QList<qint64>>("pieces");
    constexpr qint64 B = xLogFileSink::BlockBytes;
    constexpr qint64 A = xLogFileSink::Alignment;
    for (const bool direct : {true, false}) {
        const char* way = direct ? "past-the-cache" : "through-the-cache";
        QTest::addRow("%s-empty", way) << direct << QList<qint64>{};
        QTest::addRow("%s-one-byte", way) << direct << QList<qint64>{1};
        QTest::addRow("%s-one-aligned-piece", way) << direct << QList<qint64>{A};
        QTest::addRow("%s-aligned-and-a-tail", way) << direct << QList<qint64>{A, 7};
        QTest::addRow("%s-exactly-a-block", way) << direct << QList<qint64>{B};
        QTest::addRow("%s-a-block-and-a-byte", way) << direct << QList<qint64>{B, 1};
        // More than the sink's blocks: the writer must give blocks back.
        QTest::addRow("%s-many-odd-pieces-across-blocks", way)
            << direct << QList<qint64>{65537, 1, B - 3, 2 * B + 4095, 4096, 65536, 3 * B, 13};
        QTest::addRow("%s-one-piece-of-several-blocks", way) << direct << QList<qint64>{5 * B + 123};
    }
}

void tst_xLogFileSink::bytesInOrder()
{
    QFETCH(bool, direct);
    QFETCH(QList<qint64>, pieces);
    // Next to the build, on disk: a temporary folder may be memory, which
    // takes no writes past the cache.
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("sink-XXXXXX")));
    QVERIFY(dir.isValid());
    xLogFileSink::setDirectAllowed(direct);
    size_t total = 0;
    for (qint64 n : pieces)
        total += size_t(n);
    const QByteArray bytes = pattern(total);
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        xLogFileSink sink;
        QVERIFY(sink.open(path));
        if (!direct)
            QVERIFY(!sink.isDirect());
        size_t at = 0;
        for (qint64 n : pieces) {
            QVERIFY(sink.write(bytes.constData() + at, size_t(n)));
            at += size_t(n);
        }
        QVERIFY(sink.close());
        QVERIFY(!sink.write("x", 1)); // closed
    }
    QCOMPARE(QFileInfo(path).size(), qint64(total));
    QVERIFY(readAll(path) == bytes);
}

// The analysis' output over the sink: rows written in place into the sink's
// blocks, pieces and whole documents, whatever falls across a block's end.
void tst_xLogFileSink::outputBytesInOrder()
{
    QFETCH(bool, direct);
    QFETCH(QList<qint64>, pieces);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("sink-XXXXXX")));
    QVERIFY(dir.isValid());
    xLogFileSink::setDirectAllowed(direct);
    size_t total = 0;
    for (qint64 n : pieces)
        total += size_t(n);
    const QByteArray bytes = pattern(total);
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        xLogFileSink sink;
        QVERIFY(sink.open(path));
        xLogOutput out;
        out.open(&sink);
        size_t at = 0;
        int k = 0;
        for (qint64 n : pieces) {
            // Each piece as rows of odd lengths in place, as one text, or
            // its first bytes one at a time and the rest as text, in turn.
            const char* from = bytes.constData() + at;
            switch (k++ % 3) {
            case 0:
                for (size_t done = 0; done < size_t(n);) {
                    const size_t row = std::min<size_t>(size_t(n) - done, 317 + done % 411);
                    char* p = out.room(row);
                    QVERIFY(p);
                    std::memcpy(p, from + done, row);
                    out.commit(p + row);
                    done += row;
                }
                break;
            case 1: out.write(std::string_view(from, size_t(n))); break;
            default: {
                const qint64 single = std::min<qint64>(n, 5000);
                for (qint64 i = 0; i < single; ++i)
                    out.put(from[i]);
                out.write(std::string_view(from + single, size_t(n - single)));
                break;
            }
            }
            at += size_t(n);
        }
        QVERIFY(out.close());
        QVERIFY(sink.close());
    }
    QCOMPARE(QFileInfo(path).size(), qint64(total));
    QVERIFY(readAll(path) == bytes);
}

// A device that refuses every byte: the write or at the latest the close
// says so, in either way of writing, and the writer thread ends.
void tst_xLogFileSink::refusedBytesAreReported()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no device that is always full here");
    const QByteArray bytes = pattern(3 * xLogFileSink::BlockBytes + 5);
    xLogFileSink sink;
    QVERIFY(sink.open(QStringLiteral("/dev/full")));
    bool written = true;
    for (int k = 0; k < 3 && written; ++k)
        written = sink.write(bytes.constData() + k * xLogFileSink::BlockBytes, xLogFileSink::BlockBytes);
    written = written && sink.write(bytes.constData() + 3 * xLogFileSink::BlockBytes, 5);
    const bool closed = sink.close();
    QVERIFY(!(written && closed));
    QVERIFY(!sink.close()); // closed already
}

// The same through the analysis' output: the output fails, or the sink's
// close says so.
void tst_xLogFileSink::refusedOutputIsReported()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no device that is always full here");
    const QByteArray bytes = pattern(3 * xLogFileSink::BlockBytes + 5);
    xLogFileSink sink;
    QVERIFY(sink.open(QStringLiteral("/dev/full")));
    xLogOutput out;
    out.open(&sink);
    for (int at = 0; at < bytes.size(); at += 1000)
        out.write(std::string_view(bytes.constData() + at, size_t(std::min(1000, bytes.size() - at))));
    const bool written = out.close();
    const bool closed = sink.close();
    QVERIFY(!(written && closed));
}

// Opened again, a sink starts a new file: nothing of the last one remains.
void tst_xLogFileSink::reopenedTruncates()
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("sink-XXXXXX")));
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    const QByteArray first = pattern(2 * xLogFileSink::BlockBytes + 9);
    xLogFileSink sink;
    QVERIFY(sink.open(path));
    QVERIFY(sink.write(first.constData(), size_t(first.size())));
    QVERIFY(sink.open(path)); // closes the first file
    QVERIFY(sink.write("tail", 4));
    QVERIFY(sink.close());
    QCOMPARE(readAll(path), QByteArray("tail"));
}

QTEST_GUILESS_MAIN(tst_xLogFileSink)
#include "tst_xLogFileSink.moc"
