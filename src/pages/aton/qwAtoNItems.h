#pragma once
// Filling the AtoN editors' lists from their item tables.

#include "pages/aton/xAtoNText.h"

#include <vector>

class xqComboBox;

namespace qwAtoNItems {

// Gives the list these items (text and data). When it already holds the same
// data in the same order only the texts are replaced, so the selection stays
// (a language change); otherwise the list is refilled. The caller blocks the
// list's signals.
void fill(xqComboBox* box, const std::vector<xAtoNText::ShownItem>& items);

} // namespace qwAtoNItems
