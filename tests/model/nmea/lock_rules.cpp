// Compiled, never run: each BREAK_* case breaks one store lock rule and must not
// compile under clang's thread-safety analysis; without one it compiles. See
// the lockRules tests in CMakeLists.txt beside it.

#include "device/xData_AtoN.h"
#include "nmea/xStoreGuard.h"

namespace {

// A store as the program's are: static state guarded by its own mutex.
class tProbeStore : public xStoreGuard<tProbeStore>
{
public:
    static int value()
    {
#if defined(BREAK_unlockedRead)
        return m_Value;
#else
        Lock lock;
        return m_Value;
#endif
    }

    static void setValue(int value)
    {
#if defined(BREAK_unlockedWrite)
        m_Value = value;
#else
        Lock lock;
        m_Value = value;
#endif
    }

    // Another store's lock does not stand for this one's.
    static int valueUnderOtherLock();

private:
    static inline int m_Value ZARN_GUARDED_BY(s_Mutex) = 0;
};

class tOtherStore : public xStoreGuard<tOtherStore>
{};

int tProbeStore::valueUnderOtherLock()
{
#if defined(BREAK_otherStoresLock)
    tOtherStore::Lock lock;
#else
    Lock lock;
#endif
    return m_Value;
}

// A pointer into a real store, taken as a page takes it.
uint32_t stationMmsi()
{
#if !defined(BREAK_pointerWithoutLock)
    xData_AtoN::Lock lock;
#endif
    const xAtoNStationData* station = xData_AtoN::getStationData(0);
    return station ? station->m_MMSI : 0;
}

} // namespace

int main()
{
    tProbeStore::setValue(1);
    return tProbeStore::value() + tProbeStore::valueUnderOtherLock() + static_cast<int>(stationMmsi());
}
