#include "core/xqMsgBytes.h"

#include "core/qZarnData.h"

#include <atomic>

namespace {
std::atomic<qint64> s_Undelivered{0};
} // namespace

qint64 xqMsgBytes::undelivered()
{
    return s_Undelivered.load(std::memory_order_relaxed);
}

void xqMsgBytes::add(qint64 bytes)
{
    if (bytes != 0)
        s_Undelivered.fetch_add(bytes, std::memory_order_relaxed);
}

qint64 xqMsgBytes::of(const QVariant& var)
{
    static const int record = qMetaTypeId<qZarnData>();
    switch (var.userType()) {
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(var.constData())->size();
    case QMetaType::QString: return 2 * qint64(static_cast<const QString*>(var.constData())->size());
    default: break;
    }
    if (var.userType() != record)
        return 0;
    // A parsed sentence: its fields and its TAG block's source, which a line
    // of tens of kilobytes makes as long.
    const xNmea0183_Data& data = static_cast<const qZarnData*>(var.constData())->m_Nmea0183Data;
    qint64 bytes = qint64(data.m_TagBlockData.m_Source.size());
    for (const std::string& field : data.m_Fields)
        bytes += qint64(field.size());
    return bytes;
}
