#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The planner's whole-process start-up as a user feels it, on an X server of its own (Xvfb): from
# starting nvr-planner with docs/examples/three-recorders.json to the first painted frame of its
# window as the X server sees it (bench/nvr-first-frame), against the floor of the same window
# built plainly (bench/nvr-planner-floor: the same menus, recorder list, form, camera table and
# figures tables, no charts). The two take turns, each round starting with the next one; the
# ratio is taken within a round and its median printed, by the wall clock and by processor time.
#   tools/measure-planner-startup.sh [BUILD_DIR]   builds the programs there first (default
#                                                  build-bench)
# ROUNDS (default 31) sets the rounds. Runs under a session bus of its own when none is given.
# Exit status 1 when a program shows no painted window.
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi
cd "$(dirname "$0")/.."
source tools/private-display.sh

dir="${1:-build-bench}"
rounds="${ROUNDS:-31}"
plan="docs/examples/three-recorders.json"

if ! command -v Xvfb >/dev/null; then
    echo "error: Xvfb is missing; tools/install-deps.sh test installs it" >&2
    exit 1
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNVR_BUILD_BENCH=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j 2 --target nvr-planner nvr-planner-floor nvr-first-frame >/dev/null

work="$(mktemp -d)"
cleanup() {
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT
start_private_display
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Settings of its own: the planner's recent files of the user are left alone.
export XDG_CONFIG_HOME="$work/config"

first_frame() {
    if ! "$dir/bench/nvr-first-frame" "$@" 2>"$work/program.log"; then
        cat "$work/program.log" >&2
        return 1
    fi
}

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

median() {
    awk -v a="$1" -v b="${2:-0}" '{ print (b ? $a / $b : $a) }' "$work/rounds" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

awk -v rounds="$rounds" -v plan="$plan" -v size="${sizes[0]}" -v floor_size="${sizes[1]}" \
    -v ours="$(median 1)" -v floor="$(median 3)" -v ratio="$(median 1 3)" \
    -v cpu_ours="$(median 2)" -v cpu_floor="$(median 4)" -v cpu_ratio="$(median 2 4)" 'BEGIN {
    printf "Planner start-up to the first painted frame under Xvfb, median of %d rounds:\n", rounds
    printf "  nvr-planner %s  %7.1f ms (processor %6.1f ms), its window %s\n", plan, ours, cpu_ours, size
    printf "  nvr-planner-floor  %7.1f ms (processor %6.1f ms), its window %s\n", floor, cpu_floor, floor_size
    printf "  paired ratio %.2fx (target at most 1.20x: %s), processor %.2fx\n", \
        ratio, (ratio <= 1.20 ? "met" : "MISSED"), cpu_ratio
}'
