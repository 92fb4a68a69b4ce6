#!/usr/bin/env bash
# Builds the Debian package into a temporary folder, unpacks it and checks it,
# then has lintian check it as Debian checks its own packages.
#   test_deb.sh <cpack> <build dir> <source dir> <organisation domain> <project version>
#               <hardened: ON|OFF> <Qt major version> <text id>...
set -euo pipefail
cpack=$1 build=$2 source=$3 host=$4 version=$5 hardened=$6 qt=$7
shift 7

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/texts.sh"
read_texts "$source" "$@"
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
echo "Description: $description"
names_every_title "the summary" "${description%%$'\n'*}"
# The extended description's lines joined, without the marks of empty lines.
about=$(tail -n +2 <<<"$description" | sed 's/^ *\.\{0,1\} *//' | tr '\n' ' ')
names_every_title "the extended description" "$about"
[[ $about == *Spanish* ]] || fail "the extended description does not say when the interface is Spanish"

# One package holds every text: the per-text packages never shipped, so there
# is nothing to conflict with, replace or break.
for field in Conflicts Replaces Breaks Provides; do
    value=$(dpkg-deb -f "$deb" "$field")
    [ -z "$value" ] || fail "the package has $field: $value"
done
control=$(dpkg-deb -f "$deb")
for old in "${old_packages[@]}"; do
    ! grep -qw -- "$old" <<<"$control" || fail "the package's control still names $old"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dependency in libqt${qt}gui${qt} libqt${qt}widgets${qt} libdeflate0 libfontconfig1; do
    grep -Eq "(^|[ ,|])$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency"
done
# Reading aloud: Qt's speech library, and the voices it speaks with.
grep -Eq "(^|[ ,|])libqt${qt}texttospeech${qt}( |,|$)" <<<"$depends" || fail "Depends lacks Qt's speech library"
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
for voice in speech-dispatcher speech-dispatcher-espeak-ng espeak-ng; do
    grep -Eq "(^|[ ,|])$voice( |,|$)" <<<"$recommends" || fail "Recommends lacks $voice"
done
# The program uses Qt's private interface, bound to the Qt it was built with.
abi='qtbase-abi-[0-9]+-[0-9]+-[0-9]+'
[ "$qt" = 6 ] && abi='qt6-base-abi \(= [0-9.]+\)'
grep -Eq "(^|[ ,|])$abi(,|$)" <<<"$depends" || fail "Depends lacks Qt's private interface ($abi)"

dpkg-deb -x "$deb" "$tmp/root"
bash "$here/check_tree.sh" "$tmp/root/usr" "$source" "$host" "$version" "$@"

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
