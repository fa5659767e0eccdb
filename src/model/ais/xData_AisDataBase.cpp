#include "xData_AisDataBase.h"

std::map<uint32_t, std::shared_ptr<xData_AisObject>>& xData_AisDataBase::objects()
{
    static std::map<uint32_t, std::shared_ptr<xData_AisObject>> m_ObjectList;
    return m_ObjectList;
}

std::shared_ptr<xData_AisObject> xData_AisDataBase::getObject(uint32_t mmsi)
{
    Lock lock;
    auto& list = objects();
    auto it = list.find(mmsi);
    if (it == list.end()) {
        auto record = std::make_shared<xData_AisObject>();
        record->m_MMSI = mmsi;
        it = list.emplace(mmsi, std::move(record)).first;
    }
    return it->second;
}

void xData_AisDataBase::reset()
{
    Lock lock;
    objects().clear();
}
