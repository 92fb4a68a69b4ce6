#!/usr/bin/env bash
# Checks an installed tree: the program, its desktop entry, metainfo, icons,
# manual page and Debian's changelog and copyright, for the text built in.
#   check_tree.sh <prefix> <organisation domain> <project version> <text key> <text XML>
set -euo pipefail
prefix=$1 host=$2 version=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/texts.sh"
read_text "$4" "$5"
for tool in file desktop-file-validate appstreamcli objcopy; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./dev installs it)"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Derived here on its own, so a wrongly formed id in the install rules shows.
id=$(awk -F. '{ for (i = NF; i > 0; i--) printf "%s.", $i }' <<<"$host")Veridane
exe=$prefix/bin/veridane
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

[ -f "$exe" ] && [ -x "$exe" ] || fail "$exe is not an executable file"
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"

command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -n "$command" ] && [ -x "$prefix/bin/$command" ] || fail "Exec=$command is not the installed program"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
# Hints (such as a missing main category) pass its exit code, so any report fails.
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] || fail "desktop-file-validate: $report"
# Validates the metainfo and finds the desktop entry its launchable names.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the tree"

# The entries name the text the program holds, in English and in the text's
# own language; a translation for any other language does not belong.
comment=$(sed -n 's/^Comment=//p' "$desktop")
[[ $comment == *"$title"* ]] || fail "the desktop entry's comment '$comment' does not name $title"
summary=$(sed -n 's/.*<summary>\(.*\)<\/summary>.*/\1/p' "$metainfo")
[[ $summary == *"$title"* ]] || fail "the metainfo summary '$summary' does not name $title"
description=$(tr '\n' ' ' <"$metainfo" | sed -n 's/.*<description>\(.*\)<\/description>.*/\1/p')
[[ $description == *"$title"* ]] || fail "the metainfo description does not name $title"
while read -r tag; do
    [ "$tag" = "$language" ] || fail "the desktop entry is translated for '$tag', the text is in '$language'"
done < <(sed -n 's/^[A-Za-z-]*\[\([^]]*\)\]=.*/\1/p' "$desktop")
while read -r tag; do
    [ "$tag" = "$language" ] || fail "the metainfo is translated for '$tag', the text is in '$language'"
done < <(grep -o 'xml:lang="[^"]*"' "$metainfo" | cut -d'"' -f2)
if [ "$language" != en ]; then
    for key in GenericName Comment; do
        grep -q "^$key\[$language\]=." "$desktop" || fail "the desktop entry has no $key[$language]"
    done
    grep -q "^Comment\[$language\]=.*$title" "$desktop" || fail "Comment[$language] does not name $title"
    grep -q "<summary xml:lang=\"$language\">.*$title.*</summary>" "$metainfo" \
        || fail "the metainfo has no summary in '$language' naming $title"
    for element in p li; do
        grep -q "<$element xml:lang=\"$language\">..*</$element>" "$metainfo" \
            || fail "the metainfo description has no <$element> in '$language'"
    done
fi

for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no ${size}px icon $icon"
    kind=$(file -b "$icon")
    [[ $kind == "PNG image data, $size x $size,"* ]] || fail "$icon is $kind"
done

# gzip -9n: no name, a zero time stamp (so rebuilds are identical), best compression.
check_gzip_9n() {
    [ -f "$1" ] || fail "no $1"
    [ "$(od -An -tx1 -N9 "$1" | tr -d ' \n')" = 1f8b08000000000002 ] \
        || fail "$1 is not gzipped with -9n"
    gzip -t "$1" || fail "$1 is not a whole gzip file"
}
man=$prefix/share/man/man1/veridane.1.gz
check_gzip_9n "$man"
zcat "$man" >"$tmp/man"
heading=$(grep -m1 '^\.TH ' "$tmp/man") || fail "$man has no .TH line"
[[ $heading == ".TH VERIDANE 1 "*"\"Veridane $version\""* ]] || fail "manual page title '$heading', project version $version"
name=$(sed -n '/^\.SH NAME/{n;p;q}' "$tmp/man")
[[ $name == "veridane \\- "*"$title"* ]] || fail "the manual page's name line '$name' does not name $title"

# Debian's documents live under the package's own name, and only there.
docs=$(ls -A "$prefix/share/doc" 2>/dev/null | tr '\n' ' ' || true)
[ "$docs" = "$package " ] || fail "documentation in share/doc: '$docs'; the package is $package"
changelog=$prefix/share/doc/$package/changelog.gz
check_gzip_9n "$changelog"
zcat "$changelog" >"$tmp/changelog"
entry=$(head -n 1 "$tmp/changelog")
[[ $entry == "$package ($version) "* ]] || fail "changelog starts with '$entry', package $package $version"
copyright=$prefix/share/doc/$package/copyright
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" \
    || fail "$copyright is not in the machine-readable format"

# The metainfo release and the executable's version record (src/app/versionrecord.h)
# both follow the project version.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
[ "$release" = "$version" ] || fail "metainfo release '$release', project version $version"
objcopy -O binary --only-section=.veridane.version "$exe" "$tmp/record"
[ "$(head -c 8 "$tmp/record")" = VRDNFVER ] || fail "$exe has no version record"
read -r high low < <(od -An -tu4 -j8 -N8 "$tmp/record")
recorded=$((high >> 16)).$((high & 0xFFFF)).$((low >> 16)).$((low & 0xFFFF))
[ "$recorded" = "$version" ] || fail "$exe records version $recorded, project version $version"
echo "tree under $prefix is complete"
