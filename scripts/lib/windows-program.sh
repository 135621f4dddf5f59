#!/usr/bin/env bash
# Inside the Windows build chroot (build-windows.sh): builds the program
# against Qt for Windows (QT_WINDOWS) into /mirveta/out, the work tree's
# build-windows/, and packs the installer and the zip there.
# Usage: windows-program.sh all|test|tests|command [COMMAND…]
#   all      build and pack
#   test     build and pack, then every Windows test under Wine on a
#            private X server: the QtTest suites, the journey through the
#            running program, the installer
#   tests    the tests only, of a build made before (under another Wine);
#            further arguments go to ctest (-R tst_layout)
#   command  build, then COMMAND in the build folder, in the same session
#            as the tests (Wine, X server)
set -euo pipefail

mode=$1
shift
src=/mirveta/src
out=/mirveta/out

# The source and build folders have the same names in every clone's run, so
# ccache's results carry over from one clone to the next.
export CCACHE_BASEDIR=$src CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
cached() { sed -n "s|^$1:[A-Z]*=||p" "$out/CMakeCache.txt"; }
build() {
    local toolchain=$QT_WINDOWS/lib/cmake/Qt6/qt.toolchain.cmake emulator=$src/autotests/wine/wine-run.sh
    # Made afresh when the folder was made with another Qt (Debian updated
    # qt6-base, or Qt was built again) or another test runner: CMake reads the
    # toolchain only at the first configure.
    if [ ! -f "$out/CMakeCache.txt" ] || [ "$(cached CMAKE_TOOLCHAIN_FILE)" != "$toolchain" ] ||
        [ "$(cached CMAKE_CROSSCOMPILING_EMULATOR)" != "$emulator" ] ||
        [ "$QT_WINDOWS/.complete" -nt "$out/CMakeCache.txt" ]; then
        [ -f "$out/CMakeCache.txt" ] && echo "windows-program.sh: build-windows/ was made with another Qt or test runner: configuring it afresh"
        cmake --fresh -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
            -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator"
    fi
    cmake --build "$out" --parallel "$(nproc)"
    (cd "$out" && cpack -C Release >/dev/null)
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
    for f in "mirveta-$version-setup.exe" "mirveta-$version-windows-x86_64.zip"; do
        [ -f "$out/$f" ] || { echo "windows-program.sh: cpack made no $f" >&2; exit 1; }
        echo "made build-windows/$f"
    done
}

# For the installer's journey: the installer of a version before this one,
# with a file this one lacks, for this one to install over.
pack_older() {
    local older=$out/older-version
    rm -rf "$older"
    mkdir -p "$older/extra"
    echo "a file of the version before" >"$older/extra/old-notes.txt"
    # 0.9.0: autotests/windows.cmake names the older installer by this version.
    (cd "$out" && cpack -G NSIS -B "$older" -D CPACK_PACKAGE_VERSION=0.9.0 \
        -D CPACK_INSTALLED_DIRECTORIES="$older/extra;." >/dev/null)
}

case $mode in
    all) build ;;
    test | command) build; pack_older ;;
esac
[ "$mode" = all ] && exit 0

# A Windows session: an X server (the journeys bring their window manager),
# a Wine prefix of its own (Windows 10) and its server kept running between
# programs. With MIRVETA_WINDOW_MANAGER=1 the window manager runs for every
# test: Wine 8 activates no window without one (Wine 10 does, and the
# window manager's guard against windows taking the focus would then refuse
# some of the activations the suites ask for).
# shellcheck source-path=SCRIPTDIR source=x-server.sh
source "$src/scripts/lib/x-server.sh"
session=$(mktemp -d /tmp/windows-session.XXXXXX)
cleanup() {
    # Whatever has already gone, the rest is still cleaned up.
    set +e
    WINEPREFIX=$session/prefix wineserver -k 2>/dev/null
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    x_server_stop
    wait 2>/dev/null
    rm -rf "$session"
}
trap cleanup EXIT
x_server_start "$session" 1280x1024 || exit 1
if [ "${MIRVETA_WINDOW_MANAGER:-}" = 1 ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
fi
export WINEPREFIX=$session/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
bash "$src/autotests/wine/wine-prefix.sh" "$WINEPREFIX"
wineserver -p
# Wine's own services start with the first program and stay: started here,
# they hold none of the tests' output pipes open.
wine cmd /c exit </dev/null >/dev/null 2>&1

if [ "$mode" = command ]; then
    cd "$out"
    "$@"
    exit
fi

cd "$out"
ctest --output-on-failure -j"$(nproc)" "$@"
