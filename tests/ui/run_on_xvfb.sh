#!/usr/bin/env bash
# Runs a command on a private X server whose screen is <dpi> dots per inch and
# whose Xft.dpi resource says the same, as desktops scaled to dpi/96 set it.
# usage: run_on_xvfb.sh <dpi> <command> [args...]
# Exits 77 (skipped) when Xvfb or xrdb is missing.
set -euo pipefail
dpi=$1
shift
for tool in Xvfb xrdb; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb and x11-xserver-utils)"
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
Xvfb -displayfd 3 -screen 0 1920x1200x24 -dpi "$dpi" -nolisten tcp -noreset 3>"$work/display" \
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

# Only the screen may decide the scale: no overrides from the caller's desktop.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
      QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_QPA_PLATFORMTHEME \
      QT_FONT_DPI WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
