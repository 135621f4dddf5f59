// Writes the page's windows as HTML, for the build to put into the page.

#include "markup.h"

#include <cstdio>

int main()
{
    const std::string body = web::body();
    std::fwrite(body.data(), 1, body.size(), stdout);
    return 0;
}
