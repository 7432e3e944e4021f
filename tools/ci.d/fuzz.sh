#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a bounded time, starting
# from the seed corpus in fuzz/corpus/<target>/. Inputs that break a property are kept in
# build-fuzz/findings/. FUZZ_SECONDS sets the time per target (default 25).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"

dir=build-fuzz
seconds="${FUZZ_SECONDS:-25}"
targets=(CapacityFromCustomText CapacityFromLabel FrameRateIndexFromText NumberText PlanFile)

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DNVR_WERROR=ON \
    -DNVR_BUILD_FUZZ=ON -DNVR_BUILD_UI=OFF -DBUILD_TESTING=OFF
cmake --build "$dir" -j "$(nproc)"

findings="$root/$dir/findings"
mkdir -p "$findings"
# The run adds what it finds to a copy, so the committed corpus stays the small seed set.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# Plan files need room for a few recorders; the texts of the core's targets are short.
max_len() {
    case "$1" in
    PlanFile) echo 4096 ;;
    *) echo 128 ;;
    esac
}

failed=()
for target in "${targets[@]}"; do
    cp -r "fuzz/corpus/$target" "$work/$target"
    log="$work/$target.log"
    if (cd "$work" && "$root/$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -max_len="$(max_len "$target")" -artifact_prefix="$findings/$target-" "$target") >"$log" 2>&1; then
        echo "fuzz_$target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
    else
        echo "fuzz_$target: FAILED"
        tail -40 "$log"
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Properties broken in: ${failed[*]}; the inputs are in $findings" >&2
    exit 1
fi
