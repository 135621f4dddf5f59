#!/usr/bin/env bash
# What one answer costs in each test: instructions counted by callgrind (a
# figure that does not drift with the machine) and, from a plain run, the
# wall time. "handler" is the answer alone (what a click runs); "+ repaint"
# adds the repaint that follows it.
#
#   benchmarks/answers.sh [-r ROUNDS] [-b BUILD_DIR]
#
# Builds nothing: it expects BUILD_DIR (default: build/ at the top of the
# repository) to hold benchmarks/answers. Each test is taken ROUNDS times
# (default 10; also $ROUNDS) from question 1 to its result; the plain run
# takes five times as many. Runs on Qt's offscreen platform, no display needed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rounds=${ROUNDS:-10}
build="$here/../build"
while (($#)); do
    case $1 in
        -r) rounds=$2; shift 2 ;;
        -b) build=$2; shift 2 ;;
        -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "answers.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
    esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "answers.sh: ROUNDS must be a positive number" >&2; exit 2; }
build=$(cd "$build" 2>/dev/null && pwd) || { echo "answers.sh: no build folder; build the project first" >&2; exit 2; }
answers="$build/benchmarks/answers"
[[ -x $answers ]] || { echo "answers.sh: $answers is missing; build the project first (it needs valgrind's callgrind.h)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "answers.sh: valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR="$tmp/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

echo "Plain run, $((rounds * 5)) rounds…" >&2
"$answers" $((rounds * 5)) >"$tmp/plain.txt" 2>"$tmp/plain.log" || { cat "$tmp/plain.log" >&2; exit 1; }
echo "Callgrind run, $rounds rounds (a minute or so)…" >&2
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$tmp/cg.%p" \
    "$answers" "$rounds" >"$tmp/counted.txt" 2>"$tmp/valgrind.log" || { tail -20 "$tmp/valgrind.log" >&2; exit 1; }

# One line per dump: label and instructions.
for f in "$tmp"/cg.*.*; do
    awk '/^desc: Trigger: Client Request: / { label = $NF } /^totals:/ { total = $2 }
         END { if (label != "") print label, total }' "$f"
done >"$tmp/dumps.txt"

awk '
    FILENAME ~ /dumps/ { instr[$1] = $2; next }
    FILENAME ~ /counted/ { for (i = 2; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] } n[f["dump"]] = f["answers"]; next }
    FILENAME ~ /plain/ { for (i = 2; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] } ns[f["dump"]] = f["ns_per_answer"]; next }
    END {
        printf "Answering cost per answer (callgrind: %s rounds)\n", rounds
        printf "%-16s %8s %14s %14s %12s %12s\n", "test", "answers", "instr handler", "+ repaint", "us handler", "us + repaint"
        split("love-scale multiple-choice yes-no", tests, " ")
        for (t = 1; t <= 3; ++t) {
            h = tests[t] "/handler"; r = tests[t] "/repaint"
            printf "%-16s %8d %14.0f %14.0f %12.1f %12.1f\n", tests[t], n[h] / rounds,
                instr[h] / n[h], instr[r] / n[r], ns[h] / 1e3, ns[r] / 1e3
        }
    }' rounds="$rounds" "$tmp/dumps.txt" "$tmp/counted.txt" "$tmp/plain.txt"
