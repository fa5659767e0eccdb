#pragma once
// Settings lists and spin boxes show device values. A list is either "by index" (the item's
// index is the code) or "by data" (the item's Qt::UserRole data is the code).
//
// A code that no item shows is not dropped: the list gets a temporary item
// at its end that names the code and carries it, so the model keeps the
// device's value until the user picks another item of that very list, and an
// edit of another list never writes index -1 or a neighbour's code back.
// The next showCode removes the temporary item again.
//
// GUI thread only; the caller holds its page lock while it shows a code.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include <cstdint>

class QComboBox;
class QSpinBox;

namespace xSettingsList {

enum class Kind { ByIndex, ByData };

// Qt item role marking a temporary item; its value is the code it carries.
constexpr int TemporaryRole = 0x0100 + 57; // Qt::UserRole + 57

// The text of a temporary item.
QString temporaryText(int code);

// Selects the item of the code, or a temporary item for it.
void showCode(QComboBox* box, int code, Kind kind);

// Selects the item of the code; without one the list is left as it is (a
// temporary item dropped). For values that came from no device (a model's
// start values before anything was read).
void showKnownCode(QComboBox* box, int code, Kind kind);

// showCode while a session is open (the value is the device's), else
// showKnownCode.
void showDeviceCode(QComboBox* box, int code, Kind kind);

// The current item's code; none when nothing is selected.
std::optional<int> code(const QComboBox* box, Kind kind);

// True when the current item is a temporary one.
bool isTemporary(const QComboBox* box);

// The list's items (text, code) anew, after a language change: the item of
// the code chosen before is chosen again (a temporary one kept as such).
// Change signals are held back; the caller holds its page lock.
using Items = std::vector<std::pair<QString, int>>;
void refill(QComboBox* box, const Items& items);

// A spin box shows a device's value beyond its range as that number, on a
// step of its own below the range (what a list's "Device value N" item is
// to a list): the user steps into the range to pick a value, and back down
// to the device's again. A value within the range is shown as it is, and
// the extra step is gone.
void showHeld(QSpinBox* box, int low, int high, int64_t held);

// Whether the box shows the device's value beyond its range.
bool showsHeld(const QSpinBox* box);

} // namespace xSettingsList
