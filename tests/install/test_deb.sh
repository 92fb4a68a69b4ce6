#!/usr/bin/env bash
# Builds the Debian package into a temporary folder, unpacks it and checks it.
#   test_deb.sh <cpack> <build dir> <organisation domain> <project version>
set -euo pipefail
cpack=$1 build=$2 host=$3 version=$4

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (./dev installs dpkg-dev)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out"
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -c "$deb"

[ "$(dpkg-deb -f "$deb" Package)" = veridane ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt5gui5 libqt5widgets5; do
    grep -Eq "(^|[ ,|])$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done

dpkg-deb -x "$deb" "$tmp/root"
bash "$here/check_tree.sh" "$tmp/root/usr" "$host" "$version"
