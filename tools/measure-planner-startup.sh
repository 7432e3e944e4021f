#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The planner's whole-process start-up as a user feels it, on an X server of its own (Xvfb): from
# starting nvr-planner with docs/examples/three-recorders.json to the first painted frame of its
# window as the X server sees it (bench/nvr-first-frame), against the floor of the same window
# built plainly (bench/nvr-planner-floor: the same menus, recorder list, form, camera table and
# figures tables, no charts). The two take turns, each round starting with the next one; the
# ratio is taken within a round and its median printed, by the wall clock and by processor time.
#   tools/measure-planner-startup.sh [BUILD_DIR]   builds the programs there first (default
#                                                  build-bench, BUILD_JOBS at once, default 2)
# ROUNDS (default 31) sets the rounds. Runs under a session bus of its own when none is given.
# Exit status 1 when a program shows no painted window.
set -euo pipefail
# shellcheck source=lib/first-frame.sh
source "$(dirname "$0")/lib/first-frame.sh"
first_frame_session_bus "$@"
cd "$(dirname "$0")/.."

dir="${1:-build-bench}"
rounds="${ROUNDS:-31}"
plan="docs/examples/three-recorders.json"

first_frame_setup "$dir" nvr-planner nvr-planner-floor nvr-first-frame
# Settings of its own: the planner's recent files of the user are left alone.
export XDG_CONFIG_HOME="$work/config"

program() {
    case "$1" in
    0) first_frame "$dir/planner/nvr-planner" "$plan" ;;
    1) first_frame "$dir/bench/nvr-planner-floor" ;;
    esac
}
# One unmeasured run of each, so that both meet the same warm file cache.
program 0 >/dev/null
program 1 >/dev/null

: >"$work/rounds"
for round in $(seq 0 $((rounds - 1))); do
    times=()
    sizes=()
    for turn in 0 1; do
        i=$(((round + turn) % 2))
        run="$(program "$i")"
        times[i]="${run% *}"
        sizes[i]="${run##* }"
    done
    # Columns: wall and processor time of the planner, then of the floor.
    echo "${times[*]}" >>"$work/rounds"
done

awk -v rounds="$rounds" -v plan="$plan" -v size="${sizes[0]}" -v floor_size="${sizes[1]}" \
    -v ours="$(median 1)" -v floor="$(median 3)" -v ratio="$(median 1 3)" \
    -v cpu_ours="$(median 2)" -v cpu_floor="$(median 4)" -v cpu_ratio="$(median 2 4)" 'BEGIN {
    printf "Planner start-up to the first painted frame under Xvfb, median of %d rounds:\n", rounds
    printf "  nvr-planner %s  %7.1f ms (processor %6.1f ms), its window %s\n", plan, ours, cpu_ours, size
    printf "  nvr-planner-floor  %7.1f ms (processor %6.1f ms), its window %s\n", floor, cpu_floor, floor_size
    printf "  paired ratio %.2fx (target at most 1.20x: %s), processor %.2fx\n", \
        ratio, (ratio <= 1.20 ? "met" : "MISSED"), cpu_ratio
}'
