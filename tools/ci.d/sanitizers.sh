#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
# and runs it with leak detection on, stopping at the first report.
set -euo pipefail
cd "$(dirname "$0")/../.."

dir=build-asan
jobs="$(nproc)"

# -O1, as the sanitizers' own documentation advises, and line tables only (-g1): the reports still
# carry file and line, and the build takes about half the time of -O2 with full debug information.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNVR_SANITIZE=ON -DNVR_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cmake --build "$dir" -j "$jobs"

# LeakSanitizer is on: every test program must end with nothing of ours left unfreed. The
# toolkit's own one-time allocations that it never frees are suppressed, each with its reason,
# from the same list the whole-program leak check uses.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/leak.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

# The tests with the real Orca are left out here: each runs alone for over a minute, waiting on
# speech, and the same windows' code runs sanitized in the end-to-end tests that drive them through
# the accessibility bus.
ctest --test-dir "$dir" --output-on-failure --stop-on-failure -j "$jobs" -E '^e2e\.OrcaSpeaks'

