#!/usr/bin/env bash
# Runs a command on a private X server whose screen is <dpi> dots per inch and
# whose Xft.dpi resource says the same, as desktops scaled to dpi/96 set it.
# With more dpi values the server has one screen for each, in order, each
# with its own Xft.dpi; windows open on the first.
# usage: run_on_xvfb.sh <dpi>[,<dpi>...] <command> [args...]
# Each screen is XVFB_SCREEN_SIZE pixels (default 1920x1200).
# Exits 77 (skipped) when Xvfb, xrdb or xprop is missing.
set -euo pipefail
IFS=, read -ra dpis <<< "$1"
dpi=${dpis[0]}
shift
for tool in Xvfb xrdb xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, x11-xserver-utils and x11-utils)"
        exit 77
    fi
done

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number, so parallel runs do not collide;
# -noreset keeps the Xft.dpi resource when xrdb disconnects.
screens=()
for index in "${!dpis[@]}"; do
    screens+=(-screen "$index" "${XVFB_SCREEN_SIZE:-1920x1200}x24")
done
Xvfb -displayfd 3 "${screens[@]}" -dpi "$dpi" -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
echo "Xft.dpi: $dpi" | xrdb -merge
# Qt reads the resources of each screen from that screen's root window.
for index in "${!dpis[@]}"; do
    [ "$index" -eq 0 ] && continue
    xprop -display "$DISPLAY.$index" -root -f RESOURCE_MANAGER 8s \
        -set RESOURCE_MANAGER $'Xft.dpi:\t'"${dpis[$index]}"$'\n'
done

# Only the screen may decide the scale: no overrides from the caller's desktop.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
      QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_QPA_PLATFORMTHEME \
      QT_FONT_DPI WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
