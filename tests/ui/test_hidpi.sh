#!/usr/bin/env bash
# Runs tst_hidpi on X servers at 96, 144 and 192 dpi (100%, 150%, 200%); the
# 96 dpi run goes first and records the book list's rows for the others. The
# scaled runs have a second screen a step lower for the window to move to;
# lower, so that the application's ratio, the highest of its screens' and the
# one Qt 5 draws icons at, stays the first screen's.
# usage: test_hidpi.sh <tst_hidpi executable>
set -uo pipefail
here=$(dirname "$0")
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
status=0
for screens in 96 144,96 192,144; do
    dpi=${screens%%,*}
    echo "=== $screens dpi"
    VERIDANE_TEST_DPI=$dpi VERIDANE_ROWS_FILE=$rows "$here/run_on_xvfb.sh" "$screens" "$1"
    result=$?
    [ "$result" -eq 77 ] && exit 77
    [ "$result" -eq 0 ] || status=1
done
exit "$status"
