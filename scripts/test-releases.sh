#!/usr/bin/env bash
# Runs the whole test suite (without the sanitizer build) on the other Debian
# releases people run, each in a chroot of its own: Debian 13 and Debian
# testing by default. A chroot is made with debootstrap on first use, kept in
# /var/lib/mirveta/chroots (MIRVETA_CHROOTS), from the archive this machine
# installs from (scripts/lib/chroot.sh), and brought up to date at each
# later run. Needs root.
# Usage: test-releases.sh [RELEASE…] [-- COMMAND…]
#   RELEASE: trixie (Debian 13), testing, or any other suite debootstrap knows.
#   COMMAND: run in the chroot's build folder after the build, instead of the
#   whole suite and without bringing the chroot up to date first, e.g.
#   test-releases.sh testing -- ctest -R journeys_orca --output-on-failure
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=lib/chroot.sh
source "$root/scripts/lib/chroot.sh"
releases=()
while (($#)) && [ "$1" != -- ]; do
    releases+=("$1")
    shift
done
[ "${1:-}" = -- ] && shift
command=("$@")
((${#releases[@]})) || releases=(trixie testing)

[ "$(id -u)" -eq 0 ] || { echo "test-releases.sh: chroots need root" >&2; exit 1; }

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

status=0
for release in "${releases[@]}"; do
    dir="$chroots/$release"
    chroot_up "$release" "$dir" "the tests on Debian $release"
    # The sources as they are in this work tree, read-only; the builds stay
    # in the chroot and are reused.
    bind_into "$root" "$dir/mirveta/src"
    mount -o remount,bind,ro "$dir/mirveta/src"
    in_chroot "$release" "$dir" || status=1
    chroot_down "$dir"
done
exit $status
