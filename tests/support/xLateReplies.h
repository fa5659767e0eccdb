#pragma once
// When a simulated device's or module's answer goes out: late, past more of
// what it receives, or more than once. The answer is made when its query
// comes, from what the far end holds then, as a unit answers at once and a
// slow line carries the answer late; what it takes in meanwhile (a Program's
// commands) does not change it. Delays are counted in lines received, never
// in time, so a schedule plays out alike on a fast machine and a loaded one.
//
//   late.schedule("$AIAIQ,VSD", {0, "$AIVSD,"});   // after the next VSD command
//   late.schedule("$AIAIQ,SSD", {2});              // after two more lines
//   late.schedule("$AIAIQ,SSD", {0, "$AIAIQ,VSD"}); // SSD and VSD answers swapped
//   late.schedule("$AIAIQ,SSD", {0, {}, 2});        // answered twice
//   late.schedule("$PZRN,Q,USER,108,,,", {5, {}, 1, 1}); // its first line now, the rest 5 lines later

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>

struct xReplyTiming
{
    // The answer waits until this many more lines were received (each
    // answered first; INT_MAX: until the test sends what is held) ...
    int afterLines = 0;
    // ... or until a line starting with this was received and answered.
    QByteArray afterLine;
    // Then goes this many times in a row (a repeated answer: 2).
    int copies = 1;
    // The first lines of the answer that go at once, the rest late (an answer
    // of several lines under way while something else happens).
    int leading = 0;
};

class xLateReplies
{
public:
    // The next answer to `query` (its text as the far end matches it) goes as
    // `timing` says; the one after it as usual again.
    void schedule(const QByteArray& query, const xReplyTiming& timing) { m_Scheduled.insert(query, timing); }
    bool isScheduled(const QByteArray& query) const { return m_Scheduled.contains(query); }

    // The answer `lines` to `query` was made: false when no schedule takes
    // it (send it as usual); otherwise `now` is what goes at once (the
    // copies of an answer not delayed) and the rest is held.
    bool take(const QByteArray& query, const QByteArrayList& lines, QByteArrayList& now)
    {
        const auto it = m_Scheduled.find(query);
        if (it == m_Scheduled.end())
            return false;
        const xReplyTiming timing = *it;
        m_Scheduled.erase(it);
        QByteArrayList copies;
        for (int i = 0; i < qMax(1, timing.copies); ++i)
            copies += lines;
        if (timing.afterLines <= 0 && timing.afterLine.isEmpty()) {
            now = copies;
            return true;
        }
        const int leading = qBound(0, timing.leading, int(copies.size()));
        now = copies.mid(0, leading);
        if (leading < copies.size())
            m_Held.append({timing, copies.mid(leading)});
        return true;
    }

    // A received line was handled (its own answer gone): the held answers
    // now due, in the order they were held. The line that made an answer
    // does not count for it.
    QByteArrayList due(const QByteArray& line)
    {
        QByteArrayList out;
        for (int i = 0; i < m_Held.size();) {
            Held& h = m_Held[i];
            if (h.fresh) {
                h.fresh = false;
                ++i;
                continue;
            }
            ++h.seen;
            const bool lines = h.timing.afterLines > 0 && h.seen >= h.timing.afterLines;
            const bool named = !h.timing.afterLine.isEmpty() && line.startsWith(h.timing.afterLine);
            if (lines || named) {
                out += h.lines;
                m_Held.removeAt(i);
            } else {
                ++i;
            }
        }
        return out;
    }

    // Every held answer, in the order held: the line goes quiet at last.
    QByteArrayList all()
    {
        QByteArrayList out;
        for (const Held& h : m_Held)
            out += h.lines;
        m_Held.clear();
        return out;
    }
    int heldCount() const { return int(m_Held.size()); }
    void clear()
    {
        m_Scheduled.clear();
        m_Held.clear();
    }

private:
    struct Held
    {
        xReplyTiming timing;
        QByteArrayList lines;
        int seen = 0;
        bool fresh = true; // made by the line being handled
    };
    QHash<QByteArray, xReplyTiming> m_Scheduled;
    QList<Held> m_Held;
};
