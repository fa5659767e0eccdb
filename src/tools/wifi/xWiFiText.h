#pragma once

#include <QString>

#include <string>
#include <string_view>

// The module stores keep their texts as the module sent them (std::string);
// the pages show them as QString.
namespace xWiFiText {

inline QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

inline QString fromView(std::string_view text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

} // namespace xWiFiText
