#pragma once
// One value that one thread writes and another reads, behind a lock of its
// own: assigned and read whole, as a copy.

#include <mutex>
#include <utility>

template <class T>
class xqGuarded
{
public:
    xqGuarded() = default;
    xqGuarded(T value) : m_Value(std::move(value)) {}
    xqGuarded(const xqGuarded&) = delete;
    xqGuarded& operator=(const xqGuarded&) = delete;

    xqGuarded& operator=(T value)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Value = std::move(value);
        return *this;
    }
    T get() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Value;
    }
    operator T() const { return get(); }

private:
    mutable std::mutex m_Lock;
    T m_Value{};
};
