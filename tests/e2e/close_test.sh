#!/usr/bin/env bash
# End to end: starts the real program on a virtual X display, finds its window by the title,
# presses Enter and Esc and sees the window stay, then asks it to close as a window manager would
# and sees the process end with status 0.
#   close_test.sh PROGRAM WM-DELETE-WINDOW
set -euo pipefail

program="$1"
closer="$2"
title="NVR Recording Calculator"

if [ -z "${NVR_E2E_DISPLAY_READY:-}" ]; then
    exec env NVR_E2E_DISPLAY_READY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries="$1"
    shift
    for _ in $(seq "$tries"); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

find_window() { window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)" && [ -n "$window" ]; }
window_viewable() { xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"; }
running() { kill -0 "$pid" 2>/dev/null; }

export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=""
wait_for 150 find_window || fail "no window titled \"$title\" appeared"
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
wait_for 100 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end after the close request"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "closed, exit status 0"
