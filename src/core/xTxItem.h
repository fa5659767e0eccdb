#pragma once
// One item on the road to the device, and what became of it.
//
// Every sentence, AT command and raw byte block a component sends travels as
// an xTxItem in Send_NMEA0183_Data (echoed in the console),
// Send_NMEA0183_Data_WithoutPromptInConsole or Session_DataTransmit_RawData.
// The session engine takes them from the hub into one ordered queue on the
// link's thread and answers each with exactly one xTxOutcome
// (Session_DataTransmit_Outcome): written, refused, not sent, or interrupted
// (it was on its way when the link ended: the device may have it). The id
// lets the sender match the outcome to its item; the sender text lets it
// cancel the items it still has queued (Session_DataTransmit_Cancel).
//
// A line's text becomes bytes in one way only (lineBytes), wherever it is
// sent from, so a checksum computed over the text covers exactly the bytes
// the device gets.
//
// An item converts to QString (its text), so a receiver that only shows the
// line, or an older sender's plain text payload, needs nothing more.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

struct xTxItem
{
    quint64 id = 0;     // unique in the process; 0: a sender that does not match outcomes
    QString sender;     // the sender's key (xTxItem::senderKey)
    QByteArray bytes;   // exactly what goes on the link
    bool raw = false;   // bytes as they are: never shown as text, never converted
    // Raw, but a line all the same (a replayed log's line holding a byte
    // outside printable ASCII): the wire guard holds it to the rules of a
    // line but that one. A raw item that is not (a firmware or bootloader
    // block) is not looked at.
    bool rawLine = false;
    bool echo = true;   // a line the console shows (Send_NMEA0183_Data)
    // Its place in a paced batch: line batchLine (from 1) of batchLines; 0
    // when it was sent on its own.
    int batchLine = 0;
    int batchLines = 0;
    // Which batch: the same for every line of one, another for the sender's
    // next (its outcomes may still come after the next began); 0 alone.
    quint64 batch = 0;

    QString text() const { return QString::fromUtf8(bytes); }
    // The item as a person or a file may see it: secrets masked, line end
    // removed; a raw block as its size.
    QString shownText() const;

    // The bytes of a line's text on the link: its UTF-8 encoding, the same on
    // every machine whatever its code page. Every sender of lines uses it.
    static QByteArray lineBytes(const QString& text) { return text.toUtf8(); }

    // The next id; any thread.
    static quint64 nextId();
    // A key that names one sending object for as long as it lives.
    static QString senderKey(const QString& name, const void* object);
    // The object a key names; 0 for a text that is no key.
    static quintptr senderObject(const QString& key);
    // An item with a fresh id.
    static xTxItem make(const QString& sender, const QByteArray& bytes, bool raw = false);

    // The item a payload of Send_NMEA0183_Data, ..._WithoutPromptInConsole or
    // Session_DataTransmit_RawData carries: an xTxItem, or plain text or bytes
    // from a sender that does not match outcomes (id 0). Empty bytes: nothing
    // to send.
    static xTxItem fromPayload(const QVariant& var);
    // The item a request to send carries, marked as its id says: raw for
    // Session_DataTransmit_RawData, echoed for Send_NMEA0183_Data. Empty
    // bytes for any other id.
    static xTxItem fromRequest(int msg, const QVariant& var);

    // Registers the types with the meta-type system and their conversion to
    // text; called once by the engine and by anyone sending before it exists.
    static void registerTypes();
};

struct xTxOutcome
{
    enum Result {
        Written = 0,     // the link took every byte of the item (and, paced, had the time to carry them)
        Refused = 1,     // the link, the queue or the wire guard refused it: nothing of it went out
        NotSent = 2,     // no link, cancelled by its sender, or still queued when the link ended
        Interrupted = 3, // on its way when the link ended: the device may or may not have it
    };
    xTxItem item;
    Result result = NotSent;
    QString reason; // empty when written; short English, for logs and panes
    // The link ended without anyone here asking (the device or the port went):
    // the user hears of it once, from the window, not from every sender.
    bool linkLost = false;

    bool isWritten() const { return result == Written; }
    // It did not go out because no link was open, or the link ended under it.
    bool isLinkEnd() const
    {
        return linkLost || result == Interrupted || reason == QLatin1String(NotConnected)
               || reason == QLatin1String(LinkClosed) || reason == QLatin1String(LinkLost);
    }

    // Reasons the road gives.
    static constexpr const char* NotConnected = "not connected";
    static constexpr const char* Cancelled = "cancelled";
    static constexpr const char* LinkClosed = "link closed";
    static constexpr const char* LinkLost = "link lost";
    static constexpr const char* QueueFull = "transmit queue full";
    static constexpr const char* BatchStopped = "batch stopped";
    static constexpr const char* MayHaveReached = "interrupted: may have reached the device";
};

Q_DECLARE_METATYPE(xTxItem)
Q_DECLARE_METATYPE(xTxOutcome)
