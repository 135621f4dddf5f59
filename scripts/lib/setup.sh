# shellcheck shell=bash disable=SC2034 # root and build are the sourcer's
# The set-up of run.sh and test.sh on Debian 12, Debian 13 or Debian testing:
# installs with apt only what is missing (as root, or with sudo), then builds
# the program into build/ (or MIRVETA_BUILD). Sourced; then
#   setup build    what building and running need
#   setup tests    that, and what the tests need
# Safe to run again; quick when nothing changed.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$root/scripts/lib/common.sh"
build="${MIRVETA_BUILD:-$root/build}"

# What building and running need.
build_packages=(
    g++ cmake make pkgconf
    ccache                        # compiles kept between builds and clones (in ~/.cache/ccache)
    python3                       # CMake reads the journeys' list from journeys.py as it configures
    qt6-base-dev qt6-base-dev-tools libgl-dev
    dpkg-dev                      # Debian's hardening flags (dpkg-buildflags), read as CMake configures
    file                          # the Debian package: cpack finds its libraries only with it
    fonts-liberation              # Arial and Times New Roman metrics, and the faces' stand-in
    qt6-translations-l10n         # Qt's own texts (text box menus) in Russian
    qt6-wayland                   # Qt's Wayland platform: native in a Wayland session
)
# Installed where the release has them; the program and its tests do
# without them elsewhere. Wine's Tahoma and MS Sans Serif are not in every
# Debian release (testing has been without them), and the windows then
# take their stand-in.
build_optional=(fonts-wine)

# What the tests add.
test_packages=(
    xvfb xauth                    # a display for the tests that need a real window system
    openbox x11-utils             # the journeys' window manager, and xprop to see it is up
    xdotool imagemagick           # the journeys' keys and mouse, and the screen's pixels
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0   # what a screen reader sees, over AT-SPI
    orca                          # Debian's screen reader: what a person hears
    qt6ct                         # a desktop theme for Qt programs, to see the program keeps its look
    weston                        # a headless Wayland compositor
    valgrind                      # the memcheck test (CMake looks for it as it configures)
    desktop-file-utils appstream  # validating the installed desktop and software-centre entries
    lintian                       # Debian's own checks of the package
)

# Which of the packages above are installed, one a line.
setup_installed() {
    local p
    for p in "${build_packages[@]}" "${test_packages[@]}"; do
        installed "$p" && echo "$p"
    done
    return 0
}

setup() {
    local packages=("${build_packages[@]}") p fresh=()
    case $1 in
        build) ;;
        tests) packages+=("${test_packages[@]}") ;;
        *) echo "setup.sh: setup build|tests, not '$1'" >&2; return 2 ;;
    esac
    install_missing --optional "${build_optional[@]}" -- "${packages[@]}"

    # Paths under the work tree are hashed relative to it, so a fresh clone
    # elsewhere reuses what an earlier one compiled.
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    # CMake looks for some tools only when it configures (valgrind, for the
    # memcheck test), and remembers what it did not find: a folder
    # configured before they were installed, or by hand, is configured
    # again, afresh. The list says what was installed when the set-up last
    # configured it.
    local listed=$build/setup-packages.txt
    if [ -f "$build/CMakeCache.txt" ]; then
        if [ ! -f "$listed" ]; then
            echo "${build#"$root"/}/ was not configured by this set-up: configuring it afresh"
            fresh=(--fresh)
        else
            for p in "${packages[@]}"; do
                grep -qxF "$p" "$listed" && continue
                echo "${build#"$root"/}/ was configured before $p was installed: configuring it afresh"
                fresh=(--fresh)
                break
            done
        fi
    fi
    if [ ! -f "$build/CMakeCache.txt" ] || ((${#fresh[@]})); then
        cmake "${fresh[@]}" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
        setup_installed >"$listed"
    fi
    cmake --build "$build" -j"$(nproc)"
}
