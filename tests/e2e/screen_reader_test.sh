#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end with a screen reader's view: starts the real program on a private virtual X display
# with a D-Bus session bus of its own, accessibility switched on as a desktop with a screen reader
# switches it on, and runs screen_reader.py against it over the AT-SPI bus. Fails when a check of
# the script fails or the program does not end cleanly on a close request.
#   screen_reader_test.sh PROGRAM WM-DELETE-WINDOW
# Needs dbus-run-session (dbus-daemon), at-spi2-core, python3-pyatspi, xdotool and Xvfb.
set -euo pipefail

program="$1"
closer="$2"
here="$(cd "$(dirname "$0")" && pwd)"

# A bus of our own, so the test neither sees nor disturbs a desktop session's screen reader; the
# AT-SPI bus is started on it by D-Bus activation.
if [ -z "${NVR_PRIVATE_SESSION_BUS:-}" ]; then
    NVR_PRIVATE_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=../../tools/private-display.sh
source "$here/../../tools/private-display.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
    fi
    stop_private_display
}
trap cleanup EXIT
start_private_display

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
"$program" &
pid=$!

find_window_by_title "NVR Recording Calculator" "$pid" 150 || fail "no calculator window appeared"
xdotool windowfocus --sync "$window"

status=0
/usr/bin/python3 "$here/screen_reader.py" "$window" || status=$?

"$closer" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_for_exit "$pid" 100 || fail "the program did not end after the close request"
pid=""
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
[ "$status" -eq 0 ] || fail "the screen reader's checks failed"
echo "all screen reader checks held"
