/*
 * Takes the probe's readings from Windows. Times arrive as FILETIME halves, which ticks() joins
 * into one number; moments then go through unixNanoseconds(), while processor time, being a
 * duration, is only scaled. A failed process query gives 0 rather than an error.
 */
#include "probeclock.h"

#include <cstdlib>

#include <windows.h>
#include <psapi.h>

namespace bench {

namespace {

// A FILETIME's count of 100 ns.
std::int64_t ticks(const FILETIME &time)
{
    return (std::int64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A FILETIME (since 1601) as nanoseconds since 1970, the clock a shell's
// `date +%s%N` reads under Wine.
std::int64_t unixNanoseconds(const FILETIME &time)
{
    constexpr std::int64_t from1601To1970 = 116444736000000000;
    // Subtract before multiplying: the offset alone times 100 is about 1.16e19, past the 9.22e18 a
    // signed 64-bit number holds.
    return (ticks(time) - from1601To1970) * 100;
}

} // namespace

const char *const ProbeClock::name = "clock_ns";

std::int64_t ProbeClock::now()
{
    FILETIME time{};
    GetSystemTimePreciseAsFileTime(&time);
    return unixNanoseconds(time);
}

std::int64_t ProbeClock::processStart()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    return GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) ? unixNanoseconds(created) : 0;
}

double ProbeClock::cpuMs()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    // 10,000 ticks make a millisecond, so 156250 ticks become 15.625.
    return double(ticks(kernel) + ticks(user)) / 1e4;
}

std::int64_t ProbeClock::peakResidentKib()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)
        ? std::int64_t(counters.PeakWorkingSetSize / 1024)
        : 0;
}

std::FILE *ProbeClock::reportFile()
{
    // Opened once, at the first call, and kept open; appending leaves the lines of earlier runs in
    // place.
    static std::FILE *const file = [] {
        const char *path = std::getenv("MIRVETA_BENCH_LOG");
        std::FILE *f = path ? std::fopen(path, "a") : nullptr;
        return f ? f : stderr;
    }();
    return file;
}

} // namespace bench
