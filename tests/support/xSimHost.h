#pragma once
// The host end of a simulated device's link: the session engine on its own
// thread, its received lines collected on the test thread (queued), as the
// connection page receives them.

#include "core/qSessionEngine.h"

#include <QByteArrayList>
#include <QObject>

class xSimDevice;

class xSimHost : public QObject
{
    Q_OBJECT
public:
    xSimHost();

    // Points the engine at the device and opens it; false when it does not open.
    bool open(xSimDevice& device);
    void write(const QByteArray& line);
    // The lines received so far, once `count` have come (or 10 s have passed:
    // the caller compares).
    QByteArrayList waitForLines(int count);

    qSessionEngine m_Engine;
    QByteArrayList m_Lines;
    int m_Opened = 0; // 1 opened, -1 failed
    bool m_Disconnected = false;
};
