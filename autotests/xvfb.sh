#!/usr/bin/env bash
# Runs a command on a private X server, with a session bus as a desktop has
# one: Xvfb picks a free display itself (-displayfd), so runs side by side
# never race for one. Without a session bus, Qt's accessibility bridge makes
# libdbus try to start one through dbus-launch, which leaks, and under load
# has hung a test.
# Usage: xvfb.sh COMMAND [ARGUMENT…]
set -euo pipefail
tmp=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 5 -nolisten tcp -screen 0 1024x768x24 5>"$tmp/display" 2>"$tmp/log" &
server=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$tmp/log" >&2; echo "xvfb.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$tmp/display" ] || { echo "xvfb.sh: Xvfb gave no display" >&2; exit 1; }
DISPLAY=":$(head -n1 "$tmp/display")" dbus-run-session -- "$@"
