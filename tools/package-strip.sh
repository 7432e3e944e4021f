#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The strip program of the package build (tools/build-package.sh passes it as CMAKE_STRIP, which
# CPack's install step calls with one file): strips as Debian's dh_strip does, that is also without
# the .comment and .note sections, which hold only the compilers' names and versions.
set -euo pipefail
exec strip --remove-section=.comment --remove-section=.note "$@"
