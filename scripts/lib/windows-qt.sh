#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, of
# the same version as the Qt whose tools (moc, rcc, uic) the cross build runs
# here. Runs inside the Windows build chroot (build-windows.sh); the result is
# kept in the cache folder and reused by every later build:
#   CACHE/qt-VERSION/source          Debian's source, shared by every build of it
#   CACHE/qt-VERSION-OPTIONS/prefix  the installed Qt, complete when .complete is there
#   CACHE/qt-VERSION-OPTIONS/build   the build tree, kept so that a build that
#                                    was stopped goes on where it stopped
# OPTIONS is a short hash of the configure options below and of the toolchain
# file: a Qt configured or compiled otherwise is built beside the one before,
# which older checkouts still use.
# Usage: windows-qt.sh CACHE          builds what is missing, prints the prefix
#        windows-qt.sh CACHE --check  prints the prefix if it is complete, or fails;
#            also from the host, with DPKG_ADMINDIR naming the chroot's dpkg
#            database (build-windows.sh --has-qt)
set -euo pipefail

cache=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=qt-cache.sh
source "$here/qt-cache.sh"

# Static, so that the program is one file that needs nothing installed;
# optimised for size, since every byte of Qt's is in the program's file.
# Only the modules the program and its tests use, and of those only the
# parts they may reach: no OpenGL, Vulkan, D-Bus, SQL, networking, printing,
# and none of the widgets, dialogs, style sheets and Windows styles no
# window of the program has (it draws in its own style). Direct2D stays:
# Qt 6.8's Windows platform does not build without it (its DirectWrite font
# database is built only with it); its own platform plugin is built, and
# never linked into the program. Debian's source has no Wintab headers,
# hence no tablet events.
options=(
    -release -static -static-runtime -optimize-size -xplatform win32-g++
    -nomake examples -nomake tests
    -no-opengl -no-feature-vulkan -no-feature-tabletevent -no-dbus
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    -no-feature-printsupport -no-feature-pdf -no-feature-textodfwriter
    -no-feature-style-stylesheet -no-feature-style-windowsvista -no-feature-style-windows11
    -no-feature-graphicsview -no-feature-mdiarea
    -no-feature-dockwidget -no-feature-toolbox -no-feature-calendarwidget
    -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber
    -no-feature-fontcombobox -no-feature-keysequenceedit -no-feature-splashscreen
    -no-feature-columnview -no-feature-undoview
    -no-feature-colordialog -no-feature-fontdialog -no-feature-filedialog -no-feature-wizard
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
)
toolchain=$here/../../cmake/mingw-w64.cmake
top=$cache/qt-$upstream-$({ printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-8)
qt_cached "$top" "${2:-}"

log() { echo "windows-qt: $*" >&2; }

qt_debian_source "$cache"

# The toolchain file is kept with the build: Qt's own toolchain file, which
# the program's build uses, loads it from here.
build=$top/build
mkdir -p "$build"
cp "$toolchain" "$top/mingw-w64.cmake"
if [ ! -f "$build/build.ninja" ]; then
    log "configuring Qt $upstream for Windows"
    rm -rf "$build"
    mkdir -p "$build"
    (cd "$build" && "$source_dir/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" >&2)
fi
log "building Qt $upstream for Windows (about an hour on two cores)"
cmake --build "$build" --parallel "$(nproc)" >&2
cmake --install "$build" >&2
touch "$prefix/.complete"
echo "$prefix"
