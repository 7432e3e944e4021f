#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Qt-free libraries and nvr-estimate built as a packager builds them (Release, -O3), with
# warnings as errors (build-release/). The optimiser inlines more at -O3 and warns where the test
# build does not (GCC 12's -Wrestrict inside std::string, for one), so a warning of that kind stops
# CI here instead of a user's Release build with -DNVR_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/../.."

dir=build-release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNVR_WERROR=ON -DNVR_BUILD_UI=OFF \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"
