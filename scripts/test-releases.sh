#!/usr/bin/env bash
# Runs the whole test suite (without the sanitizer build) on the other Debian
# releases people run, each in a chroot of its own: Debian 13 and Debian
# testing by default. A chroot is made with debootstrap on first use, kept in
# /var/lib/mirveta/chroots (MIRVETA_CHROOTS), from the archive this machine
# installs from (scripts/lib/chroot.sh), and brought up to date at each
# later run. Needs root.
# Usage: test-releases.sh [RELEASE…] [-- COMMAND…]
#        test-releases.sh --web [RELEASE…]
#   RELEASE: trixie (Debian 13), testing, or any other suite debootstrap knows.
#   COMMAND: run in the chroot's build folder after the build, instead of the
#   whole suite and without bringing the chroot up to date first, e.g.
#   test-releases.sh testing -- ctest -R journeys_orca --output-on-failure
#   --web: instead, the page's journey under Orca (journeys_web_orca) in each
#   release's Chromium and Orca, against the page built here once
#   (build-web.sh; MIRVETA_WEB_BUILD names its folder), which the chroot sees
#   read-only; the chroot gets what the journey needs and is not otherwise
#   brought up to date.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=lib/chroot.sh
source "$root/scripts/lib/chroot.sh"
web=0
if [ "${1:-}" = --web ]; then
    web=1
    shift
fi
releases=()
while (($#)) && [ "$1" != -- ]; do
    releases+=("$1")
    shift
done
[ "${1:-}" = -- ] && shift
command=("$@")
((${#releases[@]})) || releases=(trixie testing)

[ "$(id -u)" -eq 0 ] || { echo "test-releases.sh: chroots need root" >&2; exit 1; }
if ((web)); then
    ((${#command[@]} == 0)) || { echo "test-releases.sh: --web runs the page's journey, no COMMAND" >&2; exit 2; }
    # shellcheck source-path=SCRIPTDIR source=lib/web-packages.sh
    source "$root/scripts/lib/web-packages.sh"
    # The page is the same files whichever release's emscripten builds it
    # (each has): what the releases differ in is the browser and the screen
    # reader that read it.
    web_build=${MIRVETA_WEB_BUILD:-$root/build-web}
    MIRVETA_WEB_BUILD=$web_build bash "$root/scripts/build-web.sh"
    page=$(readlink "$web_build/page")
fi

# Runs the suite, or the command, in one release's chroot, its mounts up.
in_chroot() {
    local release=$1 dir=$2
    if ((${#command[@]})); then
        run_in "$dir" env MIRVETA_BUILD=/mirveta/build bash -c \
            'set -euo pipefail; source /mirveta/src/scripts/lib/setup.sh; setup tests >/dev/null; cd "$build"; "$@"' \
            command "${command[@]}"
        return
    fi
    echo "== Debian $release: bringing the chroot up to date"
    run_in "$dir" sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get dist-upgrade -y -q' >"$chroots/$release.upgrade.log" 2>&1 ||
        { tail -n 30 "$chroots/$release.upgrade.log" >&2; echo "test-releases.sh: $release could not be brought up to date" >&2; }
    run_in "$dir" dbus-uuidgen --ensure 2>/dev/null || true
    echo "== Debian $release: $(cat "$dir/etc/debian_version"), the whole suite"
    if run_in "$dir" env MIRVETA_BUILD=/mirveta/build MIRVETA_SANITIZERS=off bash /mirveta/src/scripts/test.sh; then
        echo "== Debian $release: passed"
    else
        echo "== Debian $release: FAILED" >&2
        return 1
    fi
}

# The page's journey under Orca in one release's chroot, the page's folder
# bound into it.
web_in_chroot() {
    local release=$1 dir=$2
    chroot_install_missing "$dir" "${web_orca_packages[@]}"
    run_in "$dir" dbus-uuidgen --ensure 2>/dev/null || true
    # shellcheck disable=SC2016 # dpkg-query's own ${Version}
    echo "== Debian $release: $(cat "$dir/etc/debian_version"), the page under Orca" \
        "$(run_in "$dir" dpkg-query -W -f='${Version}' orca) in Chromium $(run_in "$dir" dpkg-query -W -f='${Version}' chromium)"
    # As ctest gives it (autotests/web.cmake): fifteen minutes.
    if run_in "$dir" timeout -k 30 900 /mirveta/src/autotests/journeys/session.sh --sound \
        /usr/bin/python3 /mirveta/src/autotests/journeys/weborca.py "/mirveta/web/$page"; then
        echo "== Debian $release: the page under Orca passed"
    else
        echo "== Debian $release: the page under Orca FAILED" >&2
        return 1
    fi
}

status=0
for release in "${releases[@]}"; do
    dir="$chroots/$release"
    if ((web)); then
        chroot_up "$release" "$dir" "the page under Orca on Debian $release"
    else
        chroot_up "$release" "$dir" "the tests on Debian $release"
    fi
    # The sources as they are in this work tree, read-only; the builds stay
    # in the chroot and are reused.
    bind_into "$root" "$dir/mirveta/src"
    mount -o remount,bind,ro "$dir/mirveta/src"
    if ((web)); then
        bind_into "$web_build" "$dir/mirveta/web"
        mount -o remount,bind,ro "$dir/mirveta/web"
        web_in_chroot "$release" "$dir" || status=1
    else
        in_chroot "$release" "$dir" || status=1
    fi
    chroot_down "$dir"
done
exit $status
