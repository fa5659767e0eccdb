/*
 * Keeps the records in a list ordered by last look-up and a hash map from MMSI to list position,
 * so finding, refreshing and evicting a record need no search through the list. The two must
 * change together under the lock.
 */
#include "xData_AisDataBase.h"

#include "nmea/xModelLog.h"

xData_AisDataBase::Order& xData_AisDataBase::order()
{
    static Order m_Order;
    return m_Order;
}

std::unordered_map<uint32_t, xData_AisDataBase::Order::iterator>& xData_AisDataBase::objects()
{
    static std::unordered_map<uint32_t, Order::iterator> m_ObjectList;
    return m_ObjectList;
}

std::shared_ptr<xData_AisObject> xData_AisDataBase::getObject(uint32_t mmsi)
{
    if (mmsi > MaxUserId)
        return nullptr;
    Lock lock;
    auto& list = objects();
    Order& recent = order();
    const auto it = list.find(mmsi);
    if (it != list.end()) {
        // splice relinks the node without copying it, so the iterator stored in the map stays
        // valid.
        recent.splice(recent.begin(), recent, it->second); // heard again: most recent
        return recent.front().second;
    }
    if (list.size() >= MaxTargets) {
        // The map entry goes first, because its key is read from the list node that pop_back
        // destroys.
        list.erase(recent.back().first);
        recent.pop_back();
        xModelLog::bite(m_Forgotten, "Target database full: least recently heard targets forgotten");
    }
    auto record = std::make_shared<xData_AisObject>();
    record->m_MMSI = mmsi;
    recent.emplace_front(mmsi, std::move(record));
    list.emplace(mmsi, recent.begin());
    return recent.front().second;
}

void xData_AisDataBase::reset()
{
    Lock lock;
    objects().clear();
    order().clear();
}

size_t xData_AisDataBase::size()
{
    Lock lock;
    return objects().size();
}
