#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, Debian 13 or Debian
# testing (only what is missing) and builds the program into build/ (or
# MIRVETA_BUILD). Safe to run again; quick when nothing changed. Sourced by
# run.sh and test.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$root/scripts/lib/common.sh"
build="${MIRVETA_BUILD:-$root/build}"

packages=(
    g++ cmake make pkgconf
    ccache                        # compiles kept between builds and clones (in ~/.cache/ccache)
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-liberation              # Arial and Times New Roman metrics, and the faces' stand-in
    xvfb xauth                    # a display for the tests that need a real window system
    openbox x11-utils             # the journeys' window manager, and xprop to see it is up
    xdotool imagemagick           # the journeys' keys and mouse, and the screen's pixels
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0   # what a screen reader sees, over AT-SPI
    orca                          # Debian's screen reader: what a person hears
    qt6ct                         # a desktop theme for Qt programs, to see the program keeps its look
    weston qt6-wayland            # a headless Wayland compositor and Qt's Wayland platform
    valgrind                      # the memcheck test
    qt6-translations-l10n         # Qt's own texts (text box menus) in Russian
    desktop-file-utils appstream  # validating the installed desktop and software-centre entries
    dpkg-dev file                 # the Debian package: cpack finds its libraries through dpkg-shlibdeps
    lintian                       # and Debian's own checks of it
)
# Installed where the release has them; the program and its tests do
# without them elsewhere. Wine's Tahoma and MS Sans Serif are not in every
# Debian release (testing has been without them), and the windows then
# take their stand-in.
optional=(fonts-wine)

install_missing --optional "${optional[@]}" -- "${packages[@]}"

# Paths under the work tree are hashed relative to it, so a fresh clone
# elsewhere reuses what an earlier one compiled.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j"$(nproc)"
