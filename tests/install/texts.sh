# Sourced by the install checks: what the one package must carry for the texts
# of a build. Kept here on its own, so a wrong name or language in the build shows.
#   read_texts <source dir> <text id>...
# sets package (the package's name), old_packages (the per-text packages of
# old, never released), and for the texts, in order: ids, titles (each XML's
# BIBLE NAME), abbreviations and languages; start_titles (the texts shown at
# start: the first Spanish text and the first English one, or the first text);
# and translations (the interface's languages besides English, one for each
# catalogue in resources/translations).

package=veridane
old_packages=(veridane-web veridane-rv1909)
declare -A text_languages=([kjv]=en [web]=en [rv1909]=es)

read_texts() {
    local source=$1 id xml title language first_es="" first_en="" catalogue
    shift
    ids=("$@") titles=() abbreviations=() languages=() start_titles=() translations=()
    [ ${#ids[@]} -gt 0 ] || { echo "FAIL: no texts named" >&2; exit 1; }
    for id in "${ids[@]}"; do
        language=${text_languages[$id]:-}
        [ -n "$language" ] || { echo "FAIL: no language known for text '$id'" >&2; exit 1; }
        xml=$source/resources/data/$id.xml
        title=$(sed -n 's/.*<BIBLE NAME="\([^"]*\)".*/\1/p;T;q' "$xml")
        [ -n "$title" ] || { echo "FAIL: $xml names no BIBLE" >&2; exit 1; }
        titles+=("$title") abbreviations+=("${id^^}") languages+=("$language")
        [ "$language" != es ] || [ -n "$first_es" ] || first_es=$title
        [ "$language" != en ] || [ -n "$first_en" ] || first_en=$title
    done
    [ -n "$first_en" ] || first_en=${titles[0]}
    start_titles=("$first_en")
    [ -z "$first_es" ] || [ "$first_es" = "$first_en" ] || start_titles+=("$first_es")
    for catalogue in "$source"/resources/translations/veridane_*.ts; do
        [ -f "$catalogue" ] || continue
        catalogue=${catalogue##*/veridane_}
        translations+=("${catalogue%.ts}")
    done
    [ ${#translations[@]} -gt 0 ] || { echo "FAIL: no interface catalogue in $source" >&2; exit 1; }
}

# Fails unless the text given names every title of the build.
names_every_title() {
    local what=$1 text=$2 title
    for title in "${titles[@]}"; do
        [[ $text == *"$title"* ]] || { echo "FAIL: $what does not name $title: '$text'" >&2; exit 1; }
    done
}
