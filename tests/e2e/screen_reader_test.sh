#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end with a screen reader's view: a private virtual X display and a D-Bus session bus of
# its own, accessibility switched on as a desktop with a screen reader switches it on, and a
# script of checks, which starts the real program there and reads and works it over the AT-SPI
# bus. Fails when a check of the script fails or the program does not end cleanly on a close
# request.
#   screen_reader_test.sh CHECKS PROGRAM WM-DELETE-WINDOW
# CHECKS is the file name of the checks' script beside this one (screen_reader.py for the
# calculator, screen_reader_planner.py for the planner); it gets PROGRAM and WM-DELETE-WINDOW.
# Needs dbus-run-session (dbus-daemon), at-spi2-core, python3-pyatspi, xdotool and Xvfb.
set -euo pipefail

checks="$1"
program="$2"
closer="$3"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=../../tools/private-display.sh
source "$here/../../tools/private-display.sh"
run_on_private_session_bus "$0" "$@"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

trap stop_private_display EXIT
start_private_display

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
/usr/bin/python3 -B "$here/$checks" "$program" "$closer" || fail "the screen reader's checks failed"
echo "all screen reader checks held"
