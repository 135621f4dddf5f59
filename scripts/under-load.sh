#!/usr/bin/env bash
# Runs a command with the CPU kept busy, as on a CI machine that is building
# something else: busy loops beside it, one per core unless told otherwise.
# Repeats the command and stops at the first failure.
# Usage: under-load.sh [-n TIMES] [-l LOOPS] -- COMMAND…
#   e.g. in a build folder: under-load.sh -n 5 -- ctest -j2 -R journeys --output-on-failure
set -euo pipefail

times=1
loops=$(nproc)
while (($#)) && [ "$1" != -- ]; do
    case $1 in
        -n) times=$2; shift 2 ;;
        -l) loops=$2; shift 2 ;;
        *) echo "usage: under-load.sh [-n TIMES] [-l LOOPS] -- COMMAND…" >&2; exit 2 ;;
    esac
done
[ "${1:-}" = -- ] && shift
(($#)) || { echo "under-load.sh: no command" >&2; exit 2; }

busy=()
stop() {
    ((${#busy[@]})) && kill "${busy[@]}" 2>/dev/null
    wait 2>/dev/null || true
}
trap stop EXIT
for ((i = 0; i < loops; i++)); do
    sh -c 'while :; do :; done' &
    busy+=($!)
done

for ((run = 1; run <= times; run++)); do
    echo "== under load ($loops busy loops): run $run of $times: $*"
    if ! "$@"; then
        echo "== under load: run $run of $times FAILED" >&2
        exit 1
    fi
done
echo "== under load: all $times runs passed"
