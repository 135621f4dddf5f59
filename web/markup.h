#pragma once

// The page's markup: every window as semantic HTML, drawn once at build
// time and then kept up to date by the view. The main window is drawn into
// the page, so it shows before any script has run; the others come with the
// program and are made when first opened, so that the browser reads and
// builds only what the page starts with.

#include <string>
#include <string_view>

namespace web {

// Text made safe for HTML, in content and in quoted attributes.
std::string escape(std::string_view text);

// A menu or button caption: '&' marks the access letter, drawn underlined.
std::string caption(std::string_view text, bool underline = true);

// The page's body: the main window, the page after «Выход» and the region
// that speaks to screen readers.
std::string body();

// The windows made when first opened (the three tests, About, help) as a
// script for the page: an object of their markup by id, its strings safe
// inside an inline script.
std::string laterWindowsScript();

} // namespace web
