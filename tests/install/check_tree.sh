#!/usr/bin/env bash
# Checks an installed tree: the program, its desktop entry, metainfo, icons,
# manual page and Debian's changelog and copyright, for the texts built in.
#   check_tree.sh <prefix> <source dir> <organisation domain> <project version> <text id>...
set -euo pipefail
prefix=$1 source=$2 host=$3 version=$4
shift 4

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/texts.sh"
read_texts "$source" "$@"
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

# The entries name every text the program holds, in English and in each
# language the interface speaks; a translation for any other language does
# not belong, as the window could not speak it.
speaks() {
    local language
    for language in "${translations[@]}"; do [ "$language" = "$1" ] && return 0; done
    return 1
}
# The words of a desktop entry's list, one a line.
list_items() { tr ';' '\n' <<<"$1"; }
has_keyword() { list_items "$1" | grep -qxF "$2"; }
check_keywords() {
    local what=$1 keywords=$2 i
    [ -n "$keywords" ] || fail "the desktop entry has no $what"
    for i in "${!titles[@]}"; do
        has_keyword "$keywords" "${titles[$i]}" || fail "$what lacks ${titles[$i]}: '$keywords'"
        has_keyword "$keywords" "${abbreviations[$i]}" || fail "$what lacks ${abbreviations[$i]}: '$keywords'"
    done
}
names_every_title "the desktop entry's comment" "$(sed -n 's/^Comment=//p' "$desktop")"
check_keywords Keywords "$(sed -n 's/^Keywords=//p' "$desktop")"
while read -r tag; do
    speaks "$tag" || fail "the desktop entry is translated for '$tag'; the interface speaks: ${translations[*]}"
done < <(sed -n 's/^[A-Za-z-]*\[\([^]]*\)\]=.*/\1/p' "$desktop")
# Each element of the metainfo on one line; its English ones, and each language's.
flat=$(tr '\n' ' ' <"$metainfo" | tr -s ' ' | sed 's/> />/g; s/ </</g; s/></>\n</g')
english=$(grep -v 'xml:lang=' <<<"$flat")
names_every_title "the metainfo summary" "$(sed -n 's/^<summary>\(.*\)<\/summary>$/\1/p' <<<"$english")"
names_every_title "the metainfo description" "$(sed -n '/^<description>/,/^<\/description>/p' <<<"$english")"
while read -r tag; do
    speaks "$tag" || fail "the metainfo is translated for '$tag'; the interface speaks: ${translations[*]}"
done < <(grep -o 'xml:lang="[^"]*"' "$metainfo" | cut -d'"' -f2)
for language in "${translations[@]}"; do
    for key in GenericName Comment; do
        grep -q "^$key\[$language\]=." "$desktop" || fail "the desktop entry has no $key[$language]"
    done
    names_every_title "Comment[$language]" "$(sed -n "s/^Comment\[$language\]=//p" "$desktop")"
    check_keywords "Keywords[$language]" "$(sed -n "s/^Keywords\[$language\]=//p" "$desktop")"
    names_every_title "the metainfo summary in '$language'" \
        "$(sed -n "s/^<summary xml:lang=\"$language\">\(.*\)<\/summary>$/\1/p" <<<"$flat")"
    for element in p li; do
        grep -q "^<$element xml:lang=\"$language\">..*</$element>$" <<<"$flat" \
            || fail "the metainfo description has no <$element> in '$language'"
    done
    names_every_title "the metainfo description in '$language'" \
        "$(grep "^<p xml:lang=\"$language\">" <<<"$flat")"
done
# Only a build of several texts has the chooser to tell of.
if [ ${#ids[@]} -gt 1 ]; then
    grep -qi chooser <<<"$english" || fail "the metainfo does not tell of the text chooser"
else
    ! grep -qi chooser <<<"$english" || fail "the metainfo tells of a chooser a one-text build lacks"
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
[[ $name == "veridane \\- "* ]] || fail "the manual page's name line is '$name'"
names_every_title "the manual page's name line" "$name"
# The page's text with its requests (.B, .BR) taken as words, lines joined.
section() { sed -n "/^\\.S[HS] $1\$/,/^\\.S[HS] /p" "$tmp/man" | sed 's/^\.[A-Z]* //; s/"//g' | tr '\n' ' '; }
names_every_title "the manual page's description" "$(section DESCRIPTION)"
language_section=$(section Language)
for word in Spanish English LANGUAGE LC_ALL LC_MESSAGES LANG; do
    [[ $language_section == *"$word"* ]] || fail "the manual page's Language section does not name $word"
done
environment=$(section ENVIRONMENT)
for variable in LANGUAGE LC_ALL LC_MESSAGES LANG; do
    [[ $environment == *"$variable"* ]] || fail "the manual page's ENVIRONMENT does not list $variable"
done
if [ ${#ids[@]} -gt 1 ]; then
    [[ $(section DESCRIPTION) == *"Text: chooser"*"Alt+T"* ]] \
        || fail "the manual page does not tell of the Text: chooser and Alt+T"
    for title in "${start_titles[@]}"; do
        [[ $language_section == *"$title"* ]] || fail "the manual page's Language section does not name $title, shown at start"
    done
else
    ! grep -qi chooser "$tmp/man" || fail "the manual page tells of a chooser a one-text build lacks"
fi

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
