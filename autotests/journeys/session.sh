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

if [ "${1:-}" = --inner ]; then
    shift
    # Every wait is for a condition: the buses and the window manager are
    # ready when they answer, however busy the machine is.
    wait_until() {
        local what=$1
        shift
        for _ in $(seq 1200); do
            "$@" >/dev/null 2>&1 && return 0
            sleep 0.05
        done
        echo "session.sh: gave up waiting for $what on $DISPLAY" >&2
        [ -s "$JOURNEY_TMP/openbox.log" ] && { echo "the window manager said:" >&2; cat "$JOURNEY_TMP/openbox.log" >&2; }
        exit 1
    }
    wait_until "the X server" xprop -root
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    wm=
    trap 'kill "$launcher" $wm 2>/dev/null || true' EXIT
    # Should the window manager give up at its start, it is started again.
    for _ in 1 2 3; do
        openbox --sm-disable >>"$JOURNEY_TMP/openbox.log" 2>&1 &
        wm=$!
        for _ in $(seq 200); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break 2
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.05
        done
    done
    # Asked without starting it: a second launcher would race the first.
    wait_until "the accessibility bus" sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q "boolean true"'
    wait_until "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
    status=0
    "$@" || status=$?
    exit $status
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
Xvfb -displayfd 5 -nolisten tcp -screen 0 "${screen}x24" 5>"$tmp/display" 2>"$tmp/log" &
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
dbus-run-session -- "$0" --inner "$@" || status=$?
exit $status
