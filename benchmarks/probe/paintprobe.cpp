#include "paintprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MIRVETA_STOP_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define MIRVETA_STOP_COUNTING() ((void)0)
#endif

namespace bench {

namespace {

std::int64_t mainEntered = 0;

std::int64_t nanoseconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::int64_t bootNow()
{
    return nanoseconds(CLOCK_BOOTTIME);
}

// The kernel's start of this process on the CLOCK_BOOTTIME scale, or 0.
std::int64_t processStart()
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

void report(const char *event, std::int64_t now, std::int64_t paintBegan)
{
    static const std::int64_t start = processStart();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = double(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)) / 1e6;
    std::fprintf(stderr, "bench event=%s boot_ns=%lld main_ms=%.3f start_ms=%.0f", event, (long long)now,
                 double(now - mainEntered) / 1e6, start ? double(now - start) / 1e6 : -1.0);
    if (paintBegan)
        std::fprintf(stderr, " paint_ms=%.3f", double(now - paintBegan) / 1e6);
    std::fprintf(stderr, " cpu_ms=%.3f maxrss_kib=%ld\n", cpuMs, usage.ru_maxrss);
}

} // namespace

void PaintProbe::markMain()
{
    mainEntered = bootNow();
}

void PaintProbe::installIfAsked(std::initializer_list<Watch> windows)
{
    const char *mode = std::getenv("MIRVETA_BENCH");
    if (!mode || !qApp)
        return;
    if (!mainEntered)
        mainEntered = bootNow();
    report("main-entered", mainEntered, 0);
    auto *probe = new PaintProbe(windows, std::strcmp(mode, "exit") == 0);
    probe->setParent(qApp);
    qApp->installEventFilter(probe);
}

PaintProbe::PaintProbe(std::initializer_list<Watch> windows, bool exitAfterLast)
    : m_windows(windows)
    , m_seen(qsizetype(windows.size()), false)
    , m_exitAfterLast(exitAfterLast)
{
}

bool PaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
        return false;
    const char *name = watched->metaObject()->className();
    for (int i = 0; i < m_windows.size(); ++i) {
        if (m_seen[i] || std::strcmp(name, m_windows[i].className) != 0)
            continue;
        m_seen[i] = true;
        // This is the window's own paint event; its children paint next and
        // the frame is flushed to the screen before posted calls run.
        const std::int64_t began = bootNow();
        QMetaObject::invokeMethod(this, [this, i, began] { painted(i, began); }, Qt::QueuedConnection);
        break;
    }
    return false;
}

void PaintProbe::painted(int index, std::int64_t began)
{
    const QByteArray event = QByteArray(m_windows[index].label) + "-painted";
    report(event.constData(), bootNow(), began);
    ++m_reported;
    if (m_reported == m_windows.size())
        qApp->removeEventFilter(this);
    if (m_exitAfterLast && index == m_windows.size() - 1) {
        // Under callgrind, leave the count at the first paint: tearing down
        // is not start-up.
        MIRVETA_STOP_COUNTING();
        QCoreApplication::exit(0);
    }
}

} // namespace bench
