#!/usr/bin/env bash
# Run inside a session bus (dbus-run-session) by session.sh and wayland.sh:
# starts the accessibility bus and, on X, a window manager, waits until each
# answers, then runs the command. Usage: buses.sh COMMAND [ARGUMENT…]
set -euo pipefail

# Every wait is for a condition: the buses and the window manager are ready
# when they answer, however busy the machine is.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 1200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "buses.sh: gave up waiting for $what" >&2
    [ -s "$JOURNEY_TMP/openbox.log" ] && { echo "the window manager said:" >&2; cat "$JOURNEY_TMP/openbox.log" >&2; }
    if [ -n "${DISPLAY:-}" ]; then
        xprop -root >/dev/null 2>&1 && echo "the X server on $DISPLAY still answers" >&2 ||
            echo "the X server on $DISPLAY no longer answers" >&2
        [ -s "$JOURNEY_TMP/log" ] && { echo "the X server said (last lines):" >&2; grep -v -e xkbcomp -e '^>' -e 'keysym' "$JOURNEY_TMP/log" | tail -n 20 >&2; }
    fi
    exit 1
}

[ -n "${DISPLAY:-}" ] && wait_until "the X server on $DISPLAY" xprop -root
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
wm=
trap 'kill "$launcher" $wm 2>/dev/null || true' EXIT
if [ -n "${DISPLAY:-}" ]; then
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
    wait_until "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
fi
# Asked without starting it: a second launcher would race the first.
wait_until "the accessibility bus" sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q "boolean true"'
status=0
"$@" || status=$?
exit $status
