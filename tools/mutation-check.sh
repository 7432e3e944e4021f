#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A small mutation check of the plan library: makes, one at a time, a fault a careless edit could
# make in a rule that callers and stored files rely on, builds, and runs the plan library's and
# the estimator's tests (build-mutation/). Each fault must be caught: the check fails, naming it,
# if the tests still pass with it, or if its line is no longer where the list says (the list must
# follow the code). The source is put back after each one, also when the check is stopped.
#   tools/mutation-check.sh
# Debian offers no maintained mutation tool for C++, so the faults are chosen by hand: each entry
# below is a file, a sed expression that makes the fault, and what it breaks.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build-mutation
mutations=(
    "plan/src/CommonSettings.cpp|s/const unsigned take = commonGiven \& ~own;/const unsigned take = commonGiven;/|a recorder-wide setting overrides a camera's own"
    "plan/src/ReportWriters.cpp|s/m_quote.resize(shown.size() \* 2 + 2);/m_quote.resize(shown.size() + 2);/|the CSV quoting buffer too short for doubled quotes"
    "plan/src/PlanFileReader.cpp|/m_errors\[error\].cameraName = name;/d|a fault found before the camera's name was read does not name the camera"
    "plan/src/Validate.cpp|s/stream.frameRate > kMaxFrameRate)/stream.frameRate > kMaxFrameRate + 1)/|one frame per second more than the limit taken"
    "plan/src/NetworkReport.cpp|s/load.over = loadScaled > allowedScaled;/load.over = loadScaled >= allowedScaled;/|a link exactly at its limit called over it"
)

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNVR_BUILD_UI=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0" >/dev/null
build() { cmake --build "$dir" -j "$(nproc)" >/dev/null; }
run_tests() {
    ctest --test-dir "$dir/tests/plan" -j "$(nproc)" --stop-on-failure >/dev/null 2>&1 &&
        ctest --test-dir "$dir/tests/estimate" -j "$(nproc)" --stop-on-failure >/dev/null 2>&1
}

build
run_tests || {
    echo "mutation check: the tests fail without any mutation; fix them first" >&2
    exit 1
}

saved=""
restore() {
    if [ -n "$saved" ]; then
        cp "$saved" "${saved%.unmutated}"
        rm -f "$saved"
        saved=""
    fi
}
trap restore EXIT

survivors=()
for entry in "${mutations[@]}"; do
    IFS='|' read -r file expression what <<<"$entry"
    saved="$file.unmutated"
    cp -p "$file" "$saved"
    sed -i "$expression" "$file"
    if cmp -s "$file" "$saved"; then
        echo "mutation check: \"$what\" no longer applies to $file; update the list" >&2
        exit 1
    fi
    if build && run_tests; then
        echo "survived: $what ($file)"
        survivors+=("$what")
    else
        echo "caught:   $what"
    fi
    restore
done
build

if [ ${#survivors[@]} -gt 0 ]; then
    echo "mutation check: ${#survivors[@]} fault(s) the tests do not catch" >&2
    exit 1
fi
echo "mutation check: all ${#mutations[@]} faults caught"
