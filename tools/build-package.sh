#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package as a distribution would and prints the .deb's path on the last line.
#   [JOBS=N] tools/build-package.sh [BUILD-DIR]     (default: build-package; made afresh every time)
# The build: no tests and no development tools; warnings are not errors (a packager's compiler may
# warn where ours does not); compiler and linker flags from dpkg-buildflags with all hardening on
# (PIE, stack protector, fortify, relro, bind now); a stripped program. It is reproducible: with
# SOURCE_DATE_EPOCH from the last commit and the source and build paths mapped out of the binary,
# two builds of one commit give the same bytes, wherever they are built.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$(pwd)"

build="${1:-build-package}"
if [ -e "$build" ] && [ ! -f "$build/CMakeCache.txt" ]; then
    echo "error: $build exists and is not a CMake build tree; not touching it" >&2
    exit 1
fi
rm -rf "$build"
mkdir -p "$build"
build_dir="$(realpath "$build")"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH="$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null)"; then
        echo "error: not a git checkout, so no commit date; set SOURCE_DATE_EPOCH" >&2
        exit 1
    fi
fi
export SOURCE_DATE_EPOCH

# dpkg-buildflags maps the source path (the current folder) to "."; the build folder, wherever it
# is, becomes "build", so that no path of this machine stays in the program.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# No debug information: the programs are stripped and no debug package is made, so it would be
# built only to be thrown away (it is most of the compile time).
export DEB_CFLAGS_MAINT_STRIP="-g" DEB_CXXFLAGS_MAINT_STRIP="-g"
path_maps="-ffile-prefix-map=$build_dir=build"
# CMake reads no CPPFLAGS, so they go with the compiler flags. Debian 12's dpkg-buildflags asks for
# _FORTIFY_SOURCE=2, which checks only copies into buffers of a size known when compiling; ours
# all go into strings sized at run time, which level 3 (GCC 12, glibc 2.36) checks as well.
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cppflags="${cppflags/-D_FORTIFY_SOURCE=2/-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3}"
CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags $path_maps"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags $path_maps"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS

# Build type None: the flags are dpkg-buildflags' alone, as Debian's own CMake packages build.
# Prefix /usr, where the package installs: the manual pages name the installed files by it.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DNVR_WERROR=OFF \
    -DCMAKE_STRIP="$source_dir/tools/package-strip.sh" \
    >"$build/configure.log"
cmake --build "$build" -j "${JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >cpack.log)

debs=("$build"/nvr-calculator_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "error: expected one nvr-calculator .deb in $build, found: ${debs[*]}" >&2
    exit 1
fi
realpath "${debs[0]}"
