// Starts a program and says when (CLOCK_BOOTTIME, the clock the program's
// probe reports with) and what it cost the system: wall time, user and system
// CPU, peak resident memory. Output goes to stderr, after the program's own.
//
//   benchrun PROGRAM [ARGUMENTS...]

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long bootNs()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return (long long)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

double ms(const timeval &tv)
{
    return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: benchrun PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const long long launched = bootNs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("benchrun: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "benchrun: %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("benchrun: wait4");
            return 2;
        }
    }
    const long long ended = bootNs();
    std::fprintf(stderr,
                 "bench event=launched boot_ns=%lld\n"
                 "bench event=exited boot_ns=%lld wall_ms=%.3f user_ms=%.3f sys_ms=%.3f maxrss_kib=%ld status=%d\n",
                 launched, ended, double(ended - launched) / 1e6, ms(usage.ru_utime), ms(usage.ru_stime),
                 usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
