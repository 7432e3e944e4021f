#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: starts the real program on a virtual X display, finds its window by the title,
# presses Enter and Esc and sees the window stay, then asks it to close as a window manager would
# and sees the process end with status 0.
#   close_test.sh PROGRAM WM-DELETE-WINDOW
set -euo pipefail

program="$1"
closer="$2"
title="NVR Recording Calculator"

# Found from this script's own place, so the test runs from any folder, also against the installed
# program.
# shellcheck source=../../tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

window_viewable() { xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"; }
running() { kill -0 "$pid" 2>/dev/null; }

pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
    fi
    stop_private_display
}
trap cleanup EXIT
start_private_display

"$program" &
pid=$!

find_window_by_title "$title" "$pid" 150 || fail "no window titled \"$title\" appeared"
echo "window $window"

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Return KP_Enter Escape
# Neither key may close the window: watch it for a second.
for _ in $(seq 10); do
    running || fail "the program ended after Enter/Esc"
    window_viewable || fail "the window went away after Enter/Esc"
    sleep 0.1
done
echo "still open after Enter and Esc"

"$closer" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_for_exit "$pid" 100 || fail "the program did not end after the close request"
pid=""
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
echo "closed, exit status 0"
