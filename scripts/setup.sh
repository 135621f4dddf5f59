#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (only what is missing)
# and builds the program into build/. Safe to run again; quick when nothing
# changed. Sourced by run.sh and test.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

packages=(
    g++ cmake make pkgconf
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-wine fonts-liberation   # Tahoma and MS Sans Serif faces; Arial and Times New Roman metrics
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

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
