#pragma once
// The process-wide target records, one per MMSI, created on first use.
//
// Records are shared: reset forgets them, but a record stays alive while
// anyone (a target-model entry, a view) still holds it. The target-model
// thread writes records while the GUI thread reads them, so every use of a
// record's fields happens while holding xData_AisDataBase::Lock.

#include "nmea/xStoreGuard.h"
#include "xData_AisObject.h"

#include <cstdint>
#include <map>
#include <memory>

class xData_AisDataBase : public xStoreGuard<xData_AisDataBase>
{
public:
    // The record of the MMSI; a new one (reset values, this MMSI) on first use.
    // Never null. Use its fields only while holding Lock.
    static std::shared_ptr<xData_AisObject> getObject(uint32_t mmsi);
    // Forgets every record.
    static void reset();

private:
    static std::map<uint32_t, std::shared_ptr<xData_AisObject>>& objects(); // caller holds Lock
};
