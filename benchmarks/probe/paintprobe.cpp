/*
 * Times the first paint of chosen windows and prints one line per event. markMain() stores the
 * zero point for main_ms, so it has to run before installIfAsked(), which prints the first line
 * and puts an event filter on the application. The filter notes a watched window's first paint and
 * queues painted(), which prints that window's line.
 */
#include "paintprobe.h"
#include "probeclock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// A toggle, not a stop: it ends counting only if collection was on.
#define MIRVETA_STOP_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define MIRVETA_STOP_COUNTING() ((void)0)
#endif

namespace bench {

namespace {

std::int64_t mainEntered = 0;

void report(const char *event, std::int64_t now, std::int64_t paintBegan)
{
    // Read once, at the first report; 0 means unknown and makes start_ms print as -1.
    static const std::int64_t start = ProbeClock::processStart();
    std::FILE *out = ProbeClock::reportFile();
    std::fprintf(out, "bench event=%s %s=%lld main_ms=%.3f start_ms=%.0f", event, ProbeClock::name, (long long)now,
                 double(now - mainEntered) / 1e6, start ? double(now - start) / 1e6 : -1.0);
    if (paintBegan)
        std::fprintf(out, " paint_ms=%.3f", double(now - paintBegan) / 1e6);
    // Read as the line is printed, so main-entered shows the use after the application object was
    // built, not at its own time.
    std::fprintf(out, " cpu_ms=%.3f maxrss_kib=%lld\n", ProbeClock::cpuMs(), (long long)ProbeClock::peakResidentKib());
    std::fflush(out);
}

} // namespace

void PaintProbe::markMain()
{
    mainEntered = ProbeClock::now();
}

void PaintProbe::installIfAsked(std::initializer_list<Watch> windows)
{
    const char *mode = std::getenv("MIRVETA_BENCH");
    if (!mode || !qApp)
        return;
    if (!mainEntered)
        mainEntered = ProbeClock::now();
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
        // An entry already seen is passed over, so a second entry for the same class would take
        // that class's next paint.
        if (m_seen[i] || std::strcmp(name, m_windows[i].className) != 0)
            continue;
        m_seen[i] = true;
        // This is the window's own paint event; its children paint next and
        // the frame is flushed to the screen before posted calls run.
        const std::int64_t began = ProbeClock::now();
        QMetaObject::invokeMethod(this, [this, i, began] { painted(i, began); }, Qt::QueuedConnection);
        break;
    }
    return false;
}

void PaintProbe::painted(int index, std::int64_t began)
{
    const QByteArray event = QByteArray(m_windows[index].label) + "-painted";
    report(event.constData(), ProbeClock::now(), began);
    ++m_reported;
    if (m_reported == m_windows.size())
        qApp->removeEventFilter(this);
    // Goes by place in the list, not by count: with splash and main listed, painting main (index
    // 1) exits even if splash was never reported.
    if (m_exitAfterLast && index == m_windows.size() - 1) {
        // Under callgrind, leave the count at the first paint: tearing down
        // is not start-up.
        MIRVETA_STOP_COUNTING();
        QCoreApplication::exit(0);
    }
}

} // namespace bench
