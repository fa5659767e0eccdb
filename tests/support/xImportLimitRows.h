#pragma once
// The size, line-limit and byte rows both settings imports (the menu's and
// the Diagnostics page's through the agent) are checked against, and the
// limits they run under: files of a few dozen bytes stand for the program's
// megabytes.

#include "core/qImportReplay.h"

#include <QByteArrayList>
#include <QStringList>
#include <QtTest>

namespace xImportLimitRows {

inline qImportReplay::xLimits limits()
{
    qImportReplay::xLimits l;
    l.maxFileBytes = 65;
    l.maxLineBytes = 16;
    l.sliceBytes = 8; // a long line takes several ticks
    return l;
}

// Columns: the file, the lines it sends down the receive road, what the user
// is told (a refusal, or at the end how the import went).
inline void addRows()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("replayed");
    QTest::addColumn<QStringList>("notices");

    QByteArrayList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << "$A,1\r\n";
    const QByteArray longLine = QByteArray(20, 'x') + "\n";
    QTest::newRow("at-the-size-limit") << QByteArray("$A,1\n").repeated(12) + "$A,2\n"
                                       << twelve + QByteArrayList{"$A,2\r\n"}
                                       << QStringList{"Settings import complete: 13 line(s)"};
    QTest::newRow("one-byte-over-the-size-limit")
        << QByteArray("$A,1\n").repeated(13) + "$A,2\n" << QByteArrayList{}
        << QStringList{"File too large to import: 70 bytes (limit 65 bytes)"};
    QTest::newRow("long-lines-skipped-told-once")
        << "$A,1\n" + longLine + longLine + "$A,2\n" << QByteArrayList{"$A,1\r\n", "$A,2\r\n"}
        << QStringList{"Settings import complete: 2 line(s)\n2 line(s) longer than 16 bytes skipped"};
    // A byte no device sends, in Latin-1 and in UTF-8: never replayed in
    // some decoding (the store would hold a text the file does not).
    QTest::newRow("bytes-above-ascii-refused-told-once")
        << QByteArray("$A,1\n$A,\xE9\n$A,\xC3\xA9\r\n$A,2\n") << QByteArrayList{"$A,1\r\n", "$A,2\r\n"}
        << QStringList{"Settings import complete: 2 line(s)\n2 line(s) refused: a byte above 0x7F, which no device "
                       "sends (a sentence carries printable ASCII only)"};
    QTest::newRow("no-line-feed-at-all")
        << QByteArray(60, 'x') << QByteArrayList{}
        << QStringList{"Settings import complete: 0 line(s)\n1 line(s) longer than 16 bytes skipped"};
}

} // namespace xImportLimitRows
