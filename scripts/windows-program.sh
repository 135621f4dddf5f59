#!/usr/bin/env bash
# Inside the Windows build chroot (build-windows.sh): builds the program
# against Qt for Windows (QT_WINDOWS) into /mirveta/out, the work tree's
# build-windows/, and packs the installer and the zip there.
# Usage: windows-program.sh all|test|command [COMMAND…]
#   all      build and pack
#   test     build and pack, then every Windows test under Wine on a
#            private X server: the QtTest suites, the journey through the
#            running program, the installer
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
if [ ! -f "$out/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$QT_WINDOWS/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$src/windows/wine-run.sh"
fi
cmake --build "$out" --parallel "$(nproc)"
(cd "$out" && cpack -C Release >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
for f in "mirveta-$version-setup.exe" "mirveta-$version-windows-x86_64.zip"; do
    [ -f "$out/$f" ] || { echo "windows-program.sh: cpack made no $f" >&2; exit 1; }
    echo "made build-windows/$f"
done
[ "$mode" = all ] && exit 0

# A Windows session: an X server (the journey brings its window manager), a
# Wine prefix of its own (Windows 10) and its server kept running between
# programs.
session=$(mktemp -d /tmp/windows-session.XXXXXX)
cleanup() {
    WINEPREFIX=$session/prefix wineserver -k 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$session"
}
trap cleanup EXIT
exec 5>"$session/display"
# -noreset: a server that resets when its last client leaves drops one that
# connects meanwhile.
Xvfb -displayfd 5 -nolisten tcp -noreset -screen 0 1280x1024x24 >"$session/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(head -n1 "$session/display")
export WINEPREFIX=$session/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
bash "$src/windows/wine-prefix.sh" "$WINEPREFIX"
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
ctest --output-on-failure -j"$(nproc)"
