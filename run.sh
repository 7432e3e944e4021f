#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the calculator if needed and starts it. Installs what is missing first (asking for the
# sudo password in a terminal). Without a display it says how to start the program under Xvfb,
# and which package brings xvfb-run when it is not installed.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh run

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-run -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop session, or on a headless machine under Xvfb:" >&2
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "  sudo apt-get install xvfb     # the Debian package that provides xvfb-run" >&2
    fi
    echo "  xvfb-run -a build-run/app/nvr-calculator" >&2
    exit 1
fi

exec build-run/app/nvr-calculator "$@"
