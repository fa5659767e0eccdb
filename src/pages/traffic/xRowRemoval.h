#pragma once
// Removes many rows of an item model at once, in runs of neighbouring rows:
// one removal (one pass over the model's persistent indexes and the views)
// per run instead of per row. The stations a target model forgets are mostly
// the oldest rows, so a batch is usually one run at the top.

#include <QAbstractItemModel>

#include <algorithm>
#include <vector>

// Removes the given rows (any order, repeats allowed) and returns them sorted
// ascending, as they stood before.
inline std::vector<int> removeRowsInRuns(QAbstractItemModel& model, std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom up, so that the rows still to go keep their numbers.
    for (size_t end = rows.size(); end > 0;) {
        size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        model.removeRows(rows[begin], int(end - begin));
        end = begin;
    }
    return rows;
}

// Where a row that stayed stands after removeRowsInRuns removed `removed`
// (sorted ascending).
inline int rowAfterRemoval(int row, const std::vector<int>& removed)
{
    return row - int(std::lower_bound(removed.begin(), removed.end(), row) - removed.begin());
}
