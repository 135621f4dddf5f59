#!/usr/bin/env bash
# Builds «Мирвета» for the browser (WebAssembly): the folder
# build-web/mirveta-VERSION-web/ and its zip (MIRVETA_WEB_BUILD), to put on any
# web server as static files. Everything runs in a Debian 13 chroot of its own
# (emscripten, Qt's host tools, Chromium for the tests), made on first use.
# Qt for WebAssembly is built there once per machine from Debian's qt6-base
# source and kept in /var/lib/mirveta/web (MIRVETA_WEB_CACHE), with ccache's
# cache. Needs root.
# Usage: build-web.sh              Qt (when missing), the program, the folder and zip
#        build-web.sh --qt         Qt for WebAssembly only
#        build-web.sh --test       the folder and zip, then the web tests: the
#                                  suites under node, the journey in Chromium
#        build-web.sh --has-qt     exits 0 when Qt for WebAssembly is already built
#        build-web.sh -- COMMAND…  builds, then runs COMMAND in the chroot's build folder
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=chroot.sh
source "$root/scripts/chroot.sh"
release=trixie
dir=$chroots/web
cache=${MIRVETA_WEB_CACHE:-/var/lib/mirveta/web}
out=${MIRVETA_WEB_BUILD:-$root/build-web}
mode=all
command=()
case ${1:-} in
    --qt) mode=qt ;;
    --test) mode="test" ;;
    --has-qt) mode=has-qt ;;
    --) mode="command"; shift; command=("$@") ;;
    "") ;;
    *) echo "usage: build-web.sh [--qt | --test | --has-qt | -- COMMAND…]" >&2; exit 2 ;;
esac

if [ $mode = has-qt ]; then
    # From the host, with neither the chroot's lock nor a mount.
    installed() {
        dpkg-query --admindir="$dir/var/lib/dpkg" -W -f='${Status}\n' "$1" 2>/dev/null |
            grep -qx 'install ok installed'
    }
    installed emscripten && installed qt6-base-dev-tools || exit 1
    exec env DPKG_ADMINDIR="$dir/var/lib/dpkg" bash "$root/scripts/web-qt.sh" "$cache" --check >/dev/null
fi

[ "$(id -u)" -eq 0 ] || { echo "build-web.sh: the build chroot needs root" >&2; exit 1; }

packages=(
    emscripten binaryen nodejs        # the compiler, wasm-opt, and node for the suites
    ninja-build ccache cmake python3  # the build
    qt6-base-dev qt6-base-dev-tools   # Qt's host tools, of the version that is built for the web
    dpkg-dev perl patch               # Qt's source and its configure step
    fonts-wine qt6-translations-l10n  # Tahoma and MS Sans Serif, Qt's Russian texts: the page brings them along
    python3-fonttools                 # only the letters needed of the larger faces
    zip unzip
    chromium python3-websockets       # the journey: a real browser, driven over its DevTools protocol
    fonts-liberation                  # what Chromium draws its own pages in
)

mkdir -p "$cache" "$out"
chroot_up "$release" "$dir" "the web build (a Qt build can take an hour)"
bind_into "$root" "$dir/mirveta/src"
mount -o remount,bind,ro "$dir/mirveta/src"
bind_into "$cache" "$dir/mirveta/cache"
bind_into "$out" "$dir/mirveta/out"

chroot_install_missing "$dir" "${packages[@]}"

qt=$(run_in "$dir" bash /mirveta/src/scripts/web-qt.sh /mirveta/cache)
[ $mode = qt ] && { echo "Qt for WebAssembly: $dir$qt"; exit 0; }

run_in "$dir" env CCACHE_DIR=/mirveta/cache/ccache QT_WEB="$qt" EMSDK=/mirveta/cache/emsdk \
    bash /mirveta/src/scripts/web-program.sh "$mode" "${command[@]}"
