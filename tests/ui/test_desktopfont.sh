#!/usr/bin/env bash
# Runs tst_desktopfont under qt5ct with its general font at 9, 12 and 14 pt,
# on X servers at 96 and 192 dpi, in English and in Spanish. The screens are
# as large as such desktops' usually are, so that the window may grow.
# qt5ct themes Qt 5 only; a Qt 6 test sets the same font by hand.
# usage: test_desktopfont.sh <Qt major version> <tst_desktopfont executable>
set -uo pipefail
here=$(dirname "$0")
qt=$1
test=$2
if [ "$qt" -eq 5 ] && ! dpkg-query -W -f='${Status}' qt5ct 2>/dev/null | grep -q "install ok installed"; then
    echo "SKIP: qt5ct is not installed (Debian package qt5ct)"
    exit 77
fi
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/qt5ct"
status=0
for dpi in 96 192; do
    size=1920x1200
    [ "$dpi" -eq 192 ] && size=3840x2160
    for points in 9 12 14; do
        cat > "$config/qt5ct/qt5ct.conf" <<CONF
[Fonts]
general="DejaVu Sans,$points,-1,5,50,0,0,0,0,0"
CONF
        for language in en es; do
            echo "=== $dpi dpi, $points pt, $language"
            XVFB_SCREEN_SIZE=$size "$here/run_on_xvfb.sh" "$dpi" \
                env XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt5ct LANGUAGE="$language" \
                    VERIDANE_TEST_DPI="$dpi" VERIDANE_TEST_FONT_POINTS="$points" "$test"
            result=$?
            [ "$result" -eq 77 ] && exit 77
            [ "$result" -eq 0 ] || status=1
        done
    done
done
exit "$status"
