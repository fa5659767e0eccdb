#pragma once
// One (id, value) pair of a "$PDBG" debug report.

#include <cstdint>

class xDebugPar
{
public:
    xDebugPar() = default;
    xDebugPar(int32_t id, int32_t value) : m_Id(id), m_Value(value) {}

    bool operator==(const xDebugPar& o) const { return m_Id == o.m_Id && m_Value == o.m_Value; }

    int32_t m_Id = 0;
    int32_t m_Value = 0;
};
