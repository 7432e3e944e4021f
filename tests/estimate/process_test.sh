#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The nvr-estimate program as a process: a report and status 0 for good input; status 2, nothing
# on standard output and one "nvr-estimate:" line per fault for bad input; a plan on standard
# input; a plan path that is no regular file refused at once; a report that cannot be written
# said so on standard error with status 1. Usage: process_test.sh PATH-TO-nvr-estimate
set -euo pipefail
estimate="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect STATUS NAME ARGS... ; standard input from $work/in when it exists
expect() {
    local want="$1" name="$2"
    shift 2
    local status=0
    timeout 10 "$estimate" "$@" <"${input:-/dev/null}" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq "$want" ] || fail "$name: status $status, expected $want"
    if [ "$want" -eq 2 ]; then
        [ ! -s "$work/out" ] || fail "$name: wrote to standard output"
        [ -s "$work/err" ] || fail "$name: said nothing on standard error"
        if grep -qv '^nvr-estimate: ' "$work/err"; then
            fail "$name: a line without the program's name: $(cat "$work/err")"
        fi
    else
        [ -s "$work/out" ] || fail "$name: no report"
        [ ! -s "$work/err" ] || fail "$name: said something on standard error"
    fi
}

input="" expect 0 default
# A 2 TB disk as bought, less its reserve: 1 898 413 whole MB over 33975 MB an hour.
grep -q '55.88 Hour' "$work/out" || fail "default: no 55.88 Hour in $(cat "$work/out")"
input="" expect 0 window-rule --capacity-rule window
# The window's 2000 x 1024 MB over the same hour.
grep -q '60.28 Hour' "$work/out" || fail "window-rule: no 60.28 Hour in $(cat "$work/out")"
input="" expect 0 csv --format csv --disk 500
input="" expect 2 bad-channels --channels 257
input="" expect 2 bad-option --no-such-option
input="" expect 2 missing-file "$work/none.json"

printf '{"version": 1, "recorders": [{"channels": 4}]}' >"$work/good.json"
input="$work/good.json" expect 0 plan-on-stdin -
input="" expect 0 plan-file "$work/good.json"
printf '{"version": 1, "recorders": [{"channels": 4, "disk": -3, "layout": "raid6"}]}' \
    >"$work/bad.json"
input="$work/bad.json" expect 2 bad-plan-on-stdin -
[ "$(wc -l <"$work/err")" -eq 2 ] || fail "bad plan: expected 2 lines, got $(cat "$work/err")"

# A folder, a FIFO (which no one writes to, so opening it for reading would wait for ever) and
# devices: never read, each refused in one line that says what it is.
mkdir "$work/folder"
mkfifo "$work/fifo"
while read -r name path what; do
    input="" expect 2 "$name" "$path"
    want="nvr-estimate: cannot read the plan file \"$path\": it is $what, not a regular file"
    [ "$(cat "$work/err")" = "$want" ] || fail "$name: said $(cat "$work/err"), expected $want"
done <<EOF
folder $work/folder a folder
fifo $work/fifo a FIFO
endless-device /dev/zero a device
empty-device /dev/null a device
EOF

# A report that cannot be written: status 1 and the system's reason on standard error. A refusal
# writes nothing to standard output, so it keeps its status 2 and its own line.
while read -r name redirect reason; do
    status=0
    timeout 10 bash -c "\"\$0\" --disk 500 $redirect" "$estimate" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status, expected 1"
    want="nvr-estimate: cannot write the output: $reason"
    [ "$(cat "$work/err")" = "$want" ] || fail "$name: said $(cat "$work/err"), expected $want"
    status=0
    timeout 10 bash -c "\"\$0\" --channels 257 $redirect" "$estimate" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "$name refused: status $status, expected 2"
    [ "$(cat "$work/err")" = "nvr-estimate: recorder 1: channels: must be 1 to 256, not 257" ] ||
        fail "$name refused: said $(cat "$work/err")"
done <<EOF
full-disk >/dev/full No space left on device
closed-output >&- Bad file descriptor
EOF

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "all process checks passed"
