#pragma once
// What the device of this link session reported, in one record, forgotten in
// one place when the link ends (end(), on the link's end): what one unit
// reported never stands for the next one's settings, and Program refuses,
// naming what the unit on the link has not reported.
//
// A piece is named as the user knows it ("SSD", "SPO", "TBR CPC",
// "CBR 08,3", "ACF 992501234"). A store whose pieces are its own rows (a
// product model's rows, a Wi-Fi module's settings) stamps them with the
// session's number instead and counts them only while that is still the
// session: the number is read without the lock (an atomic), so a store reads
// it under its own lock without taking another store's. The record's own
// lock is taken by no store while holding it.

#include "nmea/xStoreGuard.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class xData_LinkSession : public xStoreGuard<xData_LinkSession>
{
public:
    // The device reported the piece in this link session.
    static void note(const std::string& piece);
    // The piece no longer stands as reported (the program read it again, or
    // the user removed what it described).
    static void forget(const std::string& piece);
    // Every piece whose name starts with `prefix` forgotten.
    static void forgetStartingWith(std::string_view prefix);
    static bool reported(const std::string& piece);
    // The pieces of `wanted` not reported in this link session, in order.
    static std::vector<std::string> unread(const std::vector<std::string>& wanted);

    // The link ended: nothing it reported stands any more, and a new session
    // (number) begins.
    static void end();
    // The current session's number (1 at the start; never 0, which stamps
    // nothing reported).
    static uint64_t session() { return m_Session.load(std::memory_order_acquire); }

private:
    static inline std::set<std::string, std::less<>> m_Reported ZARN_GUARDED_BY(s_Mutex);
    static inline std::atomic<uint64_t> m_Session{1};
};

// Bits of what a store's device reported (a mask of its settings), stamped
// with the link session they were noted in: from another session they count
// as nothing. Guarded by the owning store's lock.
class xSessionBits
{
public:
    void note(uint32_t bits)
    {
        const uint64_t now = xData_LinkSession::session();
        if (m_Session != now) {
            m_Bits = 0;
            m_Session = now;
        }
        m_Bits |= bits;
    }
    uint32_t bits() const { return m_Session == xData_LinkSession::session() ? m_Bits : 0; }
    void clear() { m_Bits = 0; }

private:
    uint32_t m_Bits = 0;
    uint64_t m_Session = 0;
};
