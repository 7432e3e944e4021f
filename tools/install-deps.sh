#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running, packaging and testing need, and only those
# missing. As root it runs apt-get; otherwise it uses sudo, which asks for the password when there
# is a terminal (none is asked for without one, as in CI). When neither works it prints the exact
# command to run as root and fails.
# Usage: tools/install-deps.sh [run|package|test]   (default: test)
#   run      building the three programs and running them (./run.sh)
#   package  building the Debian package (tools/build-package.sh)
#   test     all of those, and everything the tests and CI checks use (./test.sh)
set -euo pipefail

purpose="${1:-test}"

build_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libcli11-dev nlohmann-json3-dev libcsv-dev
    libqpdf-dev
)
# The fonts the windows are laid out and tested in (the package depends on them too).
run_packages=("${build_packages[@]}" fonts-liberation fonts-dejavu-core)
# dpkg-buildflags and dpkg-shlibdeps; file, with which CPack finds the programs; git for the date
# of the last commit.
package_packages=("${build_packages[@]}" dpkg-dev file git)
test_packages=(
    "${run_packages[@]}"
    libgtest-dev libgmock-dev
    xvfb xauth xdotool x11-utils libx11-dev libxcb1-dev libxdamage-dev dbus-daemon
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
    clang libclang-rt-14-dev clang-format clang-tidy
    libbenchmark-dev time procps
    desktop-file-utils appstream dpkg-dev file
    mingw-w64-tools binutils-mingw-w64-x86-64
    librsvg2-bin icoutils
    lintian devscripts man-db git
    python3-jsonschema poppler-utils
    orca openbox speech-dispatcher
)

case "$purpose" in
run) wanted=("${run_packages[@]}") ;;
package) wanted=("${package_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
*)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
source "$(dirname "$0")/apt-get-as-root.sh"
if ! apt_get_as_root; then
    echo "error: these packages are missing and cannot be installed without root:" >&2
    echo "  ${missing[*]}" >&2
    print_root_install_command "${missing[@]}"
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -q </dev/null
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}" </dev/null
