#!/usr/bin/env bash
# Builds the Debian package into a temporary folder, unpacks it and checks it,
# then has lintian check it as Debian checks its own packages.
#   test_deb.sh <cpack> <build dir> <organisation domain> <project version> <hardened: ON|OFF>
#               <Qt major version> <text key> <text XML>
set -euo pipefail
cpack=$1 build=$2 host=$3 version=$4 hardened=$5 qt=$6 text=$7 xml=$8

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/texts.sh"
read_text "$text" "$xml"
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (./dev installs dpkg-dev)"
[ "$hardened" != ON ] || command -v hardening-check >/dev/null \
    || fail "hardening-check is missing (./dev installs devscripts)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out"
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -c "$deb"

[ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "package name $(dpkg-deb -f "$deb" Package), not $package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
description=$(dpkg-deb -f "$deb" Description)
summary=${description%%$'\n'*}
[[ $summary == *"$title"* ]] || fail "the summary '$summary' does not name $title"

# Every text's package installs the same files, so each must conflict with and
# replace all the others: dpkg then swaps them instead of refusing the files
# or overwriting them unannounced.
for field in Conflicts Replaces; do
    value=$(dpkg-deb -f "$deb" "$field")
    echo "$field: $value"
    names=" $(sed 's/([^)]*)//g; s/,/ /g' <<<"$value" | tr -s ' ') "
    for other in "${others[@]}"; do
        [[ $names == *" $other "* ]] || fail "$field lacks $other"
    done
    [[ $names != *" $package "* ]] || fail "$field names the package itself"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dependency in libqt${qt}gui${qt} libqt${qt}widgets${qt} libdeflate0 libfontconfig1; do
    grep -Eq "(^|[ ,|])$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency"
done

dpkg-deb -x "$deb" "$tmp/root"
bash "$here/check_tree.sh" "$tmp/root/usr" "$host" "$version" "$text" "$xml"

# An optimised build ships hardened like Debian's own packages.
if [ "$hardened" = ON ]; then
    exe=$tmp/root/usr/bin/veridane
    report=$(hardening-check "$exe" || true)
    echo "$report"
    for feature in "Position Independent Executable" "Stack protected" \
                   "Read-only relocations" "Immediate binding"; do
        grep -q "^ $feature: yes" <<<"$report" || fail "$feature is not on"
    done
    grep -q "^ Stack clash protection: no" <<<"$report" && fail "no stack clash protection"
    # Debian 12's own start files (Scrt1.o, crti.o) carry no CET note, so the
    # linker cannot mark any program of this release; every object of ours
    # must still be built with it.
    if [ "$(uname -m)" = x86_64 ] && ! grep -q "^ Control flow integrity: yes" <<<"$report"; then
        for object in $(ar t "$build/src/libveridane_core.a"); do
            ar p "$build/src/libveridane_core.a" "$object" >"$tmp/object.o"
            readelf -n "$tmp/object.o" | grep -q "x86 feature: IBT, SHSTK" \
                || fail "$object is built without control-flow protection"
        done
    fi
    # Fortify is not checked: hardening-check finds it only through calls whose
    # buffer size the compiler knows, and the program may have none.
else
    echo "not an optimised plain build: hardening not checked"
fi

# Debian's own checks, with the info-level tags shown too; any warning or error fails.
if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is not installed (./dev installs it)"
    exit 77
fi
lintian --display-info --fail-on error,warning "$deb" || fail "lintian rejects the package"
