#!/usr/bin/env bash
# Installs the build into a scratch folder, checks every file landed where a
# desktop looks for it, validates the desktop and software-centre entries and
# builds the Debian package.
#   check-install.sh BUILD_DIR PREFIX APP_ID VERSION
set -euo pipefail

build=$1 prefix=$2 id=$3 version=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR="$root" cmake --install "$build" >/dev/null
top="$root$prefix"

# Each file where it belongs.
expected=(
    bin/mirveta
    share/mirveta/Lovehelp.hlp
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    share/man/man1/mirveta.1.gz
    share/doc/mirveta/copyright
    share/doc/mirveta/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
    [ -f "$top/$f" ] || fail "$prefix/$f is not installed"
done
[ -x "$top/bin/mirveta" ] || fail "$prefix/bin/mirveta is not executable"

# An icon in the NxN folder must be N pixels square, or the theme scales it.
for size in 16 24 32 48 64 128 256; do
    icon="$top/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || continue
    file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not ${size}x${size}: $(file -b "$icon")"
done

# The entries validate and point at each other, the icon and the program.
desktop="$top/share/applications/$id.desktop"
metainfo="$top/share/metainfo/$id.metainfo.xml"
if [ -f "$desktop" ]; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate complains: $out"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -f "$top/bin/$exec" ] || fail "the desktop entry starts '$exec', which is not installed in bin/"
fi
if [ -f "$metainfo" ]; then
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo file does not launch $id.desktop"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo file does not name release $version"
fi

# The change log and the manual page are of this version too.
changelog="$top/share/doc/mirveta/changelog.gz"
[ ! -f "$changelog" ] || zcat "$changelog" | sed -n 1p | grep -q "^mirveta ($version) " ||
    fail "the change log's top entry is not $version"
manpage="$top/share/man/man1/mirveta.1.gz"
[ ! -f "$manpage" ] || zcat "$manpage" | grep -q "^\.TH MIRVETA 1 .* \"mirveta $version\"" ||
    fail "the manual page is not of version $version"

# The program looks for its help file in the folder it was built with (a
# UTF-16 string in the binary); that must be where the help file went.
help=$(cd "$root" && find . -name Lovehelp.hlp -printf '/%P\n' | head -n 1)
if [ -n "$help" ]; then
    datadir=$(dirname "$help")
    strings -e l "$top/bin/mirveta" | grep -qxF "$datadir" ||
        fail "the installed program does not look in $datadir, where its help file is"
    zcat "$top/share/man/man1/mirveta.1.gz" | grep -qF "$help" ||
        fail "the manual page does not name $help"
fi

# The package: what the program links to and the fonts it reads, under the
# prefix the program was built for. It is made from the tree installed above,
# so that cpack does not run make in a build folder someone may be building in.
grep -qxF "set(CPACK_PACKAGING_INSTALL_PREFIX \"$prefix\")" "$build/CPackConfig.cmake" ||
    fail "the package would not install under $prefix"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" \
    -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$root;." >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
deb=$(find "$scratch/package" -maxdepth 1 -name 'mirveta_*.deb' | head -n 1)
if [ -z "$deb" ]; then
    fail "no mirveta_*.deb was made"
else
    info=$(dpkg-deb -I "$deb")
    depends=$(dpkg-deb -f "$deb" Depends)
    # The packages that hold the Qt libraries the program links against,
    # whatever this release calls them (libqt6core6, libqt6core6t64, ...).
    wanted=(fonts-liberation)
    for lib in $(objdump -p "$top/bin/mirveta" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ { print $2 }'); do
        owner=$(dpkg-query -S "*/$lib" 2>/dev/null | head -n 1 | cut -d: -f1)
        [ -n "$owner" ] && wanted+=("$owner") || fail "no installed package holds $lib"
    done
    ((${#wanted[@]} > 1)) || fail "the program links against no Qt library"
    for package in "${wanted[@]}"; do
        [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
            fail "the package does not depend on $package: $depends"
    done
    recommends=$(dpkg-deb -f "$deb" Recommends)
    for package in fonts-wine qt6-wayland; do
        [[ ", $recommends," == *", $package,"* ]] || fail "the package does not recommend $package: $recommends"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = mirveta ] || fail "the package is not called mirveta: $info"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version: $info"
    contents=$(dpkg-deb -c "$deb")
    for f in "${expected[@]}"; do
        grep -qF " .$prefix/$f" <<<"$contents" || fail "the package lacks $prefix/$f"
    done
fi

# Debian's own checks, on the package as it is built for /usr (the program
# also finds its help file relative to itself, so the same build serves):
# no errors and no warnings.
usr="$scratch/usr-root"
DESTDIR="$usr" cmake --install "$build" --prefix /usr --strip >/dev/null
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/usr-package" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
    -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$usr;." >"$scratch/cpack-usr.log" 2>&1 ||
    { cat "$scratch/cpack-usr.log" >&2; fail "cpack could not build the package for /usr"; }
usrdeb=$(find "$scratch/usr-package" -maxdepth 1 -name 'mirveta_*.deb' | head -n 1)
if [ -n "$usrdeb" ]; then
    report=$(lintian --fail-on error,warning "$usrdeb" 2>/dev/null) || fail "lintian: $report"
    [ -n "$report" ] && echo "lintian notes: $report"
fi

# The package installs with apt and removes cleanly. Only as root, and only
# where no copy of the program is installed already: someone's own stays.
if [ -n "$usrdeb" ] && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null &&
    ! dpkg-query -W -f='${Status}' mirveta 2>/dev/null | grep -q 'ok installed'; then
    if DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$usrdeb" >"$scratch/apt.log" 2>&1; then
        for f in "${expected[@]}"; do
            [ -f "/usr/$f" ] || fail "the installed package lacks /usr/$f"
        done
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q mirveta >>"$scratch/apt.log" 2>&1 ||
            { cat "$scratch/apt.log" >&2; fail "apt-get could not remove the package"; }
        [ ! -e /usr/bin/mirveta ] || fail "/usr/bin/mirveta is still there after the package was removed"
    else
        cat "$scratch/apt.log" >&2
        fail "apt-get could not install the package"
    fi
fi

((failures == 0)) || exit 1
echo "installed tree, entries and package are fine"
