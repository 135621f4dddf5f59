#pragma once

#include <QString>

#include <string_view>

namespace platform {

// The program's texts are UTF-8 string literals in constexpr tables.
inline QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace platform
