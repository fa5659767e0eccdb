#include "xGnssSelection.h"

#include <QCheckBox>

namespace xGnssSelection {

void apply(const std::array<QCheckBox*, 4>& boxes, std::array<int, 2> first, std::array<int, 2> other)
{
    const auto box = [&](int i) { return boxes[size_t(i)]; };
    const auto drop = [&](int i) {
        box(i)->setEnabled(false);
        box(i)->setChecked(false);
    };
    for (QCheckBox* b : boxes)
        b->setEnabled(true);
    if (box(first[0])->isChecked() || box(first[1])->isChecked()) {
        if (box(other[0])->isChecked())
            drop(other[1]);
        else
            box(other[1])->setEnabled(true);
        if (box(other[1])->isChecked())
            drop(other[0]);
        else
            box(other[0])->setEnabled(true);
    } else if (box(other[0])->isChecked() && box(other[1])->isChecked()) {
        drop(first[0]);
        drop(first[1]);
    }
}

} // namespace xGnssSelection
