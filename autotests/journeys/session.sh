#!/usr/bin/env bash
# A desktop session of its own for the journeys and the tests that need a
# real X server: a private X server (scripts/lib/x-server.sh), a session bus with
# the accessibility bus, and a window manager, as a person's desktop has them.
# Without a session bus, Qt's accessibility bridge would make libdbus try to
# start one through dbus-launch, which leaks and can hang a test.
# With --sound, also a sound server whose sink plays to nowhere (sound.sh),
# so that speech takes its time and is heard to end, as on a computer with
# speakers.
# Usage: session.sh [--screen WxH] [--sound] COMMAND [ARGUMENT…]
set -euo pipefail

screen=1280x1024
sound=0
while (($#)); do
    case $1 in
        --screen) screen=$2; shift 2 ;;
        --sound) sound=1; shift ;;
        *) break ;;
    esac
done

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../scripts/lib/x-server.sh
source "$here/../../scripts/lib/x-server.sh"

tmp=$(mktemp -d)
cleanup() {
    x_server_stop
    rm -rf "$tmp"
}
trap cleanup EXIT
# Its log is $JOURNEY_TMP/log, which buses.sh shows when a wait fails.
x_server_start "$tmp" "$screen" || exit 1
export JOURNEY_TMP="$tmp"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER
wrap=()
((sound)) && wrap=("$here/sound.sh")
status=0
dbus-run-session -- "$here/buses.sh" "${wrap[@]}" "$@" || status=$?
exit $status
