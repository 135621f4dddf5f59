// Writes the page's windows as HTML, for the build to put into the page:
// "prerender" the body the page starts with, "prerender later" the script
// of the windows made when first opened.

#include "markup.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool later = argc > 1 && std::strcmp(argv[1], "later") == 0;
    const std::string out = later ? web::laterWindowsScript() : web::body();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
