#pragma once

// The page's markup: every window as semantic HTML, drawn once at build
// time and then kept up to date by the view. The main window is drawn into
// the page, so it shows before any script has run; the others come with the
// page as inert text and are made when first opened, so that the browser
// builds only what the page starts with.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

// The page's body: the main window, the page after «Выход» and the region
// that speaks to screen readers.
std::string body();

// The windows made when first opened (the three tests, About, help): each
// one's id and markup.
std::vector<std::pair<std::string_view, std::string>> laterWindows();

} // namespace web
