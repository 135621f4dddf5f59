#!/usr/bin/env bash
# Builds «Мирвета» for the browser: the folder build-web/mirveta-VERSION-web/
# and its zip (MIRVETA_WEB_BUILD for another folder), to put on any web
# server as static files; build-web/page names the same folder without the
# version. The tests' engine and the page's view are C++, compiled with
# Debian's emscripten; no Qt. Installs what is missing (as root, or with
# sudo) on Debian 12, 13 or testing.
# Usage: build-web.sh              the folder and the zip
#        build-web.sh --test       then the web tests: the journeys through the
#                                  page in Chromium, Firefox ESR and WebKitGTK,
#                                  Orca in Chromium, the accessibility audit
#        build-web.sh -- COMMAND…  builds, then runs COMMAND in the build folder
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${MIRVETA_WEB_BUILD:-$root/build-web}
# shellcheck source-path=SCRIPTDIR source=lib/common.sh
source "$root/scripts/lib/common.sh"
# shellcheck source-path=SCRIPTDIR source=lib/web-packages.sh
source "$root/scripts/lib/web-packages.sh"
build_mode build-web.sh "[--test | -- COMMAND…]" -- "$@"

packages=(emscripten binaryen nodejs cmake make python3)
optional=()
if [ "$mode" = test ]; then
    packages+=(
        chromium firefox-esr                       # the two browser engines, driven over their protocols
        "${web_orca_packages[@]}"                  # Orca hearing the page (lib/web-packages.sh)
        npm                                        # axe-core, pinned, for the audit
        fonts-liberation
    )
    # WebKitGTK's WebDriver, and MiniBrowser with it, on session.sh's X server:
    # Debian 12 names it webkit2gtk-driver, Debian 13 and later webkitgtk-webdriver.
    optional+=(webkit2gtk-driver webkitgtk-webdriver)
fi
install_missing --optional "${optional[@]}" -- "${packages[@]}"

# Debian's emscripten runs its JavaScript tools with node, which finds
# Debian's node modules (acorn) there even when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten keeps its built system libraries in a cache of its
# own; a user who cannot write there gets one in their home.
if [ ! -w /usr/share/emscripten/cache ] && [ -z "${EM_CACHE:-}" ]; then
    export EM_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/emscripten
fi

if [ ! -f "$out/CMakeCache.txt" ] || ! grep -q '^CMAKE_TOOLCHAIN_FILE:.*Emscripten' "$out/CMakeCache.txt"; then
    rm -rf "$out"
    emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$out" --parallel "$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$out/CMakeCache.txt")
for f in "mirveta-$version-web/index.html" "mirveta-$version-web.zip"; do
    [ -f "$out/$f" ] || { echo "build-web.sh: the build made no $f" >&2; exit 1; }
done
# A name that stays when the version changes, for commands that serve or
# measure the page.
ln -sfn "mirveta-$version-web" "$out/page"
echo "made ${out#"$root"/}/mirveta-$version-web/ (also ${out#"$root"/}/page/) and ${out#"$root"/}/mirveta-$version-web.zip"

cd "$out"
case $mode in
    all) ;;
    test) ctest --output-on-failure ;;
    command) "${command[@]}" ;;
esac
