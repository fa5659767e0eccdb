#pragma once
// Text helpers shared by the Tx and Rx record rows: fixed-width items, each
// followed by a comma, the last one included.

#include <QString>
#include <QStringList>

namespace xRecordRow {

inline QString join(const QStringList& items)
{
    QString out;
    for (const QString& item : items)
        out += item + QLatin1Char(',');
    return out;
}

inline QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace xRecordRow
