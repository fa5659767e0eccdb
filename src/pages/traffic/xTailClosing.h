#pragma once
// How a table closes rows it freed without shifting the others: the rows
// below the new end that stay move into the free rows above it, then the
// tail goes in one removal. Removing a row above others would shift them all,
// and Qt's item model then searches for every shifted item the next time it
// is written.

#include <utility>
#include <vector>

struct xTailClosing
{
    int end = 0;                            // the row count afterwards
    std::vector<std::pair<int, int>> moves; // (from, into), in order
};

// `free`: distinct rows below rowCount.
inline xTailClosing closeFromTail(int rowCount, const std::vector<int>& free)
{
    xTailClosing plan;
    plan.end = rowCount - int(free.size());
    std::vector<int> holes; // free rows above the new end
    std::vector<bool> freeInTail(free.size(), false);
    for (const int row : free) {
        if (row < plan.end)
            holes.push_back(row);
        else
            freeInTail[size_t(row - plan.end)] = true;
    }
    size_t hole = 0;
    for (int row = plan.end; row < rowCount; ++row)
        if (!freeInTail[size_t(row - plan.end)])
            plan.moves.emplace_back(row, holes[hole++]);
    return plan;
}
