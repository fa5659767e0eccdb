#pragma once
// The target model for the table tests: a master whose packets the test hands
// in itself, at once, on the test thread (the handler takes the model lock as
// on its own thread), and the stations' records edited in place.

#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwShipList.h"
#include "tstAisPayload.h"
#include "widgets/base/xqPushButton.h"

#include <memory>

// A class A position report of the station: 25 degrees north, 121 east,
// SOG 10.0 knots, COG 90.0.
inline tPayload positionOf(uint32_t mmsi)
{
    return tPayload(1, 0, mmsi).n(4, 0).n(8, 0).n(10, 100).n(1, 1).n(28, 121 * tDegree).n(27, 25 * tDegree)
        .n(12, 900).n(9, 90).n(6, 10).n(2, 0).spare(3).n(1, 0).n(19, 0);
}

// Forgets every station the way the user does: the Ship List's Clear.
inline void clearTargetModel()
{
    qwShipList list;
    list.clearButton()->click();
}

class tTrafficModel
{
public:
    // Starts from the user's Clear; what it hears stays in the target model
    // after it, as the program keeps it until the next clear.
    tTrafficModel() { clearTargetModel(); }
    ~tTrafficModel() { m_Master.reset(); } // its thread ends first

    // One position report of the station, received on channel A, or the
    // device's own (transmitted) one.
    void hear(uint32_t mmsi, bool own = false) { m_Master->handleTxAisMsgLog(positionOf(mmsi).packet(own, 'A')); }
    // Changes the station's record in place; false without an entry.
    template <class Edit>
    bool edit(uint32_t mmsi, Edit change)
    {
        qAisObjectData::Lock lock;
        qAisObjectData::Entry* entry = qAisObjectData::getAisData(mmsi);
        if (!entry)
            return false;
        change(*entry->AisObjectData());
        return true;
    }

private:
    std::unique_ptr<qAisObjectData> m_Master = std::make_unique<qAisObjectData>();
};
