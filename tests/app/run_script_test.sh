#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ./run.sh's arguments: the first word chooses the program (calculator, planner, estimate; the
# calculator when there is none), the rest go to it; paths are the caller's, standard input is the
# program's, and standard output carries only what the program writes. The script runs from a copy
# of the tree whose installer and cmake only write down that they were asked, and whose build-run/
# holds the programs of this build, so that no test builds the whole tree again.
#   run_script_test.sh RUN.SH CALCULATOR PLANNER ESTIMATE VERSION
set -euo pipefail

script="$1"
calculator="$2"
planner="$3"
estimate="$4"
version="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tree="$work/tree"
mkdir -p "$tree/tools" "$tree/build-run/app" "$tree/build-run/planner" "$tree/build-run/estimate" \
    "$work/bin" "$work/elsewhere"
cp "$script" "$tree/run.sh"
ln -s "$calculator" "$tree/build-run/app/nvr-calculator"
ln -s "$planner" "$tree/build-run/planner/nvr-planner"
ln -s "$estimate" "$tree/build-run/estimate/nvr-estimate"
# Both say on standard output what the real ones say there when nothing is missing or out of date.
cat >"$tree/tools/install-deps.sh" <<EOF
#!/bin/sh
echo "install-deps \$*" >>"$work/asked"
echo "Nothing to install."
EOF
cat >"$work/bin/cmake" <<EOF
#!/bin/sh
echo "cmake \$*" >>"$work/asked"
echo "ninja: no work to do."
EOF
chmod +x "$tree/tools/install-deps.sh" "$work/bin/cmake"
limit=30
plan='{"version": 1, "recorders": [{"name": "Harbour", "channels": 4}]}'
printf '%s\n' "$plan" >"$work/elsewhere/harbour.json"

# shellcheck source=../support/script-checks.sh
source "$(dirname "$0")/../support/script-checks.sh"

# Each case runs the copy of ./run.sh from $work/elsewhere with the plan on standard input and no
# display but what its assignments give; $work/asked gets what the tools were asked for.
launch() {
    rm -f "$work/asked"
    touch "$work/asked"
    (cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        PATH="$work/bin:$PATH" "${env_args[@]}" timeout "$limit" "$tree/run.sh" "$@" <<<"$plan")
}
# The tools were asked for, and what they printed went to standard error.
expect_built() {
    grep -qx "install-deps run" "$work/asked" || fail "the run packages were not installed"
    grep -q -- "^cmake --build build-run" "$work/asked" || fail "build-run/ was not built"
    ! grep -q -e "Nothing to install" -e "ninja:" "$work/out" || fail "build output on stdout"
}
expect_nothing_built() { [ ! -s "$work/asked" ] || fail "built: $(cat "$work/asked")"; }

# The estimator needs no display. 16 channels of the start-up camera (1920x1080, Highest, 30 fps,
# audio) take the over-8-channels table's 6200 kbit/s: (6200 x 450 + 28800) KB = 2818800 KB, or
# 2752.73 MB an hour each, and 16 x 2818800 / 1024 = 44043.75 MB for the 16.
run "estimate with options" -- estimate --channels 16
expect_status 0
expect_built
head -n 1 "$work/out" | grep -q "^Recorder 1: 16 channels," || fail "not the 16-channel recorder"
grep -q "^  Camera 16 .* 2752.73 " "$work/out" || fail "no camera 16 at 2752.73 MB/hour"
grep -q "^  Total .* 44043.75 " "$work/out" || fail "no total of 44043.75 MB/hour"

run "estimate a plan in the folder it is run from" -- estimate harbour.json
expect_status 0
expect_built
grep -q "Harbour.*4 channels" "$work/out" || fail "not the recorder of the plan"

run "estimate a plan from standard input" -- estimate --format csv -
expect_status 0
grep -q "Harbour" "$work/out" || fail "the plan on standard input was not read"
! grep -q "ninja:" "$work/out" || fail "build output in the CSV"

run "estimate refuses a channel count" -- estimate --channels 257
expect_status 2
expect_no_stdout
grep -q -- "channels" "$work/err" || fail "the fault does not name the channels"

for args in "--version" "calculator --version"; do
    # shellcheck disable=SC2086 # the rows are word lists
    run "$args" QT_QPA_PLATFORM=offscreen -- $args
    expect_status 0
    expect_built
    [ "$(cat "$work/out")" = "nvr-calculator $version" ] || fail "not the calculator's version"
done

run "planner --version" QT_QPA_PLATFORM=offscreen -- planner --version
expect_status 0
[ "$(cat "$work/out")" = "nvr-planner $version" ] || fail "not the planner's version"

# A window opened stays open until the time limit ends it (status 124 from timeout).
limit=3
run "planner with a plan" QT_QPA_PLATFORM=offscreen -- planner harbour.json
expect_status 124
expect_built
limit=30

for row in "calculator||calculator" "planner|planner harbour.json|planner harbour.json"; do
    IFS='|' read -r name args shown <<<"$row"
    # shellcheck disable=SC2086
    run "$name without a display" -- $args
    expect_status 1
    expect_no_stdout
    expect_stderr_line "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
    expect_stderr_line "  xvfb-run -a $tree/run.sh $shown"
done

for args in "--help" "-h" "help"; do
    run "$args" -- "$args"
    expect_status 0
    expect_nothing_built
    for word in "\[calculator\]" "planner \[PLAN.json\]" "estimate \[OPTION...\] \[PLAN\]"; do
        grep -q "$tree/run.sh $word" "$work/out" || fail "the usage does not show $word"
    done
done

for args in "plannr" "nvr-estimate --channels 16" "plan.json"; do
    # shellcheck disable=SC2086
    run "$args" -- $args
    expect_status 2
    expect_no_stdout
    expect_nothing_built
    grep -q "no program '${args%% *}'" "$work/err" || fail "does not say which program is unknown"
done

finish "run.sh"
