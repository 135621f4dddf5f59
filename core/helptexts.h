#pragma once

// What the help viewer says of itself, for the desktop viewer and the web
// page's help alike. '&' marks a button's access key.

#include <string_view>

namespace helptexts {

inline constexpr std::string_view contents = "&Содержание";
inline constexpr std::string_view back = "&Назад";
inline constexpr std::string_view close = "&Закрыть";
inline constexpr std::string_view textName = "Текст справки";
// A topic's window is titled "TOPIC — справка PROGRAM".
inline constexpr std::string_view titleJoin = " — справка ";

} // namespace helptexts
