#pragma once

// The page's markup: every window as semantic HTML, drawn once at build
// time into the page (so it shows before any script has run) and then kept
// up to date by the view.

#include <string>
#include <string_view>

namespace web {

// Text made safe for HTML, in content and in quoted attributes.
std::string escape(std::string_view text);

// A menu or button caption: '&' marks the access letter, drawn underlined.
std::string caption(std::string_view text, bool underline = true);

// The page's body: the main window, the three tests, About, help, the page
// after «Выход» and the region that speaks to screen readers.
std::string body();

} // namespace web
