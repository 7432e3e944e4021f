#!/usr/bin/env bash
# Builds the calculator if needed and starts it. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh run

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-run -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop session, or on a headless machine under Xvfb:" >&2
    echo "  xvfb-run -a build-run/app/nvr-calculator" >&2
    exit 1
fi

exec build-run/app/nvr-calculator "$@"
