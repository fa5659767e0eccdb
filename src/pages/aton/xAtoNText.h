#pragma once
// Small conversions the AtoN editors share: the formatter text of a bus
// payload, nine-digit MMSI texts, translated item lists.

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace xAtoNText {

// Texts of the editors' lists and labels are translated in this context.
constexpr const char* Context = "xqLanguist";

inline QString tr(const char* text, const char* context = Context)
{
    return QCoreApplication::translate(context, text);
}

// The formatter an Update_Nmea0183_Formatter payload names; none when the
// payload is not text.
inline std::optional<QString> formatterOf(const QVariant& var)
{
    if (!var.isValid() || !var.canConvert<QString>())
        return std::nullopt;
    return var.toString();
}

// The MMSI as nine digits with leading zeros.
inline QString mmsi9(uint32_t mmsi)
{
    return QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
}

// One entry of an item list: the source text and the item's data.
struct Item
{
    const char* text;
    int data;
};

// A list item as the widget shows it: translated text and data.
struct ShownItem
{
    QString text;
    int data;
    bool operator==(const ShownItem& o) const { return text == o.text && data == o.data; }
};

template <typename Items>
std::vector<ShownItem> translated(const Items& items, const char* context = Context)
{
    std::vector<ShownItem> out;
    out.reserve(items.size());
    for (const Item& i : items)
        out.push_back({tr(i.text, context), i.data});
    return out;
}

// The index of the first item holding `value`; `current` when none does
// (selecting by value leaves the selection alone then).
template <typename Items>
int indexOfData(const Items& items, int value, int current)
{
    int i = 0;
    for (const auto& item : items) {
        if (item.data == value)
            return i;
        ++i;
    }
    return current;
}

} // namespace xAtoNText
