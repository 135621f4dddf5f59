#!/usr/bin/env bash
# Runs the whole test suite (without the sanitizer build) on the other Debian
# releases people run, each in a chroot of its own: Debian 13 and Debian
# testing by default. A chroot is made with debootstrap on first use, kept in
# /var/lib/mirveta/chroots (MIRVETA_CHROOTS), and brought up to date at each
# later run. Needs root.
# Usage: test-releases.sh [RELEASE…] [-- COMMAND…]
#   RELEASE: trixie (Debian 13), testing, or any other suite debootstrap knows.
#   COMMAND: run in the chroot's build folder after the build, instead of the
#   whole suite and without bringing the chroot up to date first, e.g.
#   test-releases.sh testing -- ctest -R journeys_orca --output-on-failure
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
chroots=${MIRVETA_CHROOTS:-/var/lib/mirveta/chroots}
mirror=${MIRVETA_MIRROR:-http://deb.debian.org/debian}
releases=()
while (($#)) && [ "$1" != -- ]; do
    releases+=("$1")
    shift
done
[ "${1:-}" = -- ] && shift
command=("$@")
((${#releases[@]})) || releases=(trixie testing)

[ "$(id -u)" -eq 0 ] || { echo "test-releases.sh: chroots need root" >&2; exit 1; }
if ! command -v debootstrap >/dev/null; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
fi

mounted=()
cleanup() {
    local dir=$1
    # Whatever a test left running in the chroot (a bus, a server) goes first,
    # so that nothing holds the mounts.
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$dir" ] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}

bind() {
    mkdir -p "$2"
    mount --bind "$1" "$2"
    mounted+=("$2")
}

make_chroot() {
    local release=$1 dir=$2
    local script=$release
    # An older debootstrap knows testing only as sid.
    [ "$release" = testing ] && script=/usr/share/debootstrap/scripts/sid
    echo "== making a $release chroot in $dir"
    rm -rf "$dir.new"
    debootstrap --variant=minbase "$release" "$dir.new" "$mirror" "$script"
    mv "$dir.new" "$dir"
}

configure_apt() {
    local release=$1 dir=$2
    {
        echo "deb $mirror $release main"
        if [ "$release" != testing ] && [ "$release" != sid ] && [ "$release" != unstable ]; then
            echo "deb $mirror $release-updates main"
            echo "deb ${mirror%/debian}/debian-security $release-security main"
        fi
    } >"$dir/etc/apt/sources.list"
    # The registry's release file for testing can be past its Valid-Until date.
    echo 'Acquire::Check-Valid-Until "false";' >"$dir/etc/apt/apt.conf.d/99mirveta"
    cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
}

run_in() {
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# Runs the suite, or the command, in one release's chroot, its mounts up.
in_chroot() {
    local release=$1 dir=$2
    if ((${#command[@]})); then
        run_in "$dir" env MIRVETA_BUILD=/mirveta/build bash -c \
            'source /mirveta/src/scripts/setup.sh >/dev/null && cd "$build" && "$@"' command "${command[@]}"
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
    mkdir -p "$chroots"
    exec 9>"$chroots/$release.lock"
    flock 9
    [ -x "$dir/bin/bash" ] || make_chroot "$release" "$dir"
    configure_apt "$release" "$dir"
    trap 'cleanup "$dir"' EXIT
    mount -t proc proc "$dir/proc" && mounted+=("$dir/proc")
    mount -t sysfs sysfs "$dir/sys" && mounted+=("$dir/sys")
    bind /dev "$dir/dev"
    bind /dev/pts "$dir/dev/pts"
    mount -t tmpfs tmpfs "$dir/dev/shm" && mounted+=("$dir/dev/shm")
    mount -t tmpfs tmpfs "$dir/tmp" && mounted+=("$dir/tmp")
    # The sources as they are in this work tree, read-only; the builds stay
    # in the chroot and are reused.
    bind "$root" "$dir/mirveta/src"
    mount -o remount,bind,ro "$dir/mirveta/src"
    in_chroot "$release" "$dir" || status=1
    cleanup "$dir"
    trap - EXIT
    exec 9>&-
done
exit $status
