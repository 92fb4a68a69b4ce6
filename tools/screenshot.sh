#!/usr/bin/env bash
# Takes a screenshot of the running reader under Xvfb, as a user would see it.
# usage: tools/screenshot.sh <veridane executable> <output.png>
set -euo pipefail
app=$1
out=$2
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/shoot.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
"$1" &
pid=$!
sleep 4
xwd -root -silent > "$2/screen.xwd"
kill "$pid"
INNER
chmod +x "$work/shoot.sh"

xvfb-run --auto-servernum --server-args="-screen 0 800x580x24" "$work/shoot.sh" "$app" "$work"
xwdtopnm "$work/screen.xwd" 2>/dev/null | pnmtopng > "$out"
echo "wrote $out"
