# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034 # work is set for the caller
# What the start-up measurements (tools/measure-startup.sh, tools/measure-planner-startup.sh) do
# before and around their rounds. Sourced under `set -euo pipefail`, which it insists on: a failed
# build or a program that shows no window must end the measurement, not print figures of nothing.
# The caller asks for a session bus of its own (first_frame_session_bus) before it changes folder,
# then goes to the repository's root for the rest.
#
# first_frame_session_bus ARGUMENT... runs the calling script again, with its arguments, under a
# D-Bus session bus of its own when none is given, and does not return then. A desktop session
# has its session bus running before any program starts; without one every Qt program would
# first start a bus of its own (dbus-launch --autolaunch) and leave it running.
#
# first_frame_setup BUILD_DIR TARGET... configures BUILD_DIR as a Release build with the benches
# and builds the targets there (BUILD_JOBS at once, default 2); makes a scratch folder, sets work
# to it, and removes it and stops the display on exit (an EXIT trap); starts an X server of its
# own (tools/private-display.sh) and a runtime folder of the user's own, without which Qt warns on
# every start. Exits with status 1 when Xvfb is missing.
#
# first_frame PROGRAM ARGUMENT... prints what bench/nvr-first-frame measures of PROGRAM: the
# milliseconds to its first painted frame, the processor milliseconds it used and the size of its
# window. It prints the program's own output and returns 1 when the program shows no painted
# window.
#
# median COLUMN [DIVISOR_COLUMN] prints the median of a column of "$work/rounds" (one line per
# round, numbers separated by spaces), or of its ratio to another column taken within each round.

if [[ $- != *e* || $- != *u* || ! -o pipefail ]]; then
    echo "error: ${BASH_SOURCE[0]} wants set -euo pipefail in the script that sources it" >&2
    exit 1
fi
# shellcheck source=tools/private-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../private-display.sh"

first_frame_build_dir=""
work=""

first_frame_session_bus() {
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        exec dbus-run-session -- "$0" "$@"
    fi
}

first_frame_cleanup() {
    stop_private_display
    if [ -n "$work" ]; then
        rm -rf "$work"
    fi
}

first_frame_setup() {
    first_frame_build_dir="$1"
    shift
    if ! command -v Xvfb >/dev/null; then
        echo "error: Xvfb is missing; tools/install-deps.sh test installs it" >&2
        exit 1
    fi
    cmake -S . -B "$first_frame_build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DNVR_BUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$first_frame_build_dir" -j "${BUILD_JOBS:-2}" --target "$@" >/dev/null

    work="$(mktemp -d)"
    trap first_frame_cleanup EXIT
    start_private_display
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

first_frame() {
    if ! "$first_frame_build_dir/bench/nvr-first-frame" "$@" 2>"$work/program.log"; then
        cat "$work/program.log" >&2
        return 1
    fi
}

median() {
    awk -v a="$1" -v b="${2:-0}" '{ print (b ? $a / $b : $a) }' "$work/rounds" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
