#include "probeclock.h"

#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

namespace {

std::int64_t nanoseconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

const char *const ProbeClock::name = "boot_ns";

std::int64_t ProbeClock::now()
{
    return nanoseconds(CLOCK_BOOTTIME);
}

// From /proc/self/stat, in whole clock ticks: to 10 ms only, but it
// includes exec, linking and static constructors.
std::int64_t ProbeClock::processStart()
{
    std::FILE *f = std::fopen("/proc/self/stat", "r");
    if (!f)
        return 0;
    char buffer[1024];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    // The command name in field 2 may hold spaces; count fields after it.
    const char *p = std::strrchr(buffer, ')');
    if (!p)
        return 0;
    unsigned long long ticks = 0;
    for (int field = 2; field < 22 && p; ++field)
        p = std::strchr(p + 1, ' ');
    if (!p || std::sscanf(p + 1, "%llu", &ticks) != 1)
        return 0;
    const long hz = sysconf(_SC_CLK_TCK);
    return hz > 0 ? std::int64_t(ticks) * (1000000000 / hz) : 0;
}

double ProbeClock::cpuMs()
{
    return double(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)) / 1e6;
}

std::int64_t ProbeClock::peakResidentKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::FILE *ProbeClock::reportFile()
{
    return stderr;
}

} // namespace bench
