#pragma once
// The stations announced to a table since its last flush, each once, in the
// order first announced: however often a station is heard before the flush,
// its row is read once.
//
// One thread only (the table's).

#include <QSet>
#include <QVector>

#include <cstdint>
#include <utility>

class xStationQueue
{
public:
    void add(uint32_t mmsi)
    {
        if (m_Queued.contains(mmsi))
            return;
        m_Queued.insert(mmsi);
        m_Order.append(mmsi);
    }
    void add(const QVector<uint>& stations)
    {
        for (const uint mmsi : stations)
            add(mmsi);
    }
    bool contains(uint32_t mmsi) const { return m_Queued.contains(mmsi); }
    int size() const { return m_Order.size(); }
    bool isEmpty() const { return m_Order.isEmpty(); }
    // The queue, emptied.
    QVector<uint32_t> take()
    {
        m_Queued.clear();
        return std::exchange(m_Order, {});
    }

private:
    QSet<uint32_t> m_Queued;
    QVector<uint32_t> m_Order;
};
