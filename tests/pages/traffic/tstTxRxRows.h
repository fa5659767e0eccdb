#pragma once
// The rows of the Tx/Rx count record as its log shows them, written out
// here rather than taken from the record.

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

} // namespace tstTxRxRows
