/*
 * Shows a device's codes in combo and spin boxes without losing a code the list or range does not
 * offer. Such a code gets a temporary item marked by TemporaryRole, or a spin box's special text,
 * and code reads it back unchanged.
 */
#include "xSettingsList.h"

#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>

namespace xSettingsList {

QString temporaryText(int code)
{
    return xqLanguist::tr("Device value %1").arg(code);
}

static int itemOf(const QComboBox* box, int code, Kind kind)
{
    if (kind == Kind::ByIndex)
        return code >= 0 && code < box->count() ? code : -1;
    for (int i = 0; i < box->count(); ++i) {
        bool ok = false;
        // ok is needed because text that is no number converts to 0 and would otherwise match code
        // 0.
        if (box->itemData(i).toInt(&ok) == code && ok)
            return i;
    }
    return -1;
}

static void dropTemporary(QComboBox* box)
{
    // Runs backwards so that a removal does not shift the items still to be looked at.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, TemporaryRole).isValid())
            box->removeItem(i);
}

void showCode(QComboBox* box, int code, Kind kind)
{
    // Dropped before the search, or an old temporary item could be found as a real one. Example:
    // items 1, 2, 4 and code 7 give a fourth item with data 7; showing 2 next removes it.
    dropTemporary(box);
    int index = itemOf(box, code, kind);
    if (index < 0) {
        box->addItem(temporaryText(code), code);
        index = box->count() - 1;
        box->setItemData(index, code, TemporaryRole);
    }
    box->setCurrentIndex(index);
}

void showKnownCode(QComboBox* box, int code, Kind kind)
{
    dropTemporary(box);
    const int index = itemOf(box, code, kind);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void showDeviceCode(QComboBox* box, int code, Kind kind)
{
    if (xZarnAppConfig::isSessionConnected())
        showCode(box, code, kind);
    else
        showKnownCode(box, code, kind);
}

std::optional<int> code(const QComboBox* box, Kind kind)
{
    const int index = box->currentIndex();
    if (index < 0)
        return std::nullopt;
    // Asked first, since by index that fourth item would read as 3 instead of 7.
    const QVariant temporary = box->itemData(index, TemporaryRole);
    if (temporary.isValid())
        return temporary.toInt();
    if (kind == Kind::ByIndex)
        return index;
    bool ok = false;
    const int value = box->itemData(index).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool isTemporary(const QComboBox* box)
{
    return box->currentIndex() >= 0 && box->itemData(box->currentIndex(), TemporaryRole).isValid();
}

void refill(QComboBox* box, const Items& items)
{
    const QSignalBlocker blocker(box);
    const bool wasTemporary = isTemporary(box);
    // Read before clear, which loses the choice. A regular choice absent from the new items is not
    // brought back; a temporary one is.
    const std::optional<int> chosen = code(box, Kind::ByData);
    box->clear();
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    if (chosen && (wasTemporary || itemOf(box, *chosen, Kind::ByData) >= 0))
        showCode(box, *chosen, Kind::ByData);
}

void showHeld(QSpinBox* box, int low, int high, int64_t held)
{
    if (held >= low && held <= high) {
        box->setSpecialValueText(QString());
        box->setRange(low, high);
        box->setValue(int(held));
        return;
    }
    // The special text shows only at the minimum, so the range gains one step below low. For 1 to
    // 10 and a held 50, the box stands at 0 and shows "50"; low must be above the smallest int.
    box->setRange(low - 1, high);
    box->setSpecialValueText(QString::number(qlonglong(held)));
    box->setValue(low - 1);
}

bool showsHeld(const QSpinBox* box)
{
    return !box->specialValueText().isEmpty() && box->value() == box->minimum();
}

} // namespace xSettingsList
