#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory (maximum resident set size from /usr/bin/time -v) of the calculator shown and idle,
# and of the same window built on plain Qt widgets (nvr-floor-window), each on its own X server
# (Xvfb) the way a user would run it. Prints both and their ratio.
#   tools/measure-memory.sh [BUILD_DIR]   builds both programs there first (default build-bench)
# IDLE_SECONDS (default 3) sets how long each window stays shown before it is ended.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/private-display.sh

dir="${1:-build-bench}"
idle="${IDLE_SECONDS:-3}"
title="NVR Recording Calculator"
target_ratio=1.25

for tool in /usr/bin/time Xvfb xdotool pgrep; do
    if ! command -v "$tool" >/dev/null; then
        echo "error: $tool is missing; tools/install-deps.sh test installs it" >&2
        exit 1
    fi
done

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNVR_BUILD_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target nvr-calculator nvr-floor-window >/dev/null

work="$(mktemp -d)"
cleanup() {
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT
start_private_display

# Runs a program under /usr/bin/time -v until its window has been shown and idle for $idle
# seconds, ends it, and prints its peak resident set size in KiB.
peak_kib() {
    local program="$1"
    local report="$work/$(basename "$program").time"
    /usr/bin/time -v -o "$report" "$program" >"$work/program.log" 2>&1 &
    local timer=$!
    if ! find_window_by_title "$title" "$timer" 300; then
        echo "error: $program showed no window" >&2
        cat "$work/program.log" >&2
        kill "$timer" 2>/dev/null || true
        return 1
    fi
    sleep "$idle"
    # The program has no way to be asked to close without a window manager, so it is ended by
    # signal; the peak it reached while shown is what is kept.
    local child
    child="$(pgrep -P "$timer")"
    kill -TERM "$child"
    wait "$timer" 2>/dev/null || true
    awk -F': ' '/Maximum resident set size/ {print $2}' "$report"
}

ours="$(peak_kib "$dir/app/nvr-calculator")"
floor="$(peak_kib "$dir/bench/nvr-floor-window")"

awk -v ours="$ours" -v floor="$floor" -v target="$target_ratio" 'BEGIN {
    ratio = ours / floor
    printf "Peak memory, shown and idle under Xvfb:\n"
    printf "  nvr-calculator    %7.1f MiB (%d KiB)\n", ours / 1024, ours
    printf "  nvr-floor-window  %7.1f MiB (%d KiB)\n", floor / 1024, floor
    printf "  ratio %.2fx (target at most %.2fx: %s)\n", ratio, target, \
        (ratio <= target ? "met" : "MISSED")
}'
