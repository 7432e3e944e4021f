#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Leak check of a whole run of the real program: builds nvr-calculator with clang and
# AddressSanitizer, whose LeakSanitizer looks for leaks when the process ends (build-leak/), starts
# it on a virtual X display and drives one session with xdotool as a user would: change the
# channel count, switch rows off and on, choose in the lists of channel rows, of the ALL row and of
# the disk size, calculate with a listed and with typed sizes, and close the window the way a
# window manager does. The program must end with status 0 and LeakSanitizer must report nothing
# beyond the suppressions in tools/leak.supp. Every step must change what the window shows, so a
# click that misses fails the check instead of passing it unseen.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
source tools/private-display.sh

dir=build-leak
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DNVR_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address"
cmake --build "$dir" -j "$(nproc)" \
    --target nvr-calculator wm-delete-window nvr-control-positions window-picture-hash
build="$root/$dir"

title="NVR Recording Calculator"
work="$(mktemp -d)"
log="$work/nvr-calculator.log"
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
    fi
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$log" ]; then
        echo "--- the program's output:" >&2
        cat "$log" >&2
    fi
    exit 1
}

# A display of our own, so runs side by side (the end-to-end test, other checks) cannot share one.
start_private_display

# Where the controls lie in the window, from the same window made by the helper on this display.
ASAN_OPTIONS=detect_leaks=0 "$build/tests/leak/nvr-control-positions" >"$work/positions" ||
    fail "could not read the window's layout"
declare -A centre_x centre_y
while read -r id x y width height; do
    centre_x[$id]=$((x + width / 2))
    centre_y[$id]=$((y + height / 2))
done <"$work/positions"

ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1" \
    LSAN_OPTIONS="suppressions=$root/tools/leak.supp:print_suppressions=1" \
    "$build/app/nvr-calculator" >"$log" 2>&1 &
pid=$!

found=0
find_window_by_title "$title" "$pid" 300 || found=$?
[ "$found" -ne 2 ] || fail "the program ended before its window appeared"
[ "$found" -eq 0 ] || fail "no window titled \"$title\" appeared"
xdotool windowfocus --sync "$window"

picture() { "$build/tests/leak/window-picture-hash" "$window"; }
shown="$(picture)"

# Waits until the program shows $1 windows: 2 while a drop-down list is open, else 1.
windows_shown() {
    local count="$1" step="$2"
    for _ in $(seq 50); do
        [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -eq "$count" ] && return 0
        sleep 0.1
    done
    fail "the program does not show $count window(s) after: $step"
}

# Waits until the window shows something other than before the step, then takes that as the new
# picture. Painting is quick, but the sanitized program is slow to start drawing. No drop-down
# list may be left open: it would change the picture without the step having done anything.
changed() {
    local step="$1" now
    windows_shown 1 "$step"
    for _ in $(seq 100); do
        sleep 0.1
        now="$(picture)"
        if [ "$now" != "$shown" ]; then
            # Let the painting finish before the next step looks.
            sleep 0.2
            shown="$(picture)"
            echo "ok: $step"
            return 0
        fi
    done
    fail "the window did not change after: $step"
}

click() {
    local id="$1"
    [ -n "${centre_x[$id]:-}" ] || fail "no control $id in the layout"
    xdotool mousemove --window "$window" "${centre_x[$id]}" "${centre_y[$id]}" click 1
}

# Opens drop-down list $1 with a click and moves its selection with the keys that follow, then
# takes the entry with Return.
choose() {
    local id="$1"
    shift
    click "$id"
    windows_shown 2 "a click on list $id"
    xdotool key --delay 50 "$@" Return
    changed "list $id: $*"
}

click 2502
changed "16CH"
click 2402
changed "row 3 switched off"
click 2402
changed "row 3 switched on again"
click 2405
changed "row 6 switched off"
choose 1000 Down Down           # row 1 at 640x352, a fresh frame-rate list
choose 1101 Down Down Down Down # row 2 at Lowest
choose 1216 Down Down           # every row at 15 frames per second
choose 1302 Up                  # row 3 without audio
choose 1016 Down                # every row at 1280x720
choose 1400 Down Down           # 3 TB
click 2300
changed "CALCULATE with a listed size"

click 2504
changed "typed size chosen"
click 1041
xdotool key ctrl+a BackSpace
xdotool type --delay 30 "750"
changed "750 typed"
click 2300
changed "CALCULATE with 750 GB"
xdotool mousemove --window "$window" "${centre_x[1041]}" "${centre_y[1041]}" click 1
xdotool key ctrl+a BackSpace
xdotool type --delay 30 "12.5 abc"
changed "12.5 abc typed"
click 2300
changed "CALCULATE with 12.5 abc"

click 2500
changed "4CH"
click 2300
changed "CALCULATE with 4 rows"

"$build/tests/e2e/wm-delete-window" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_for_exit "$pid" 300 || fail "the program did not end after the close request"
pid=""

grep -q "ERROR: \(LeakSanitizer\|AddressSanitizer\)" "$log" && fail "the sanitizer reported an error"
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
echo "--- suppressed, the toolkit's own one-time allocations:"
sed -n '/^Suppressions used:/,/^-----/p' "$log"
echo "no leak: the program ended with status 0"
