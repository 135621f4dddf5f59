// Writes the page's windows as HTML, for the build to put into the page:
// "prerender" the body the page starts with; "prerender later" the windows
// made when first opened, each as the text of a script element of type
// text/html, which the browser keeps as text and never builds until the
// view makes the window from it (web/page.js, by the element's id).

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

} // namespace

int main(int argc, char **argv)
{
    std::string out;
    if (argc > 1 && std::strcmp(argv[1], "later") == 0) {
        for (const auto &[id, markup] : web::laterWindows()) {
            if (endsEarly(markup)) {
                std::fprintf(stderr, "prerender: the markup of %.*s holds a </script or <!--\n", int(id.size()), id.data());
                return 1;
            }
            out.append("<script type=\"text/html\" id=\"").append(id).append("-markup\">").append(markup).append("</script>\n");
        }
    } else {
        out = web::body();
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
