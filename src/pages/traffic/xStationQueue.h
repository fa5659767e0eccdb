#pragma once
// The stations announced to a vessel table since its last batch. Each
// announcement refreshes the station's entry at once and is queued; the host's
// one-second tick first lets the table free the rows of the stations the
// target model forgot, then hands the queue to the table in arrival order,
// repeats included, empties it, and lets the table close the freed rows no
// new station took. The Other Vessels and Home pages share it.
//
// GUI thread only.

#include "pages/traffic/qwVesselList.h"

#include <QVector>

#include <cstdint>
#include <utility>

class xStationQueue
{
public:
    void announce(qwVesselList& list, uint32_t mmsi)
    {
        m_Queue.append(mmsi);
        list.updateDispData(mmsi);
    }
    void drainInto(qwVesselList& list)
    {
        list.dropForgotten();
        const QVector<uint32_t> queued = std::exchange(m_Queue, {});
        for (uint32_t mmsi : queued)
            list.isExistedInTable(mmsi);
        list.closeFreeRows();
    }
    int size() const { return m_Queue.size(); }

private:
    QVector<uint32_t> m_Queue;
};
