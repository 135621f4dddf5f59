#!/usr/bin/env bash
# Start-up figures of the Windows program under Wine, against the floor: a
# bare Qt window (bare_window.exe, the main window's client size with one
# button) built with the same static Qt and started under the same Wine.
# Run in the Windows build's session (a private X server, a Wine prefix):
#
#   bash scripts/build-windows.sh -- bash /mirveta/src/benchmarks/startup-windows.sh [-n RUNS]
#
# Each program runs RUNS times (default 5), the two alternating, with
# MIRVETA_BENCH=exit. The time counts from just before `wine` starts the
# program to its main window's first paint; the memory is the most it had
# resident by then (Windows' peak working set, as Wine counts it). Prints
# each run's figures and ratio, then the medians and their ratio.
set -euo pipefail

runs=5
while (($#)); do
    case $1 in
        -n) runs=$2; shift 2 ;;
        -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "startup-windows.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "startup-windows.sh: RUNS must be a positive number" >&2; exit 2; }
[[ -n ${WINEPREFIX:-} && -n ${DISPLAY:-} ]] || { echo "startup-windows.sh: run it in the Windows build's session (see --help)" >&2; exit 2; }

mirveta=$PWD/benchmarks/mirveta_measured.exe
floor=$PWD/benchmarks/bare_window.exe
for f in "$mirveta" "$floor"; do
    [[ -f $f ]] || { echo "startup-windows.sh: $f is missing: run it in the build folder of the Windows build" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
log=$tmp/probe.log
windows_log=$(winepath -w "$log")

# One run: prints "milliseconds KiB" of the main window's first paint.
run_once() {
    local program=$1 started
    rm -f "$log"
    started=$(date +%s%N)
    if ! MIRVETA_BENCH=exit MIRVETA_BENCH_LOG=$windows_log timeout 120 wine "$program" >"$tmp/wine.log" 2>&1; then
        echo "startup-windows.sh: $program failed:" >&2
        cat "$tmp/wine.log" "$log" >&2 2>/dev/null
        exit 1
    fi
    awk -v started="$started" '
        /^bench event=main-painted / {
            for (i = 2; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
            printf "%.1f %d\n", (f["clock_ns"] - started) / 1e6, f["maxrss_kib"]
            found = 1
        }
        END { exit !found }' "$log" || { echo "startup-windows.sh: no first paint reported by $program" >&2; exit 1; }
}

median() { # column file
    awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Wine $(wine --version), display $DISPLAY; $runs runs each, alternating" >&2
run_once "$mirveta" >/dev/null # the page cache and Wine's own start
run_once "$floor" >/dev/null
: >"$tmp/mirveta"
: >"$tmp/floor"
printf '%-5s %21s %21s %7s\n' run "mirveta ms / MiB" "bare window ms / MiB" ratio
for ((i = 1; i <= runs; i++)); do
    read -r m_ms m_kib < <(run_once "$mirveta")
    read -r f_ms f_kib < <(run_once "$floor")
    echo "$m_ms $m_kib" >>"$tmp/mirveta"
    echo "$f_ms $f_kib" >>"$tmp/floor"
    awk -v i="$i" -v a="$m_ms" -v b="$m_kib" -v c="$f_ms" -v d="$f_kib" \
        'BEGIN { printf "%-5s %12.0f / %6.1f %12.0f / %6.1f %6.2f×\n", i, a, b / 1024, c, d / 1024, a / c }'
done
m_ms=$(median 1 "$tmp/mirveta"); m_kib=$(median 2 "$tmp/mirveta")
f_ms=$(median 1 "$tmp/floor"); f_kib=$(median 2 "$tmp/floor")
awk -v a="$m_ms" -v b="$m_kib" -v c="$f_ms" -v d="$f_kib" 'BEGIN {
    printf "%-5s %12.0f / %6.1f %12.0f / %6.1f %6.2f×\n", "median", a, b / 1024, c, d / 1024, a / c
    printf "start-up: %.2f× the bare window (goal: at most 1.3×); resident memory %.2f×\n", a / c, b / d
}'
