#!/usr/bin/env bash
# Inside the web build chroot (build-web.sh): builds the program against Qt
# for WebAssembly (QT_WEB) into /mirveta/out, the work tree's build-web/:
# the page's folder mirveta-VERSION-web/ and its zip.
# Usage: web-program.sh all|test|command [COMMAND…]
#   all      build the folder and the zip
#   test     build, then the web tests: the suites that run under node,
#            and the journey through the page in headless Chromium
#   command  build, then COMMAND in the build folder
set -euo pipefail

mode=$1
shift
src=/mirveta/src
out=/mirveta/out

export CCACHE_BASEDIR=$src CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
cached() { sed -n "s|^$1:[A-Z]*=||p" "$out/CMakeCache.txt"; }
toolchain=$QT_WEB/lib/cmake/Qt6/qt.toolchain.cmake
emulator=node
# Made afresh when the folder was made with another Qt or test runner, or
# its configure did not finish:
# CMake reads the toolchain only at the first configure.
if [ ! -f "$out/build.ninja" ] || [ "$(cached CMAKE_TOOLCHAIN_FILE)" != "$toolchain" ] ||
    [ "$(cached CMAKE_CROSSCOMPILING_EMULATOR)" != "$emulator" ] ||
    [ "$QT_WEB/.complete" -nt "$out/CMakeCache.txt" ]; then
    cmake --fresh -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator"
fi
cmake --build "$out" --parallel "$(nproc)"
version=$(cached CMAKE_PROJECT_VERSION)
for f in "mirveta-$version-web/index.html" "mirveta-$version-web.zip"; do
    [ -f "$out/$f" ] || { echo "web-program.sh: the build made no $f" >&2; exit 1; }
done
echo "made build-web/mirveta-$version-web/ and build-web/mirveta-$version-web.zip"

cd "$out"
case $mode in
    all) ;;
    test) ctest --output-on-failure -j"$(nproc)" ;;
    command) "$@" ;;
esac
