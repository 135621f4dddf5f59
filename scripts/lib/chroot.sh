# shellcheck shell=bash disable=SC2034 # chroots is the sourcer's
# Chroots of other Debian releases, shared by test-releases.sh and
# build-windows.sh. Sourced; needs root.
#
# The archive comes from this machine's own apt sources (the entry that
# serves its own release), so a chroot installs from wherever the machine
# does; MIRVETA_MIRROR overrides it.

chroots=${MIRVETA_CHROOTS:-/var/lib/mirveta/chroots}

# Prints "URI SUITE" for every deb entry of the machine's apt sources, in
# both the one-line and the deb822 format.
apt_entries() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+\([^[:space:]]\+\).*/\2 \3/p' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush(   i, n, u, s) {
                if (types ~ /(^|[[:space:]])deb([[:space:]]|$)/ && enabled != "no") {
                    n = split(uris, u, /[[:space:]]+/)
                    split(suites, s, /[[:space:]]+/)
                    for (i = 1; i <= n; i++) if (u[i] != "") print u[i], s[1] == "" ? s[2] : s[1]
                }
                types = uris = suites = enabled = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^[[:space:]]+/, "") }
            key == "types" { types = $0 } key == "uris" { uris = $0 }
            key == "suites" { suites = $0 } key == "enabled" { enabled = tolower($0) }
            END { flush() }' "$f"
    done
}

# The Debian archive this machine installs its own release from.
apt_mirror() {
    if [ -n "${MIRVETA_MIRROR:-}" ]; then
        echo "${MIRVETA_MIRROR%/}"
        return
    fi
    local codename uri suite
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    while read -r uri suite; do
        case $suite in
            "$codename" | "$codename"-updates | stable | testing | unstable | sid)
                echo "${uri%/}"
                return ;;
        esac
    done < <(apt_entries)
    echo "chroot.sh: no Debian archive for '$codename' in this machine's apt sources; set MIRVETA_MIRROR" >&2
    return 1
}

# The security archive beside it: the machine's own entry for it, or the
# archive's sibling folder.
apt_security_mirror() {
    local mirror=$1 uri suite
    if [ -z "${MIRVETA_MIRROR:-}" ]; then
        while read -r uri suite; do
            case $suite in
                *-security | */updates) echo "${uri%/}"; return ;;
            esac
        done < <(apt_entries)
    fi
    echo "${mirror%/debian}/debian-security"
}

# Ends what still runs inside DIR and unmounts everything under it, deepest
# first: what a killed run leaves behind. Only with DIR's lock held.
chroot_sweep() {
    local dir=$1 p target
    find /proc -mindepth 2 -maxdepth 2 -name root -lname "$dir" 2>/dev/null | while read -r p; do
        p=${p#/proc/}
        kill -9 "${p%/root}" 2>/dev/null || true
    done || true
    # findmnt writes a space in a path as \x20.
    findmnt -rn -o TARGET | while read -r target; do
        target=$(printf '%b' "$target")
        case $target in "$dir"/*) printf '%s\n' "$target" ;; esac
    done | LC_ALL=C sort -r | while IFS= read -r target; do
        # Lazily: a mount still in use is detached now and goes once freed.
        umount -l "$target" 2>/dev/null || true
    done || true
}

# Removes DIR, never what is mounted in it.
chroot_remove() {
    chroot_sweep "$1"
    rm -rf --one-file-system "$1"
}

make_chroot() {
    local release=$1 dir=$2 mirror=$3
    local script=$release
    # An older debootstrap knows testing only as sid.
    [ "$release" = testing ] && script=/usr/share/debootstrap/scripts/sid
    echo "== making a $release chroot in $dir"
    # A debootstrap that was killed leaves its /proc mounted in $dir.new.
    chroot_remove "$dir.new"
    # A folder without a system in it: mv would move the new one into it.
    [ -e "$dir" ] && chroot_remove "$dir"
    debootstrap --variant=minbase "$release" "$dir.new" "$mirror" "$script" 9>&- ||
        { echo "chroot.sh: debootstrap failed; its log: $dir.new/debootstrap/debootstrap.log" >&2; return 1; }
    mv "$dir.new" "$dir"
}

configure_apt() {
    local release=$1 dir=$2 mirror=$3
    {
        echo "deb $mirror $release main"
        if [ "$release" != testing ] && [ "$release" != sid ] && [ "$release" != unstable ]; then
            echo "deb $mirror $release-updates main"
            echo "deb $(apt_security_mirror "$mirror") $release-security main"
        fi
    } >"$dir/etc/apt/sources.list"
    # The registry's release file for testing can be past its Valid-Until date.
    echo 'Acquire::Check-Valid-Until "false";' >"$dir/etc/apt/apt.conf.d/99mirveta"
    cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
}

bind_into() {
    mkdir -p "$2"
    mount --bind "$1" "$2"
}

# Takes the chroot's lock (held until the shell exits or chroot_down), makes
# it on first use, points its apt at the mirror and mounts what programs in
# it need. Further folders are bound in by the caller with bind_into. WHAT,
# what the run does there, is told to a run that waits for the lock.
chroot_up() {
    local release=$1 dir=$2 what=${3:-} mirror holder
    mirror=$(apt_mirror)
    if ! command -v debootstrap >/dev/null; then
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
    fi
    mkdir -p "$(dirname "$dir")"
    # Opened without emptying it: it names the run that holds it.
    exec 9<>"$dir.lock"
    if ! flock -n 9; then
        holder=$(head -n1 "$dir.lock" 2>/dev/null) || true
        echo "waiting for the lock of $dir: ${holder:-another run}…" >&2
        flock 9
    fi
    echo "${0##*/}, process $$, since $(date '+%F %T')${what:+: $what}" >"$dir.lock"
    if [ ! -x "$dir/bin/bash" ]; then
        make_chroot "$release" "$dir" "$mirror"
    fi
    configure_apt "$release" "$dir" "$mirror"
    # shellcheck disable=SC2064 # the folder as it is now
    trap "chroot_down '$dir'" EXIT
    # A run that was killed outright leaves its mounts behind; with the lock
    # held nobody else is using them.
    chroot_sweep "$dir"
    mount -t proc proc "$dir/proc"
    mount -t sysfs sysfs "$dir/sys"
    bind_into /dev "$dir/dev"
    bind_into /dev/pts "$dir/dev/pts"
    mount -t tmpfs tmpfs "$dir/dev/shm"
    mount -t tmpfs tmpfs "$dir/tmp"
}

# Ends what a run left running in the chroot (a bus, a server), so that
# nothing holds the mounts, and unmounts them. Never fails: it runs from an
# EXIT trap under set -e.
chroot_down() {
    chroot_sweep "$1"
    trap - EXIT
    exec 9>&-
}

# Runs COMMAND in the chroot. What it starts never holds the chroot's lock
# (fd 9): a program left running there would keep every later run waiting
# for a lock that only that run's sweep would free.
run_in() {
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" 9>&-
}

# Installs into a chroot those of the packages it lacks.
chroot_install_missing() {
    local dir=$1 missing
    shift
    missing=$(run_in "$dir" bash -c 'for p; do dpkg-query -W -f="\${Status}\n" "$p" 2>/dev/null | grep -q "^install ok installed$" || echo "$p"; done' _ "$@")
    [ -z "$missing" ] && return
    echo "== ${dir##*/}: installing $(echo $missing)"
    run_in "$dir" apt-get update -q >&2
    # shellcheck disable=SC2086
    run_in "$dir" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing >&2
}
