#pragma once
// What the upgrade page learns from a received line, without the bus: the
// parser and the proprietary store take the line as the router does, and a
// "DFU" reply, debug pair 104 or a VER identity is handed on. For tests and
// benchmarks that drive the transfer machine over a real link.
//
// Uses the process-wide stores: one thread only.

#include "device/xPZRNPar.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>

class xDfuReplies
{
public:
    std::function<void(const xPZRNPar& par)> dfu;
    std::function<void(int value)> ack104;
    std::function<void(const QString& softwareRevision)> version;

    // One line, CR LF included.
    void deliverLine(const QByteArray& line) const;
    // Bytes holding whole lines.
    void deliver(const QByteArray& bytes) const;
};
