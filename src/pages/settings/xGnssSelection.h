#pragma once
// The rule of the four GNSS system boxes of the AtoN and Class B settings
// pages: with either of the two "first" systems checked, at most one of the
// two "other" systems (when both come in, the first of them stays and the
// second is cleared and disabled); the two other systems together only
// without the first ones, which are then cleared and disabled. Clearing a box
// emits its change signal, which runs the rule again: it reaches a fixed point
// at once.
//
// GUI thread only.

#include <array>

class QCheckBox;

namespace xGnssSelection {

// boxes[first[0]], boxes[first[1]]: the first systems; boxes[other[0]],
// boxes[other[1]]: the other two, the one kept first.
void apply(const std::array<QCheckBox*, 4>& boxes, std::array<int, 2> first, std::array<int, 2> other);

// The boxes' enabled states for what they show, clearing none: a box the
// rule keeps out is disabled only while unchecked, so a selection a device
// holds that the rule does not admit shows as it is, every box of it free to
// change (the rule acts on the user's next change).
void enableFor(const std::array<QCheckBox*, 4>& boxes, std::array<int, 2> first, std::array<int, 2> other);

} // namespace xGnssSelection
