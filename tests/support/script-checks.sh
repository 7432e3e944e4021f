# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2154 # status, current and env_args are for the caller; work and limit are the caller's
# Sourced by the tests that run a real program from its command line, case by case, and check its
# status and what it wrote.
#
# The caller sets work (a folder of its own) and limit (seconds a case may take), and defines
# launch ARGUMENT..., which starts the program under test with its arguments and the assignments
# in env_args; standard output and error are already sent to $work/out and $work/err.
#
# run NAME ENV-ASSIGNMENT... -- ARGUMENT... runs one case named NAME: the assignments before --
# go to env_args, the words after it to launch. It leaves the status in $status.
# fail MESSAGE counts a failed check of the current case and shows what the program wrote.
# expect_* check the current case; finish WHAT ends the test with status 1 if any check failed.

failures=0

run() {
    current="$1"
    shift
    env_args=()
    while [ "$1" != "--" ]; do
        env_args+=("$1")
        shift
    done
    shift
    status=0
    launch "$@" >"$work/out" 2>"$work/err" || status=$?
}

fail() {
    echo "FAIL [$current]: $*" >&2
    echo "  stdout: $(head -c 600 "$work/out")" >&2
    echo "  stderr: $(head -c 600 "$work/err")" >&2
    failures=$((failures + 1))
}

expect_status() { [ "$status" -eq "$1" ] || fail "status $status, expected $1"; }
expect_no_stdout() { [ ! -s "$work/out" ] || fail "something on standard output"; }
expect_no_stderr() { [ ! -s "$work/err" ] || fail "something on standard error"; }
expect_stdout_line() { grep -qx -- "$1" "$work/out" || fail "no line '$1' on standard output"; }
expect_stderr_line() { grep -qx -- "$1" "$work/err" || fail "no line '$1' on standard error"; }

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$1: every case as expected"
}
