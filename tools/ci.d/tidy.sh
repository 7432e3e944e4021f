#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy with the checks of .clang-tidy (bugprone, performance, clang-analyzer) on the C++
# source files a change adds or modifies, so that it stays quick: those since NVR_TIDY_BASE, by
# default the last commit's, or on a branch the ones since it left main. Uses build/'s compile
# commands (./test.sh makes them first); any finding fails.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -f build/compile_commands.json ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNVR_WERROR=ON >/dev/null
fi
# Generated sources (moc, version header) must exist for the files to compile.
cmake --build build -j "$(nproc)" >/dev/null

base="${NVR_TIDY_BASE:-}"
if [ -z "$base" ]; then
    if git rev-parse -q --verify main >/dev/null &&
        [ "$(git rev-parse HEAD)" != "$(git rev-parse main)" ]; then
        base="$(git merge-base HEAD main)"
    else
        base="HEAD~1"
    fi
fi

mapfile -t files < <(git diff --name-only --diff-filter=AM "$base" HEAD -- '*.cpp' |
    while read -r file; do
        # Only files the build compiles have compile commands to check them with.
        if grep -qF "\"file\": \"$PWD/$file\"" build/compile_commands.json; then
            echo "$file"
        fi
    done)

if [ ${#files[@]} -eq 0 ]; then
    echo "tidy: no compiled C++ file changed since $base"
    exit 0
fi
echo "tidy: ${#files[@]} file(s) changed since $(git rev-parse --short "$base")"
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet
