/*
 * Brings a combo box in line with an item table, changing no more of it than the difference
 * between the two requires.
 */
#include "pages/aton/qwAtoNItems.h"

#include "widgets/base/xqComboBox.h"

void qwAtoNItems::fill(xqComboBox* box, const std::vector<xAtoNText::ShownItem>& items)
{
    if (!box)
        return;
    // The counts are compared first: with a longer or shorter table the loop is skipped, so the
    // index stays within items.
    bool sameItems = box->count() == int(items.size());
    for (int i = 0; sameItems && i < box->count(); ++i)
        sameItems = box->itemData(i).toInt() == items[size_t(i)].data;
    if (!sameItems) {
        box->clear();
        for (const xAtoNText::ShownItem& item : items)
            box->addItem_Int(item.text, item.data);
        box->adjustWidth();
        return;
    }
    bool textsChanged = false;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) != items[size_t(i)].text) {
            box->setItemText(i, items[size_t(i)].text);
            textsChanged = true;
        }
    }
    if (textsChanged)
        box->adjustWidth();
}
