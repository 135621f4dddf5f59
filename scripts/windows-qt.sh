#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, of
# the same version as the Qt whose tools (moc, rcc, uic) the cross build runs
# here. Runs inside the Windows build chroot (build-windows.sh); the result is
# kept in the cache folder and reused by every later build:
#   CACHE/qt-VERSION/source          Debian's source, shared by every build of it
#   CACHE/qt-VERSION-OPTIONS/prefix  the installed Qt, complete when .complete is there
#   CACHE/qt-VERSION-OPTIONS/build   the build tree, kept so that a build that
#                                    was stopped goes on where it stopped
# OPTIONS is a short hash of the configure options below: a Qt configured
# otherwise is built beside the one before, which older checkouts still use.
# Usage: windows-qt.sh CACHE          builds what is missing, prints the prefix
#        windows-qt.sh CACHE --check  prints the prefix if it is complete, or fails;
#            also from the host, with DPKG_ADMINDIR naming the chroot's dpkg
#            database (build-windows.sh --has-qt)
set -euo pipefail

cache=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
upstream=${version%%+*}
upstream=${upstream%%-*}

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
top=$cache/qt-$upstream-$(printf '%s\n' "${options[@]}" | sha256sum | cut -c1-8)
prefix=$top/prefix

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
[ "${2:-}" = --check ] && exit 1

mkdir -p "$top"
exec 8>"$top.lock"
flock 8
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log() { echo "windows-qt: $*" >&2; }

# The source, from the same archive as the chroot's packages, with a
# deb-src list and apt state of its own: the chroot's lists stay as they are.
source_top=$cache/qt-$upstream
source_dir=$source_top/source
mkdir -p "$source_top"
exec 7>"$source_top.lock"
flock 7
if [ ! -f "$source_dir/.unpacked" ]; then
    log "fetching Debian's qt6-base $version source"
    state=$source_top/apt
    rm -rf "$state" "$source_dir"
    mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/parts" "$source_top/download"
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$state/sources.list"
    apt_src=(apt-get -q -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts="$state/parts"
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache")
    "${apt_src[@]}" update >&2
    (cd "$source_top/download" && "${apt_src[@]}" source --download-only "qt6-base=$version" >&2)
    dpkg-source -x "$source_top"/download/qt6-base_*.dsc "$source_dir" >&2
    touch "$source_dir/.unpacked"
fi
exec 7>&-

# The toolchain file is kept with the build: Qt's own toolchain file, which
# the program's build uses, loads it from here.
build=$top/build
mkdir -p "$build"
cp "$here/../cmake/mingw-w64.cmake" "$top/mingw-w64.cmake"
if [ ! -f "$build/build.ninja" ]; then
    log "configuring Qt $upstream for Windows"
    rm -rf "$build"
    mkdir -p "$build"
    (cd "$build" && "$source_dir/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2)
fi
log "building Qt $upstream for Windows (about an hour on two cores)"
cmake --build "$build" --parallel "$(nproc)" >&2
cmake --install "$build" >&2
touch "$prefix/.complete"
echo "$prefix"
