#!/usr/bin/env bash
# Runs the program on a private X server and accessibility bus and walks it
# with audit.py as a screen reader would. Usage: audit.sh PATH/TO/mirveta
set -euo pipefail
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

bus=
inner() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus=$!
    trap 'kill "$bus" 2>/dev/null || true' EXIT
    sleep 0.5
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb "$program" &
    local app=$!
    local status=0
    /usr/bin/python3 "$here/audit.py" || status=$?
    # The audit ends the program through its own "Выход": it must leave by
    # itself, and cleanly (under the sanitizers that includes its exit).
    for _ in $(seq 50); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "the program did not end after «Выход»" >&2
        kill "$app" 2>/dev/null || true
        status=1
    fi
    local exited=0
    wait "$app" || exited=$?
    if [ "$exited" -ne 0 ] && [ "$status" -eq 0 ]; then
        echo "the program ended with status $exited" >&2
        status=1
    fi
    return $status
}

if [ "${1:-}" = --inner ]; then
    shift
    program=$1
    inner
    exit
fi

exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" --inner "$program"
