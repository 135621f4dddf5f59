#!/usr/bin/env bash
# Builds Qt for WebAssembly from Debian's own qt6-base source with Debian's
# emscripten, of the same version as the Qt whose tools (moc, rcc, uic) the
# build runs here. Runs inside the web build chroot (build-web.sh); the
# result is kept in the cache folder and reused by every later build:
#   CACHE/qt-VERSION/source          Debian's source, shared by every build of it
#   CACHE/qt-VERSION-OPTIONS/prefix  the installed Qt, complete when .complete is there
#   CACHE/qt-VERSION-OPTIONS/build   the build tree, kept so that a build that
#                                    was stopped goes on where it stopped
#   CACHE/emsdk                      the folder Qt takes emscripten from
# OPTIONS is a short hash of the configure options and of the patches below.
# Usage: web-qt.sh CACHE          builds what is missing, prints the prefix
#        web-qt.sh CACHE --check  prints the prefix if it is complete, or fails;
#            also from the host, with DPKG_ADMINDIR naming the chroot's dpkg
#            database (build-web.sh --has-qt)
set -euo pipefail

cache=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=qt-cache.sh
source "$here/qt-cache.sh"

# Optimised for size: every byte of Qt's that the program reaches is
# downloaded by each visitor. Only the modules the program uses, and of
# those only the parts it may reach, as for Windows. OpenGL stays: the
# WebAssembly platform draws through WebGL. No threads: a page with threads
# needs headers from its server (cross-origin isolation) that a plain
# static server does not send.
options=(
    -release -static -optimize-size -platform wasm-emscripten
    -nomake examples -nomake tests -no-sbom
    -no-feature-thread -no-dbus
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    -no-feature-printsupport -no-feature-pdf -no-feature-textodfwriter
    -no-feature-style-stylesheet
    -no-feature-graphicsview -no-feature-mdiarea
    -no-feature-dockwidget -no-feature-toolbox -no-feature-calendarwidget
    -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber
    -no-feature-fontcombobox -no-feature-keysequenceedit -no-feature-splashscreen
    -no-feature-columnview -no-feature-undoview
    -no-feature-colordialog -no-feature-fontdialog -no-feature-filedialog -no-feature-wizard
    # Nor what only other programs read or write: the MIME database,
    # Markdown, tablets, PPM and XBM pictures. (Qt 6.8's Core cannot be
    # configured without regular expressions.)
    -no-feature-mimetype-database
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-tabletevent
    -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
)
patches=("$here"/../platform/wasm/qt-patches/*.patch)
[ -e "${patches[0]}" ] || patches=()
top=$cache/qt-$upstream-$({ printf '%s\n' "${options[@]}"; cat "${patches[@]}" /dev/null; } | sha256sum | cut -c1-8)
qt_cached "$top" "${2:-}"

log() { echo "web-qt: $*" >&2; }

qt_debian_source "$cache"

# Qt's configure takes emscripten from an emsdk folder; Debian's lives in
# /usr/share/emscripten, and its settings in /etc/emscripten.conf are kept.
emsdk=$cache/emsdk
mkdir -p "$emsdk/upstream"
ln -sfn /usr/share/emscripten "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"

# The build gets a copy of the source with the project's patches applied, so
# that the shared source stays as Debian ships it.
build=$top/build
patched=$top/source
if [ ! -f "$build/build.ninja" ]; then
    rm -rf "$build" "$patched"
    if ((${#patches[@]})); then
        log "patching a copy of the source"
        cp -a "$source_dir" "$patched"
        for p in "${patches[@]}"; do
            patch -d "$patched" -p1 --forward <"$p" >&2
        done
    else
        patched=$source_dir
    fi
    log "configuring Qt $upstream for WebAssembly"
    mkdir -p "$build"
    (cd "$build" && EMSDK=$emsdk "$patched/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" \
        -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2)
fi
log "building Qt $upstream for WebAssembly (about an hour on two cores)"
EMSDK=$emsdk cmake --build "$build" --parallel "$(nproc)" >&2
EMSDK=$emsdk cmake --install "$build" >&2
touch "$prefix/.complete"
echo "$prefix"
