#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test. Installs what is missing first.
#   ./test.sh            the test suite (build/)
#   ./test.sh --all      the suite, then every further check CI runs
set -euo pipefail
cd "$(dirname "$0")"

all=0
for arg in "$@"; do
    case "$arg" in
    --all) all=1 ;;
    *)
        echo "usage: $0 [--all]" >&2
        exit 2
        ;;
    esac
done

tools/install-deps.sh test

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# Line tables only (-g1): a failing test's backtrace still names file and line, and the build takes
# about half the time of full debug information, which nobody reads in a test run.
run_suite() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNVR_WERROR=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# Each step says how long it took: CI has a time limit, and this is where to look when it nears it.
step_start=$SECONDS
# The CPU time (user, system) of everything run so far tells what a machine with fewer cores needs.
# `times` runs in this shell, not in a command substitution, whose children have used nothing.
times_file="$(mktemp)"
trap 'rm -f "$times_file"' EXIT
step_done() {
    times >"$times_file"
    echo "-- $1: $((SECONDS - step_start)) s (all so far: ${SECONDS} s, CPU user and system: $(tail -1 "$times_file"))"
    step_start=$SECONDS
}

echo "== test suite =="
run_suite build
step_done "test suite"

if [ "$all" -eq 1 ]; then
    for check in tools/ci.d/*.sh; do
        [ -e "$check" ] || continue
        echo "== $(basename "$check" .sh) =="
        bash "$check"
        step_done "$(basename "$check" .sh)"
    done
fi
