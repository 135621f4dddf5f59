// Writes the page's windows as HTML, for the build to put into the page:
// "prerender" the body the page starts with; "prerender later" the windows
// made when first opened, each as the text of a script element of type
// text/html, which the browser keeps as text and never builds until the
// view makes the window from it (web/page.cpp, by the element's id);
// "prerender contract" the page's names (contract.h) as JSON, for the
// build and the journeys.

#include "contract.h"
#include "html.h"
#include "markup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Markup that would end its script element early, or make the browser
// read past its end.
bool endsEarly(std::string markup)
{
    std::transform(markup.begin(), markup.end(), markup.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return markup.find("</script") != std::string::npos || markup.find("<!--") != std::string::npos;
}

// Every list of contract.h as an object of its names, in the list's order.
// The names are plain (contract.h checks it) but the selectors, which hold
// nothing JSON escapes either.
std::string contractJson()
{
    std::string out = "{\n";
#define WEB_CONTRACT_ENTRY(name, value)                                                                                \
    out.append(first ? "    \"" : ",\n    \"").append(#name "\": \"").append(here::name).append("\"");                 \
    first = false;
#define WEB_CONTRACT_GROUP(group, LIST)                                                                                \
    {                                                                                                                  \
        namespace here = web::contract::group;                                                                         \
        bool first = true;                                                                                             \
        out.append("  \"" #group "\": {\n");                                                                           \
        LIST(WEB_CONTRACT_ENTRY)                                                                                       \
        out.append("\n  },\n");                                                                                        \
    }
    WEB_CONTRACT(WEB_CONTRACT_GROUP)
#undef WEB_CONTRACT_GROUP
#undef WEB_CONTRACT_ENTRY
    out.append("  \"contentsTopic\": ").append(std::to_string(web::contract::contentsTopic)).append("\n}\n");
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    std::string out;
    if (mode == "later") {
        web::Html html;
        for (const auto &[id, markup] : web::laterWindows()) {
            if (endsEarly(markup)) {
                std::fprintf(stderr, "prerender: the markup of %.*s holds a </script or <!--\n", int(id.size()),
                             id.data());
                return 1;
            }
            html.open("script", {{"type", "text/html"}, {"id", std::string(id).append(web::contract::suffix::markup)}})
                .markup(markup) // drawn by markup.cpp's writer
                .close()
                .text("\n");
        }
        out = html.take();
    } else if (mode == "contract") {
        out = contractJson();
    } else if (mode.empty()) {
        out = web::body();
    } else {
        std::fprintf(stderr, "usage: prerender [later | contract]\n");
        return 2;
    }
    // A page cut short would still build: a write that fails stops it.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::perror("prerender: writing the markup");
        return 1;
    }
    return 0;
}
