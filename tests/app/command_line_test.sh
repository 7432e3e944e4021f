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
failures=0
limit=10

# run NAME ENV-ASSIGNMENT... -- ARGUMENT...: runs the program with no display but what the
# assignments give, for at most $limit seconds; leaves status, stdout and stderr in $status, $work/out, $work/err.
run() {
    local name="$1"
    shift
    local env_args=()
    while [ "$1" != "--" ]; do
        env_args+=("$1")
        shift
    done
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env_args[@]}" \
        timeout "$limit" "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
    current="$name"
}

fail() {
    echo "FAIL [$current]: $*" >&2
    echo "  stdout: $(head -c 400 "$work/out")" >&2
    echo "  stderr: $(head -c 400 "$work/err")" >&2
    failures=$((failures + 1))
}

expect_status() { [ "$status" -eq "$1" ] || fail "status $status, expected $1"; }
expect_no_stderr() { [ ! -s "$work/err" ] || fail "something on standard error"; }
expect_no_stdout() { [ ! -s "$work/out" ] || fail "something on standard output"; }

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

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "command line: every case as expected"
