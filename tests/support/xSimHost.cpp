/*
 * Gathers the engine's signals into plain members that a test reads, and passes lines the other
 * way. A test opens the device, writes a line and then waits for a count of lines, which is a
 * running total and not the number since the last write.
 */
#include "support/xSimHost.h"

#include "support/xSimDevice.h"

#include "core/xqThread.h"
#include "core/xqTsan.h"

#include <QTest>

xSimHost::xSimHost()
{
    // What the engine hands over with a signal is acquired first.
    connect(&m_Engine, &qSessionEngine::updateOneLine, this, [this](const QByteArray& l) {
        xqTsan::acquire(&m_Engine);
        m_Lines << l;
    });
    connect(&m_Engine, &qSessionEngine::connectResult, this, [this](bool ok) {
        xqTsan::acquire(&m_Engine);
        m_Opened = ok ? 1 : -1;
    });
    connect(&m_Engine, &qSessionEngine::disconnected, this, [this] {
        xqTsan::acquire(&m_Engine);
        m_Disconnected = true;
    });
}

bool xSimHost::open(xSimDevice& device)
{
    return device.openHost(&m_Engine);
}

void xSimHost::write(const QByteArray& line)
{
    // The lambda holds its own copy of the line, because the call may run after write() has
    // returned.
    xqThread::runLater(&m_Engine, [this, line] { m_Engine.onWrite(line); });
}

QByteArrayList xSimHost::waitForLines(int count)
{
    (void)QTest::qWaitFor([&] { return m_Lines.size() >= count; }, 10000); // the caller compares
    return m_Lines;
}
