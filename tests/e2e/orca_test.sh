#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end with the real screen reader: a private virtual X display with a window manager, a
# D-Bus session bus of its own, the Orca screen reader started there with preferences of its own
# and its debug log in a file, and a script of checks that starts the real program, works it with
# keys alone and asserts on what Orca speaks (the log's speech lines). Fails when a check fails or
# the program does not end cleanly on a close request.
#   orca_test.sh CHECKS PROGRAM WM-DELETE-WINDOW
# CHECKS is the file name of the checks' script beside this one; it gets PROGRAM,
# WM-DELETE-WINDOW and the debug log's path. NVR_ORCA_TRANSCRIPT, when set, names a file that
# gets what Orca said, key by key.
# Needs dbus-run-session (dbus-daemon), at-spi2-core, orca, openbox, xdotool and Xvfb.
set -euo pipefail

checks="$1"
program="$2"
closer="$3"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=../../tools/private-display.sh
source "$here/../../tools/private-display.sh"
run_on_private_session_bus "$0" "$@"

work="$(mktemp -d)"
wm_pid=""
orca_pid=""
finish() {
    local pid _
    for pid in "$orca_pid" "$wm_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    stop_private_display
    if [ -n "${NVR_ORCA_KEEP:-}" ]; then
        echo "kept: $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
start_private_display

# Settings, caches and Orca's preferences in the work folder: the user's own are left alone.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$work/orca"
# Orca speaks through Speech Dispatcher, which it starts itself; Speech Dispatcher's own output
# module that only takes the text in makes no sound, and it ends a few seconds after Orca.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
Timeout 3
CONF
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
log="$work/orca-debug.log"
/usr/bin/python3 -B "$here/orca_line_by_line.py" --debug-file "$log" --user-prefs "$work/orca" \
    >"$work/orca.out" 2>&1 &
orca_pid=$!

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
if ! /usr/bin/python3 -B "$here/$checks" "$program" "$closer" "$log"; then
    echo "Orca's own output:" >&2
    tail -n 20 "$work/orca.out" >&2 || true
    echo "FAIL: what Orca said did not hold" >&2
    exit 1
fi
echo "all checks of what Orca says held"
