#!/usr/bin/env bash
# Installs what building and the tests need (only what is missing), builds
# and runs every test headless.
# MIRVETA_SANITIZERS=off leaves out the second, sanitizer build.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/setup.sh"
setup tests

cd "$build"
ctest --output-on-failure -j"$(nproc)"

[ "${MIRVETA_SANITIZERS:-on}" = off ] && exit 0

# Again in build-asan/, built with AddressSanitizer and UndefinedBehaviorSanitizer:
# every test, stopping at the first memory error, undefined behaviour or leak.
asan="${build}-asan"
[ -f "$asan/CMakeCache.txt" ] || cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVETA_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$asan" -j"$(nproc)"
cd "$asan"
ctest --output-on-failure -j"$(nproc)"
