#pragma once
// The one table of what a bus component does with each id it acts on: a row
// per id (or per group of ids sharing a handler), each a plain function of
// the component and the payload or a member function of the component. The component's subscription is derived
// from its table (xqMsgPort::serve), so it never misses an id it acts on and
// wakes for no other. A row for an id whose messages have an addressee
// (xqMsgIds::addressed) takes those addressed to the component only, unless
// it says Every: the row does not run for a message that passes through
// the component to one it adopted.
//
// A table is built once per class (a function-local static) and looked up
// by id in constant time.

#include "core/xqMsgIds.h"

#include <QVariant>

#include <array>
#include <initializer_list>

template <class T>
class xqMsgTable
{
public:
    // A row's handler: a plain function of the component and the payload (a
    // lambda that captures nothing), or a member function of the component
    // that takes the payload or nothing.
    using Function = void (*)(T& self, const QVariant& var);
    using Member = void (T::*)();
    using MemberOf = void (T::*)(const QVariant& var);
    // Whose messages of an addressed id the row takes.
    enum Reach { Own, Every };

    struct Row
    {
        Row(int msg, Function f, Reach reach = Own) : ids{msg}, function(f), reach(reach) {}
        Row(int msg, Member m, Reach reach = Own) : ids{msg}, member(m), reach(reach) {}
        Row(int msg, MemberOf m, Reach reach = Own) : ids{msg}, memberOf(m), reach(reach) {}
        Row(std::initializer_list<int> msgs, Function f, Reach reach = Own) : ids(msgs), function(f), reach(reach) {}
        Row(std::initializer_list<int> msgs, Member m, Reach reach = Own) : ids(msgs), member(m), reach(reach) {}
        xqMsgIds ids;
        Function function = nullptr;
        Member member = nullptr;
        MemberOf memberOf = nullptr;
        Reach reach;
    };

    xqMsgTable(std::initializer_list<Row> rows)
    {
        const xqMsgIds addressable = xqMsgIds::addressed();
        for (const Row& row : rows) {
            for (int id = 0; id < xqMsgIds::kCapacity; ++id) {
                if (!row.ids.has(id))
                    continue;
                m_Rows[size_t(id)] = {row.function, row.member, row.memberOf};
                if (addressable.has(id) && row.reach == Own)
                    m_Addressed |= xqMsgIds{id};
                else
                    m_Every |= xqMsgIds{id};
            }
        }
    }

    // Runs the row of `msg`; false when the table has none, or when the row
    // takes only the component's own and the message is addressed to
    // another (a component it adopted: the message passes through it).
    bool dispatch(T& self, int msg, const QVariant& var) const
    {
        if (msg < 0 || msg >= xqMsgIds::kCapacity)
            return false;
        if (m_Addressed.has(msg) && xqMsgIds::addressOf(msg, var) != quintptr(static_cast<const void*>(&self)))
            return false;
        const Handler& h = m_Rows[size_t(msg)];
        if (h.function)
            h.function(self, var);
        else if (h.member)
            (self.*h.member)();
        else if (h.memberOf)
            (self.*h.memberOf)(var);
        else
            return false;
        return true;
    }
    // The ids whose every message the component takes, and those it takes
    // only when addressed to it.
    const xqMsgIds& every() const { return m_Every; }
    const xqMsgIds& addressed() const { return m_Addressed; }

private:
    struct Handler
    {
        Function function = nullptr;
        Member member = nullptr;
        MemberOf memberOf = nullptr;
    };
    std::array<Handler, xqMsgIds::kCapacity> m_Rows{};
    xqMsgIds m_Every;
    xqMsgIds m_Addressed;
};
