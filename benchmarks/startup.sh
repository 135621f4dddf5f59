#!/usr/bin/env bash
# Start-up figures for mirveta against the floor (benchmarks/bare_window, a
# bare Qt window of the main window's client size with one button).
#
#   benchmarks/startup.sh [-n RUNS] [-b BUILD_DIR] [-k KEEP_DIR] [-p PROGRAM] [--no-callgrind]
#
# Builds nothing: it expects BUILD_DIR (default: build/ at the top of the
# repository) to hold benchmarks/mirveta_measured (the program with its
# start-up probe), benchmarks/bare_window and benchmarks/benchrun,
# e.g. after `cmake -S . -B build && cmake --build build -j1`.
#
# Each program runs RUNS times (default 20; also $RUNS), the two alternating,
# with MIRVETA_BENCH=exit, under $DISPLAY or, when that is unset, under an Xvfb
# of its own that it stops at the end, and on the session bus or, when there
# is none, on a bus of its own (dbus-run-session): a desktop has both. Times
# count from the fork() that starts the program. Then each runs once under
# callgrind, counting instructions up to the main window's first paint: a
# figure that does not drift with the machine's load. KEEP_DIR keeps the
# callgrind output for callgrind_annotate.
# PROGRAM measures another program built with the probe in mirveta's place,
# e.g. build/benchmarks/main_window_alone (the main window without the rest
# of start-up).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
arguments=("$@")
runs=${RUNS:-20}
build="$here/../build"
keep=""
program=""
callgrind=1
while (($#)); do
    case $1 in
        -n) runs=$2; shift 2 ;;
        -b) build=$2; shift 2 ;;
        -k) keep=$2; shift 2 ;;
        -p) program=$2; shift 2 ;;
        --no-callgrind) callgrind=0; shift ;;
        -h | --help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "startup.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: RUNS must be a positive number" >&2; exit 2; }

# Without a session bus, Qt's accessibility bridge has libdbus try to start
# one (fork and exec of dbus-launch) in every run, and the first widget waits
# for that: a cost no desktop session has.
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "${arguments[@]}"
fi

build=$(cd "$build" 2>/dev/null && pwd) || { echo "startup.sh: no build folder; build the project first" >&2; exit 2; }
mirveta="$build/benchmarks/mirveta_measured"
if [[ -n $program ]]; then
    [[ -x $program ]] || { echo "startup.sh: $program is not a program" >&2; exit 2; }
    mirveta=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
fi
name=$(basename "$mirveta")
floor="$build/benchmarks/bare_window"
benchrun="$build/benchmarks/benchrun"
for f in "$mirveta" "$floor" "$benchrun"; do
    [[ -x $f ]] || { echo "startup.sh: $f is missing; build the project first (cmake --build $build -j1)" >&2; exit 2; }
done

# shellcheck source-path=SCRIPTDIR source=../scripts/lib/x-server.sh
source "$here/../scripts/lib/x-server.sh"
tmp=$(mktemp -d)
cleanup() {
    x_server_stop
    rm -rf "$tmp"
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]]; then
    x_server_start "$tmp" 1024x768 || exit 2
fi
unset QT_QPA_PLATFORM
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR="$tmp/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# One run; appends "splash main cpu total_cpu rss_kib" (ms, KiB) to $2.
run_once() {
    local program=$1 out=$2 log="$tmp/run.log"
    if ! MIRVETA_BENCH="exit" timeout 60 "$benchrun" "$program" >/dev/null 2>"$log"; then
        echo "startup.sh: $program failed:" >&2
        cat "$log" >&2
        exit 1
    fi
    awk '
        /^bench / {
            delete f
            for (i = 2; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
            e = f["event"]
            if (e == "launched") launched = f["boot_ns"]
            else if (e == "splash-painted") splash = f["boot_ns"]
            else if (e == "main-painted") { main = f["boot_ns"]; cpu = f["cpu_ms"] }
            else if (e == "exited") { total = f["user_ms"] + f["sys_ms"]; rss = f["maxrss_kib"] }
        }
        END {
            if (!main) exit 1
            printf "%.3f %.3f %.3f %.3f %d\n", splash ? (splash - launched) / 1e6 : 0,
                (main - launched) / 1e6, cpu, total, rss
        }' "$log" >>"$out" || { echo "startup.sh: no first paint reported by $program" >&2; cat "$log" >&2; exit 1; }
}

median() { # column file
    awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Display $DISPLAY; $runs runs each, alternating; build $build" >&2
read -r load _ </proc/loadavg
if awk -v l="$load" -v n="$(nproc)" 'BEGIN { exit !(l > n / 2) }'; then
    echo "startup.sh: the machine is busy (load $load): times will be noisy; the instruction counts are not" >&2
fi
run_once "$mirveta" /dev/null # warm the page cache
run_once "$floor" /dev/null
: >"$tmp/mirveta"
: >"$tmp/floor"
for ((i = 1; i <= runs; ++i)); do
    if ((i % 2)); then
        run_once "$mirveta" "$tmp/mirveta"
        run_once "$floor" "$tmp/floor"
    else
        run_once "$floor" "$tmp/floor"
        run_once "$mirveta" "$tmp/mirveta"
    fi
    printf '.' >&2
done
echo >&2

m_splash=$(median 1 "$tmp/mirveta")
m_main=$(median 2 "$tmp/mirveta")
m_cpu=$(median 3 "$tmp/mirveta")
m_total=$(median 4 "$tmp/mirveta")
m_rss=$(median 5 "$tmp/mirveta")
f_main=$(median 2 "$tmp/floor")
f_cpu=$(median 3 "$tmp/floor")
f_total=$(median 4 "$tmp/floor")
f_rss=$(median 5 "$tmp/floor")

# Instructions up to the main window's first paint (the probe stops the count there).
instructions() { # program name
    local out="$tmp/callgrind.$2"
    if ! MIRVETA_BENCH="exit" timeout 600 valgrind --tool=callgrind --callgrind-out-file="$out" "$1" >/dev/null 2>"$tmp/valgrind.log"; then
        echo "startup.sh: callgrind run of $1 failed:" >&2
        tail -20 "$tmp/valgrind.log" >&2
        exit 1
    fi
    [[ -n $keep ]] && mkdir -p "$keep" && cp "$out" "$keep/callgrind.out.$2"
    awk '/^totals:/ { print $2; exit }' "$out"
}
m_instr="" f_instr=""
if ((callgrind)); then
    if command -v valgrind >/dev/null; then
        echo "Counting instructions under callgrind (a minute or two)…" >&2
        m_instr=$(instructions "$mirveta" "$name")
        f_instr=$(instructions "$floor" floor)
    else
        echo "startup.sh: valgrind is not installed; no instruction counts (apt-get install valgrind)" >&2
    fi
fi

awk -v runs="$runs" -v display="$DISPLAY" \
    -v ms="$m_splash" -v mm="$m_main" -v mc="$m_cpu" -v mt="$m_total" -v mr="$m_rss" \
    -v fm="$f_main" -v fc="$f_cpu" -v ft="$f_total" -v fr="$f_rss" \
    -v mi="$m_instr" -v fi="$f_instr" -v name="$name" '
    function verdict(ok) { return ok ? "PASS" : "MISS" }
    function row(what, m, f, ratio, target, v) {
        printf "%-36s %10s %10s %8s  %-12s %s\n", what, m, f, ratio, target, v
    }
    BEGIN {
        printf "Start-up, medians of %d runs on display %s (times from fork)\n", runs, display
        row("", name, "floor", "ratio", "target", "")
        if (ms > 0)
            row("splash first painted, ms", sprintf("%.1f", ms), sprintf("%.1f", fm), sprintf("%.2f", ms / fm),
                "<= 1.05x", verdict(ms <= 1.05 * fm))
        else
            row("splash first painted, ms", "-", sprintf("%.1f", fm), "", "", "")
        row("main window first painted, ms", sprintf("%.1f", mm), sprintf("%.1f", fm), sprintf("%.2f", mm / fm),
            "<= 1.2x", verdict(mm <= 1.2 * fm))
        row("CPU to main window paint, ms", sprintf("%.1f", mc), sprintf("%.1f", fc), sprintf("%.2f", mc / fc),
            "<= 1.2x", verdict(mc <= 1.2 * fc))
        row("CPU, whole run (user+sys), ms", sprintf("%.1f", mt), sprintf("%.1f", ft), sprintf("%.2f", mt / ft), "", "")
        row("peak resident memory, MiB", sprintf("%.1f", mr / 1024), sprintf("%.1f", fr / 1024),
            sprintf("%+.1f", (mr - fr) / 1024), "<= +6 MiB", verdict(mr - fr <= 6 * 1024))
        row("  (memory ratio)", "", "", sprintf("%.2f", mr / fr), "", "")
        if (mi != "" && fi != "")
            row("instructions to main paint, M", sprintf("%.1f", mi / 1e6), sprintf("%.1f", fi / 1e6),
                sprintf("%.2f", mi / fi), "callgrind", "")
    }'
