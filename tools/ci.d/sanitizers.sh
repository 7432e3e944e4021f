#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
# and runs it with leak detection on, stopping at the first report.
set -euo pipefail
cd "$(dirname "$0")/../.."

dir=build-asan
jobs="$(nproc)"

# RelWithDebInfo keeps the pass quick while the reports still carry file and line.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNVR_SANITIZE=ON -DNVR_WERROR=ON
cmake --build "$dir" -j "$jobs"

# LeakSanitizer is on: every test program must end with nothing of ours left unfreed. The
# toolkit's own one-time allocations that it never frees are suppressed, each with its reason,
# from the same list the whole-program leak check uses.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/leak.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

ctest --test-dir "$dir" --output-on-failure --stop-on-failure -j "$jobs"
