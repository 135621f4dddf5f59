#pragma once

#include <cstddef>
#include <string_view>

namespace web::utf8 {

// The one character of UTF-8 text that begins at `at` (its continuation
// bytes with it): a caption's access letter may be Cyrillic.
constexpr std::string_view characterAt(std::string_view text, std::size_t at)
{
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return text.substr(at, length);
}

} // namespace web::utf8
