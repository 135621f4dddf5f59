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
    # The audit ends the program through its own "Выход"; make sure.
    sleep 0.5
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    return $status
}

if [ "${1:-}" = --inner ]; then
    shift
    program=$1
    inner
    exit
fi

exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" --inner "$program"
