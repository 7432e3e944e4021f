# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034 # window and exit_status are set for the caller
# Sourced by the scripts that run the real program on a virtual X display of their own.
#
# start_private_display starts Xvfb on a free display that Xvfb picks itself (-displayfd), so runs
# side by side can never take the same one, waits until it accepts clients, and exports DISPLAY
# and QT_QPA_PLATFORM=xcb. It sets private_display_pid to Xvfb's process id. When no display
# comes up within 10 seconds it prints Xvfb's output, stops it and returns 1.
# stop_private_display ends that Xvfb again; call it from the caller's EXIT trap.
#
# find_window_by_title TITLE PID TRIES waits up to TRIES tenths of a second for a shown window
# titled exactly TITLE and sets window to its id. It returns 1 when none appeared in time and 2
# when process PID ended first.
#
# wait_for_exit PID TRIES waits up to TRIES tenths of a second for process PID, a child of this
# shell, to end and sets exit_status to its exit status. It returns 1 when PID is still running.
#
# run_on_private_session_bus SCRIPT ARGUMENT... returns at once when it runs on a bus of its own
# already; otherwise it runs bash SCRIPT ARGUMENT... again on a D-Bus session bus of its own and
# exits with that run's status. The bus is the test's alone, so it neither sees nor disturbs a
# desktop session's screen reader, and the AT-SPI bus is started on it by D-Bus activation. That
# bus listens on a socket of a fixed name in the user's runtime folder (at-spi/bus), so two such
# tests side by side (ctest -j) would take each other's: each run gets a runtime folder of its own.

private_display_pid=""
private_display_dir=""

start_private_display() {
    private_display_dir="$(mktemp -d)" || return 1
    local number="$private_display_dir/display" log="$private_display_dir/xvfb.log"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" 2>"$log" &
    private_display_pid=$!
    local _
    for _ in $(seq 100); do
        [ -s "$number" ] && break
        kill -0 "$private_display_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number" ]; then
        echo "error: Xvfb started no display; its output:" >&2
        cat "$log" >&2
        stop_private_display
        return 1
    fi
    DISPLAY=":$(head -n 1 "$number")"
    export DISPLAY
    export QT_QPA_PLATFORM=xcb
}

stop_private_display() {
    if [ -n "$private_display_pid" ]; then
        kill "$private_display_pid" 2>/dev/null || true
        wait "$private_display_pid" 2>/dev/null || true
        private_display_pid=""
    fi
    if [ -n "$private_display_dir" ]; then
        rm -rf "$private_display_dir"
        private_display_dir=""
    fi
}

find_window_by_title() {
    local title="$1" pid="$2" tries="$3" _
    window=""
    for _ in $(seq "$tries"); do
        window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)" || true
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 2
        sleep 0.1
    done
    return 1
}

wait_for_exit() {
    local pid="$1" tries="$2" _
    for _ in $(seq "$tries"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && return 1
    exit_status=0
    wait "$pid" || exit_status=$?
}

run_on_private_session_bus() {
    [ -z "${NVR_PRIVATE_SESSION_BUS:-}" ] || return 0
    local runtime status=0
    runtime="$(mktemp -d)"
    XDG_RUNTIME_DIR="$runtime" NVR_PRIVATE_SESSION_BUS=1 dbus-run-session -- bash "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
}
