#!/usr/bin/env bash
# Builds the Debian package from a Release tree, installs it with apt-get as a user would, runs the
# end-to-end smoke test against the installed /usr/bin/nvr-calculator under Xvfb and a run of the
# installed nvr-estimate, then removes the package and checks that the programs, the menu entry and
# the icons are gone again.
set -euo pipefail
cd "$(dirname "$0")/../.."

package=nvr-calculator
program=/usr/bin/nvr-calculator
build=build-package

source tools/apt-get-as-root.sh
if ! apt_get_as_root; then
    echo "error: installing the package needs root or sudo without a password; neither is here" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive

installed() {
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"
}

if installed; then
    echo "note: $package was installed before this test; it is replaced and removed"
fi

# The tests stay configured for the end-to-end test's window-closing helper; only it and the
# program are built, and cpack builds nothing more.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build" -j "$(nproc)" --target nvr-calculator nvr-estimate nvr-planner wm-delete-window
rm -f "$build"/"$package"_*.deb
(cd "$build" && cpack -G DEB)

debs=("$build"/"$package"_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "error: expected one $package .deb in $build, found: ${debs[*]}" >&2
    exit 1
fi
deb="$(realpath "${debs[0]}")"
dpkg-deb --field "$deb" Package Version Depends

# Whatever happens below, the machine is left without the package.
trap 'installed && "${apt_get[@]}" remove -y -q "$package" </dev/null >/dev/null' EXIT

"${apt_get[@]}" install -y -q "$deb" </dev/null
if ! installed || [ ! -x "$program" ]; then
    echo "error: after installing, $program is not there" >&2
    exit 1
fi
installed_files="$(dpkg -L "$package")"
for wanted in "$program" /usr/bin/nvr-estimate /usr/share/man/man1/nvr-estimate.1.gz \
    /usr/bin/nvr-planner /usr/share/man/man1/nvr-planner.1.gz \
    /usr/share/applications/ /usr/share/metainfo/ \
    /usr/share/icons/hicolor/16x16/apps/ /usr/share/icons/hicolor/256x256/apps/; do
    if ! grep -q "^$wanted" <<<"$installed_files"; then
        echo "error: the package installs nothing at $wanted" >&2
        exit 1
    fi
done

bash tests/e2e/close_test.sh "$program" "$build/tests/e2e/wm-delete-window"
if ! /usr/bin/nvr-estimate --disk 500 | grep -q '15.07 Hour'; then
    echo "error: the installed nvr-estimate does not give the window's 15.07 Hour for 500 GB" >&2
    exit 1
fi

"${apt_get[@]}" remove -y -q "$package" </dev/null
if installed; then
    echo "error: $package is still installed after apt-get remove" >&2
    exit 1
fi
while read -r path; do
    if [ -f "$path" ]; then
        echo "error: $path is left behind after removing the package" >&2
        exit 1
    fi
done <<<"$installed_files"
echo "package: built, installed, smoke-tested and removed: $(basename "$deb")"
