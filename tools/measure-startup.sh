#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up and drop-down lists as a user feels them, on an X server of its own (Xvfb):
# - whole-process start-up of the calculator, from starting it to the first painted frame of its
#   window as the X server sees it (bench/nvr-first-frame), against two floors: a Qt program
#   showing one dialog with one label (nvr-floor-label) and the same 175 controls built on plain Qt
#   widgets (nvr-floor-window); and, to tell what the window's size alone costs, the one-label
#   dialog at the calculator's window size. The four programs take turns in each round, each
#   round starting with the next one; the ratios are taken within a round and their median
#   printed, for the time a user waits and, less moved by other load on the machine, for the
#   processor time the program used until then;
# - the opening of the calculator's drop-down lists against plain QComboBoxes
#   (bench/nvr-dropdown-bench).
#   tools/measure-startup.sh [BUILD_DIR]   builds the programs there first (default build-bench,
#                                          BUILD_JOBS at once, default 2)
# ROUNDS (default 31) sets the start-up rounds, DROPDOWN_ROUNDS (default 15) the reopenings of
# every list. Runs under a session bus of its own when none is given. Exit status 1 when a program
# shows no painted window.
set -euo pipefail
# shellcheck source=lib/first-frame.sh
source "$(dirname "$0")/lib/first-frame.sh"
first_frame_session_bus "$@"
cd "$(dirname "$0")/.."

dir="${1:-build-bench}"
rounds="${ROUNDS:-31}"
dropdown_rounds="${DROPDOWN_ROUNDS:-15}"

first_frame_setup "$dir" nvr-calculator nvr-floor-window nvr-floor-label nvr-first-frame \
    nvr-dropdown-bench

# One run of the calculator, unmeasured, tells the size of its window; one run of each floor
# follows, so that every program meets the same warm file cache.
calculator="$(first_frame "$dir/app/nvr-calculator")"
size="${calculator##* }"
# The programs in turn: the calculator, the one-label dialog, the plain-Qt window, and the
# one-label dialog at the calculator's size. The last tells the part of the gap to the one-label
# dialog that the size of the window alone makes: a larger frame to fill, send and copy.
program() {
    case "$1" in
    0) first_frame "$dir/app/nvr-calculator" ;;
    1) first_frame "$dir/bench/nvr-floor-label" ;;
    2) first_frame "$dir/bench/nvr-floor-window" ;;
    3) first_frame "$dir/bench/nvr-floor-label" "$size" ;;
    esac
}
for i in 1 2 3; do
    program "$i" >/dev/null
done

: >"$work/rounds"
for round in $(seq 0 $((rounds - 1))); do
    times=()
    for turn in 0 1 2 3; do
        i=$(((round + turn) % 4))
        run="$(program "$i")"
        times[i]="${run% *}"
    done
    # Columns: wall and processor time of the calculator, the label floor, the window floor and
    # the label floor at the calculator's size.
    echo "${times[*]}" >>"$work/rounds"
done

awk -v rounds="$rounds" -v size="$size" -v ours="$(median 1)" -v label="$(median 3)" \
    -v floor="$(median 5)" -v sized="$(median 7)" -v to_label="$(median 1 3)" \
    -v to_floor="$(median 1 5)" -v to_sized="$(median 1 7)" -v sized_to_label="$(median 7 3)" \
    -v cpu_ours="$(median 2)" -v cpu_label="$(median 4)" -v cpu_floor="$(median 6)" \
    -v cpu_sized="$(median 8)" -v cpu_to_label="$(median 2 4)" -v cpu_to_floor="$(median 2 6)" \
    -v cpu_to_sized="$(median 2 8)" -v cpu_sized_to_label="$(median 8 4)" 'BEGIN {
    printf "Whole-process start-up to the first painted frame under Xvfb, median of %d rounds:\n", rounds
    printf "  nvr-calculator           %7.1f ms (processor %6.1f ms), its window %s\n", ours, cpu_ours, size
    printf "  nvr-floor-label          %7.1f ms (processor %6.1f ms)  paired ratio %.2fx (target at most 1.10x: %s), processor %.2fx\n", \
        label, cpu_label, to_label, (to_label <= 1.10 ? "met" : "MISSED"), cpu_to_label
    printf "  nvr-floor-window         %7.1f ms (processor %6.1f ms)  paired ratio %.2fx (target at most 0.95x: %s), processor %.2fx\n", \
        floor, cpu_floor, to_floor, (to_floor <= 0.95 ? "met" : "MISSED"), cpu_to_floor
    printf "  nvr-floor-label %-9s%7.1f ms (processor %6.1f ms)  paired ratio %.2fx, processor %.2fx\n", \
        size, sized, cpu_sized, to_sized, cpu_to_sized
    printf "The one-label dialog at the calculator'"'"'s size takes %.2fx the small one (processor %.2fx).\n", \
        sized_to_label, cpu_sized_to_label
}'
"$dir/bench/nvr-dropdown-bench" "$dropdown_rounds" 2>"$work/program.log" ||
    {
        cat "$work/program.log" >&2
        exit 1
    }
