#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the programs if needed and starts one of them. Installs what is missing first (asking for
# the sudo password in a terminal).
#   ./run.sh [calculator] [ARGUMENT...]    the calculator window (the default)
#   ./run.sh planner [PLAN.json]           the planner window
#   ./run.sh estimate [OPTION...] [PLAN]   nvr-estimate: the estimate as text, CSV or JSON
# Paths are taken from where it is run, standard input goes to the program, and only the program
# writes to standard output (what installing and building print goes to standard error). A window
# without a display says how to start it under Xvfb, and which package brings xvfb-run.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")" && pwd)"
build="build-run"

usage() {
    cat <<EOF
usage: $0 [calculator] [ARGUMENT...]    the calculator window (the default)
       $0 planner [PLAN.json]           the planner window
       $0 estimate [OPTION...] [PLAN]   estimates from options or a plan file
                                       ($0 estimate --help lists the options)
EOF
}

program=calculator
case "${1:-}" in
calculator | planner | estimate)
    program="$1"
    shift
    ;;
-h | --help | help)
    usage
    exit 0
    ;;
"" | -*) ;;
*)
    echo "$0: no program '$1'" >&2
    usage >&2
    exit 2
    ;;
esac

case "$program" in
calculator) path="app/nvr-calculator" ;;
planner) path="planner/nvr-planner" ;;
estimate) path="estimate/nvr-estimate" ;;
esac

(
    cd "$source_dir"
    tools/install-deps.sh run </dev/null
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)"
) >&2

executable="$source_dir/$build/$path"
if [ "$program" != estimate ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
    [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop session, or on a headless machine under Xvfb:" >&2
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "  sudo apt-get install xvfb     # the Debian package that provides xvfb-run" >&2
    fi
    {
        printf '  xvfb-run -a %q %s' "$0" "$program"
        if [ $# -gt 0 ]; then printf ' %q' "$@"; fi
        printf '\n'
    } >&2
    exit 1
fi

exec "$executable" "$@"
