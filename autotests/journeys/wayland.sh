#!/usr/bin/env bash
# A Wayland session of its own for a journey: a headless weston compositor
# on a private socket, with a session bus and the accessibility bus.
# Usage: wayland.sh COMMAND [ARGUMENT…]
set -euo pipefail

tmp=$(mktemp -d)
compositor=
cleanup() {
    if [ -n "$compositor" ]; then
        kill "$compositor" 2>/dev/null || true
        wait "$compositor" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export JOURNEY_TMP="$tmp"
weston --backend=headless-backend.so --socket=wayland-journey --width=1280 --height=1024 --idle-time=0 \
    >"$tmp/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 1200); do
    [ -S "$XDG_RUNTIME_DIR/wayland-journey" ] && break
    kill -0 "$compositor" 2>/dev/null || { cat "$tmp/weston.log" >&2; echo "wayland.sh: weston did not start" >&2; exit 1; }
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/wayland-journey" ] || { echo "wayland.sh: weston gave no socket" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-journey JOURNEY_QPA=wayland
unset DISPLAY
status=0
dbus-run-session -- "$(dirname "$0")/buses.sh" "$@" || status=$?
exit $status
