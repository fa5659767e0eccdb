/*
 * Enforces one exclusion rule on four check boxes in two ways: apply clears and disables what the
 * rule excludes, while enableFor only sets enabled states from what is checked. Both address the
 * boxes by index into the array, so a caller may order its boxes as it likes.
 */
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
        // Reads the state after the drop above: with both others checked, other[1] has just been
        // cleared, so other[0] is kept.
        if (box(other[1])->isChecked())
            drop(other[0]);
        else
            box(other[0])->setEnabled(true);
    } else if (box(other[0])->isChecked() && box(other[1])->isChecked()) {
        drop(first[0]);
        drop(first[1]);
    }
}

void enableFor(const std::array<QCheckBox*, 4>& boxes, std::array<int, 2> first, std::array<int, 2> other)
{
    const auto checked = [&](int i) { return boxes[size_t(i)]->isChecked(); };
    const auto keepOut = [&](int i, bool out) { boxes[size_t(i)]->setEnabled(!out || checked(i)); };
    const bool firstOn = checked(first[0]) || checked(first[1]);
    keepOut(other[1], firstOn && checked(other[0]));
    keepOut(other[0], firstOn && checked(other[1]));
    const bool othersOn = !firstOn && checked(other[0]) && checked(other[1]);
    keepOut(first[0], othersOn);
    keepOut(first[1], othersOn);
}

} // namespace xGnssSelection
