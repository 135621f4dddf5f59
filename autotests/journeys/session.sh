#!/usr/bin/env bash
# A desktop session of its own for the journeys and the tests that need a
# real X server: a private X server (a free display that Xvfb picks itself,
# so runs side by side never race for one), a session bus with the
# accessibility bus, and a window manager, as a person's desktop has them.
# Without a session bus, Qt's accessibility bridge would make libdbus try to
# start one through dbus-launch, which leaks and under load has hung a test.
# Usage: session.sh [--screen WxH] COMMAND [ARGUMENT…]
set -euo pipefail

screen=1280x1024
if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
fi

tmp=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
# -noreset, as a desktop's X server: one that resets whenever its last client
# leaves drops a client that connects meanwhile, and a window manager started
# just after the first probe left has failed that way on a busy machine.
Xvfb -displayfd 5 -nolisten tcp -noreset -screen 0 "${screen}x24" 5>"$tmp/display" 2>"$tmp/log" &
server=$!
for _ in $(seq 600); do
    [ -s "$tmp/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$tmp/log" >&2; echo "session.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
[ -s "$tmp/display" ] || { echo "session.sh: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export JOURNEY_TMP="$tmp"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER
status=0
dbus-run-session -- "$(dirname "$0")/buses.sh" "$@" || status=$?
exit $status
