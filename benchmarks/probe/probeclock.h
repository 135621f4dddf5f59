#pragma once

#include <cstdint>
#include <cstdio>

namespace bench {

// What the start-up probe reads from the system it runs on: one file per
// system (probeclock_unix.cpp, probeclock_windows.cpp).
class ProbeClock
{
public:
    // The key the probe reports now() under, which its launcher reads.
    static const char *const name;
    // A clock the launcher of the program reads too, in nanoseconds: on
    // Linux CLOCK_BOOTTIME, which the kernel stamps a process's start with;
    // on Windows the system time, which Wine and the shell around it share.
    static std::int64_t now();
    // The system's start of this process on the same clock, or 0.
    static std::int64_t processStart();
    // The processor time this process has used, in milliseconds.
    static double cpuMs();
    // The most memory it has had resident, in KiB.
    static std::int64_t peakResidentKib();
    // Where the reports go: stderr, or on Windows the file MIRVETA_BENCH_LOG
    // names (a program without a console may have no stderr).
    static std::FILE *reportFile();
};

} // namespace bench
