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

make_chroot() {
    local release=$1 dir=$2 mirror=$3
    local script=$release
    # An older debootstrap knows testing only as sid.
    [ "$release" = testing ] && script=/usr/share/debootstrap/scripts/sid
    echo "== making a $release chroot in $dir"
    rm -rf "$dir.new"
    debootstrap --variant=minbase "$release" "$dir.new" "$mirror" "$script"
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

chroot_mounted=()

bind_into() {
    mkdir -p "$2"
    mount --bind "$1" "$2"
    chroot_mounted+=("$2")
}

# Takes the chroot's lock (held until the shell exits or chroot_down), makes
# it on first use, points its apt at the mirror and mounts what programs in
# it need. Further folders are bound in by the caller with bind_into.
chroot_up() {
    local release=$1 dir=$2 mirror
    mirror=$(apt_mirror)
    if ! command -v debootstrap >/dev/null; then
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
    fi
    mkdir -p "$(dirname "$dir")"
    exec 9>"$dir.lock"
    flock 9
    [ -x "$dir/bin/bash" ] || make_chroot "$release" "$dir" "$mirror"
    configure_apt "$release" "$dir" "$mirror"
    trap "chroot_down '$dir'" EXIT
    # A run that was killed outright leaves its mounts behind; with the lock
    # held nobody else is using them.
    findmnt -rn -o TARGET | { grep "^$dir/" || true; } | sort -r | xargs -r -n1 umount -l
    mount -t proc proc "$dir/proc" && chroot_mounted+=("$dir/proc")
    mount -t sysfs sysfs "$dir/sys" && chroot_mounted+=("$dir/sys")
    bind_into /dev "$dir/dev"
    bind_into /dev/pts "$dir/dev/pts"
    mount -t tmpfs tmpfs "$dir/dev/shm" && chroot_mounted+=("$dir/dev/shm")
    mount -t tmpfs tmpfs "$dir/tmp" && chroot_mounted+=("$dir/tmp")
}

chroot_down() {
    local dir=$1
    # Whatever a test left running in the chroot (a bus, a server) goes first,
    # so that nothing holds the mounts.
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$dir" ] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    local i
    for ((i = ${#chroot_mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${chroot_mounted[i]}" 2>/dev/null || true
    done
    chroot_mounted=()
    trap - EXIT
    exec 9>&-
}

run_in() {
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
