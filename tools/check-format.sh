#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every tracked C++ source and header is formatted as the tree's .clang-format says.
# Changes nothing: lists clang-format's complaints and fails (status 1) when there are any;
# status 77 outside a git checkout, where there is no list of tracked files.
#   tools/check-format.sh          (clang-format -i FILE... formats them)
# CLANG_FORMAT names the clang-format to use (default: the one on the PATH).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout (or no git): no list of tracked files to check"
    exit 77
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
"${CLANG_FORMAT:-clang-format}" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
