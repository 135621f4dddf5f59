#!/usr/bin/env bash
# Installs what building and running need (only what is missing), builds the
# program and starts it.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"
setup build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "mirveta: built as $build/mirveta, but there is no display to show it on: run this in a desktop session (or under xvfb-run)." >&2
    exit 1
fi
exec "$build/mirveta"
