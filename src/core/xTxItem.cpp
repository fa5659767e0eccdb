/*
 * Makes the items that carry bytes to the device and turns them back into text. A request from the
 * hub goes through fromRequest, which lets fromPayload unpack the item, text or bytes and then
 * sets the flags by message id. Sender keys are built and taken apart here as a pair, so their
 * format must change in both places. The meta-type converters are registered before main.
 */
#include "core/xTxItem.h"

#include "core/xMsg.h"
#include "core/xqSecretLine.h"
#include "core/xqWireGuard.h"

#include <QStringList>

#include <atomic>
#include <mutex>

quint64 xTxItem::nextId()
{
    // fetch_add returns the value before the addition, so the first id is 1 and 0 stays free for
    // items that match no outcome.
    static std::atomic<quint64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

QString xTxItem::senderKey(const QString& name, const void* object)
{
    // The address is written in hex: name "Port" at 0x1f40 gives "Port@1f40".
    return QStringLiteral("%1@%2").arg(name).arg(quintptr(object), 0, 16);
}

QString xTxItem::shownText() const
{
    if (raw)
        return QStringLiteral("%1 bytes").arg(bytes.size());
    // Trimmed as the device reads it: a no-break space at an end is shown.
    return xqWireGuard::trimmed(QString::fromUtf8(xqSecretLine::masked(bytes)));
}

quintptr xTxItem::senderObject(const QString& key)
{
    // The last '@' counts, since the name may hold one too: "a@b@1f40" gives 0x1f40. No '@', or a
    // tail that is not hex, gives 0.
    const int at = key.lastIndexOf(QLatin1Char('@'));
    bool ok = false;
    const quintptr object = at < 0 ? 0 : quintptr(key.midRef(at + 1).toULongLong(&ok, 16));
    return ok ? object : 0;
}

xTxItem xTxItem::make(const QString& sender, const QByteArray& bytes, bool raw)
{
    xTxItem item;
    item.id = nextId();
    item.sender = sender;
    item.bytes = bytes;
    item.raw = raw;
    item.echo = !raw;
    return item;
}

xTxItem xTxItem::fromPayload(const QVariant& var)
{
    // An xTxItem keeps its own id and sender, so its outcome can still be matched.
    if (var.userType() == qMetaTypeId<xTxItem>())
        return var.value<xTxItem>();
    xTxItem item;
    if (var.userType() == QMetaType::QByteArray)
        item.bytes = var.toByteArray();
    else if (var.userType() == QMetaType::QString)
        item.bytes = lineBytes(var.toString());
    return item;
}

xTxItem xTxItem::fromRequest(int msg, const QVariant& var)
{
    if (msg != xMsg::Send_NMEA0183_Data && msg != xMsg::Send_NMEA0183_Data_WithoutPromptInConsole
        && msg != xMsg::Session_DataTransmit_RawData)
        return {};
    xTxItem item = fromPayload(var);
    // The message id overrides the raw and echo flags the payload came with; rawLine and the batch
    // fields stay as sent.
    item.raw = msg == xMsg::Session_DataTransmit_RawData;
    item.echo = msg == xMsg::Send_NMEA0183_Data;
    return item;
}

void xTxItem::registerTypes()
{
    // Qt refuses a second converter for the same pair of types with a warning, so repeated calls
    // must do nothing.
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<xTxItem>("xTxItem");
        qRegisterMetaType<xTxOutcome>("xTxOutcome");
        QMetaType::registerConverter<xTxItem, QString>(&xTxItem::text);
        QMetaType::registerConverter<xTxItem, QByteArray>([](const xTxItem& item) { return item.bytes; });
        // As the one text of a list, as a receiver of sentence lists reads it.
        QMetaType::registerConverter<xTxItem, QStringList>([](const xTxItem& item) { return QStringList{item.text()}; });
        QMetaType::registerConverter<xTxOutcome, QString>([](const xTxOutcome& o) { return o.item.text(); });
    });
}

namespace {
// Before main: a payload converts to text wherever it is read.
const bool registered = [] {
    xTxItem::registerTypes();
    return true;
}();
} // namespace
