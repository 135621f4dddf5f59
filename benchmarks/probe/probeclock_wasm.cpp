#include "probeclock.h"

#include <emscripten.h>
#include <emscripten/heap.h>

namespace bench {

// The page's clock: from the moment the browser began to open the page
// (performance.now()), which is the start-up a visitor waits through.
const char *const ProbeClock::name = "page_ns";

std::int64_t ProbeClock::now()
{
    return std::int64_t(emscripten_get_now() * 1e6);
}

// The page's opening is the clock's zero: now() is the time since.
std::int64_t ProbeClock::processStart()
{
    return 0;
}

// A page is not told its processor time.
double ProbeClock::cpuMs()
{
    return 0;
}

// The program's memory: its WebAssembly heap as it has grown.
std::int64_t ProbeClock::peakResidentKib()
{
    return std::int64_t(emscripten_get_heap_size() / 1024);
}

// The browser's console.
std::FILE *ProbeClock::reportFile()
{
    return stderr;
}

} // namespace bench
