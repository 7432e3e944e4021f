#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
# and runs it, stopping at the first report.
set -euo pipefail
cd "$(dirname "$0")/../.."

dir=build-asan
jobs="$(nproc)"

# RelWithDebInfo keeps the pass quick while the reports still carry file and line.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNVR_SANITIZE=ON -DNVR_WERROR=ON
cmake --build "$dir" -j "$jobs"

# Leaks are the separate leak check's business: Qt and the font and platform libraries make
# one-time allocations that they never free, and reporting those here would fail every window
# test without saying anything about our code.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

ctest --test-dir "$dir" --output-on-failure --stop-on-failure -j "$jobs"
