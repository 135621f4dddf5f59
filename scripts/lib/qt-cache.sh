# shellcheck shell=bash disable=SC2034 # version, upstream, prefix and source_dir are the sourcer's
# What windows-qt.sh needs of a Qt cache: a Qt built once per machine from
# Debian's own qt6-base source, of the same version as the Qt whose tools
# (moc, rcc, uic) the build runs here, and kept in a cache folder. Sourced
# inside a build chroot.

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
upstream=${version%%+*}
upstream=${upstream%%-*}

# qt_cached TOP [--check]: prints TOP/prefix and ends the script when the Qt
# there is complete; with --check fails when it is not. Otherwise takes
# TOP's lock (held until the script ends) for the build to come, and sets
# prefix.
qt_cached() {
    prefix=$1/prefix
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        exit 0
    fi
    [ "${2:-}" = --check ] && exit 1
    mkdir -p "$1"
    exec 8>"$1.lock"
    flock 8
    # Built meanwhile by another run.
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        exit 0
    fi
}

# qt_debian_source CACHE: Debian's source in CACHE/qt-VERSION/source, fetched
# and unpacked on first use, shared by every build of it; sets source_dir.
# It comes from the same archive as the chroot's packages, with a deb-src
# list and apt state of its own: the chroot's lists stay as they are.
qt_debian_source() {
    local source_top=$1/qt-$upstream
    source_dir=$source_top/source
    mkdir -p "$source_top"
    exec 7>"$source_top.lock"
    flock 7
    if [ ! -f "$source_dir/.unpacked" ]; then
        echo "fetching Debian's qt6-base $version source" >&2
        local state=$source_top/apt
        rm -rf "$state" "$source_dir"
        mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/parts" "$source_top/download"
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$state/sources.list"
        local apt_src=(apt-get -q -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts="$state/parts"
            -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache")
        "${apt_src[@]}" update >&2
        (cd "$source_top/download" && "${apt_src[@]}" source --download-only "qt6-base=$version" >&2)
        dpkg-source -x "$source_top"/download/qt6-base_*.dsc "$source_dir" >&2
        touch "$source_dir/.unpacked"
    fi
    exec 7>&-
}
