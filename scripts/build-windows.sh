#!/usr/bin/env bash
# Builds «Мирвета» for 64-bit Windows: mirveta-VERSION-setup.exe and
# mirveta-VERSION-windows-x86_64.zip in build-windows/ (MIRVETA_WINDOWS_BUILD).
# Everything runs in a Debian 13 chroot of its own (the toolchain, Qt's host
# tools, Wine), made on first use. Qt for Windows is built there once per
# machine from Debian's qt6-base source and kept in /var/lib/mirveta/windows
# (MIRVETA_WINDOWS_CACHE), with ccache's cache. Needs root.
# Usage: build-windows.sh              Qt (when missing), the program, both files
#        build-windows.sh --qt         Qt for Windows only
#        build-windows.sh --test       both files, then the Windows tests under Wine:
#                                      Debian 13's (10), then Debian 12's (8)
#        build-windows.sh --has-qt     exits 0 when Qt for Windows is already built
#        build-windows.sh -- COMMAND…  runs COMMAND in the chroot's build folder
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=lib/chroot.sh
source "$root/scripts/lib/chroot.sh"
release=trixie
dir=$chroots/windows
cache=${MIRVETA_WINDOWS_CACHE:-/var/lib/mirveta/windows}
out=${MIRVETA_WINDOWS_BUILD:-$root/build-windows}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$root/scripts/lib/common.sh"
build_mode build-windows.sh "[--qt | --test | --has-qt | -- COMMAND…]" --qt --has-qt -- "$@"

if [ "$mode" = has-qt ]; then
    # From the host, with neither the chroot's lock nor a mount: the Qt whose
    # tools the chroot has, and whether the cache holds it complete.
    in_chroot() {
        dpkg-query --admindir="$dir/var/lib/dpkg" -W -f='${Status}\n' "$1" 2>/dev/null |
            grep -qx 'install ok installed'
    }
    in_chroot g++-mingw-w64-x86-64-posix && in_chroot qt6-base-dev-tools || exit 1
    exec env DPKG_ADMINDIR="$dir/var/lib/dpkg" bash "$root/scripts/lib/windows-qt.sh" "$cache" --check >/dev/null
fi

[ "$(id -u)" -eq 0 ] || { echo "build-windows.sh: the build chroot needs root" >&2; exit 1; }

# What the Windows tests need, wherever they run.
test_packages=(
    cmake python3                     # ctest, the journeys
    icoutils                          # wrestool: the resources the program file carries
    wine wine64 xvfb xauth            # the Windows tests, under Wine on a private X server
    fonts-wine fonts-liberation       # Wine's Tahoma and MS Sans Serif; Arial's and Times' twins
    openbox x11-utils xdotool imagemagick xclip   # the journey's window manager, keys, screen and clipboard
)
packages=(
    g++-mingw-w64-x86-64-posix ninja-build ccache  # the cross compiler and build
    qt6-base-dev qt6-base-dev-tools   # Qt's host tools, of the version that is built for Windows
    dpkg-dev perl                     # Qt's source and its configure step
    qt6-translations-l10n             # Qt's own Russian texts, shipped beside the program
    nsis zip unzip                    # the installer and the portable zip
    "${test_packages[@]}"
)

mkdir -p "$cache" "$out"
chroot_up "$release" "$dir" "the Windows build (a Qt build can take an hour)"
bind_into "$root" "$dir/mirveta/src"
mount -o remount,bind,ro "$dir/mirveta/src"
bind_into "$cache" "$dir/mirveta/cache"
bind_into "$out" "$dir/mirveta/out"

chroot_install_missing "$dir" "${packages[@]}"

qt=$(run_in "$dir" bash /mirveta/src/scripts/lib/windows-qt.sh /mirveta/cache)
[ "$mode" = qt ] && { echo "Qt for Windows: $dir$qt"; exit 0; }

exec_build() {
    run_in "$dir" env CCACHE_DIR=/mirveta/cache/ccache QT_WINDOWS="$qt" "$@"
}
if [ "$mode" != test ]; then
    exec_build bash /mirveta/src/scripts/lib/windows-program.sh "$mode" "${command[@]}"
    exit
fi

# The tests, first under Debian 13's Wine (10) with the build, then under
# Debian 12's Wine (8), as a Windows the project was not built beside: a
# chroot of its own with the same build folder, the user's locale Russian
# (Wine writes Cyrillic file names only under a locale the system has).
status=0
exec_build bash /mirveta/src/scripts/lib/windows-program.sh test || status=1
chroot_down "$dir"
echo "== the Windows tests under Debian 12's Wine"
wine8=$chroots/wine-bookworm
chroot_up bookworm "$wine8" "the Windows tests under Wine 8"
bind_into "$root" "$wine8/mirveta/src"
mount -o remount,bind,ro "$wine8/mirveta/src"
bind_into "$out" "$wine8/mirveta/out"
chroot_install_missing "$wine8" locales "${test_packages[@]}"
run_in "$wine8" bash -c 'locale -a | grep -qix ru_RU.utf8 ||
    { echo "ru_RU.UTF-8 UTF-8" >>/etc/locale.gen && locale-gen >/dev/null; }'
# Its prefixes as plain as a user's fresh one: Wine 8's own Windows version,
# and no Arial or Times New Roman (Wine brings neither).
run_in "$wine8" env LANG=ru_RU.UTF-8 MIRVETA_WINDOW_MANAGER=1 MIRVETA_PLAIN_WINE=1 \
    bash /mirveta/src/scripts/lib/windows-program.sh tests || status=1
exit $status
