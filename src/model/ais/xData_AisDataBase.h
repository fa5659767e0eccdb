#pragma once
// The process-wide target records, one per MMSI, created on first use.
//
// Records are shared: reset forgets them, but a record stays alive while
// anyone (a target-model entry, a view) still holds it. The target-model
// thread writes records while the GUI thread reads them, so every use of a
// record's fields happens while holding xData_AisDataBase::Lock.
//
// Bounded under hostile input: a user id above 999,999,999 gets no record,
// and above MaxTargets the least recently heard target is forgotten (its
// holders keep their copy alive). Look-up costs the same however many
// targets there are.

#include "nmea/xStoreGuard.h"
#include "xData_AisObject.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <unordered_map>

class xData_AisDataBase : public xStoreGuard<xData_AisDataBase>
{
public:
    static constexpr uint32_t MaxUserId = 999999999;
    // Far above the targets one receiver or one shore feed hears.
    static constexpr size_t MaxTargets = 100000;

    // The record of the MMSI; a new one (reset values, this MMSI) on first use,
    // which makes it the most recently heard. Null for a user id above
    // MaxUserId. Use its fields only while holding Lock.
    static std::shared_ptr<xData_AisObject> getObject(uint32_t mmsi);
    // Forgets every record.
    static void reset();
    static size_t size();
    // Targets forgotten to stay within MaxTargets since the program started.
    static uint64_t forgottenCount() { return m_Forgotten; }

private:
    // Most recently heard first; each record with the MMSI it is filed under.
    using Order = std::list<std::pair<uint32_t, std::shared_ptr<xData_AisObject>>>;
    static Order& order() ZARN_REQUIRES(s_Mutex);
    static std::unordered_map<uint32_t, Order::iterator>& objects() ZARN_REQUIRES(s_Mutex);

    static inline std::atomic<uint64_t> m_Forgotten{0};
};
