#pragma once
// The bytes of the lines on the bus: those of the messages posted into any
// inbox (xqMsgInbox) and not yet delivered, each receiver's copy counted.
// A flood of long lines makes few messages and much memory, so the session
// engine bounds what it lets onto the road by these bytes as well as by the
// count of messages.
//
// Thread-safe.

#include <QVariant>

class xqMsgBytes
{
public:
    xqMsgBytes() = delete;

    // The bytes posted and not yet delivered.
    static qint64 undelivered();
    // What a payload counts: a byte or text payload's bytes, a parsed
    // sentence's fields and TAG source; nothing for other payloads.
    static qint64 of(const QVariant& var);
    // The inboxes' bookkeeping: bytes posted (positive) or delivered or
    // dropped (negative).
    static void add(qint64 bytes);
};
