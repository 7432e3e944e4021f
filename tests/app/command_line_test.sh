#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A program's command line (nvr-calculator's or nvr-planner's), run for real without a display: --help and --version answer on
# standard output with status 0; a start without a usable display ends with status 1 and one line
# on standard error; Qt's own options are left to Qt and the window opens.
#   command_line_test.sh PROGRAM VERSION
set -euo pipefail

program="$1"
version="$2"
name="$(basename "$program")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
limit=10

# shellcheck source=../support/script-checks.sh
source "$(dirname "$0")/../support/script-checks.sh"

# Each case with no display but what its assignments give.
launch() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env_args[@]}" \
        timeout "$limit" "$program" "$@"
}

for args in "--version" "-style Fusion --version" "-platform xcb --version"; do
    # shellcheck disable=SC2086 # the table's rows are word lists
    run "$args" -- $args
    expect_status 0
    expect_no_stderr
    [ "$(cat "$work/out")" = "$name $version" ] || fail "not the version line"
done

for args in "--help" "-h" "-platform offscreen --help"; do
    # shellcheck disable=SC2086
    run "$args" -- $args
    expect_status 0
    expect_no_stderr
    head -n 1 "$work/out" | grep -q "^Usage: $name " || fail "no usage line first"
    grep -q -- "--version" "$work/out" || fail "the usage does not name --version"
    grep -q -- "-platform" "$work/out" || fail "the usage does not say Qt's options work"
done

no_display_line="$name: no display found; start it in a desktop session, or without one under Xvfb: xvfb-run -a $name"
for case in "no display variable|" "display that does not exist|DISPLAY=:8341" \
    "xcb asked for by name|QT_QPA_PLATFORM=xcb" "-platform xcb|-- -platform xcb"; do
    title="${case%%|*}"
    setting="${case#*|}"
    if [ "${setting#-- }" != "$setting" ]; then
        # shellcheck disable=SC2086
        run "$title" -- ${setting#-- }
    elif [ -n "$setting" ]; then
        run "$title" "$setting" --
    else
        run "$title" --
    fi
    expect_status 1
    expect_no_stdout
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not exactly one line on standard error"
    [ "$(cat "$work/err")" = "$no_display_line" ] || fail "not the no-display line"
done

# Qt's own options still reach Qt: with the offscreen platform the window opens and stays open
# until the time limit ends it (status 124 from timeout).
limit=2
for args in "-platform offscreen" "-platform offscreen -style Fusion -reverse"; do
    # shellcheck disable=SC2086
    run "$args" -- $args
    expect_status 124
done

finish "command line"
