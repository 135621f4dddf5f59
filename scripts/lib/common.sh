# shellcheck shell=bash disable=SC2034 # mode and command are the sourcer's
# What the scripts share: installing what a machine lacks, and the build
# scripts' modes. Sourced.

# installed PACKAGE: true when Debian's package is installed here.
installed() { dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q '^install ok installed$'; }

# available PACKAGE: true when this release's package lists offer it.
available() { apt-cache policy "$1" 2>/dev/null | sed -n "s/^ *Candidate: *//p" | grep -qv "(none)"; }

# install_missing [--optional PACKAGE…] [--] PACKAGE…: installs the packages
# that are not installed yet (as root, or with sudo), asking the archive
# for its lists only when something is missing. An optional package the
# release lacks is left out, and said so; without any optional one missing
# that the release has, nothing is asked of the archive.
install_missing() {
    local optional=() wanted=() missing=() missing_optional=() p want_optional=0 sudo=()
    if [ "${1:-}" = --optional ]; then
        shift
        while (($#)) && [ "$1" != -- ]; do optional+=("$1"); shift; done
    fi
    [ "${1:-}" = -- ] && shift
    wanted=("$@")
    for p in "${wanted[@]}"; do
        # node and npm may come from another source than Debian's and still be there.
        case $p in nodejs) command -v node >/dev/null && continue ;; npm) command -v npm >/dev/null && continue ;; esac
        installed "$p" || missing+=("$p")
    done
    for p in "${optional[@]}"; do
        installed "$p" && continue
        missing_optional+=("$p")
        available "$p" && want_optional=1
    done
    ((${#missing[@]})) || ((want_optional)) || return 0
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    for p in "${missing_optional[@]}"; do
        if available "$p"; then
            missing+=("$p")
        else
            echo "Not in this release, so left out: $p"
        fi
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build_mode SCRIPT USAGE EXTRA… -- ARG…: a build script's mode from its
# arguments: "all" without any, "test" for --test, "command" for
# "-- COMMAND…" (which goes into the array command), or one of the EXTRA
# options (--qt becomes qt). Anything else prints the usage and exits.
build_mode() {
    local script=$1 usage=$2 extra=()
    shift 2
    while (($#)) && [ "$1" != -- ]; do extra+=("$1"); shift; done
    shift
    mode=all
    command=()
    case ${1:-} in
        "") return 0 ;;
        --test) mode="test"; return 0 ;;
        --) shift; mode="command"; command=("$@"); return 0 ;;
    esac
    local option
    for option in "${extra[@]}"; do
        [ "$1" = "$option" ] && { mode=${option#--}; return 0; }
    done
    echo "usage: $script $usage" >&2
    exit 2
}
