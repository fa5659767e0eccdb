/*
 * Keeps the reported names in one sorted set, used under the class lock, and a session number that
 * end() raises once the set is empty.
 */
#include "xData_LinkSession.h"

void xData_LinkSession::note(const std::string& piece)
{
    Lock lock;
    m_Reported.insert(piece);
}

void xData_LinkSession::forget(const std::string& piece)
{
    Lock lock;
    m_Reported.erase(piece);
}

void xData_LinkSession::forgetStartingWith(std::string_view prefix)
{
    Lock lock;
    // Names sharing a prefix stand together in the set, so the first one that differs ends the
    // loop; an empty prefix removes them all.
    for (auto it = m_Reported.lower_bound(prefix); it != m_Reported.end() && it->compare(0, prefix.size(), prefix) == 0;)
        it = m_Reported.erase(it);
}

bool xData_LinkSession::reported(const std::string& piece)
{
    Lock lock;
    return m_Reported.count(piece) != 0;
}

std::vector<std::string> xData_LinkSession::unread(const std::vector<std::string>& wanted)
{
    Lock lock;
    std::vector<std::string> out;
    for (const std::string& piece : wanted)
        if (m_Reported.count(piece) == 0)
            out.push_back(piece);
    return out;
}

void xData_LinkSession::end()
{
    Lock lock;
    m_Reported.clear();
    m_Session.fetch_add(1, std::memory_order_acq_rel);
}
