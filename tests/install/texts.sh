# Sourced by the install checks: what each text's build must carry. Kept here
# on its own, so a wrong package name or language in the build shows.
#   read_text <text key> <text XML>
# sets package (the package's name), others (the other texts' packages),
# language (the text's language) and title (the XML's BIBLE NAME).

#      key    package         language
texts=("kjv    veridane        en"
       "web    veridane-web    en"
       "rv1909 veridane-rv1909 es")

read_text() {
    local key=$1 xml=$2 row fields
    package="" others=() language=""
    for row in "${texts[@]}"; do
        read -r -a fields <<<"$row"
        if [ "${fields[0]}" = "$key" ]; then
            package=${fields[1]} language=${fields[2]}
        else
            others+=("${fields[1]}")
        fi
    done
    [ -n "$package" ] || { echo "FAIL: no package known for text '$key'" >&2; exit 1; }
    title=$(sed -n 's/.*<BIBLE NAME="\([^"]*\)".*/\1/p;T;q' "$xml")
    [ -n "$title" ] || { echo "FAIL: $xml names no BIBLE" >&2; exit 1; }
}
