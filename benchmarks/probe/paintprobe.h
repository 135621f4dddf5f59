#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <initializer_list>

namespace bench {

// Start-up timing for the benchmarks, built only into the measured programs
// (benchmarks/), never into the program that ships; off unless MIRVETA_BENCH
// is set.
// Reports on stderr (on Windows, or in the file MIRVETA_BENCH_LOG names)
// when each named top-level window has first been painted, one line of
// key=value pairs per event:
//
//   bench event=main-entered boot_ns=… main_ms=0.000 start_ms=… cpu_ms=… maxrss_kib=…
//   bench event=splash-painted boot_ns=… main_ms=… start_ms=… paint_ms=… cpu_ms=… maxrss_kib=…
//
// boot_ns (clock_ns on Windows) is a clock the launcher reads too
// (ProbeClock), so that it can take differences from just before it
// started the program. main_ms counts from the first line of main();
// start_ms from the system's start of the process, which includes loading
// and static constructors.
// With MIRVETA_BENCH=exit the program quits once the last window named has
// been painted, so that runs can be repeated.
class PaintProbe : public QObject
{
    Q_OBJECT

public:
    struct Watch {
        const char *className; // of the top-level widget
        const char *label;     // reported as "<label>-painted"
    };

    // The first thing main() does; costs one clock read.
    static void markMain();
    // Call once the application object exists. Does nothing, and installs
    // nothing, unless MIRVETA_BENCH is set.
    static void installIfAsked(std::initializer_list<Watch> windows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PaintProbe(std::initializer_list<Watch> windows, bool exitAfterLast);
    void painted(int index, std::int64_t began);

    QList<Watch> m_windows;
    QList<bool> m_seen;
    int m_reported = 0;
    bool m_exitAfterLast;
};

} // namespace bench
