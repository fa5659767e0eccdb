#pragma once
// The rows of the Tx/Rx count record as its log shows them, written out
// here rather than taken from the record.

#include "pages/traffic/xTxRxRecorder.h"

#include <QByteArrayList>
#include <QString>

namespace tstTxRxRows {

inline const QString Header = QStringLiteral("  No,    Time, Rx A, Rx B, Tx A, Tx B,RxCnt,TxCnt,\r\n");

// One data row: number, time, the minute's Rx A, Rx B, Tx A, Tx B, then the
// Rx and Tx totals.
inline QString row(int no, const char* time, int rxA, int rxB, int txA, int txB, int rx, int tx)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,\r\n")
        .arg(no, 4)
        .arg(QLatin1String(time))
        .arg(rxA, 5)
        .arg(rxB, 5)
        .arg(txA, 5)
        .arg(txB, 5)
        .arg(rx, 5)
        .arg(tx, 5);
}

// What a list of the device's lines holds per direction (0 Rx, 1 Tx) and
// column (A, B, total): one packet per last fragment, counted unless its
// message id is `deniedId` or it has no channel. Read from the sentences
// here, not through the codec.
struct Counts
{
    int n[2][3] = {};

    // "Rx A/B/total | Tx A/B/total".
    QString text() const
    {
        return QStringLiteral("%1/%2/%3 | %4/%5/%6")
            .arg(n[0][0]).arg(n[0][1]).arg(n[0][2]).arg(n[1][0]).arg(n[1][1]).arg(n[1][2]);
    }
    // The data row written when the minute that holds them all ends.
    QString minuteRow(int no, const char* time) const
    {
        return row(no, time, n[0][0], n[0][1], n[1][0], n[1][1], n[0][2], n[1][2]);
    }
};

inline Counts countsOf(const QByteArrayList& lines, int deniedId)
{
    Counts c;
    QByteArray firstPayload;
    for (const QByteArray& line : lines) {
        const QByteArrayList f = line.split(',');
        if (!(line.startsWith("!AIVDM") || line.startsWith("!AIVDO")) || f.size() < 7)
            continue;
        if (f[2] == "1")
            firstPayload = f[5];
        if (f[1] != f[2])
            continue;
        int id = firstPayload.at(0) - 48;
        if (id > 40)
            id -= 8;
        if (id == deniedId || f[4].isEmpty())
            continue;
        const int dir = line.startsWith("!AIVDO") ? 1 : 0;
        ++c.n[dir][f[4] == "A" ? 0 : 1];
        ++c.n[dir][2];
    }
    return c;
}

// The record's counts in the form of Counts::text().
inline QString countsText(const xTxRxRecorder& rec)
{
    using R = xTxRxRecorder;
    return QStringLiteral("%1/%2/%3 | %4/%5/%6")
        .arg(rec.count(R::Rx, R::Ch_A))
        .arg(rec.count(R::Rx, R::Ch_B))
        .arg(rec.count(R::Rx, R::Total))
        .arg(rec.count(R::Tx, R::Ch_A))
        .arg(rec.count(R::Tx, R::Ch_B))
        .arg(rec.count(R::Tx, R::Total));
}

} // namespace tstTxRxRows
