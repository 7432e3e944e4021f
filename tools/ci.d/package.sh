#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian package as a distribution would:
#  1. builds it twice from the same commit in two build trees (tools/build-package.sh) and fails
#     unless the two .deb files are byte for byte the same;
#  2. runs lintian --pedantic on it: any error, warning, info or pedantic tag that the override file
#     (packaging/lintian-overrides) does not explain fails;
#  3. unpacks it into a tree of its own and checks every program in it with hardening-check (PIE,
#     stack protector, fortify, relro, bind now) and for being stripped, every manual page with
#     man as lintian does, and runs --version and the end-to-end smoke test on the unpacked program;
#  4. as root (or with sudo that needs no password), when no nvr-calculator is installed, installs
#     the .deb with apt-get as a user would, smoke-tests /usr/bin/nvr-calculator, removes it and
#     checks that nothing is left behind. A copy installed before the check is never touched: the
#     install test is then left out, as it is without root, with one line saying so.
set -euo pipefail
cd "$(dirname "$0")/../.."

package=nvr-calculator
program=/usr/bin/nvr-calculator
build="build-package"
# Same depth in the tree as $build: the moc output names the sources by relative paths.
again="build-package-again"
work="$build-check"

# Both builds take the date of the commit checked out when this check started.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
export SOURCE_DATE_EPOCH
echo "package: building twice, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
deb="$(tools/build-package.sh "$build" | tail -n 1)"
deb_again="$(tools/build-package.sh "$again" | tail -n 1)"
dpkg-deb --field "$deb" Package Version Architecture Depends

# 1. Reproducible.
if ! cmp "$deb" "$deb_again"; then
    echo "error: two builds of one commit differ" >&2
    rm -rf "$work" && mkdir -p "$work/a" "$work/b"
    dpkg-deb -R "$deb" "$work/a" && dpkg-deb -R "$deb_again" "$work/b"
    diff -r "$work/a" "$work/b" >&2 || true
    exit 1
fi
echo "package: reproducible: both builds are $(sha256sum "$deb" | cut -d' ' -f1)"

# 2. lintian. Overridden tags are shown, so that the reasons can be read in the log; shown, they
# would also count towards --fail-on, so the tags that fail are read from the output instead: any
# error, warning, info, pedantic or experimental tag (E:, W:, I:, P:, X:), never O: or N:.
lintian_status=0
lintian_out="$(lintian --pedantic -I -E --show-overrides "$deb")" || lintian_status=$?
printf '%s\n' "$lintian_out"
if [ "$lintian_status" -ne 0 ] || grep -q '^[EWIPX]: ' <<<"$lintian_out"; then
    echo "error: lintian reports tags that packaging/lintian-overrides does not explain" >&2
    exit 1
fi
echo "package: lintian --pedantic -I: no tag beyond the explained overrides"

# 3. The unpacked tree.
rm -rf "$work"
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
elf_count=0
while IFS= read -r -d '' file; do
    if ! file -b "$file" | grep -q '^ELF'; then
        continue
    fi
    elf_count=$((elf_count + 1))
    # Debian 12's dpkg-buildflags does not ask for -fcf-protection, so its check is left out.
    hardening-check --nocfprotection "$file"
    if ! file "$file" | grep -q ', stripped'; then
        echo "error: ${file#"$work/root"} is not stripped" >&2
        exit 1
    fi
done < <(find "$work/root" -type f -print0 | sort -z)
if [ "$elf_count" -eq 0 ]; then
    echo "error: no program in the package" >&2
    exit 1
fi
for wanted in "/usr/share/doc/$package/copyright" "/usr/share/doc/$package/changelog.gz" \
    "/usr/share/man/man1/$package.1.gz" "/usr/share/$package/plan.schema.json" \
    "/usr/share/$package/examples/three-recorders.json" \
    "/usr/share/$package/examples/shop.json" "/usr/share/$package/examples/warehouse.json" \
    "/usr/share/$package/examples/office.json"; do
    if [ ! -f "$work/root$wanted" ]; then
        echo "error: the package has no $wanted" >&2
        exit 1
    fi
done
for page in "$work"/root/usr/share/man/man*/*.gz; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
    if [ -n "$warnings" ]; then
        echo "error: man warns about ${page#"$work/root"}: $warnings" >&2
        exit 1
    fi
done
# Whatever file or folder of /usr a manual page sends the reader to is in the package.
for page in "$work"/root/usr/share/man/man*/*.gz; do
    while read -r named; do
        named="${named%.}"
        if [ ! -e "$work/root$named" ]; then
            echo "error: ${page#"$work/root"} names $named, which the package does not hold" >&2
            exit 1
        fi
    done < <(zcat "$page" | grep -oE '/usr/share/[A-Za-z0-9_./-]+' | sort -u)
done
echo "package: $elf_count program(s) hardened and stripped; manual pages read without warnings"

unpacked="$work/root$program"
version="$(dpkg-deb --field "$deb" Version)"
[ "$("$unpacked" --version)" = "$package $version" ] || {
    echo "error: the unpacked program's --version is not \"$package $version\"" >&2
    exit 1
}
# The end-to-end test's window-closing helper, from a tree of its own.
cmake -S . -B "$work/smoke" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$work/smoke" -j "${JOBS:-$(nproc)}" --target wm-delete-window >/dev/null
closer="$work/smoke/tests/e2e/wm-delete-window"
bash tests/e2e/close_test.sh "$unpacked" "$closer"
if ! "$work/root/usr/bin/nvr-estimate" --capacity-rule window --disk 500 | grep -q '15.07 Hour'; then
    echo "error: the unpacked nvr-estimate does not give the window's 15.07 Hour for 500 GB" >&2
    exit 1
fi

# 4. Installed with apt-get, then removed.
installed() {
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"
}
if installed; then
    echo "package: install test skipped: $package $(dpkg-query -W -f='${Version}' "$package") was installed before this check and is left as it is"
    exit 0
fi
source tools/apt-get-as-root.sh
if ! apt_get_as_root --no-prompt; then
    echo "package: install test skipped: installing with apt-get needs root or sudo without a password"
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive

# Whatever happens below, the machine is left without the package, as it was found.
trap 'installed && "${apt_get[@]}" remove -y -q "$package" </dev/null >/dev/null' EXIT

"${apt_get[@]}" install -y -q "$(realpath "$deb")" </dev/null
if ! installed || [ ! -x "$program" ]; then
    echo "error: after installing, $program is not there" >&2
    exit 1
fi
installed_files="$(dpkg -L "$package")"
for wanted in "$program" /usr/bin/nvr-estimate /usr/share/man/man1/nvr-estimate.1.gz \
    /usr/bin/nvr-planner /usr/share/man/man1/nvr-planner.1.gz \
    /usr/share/applications/ /usr/share/metainfo/ \
    /usr/share/icons/hicolor/16x16/apps/ /usr/share/icons/hicolor/256x256/apps/ \
    /usr/share/nvr-calculator/plan.schema.json /usr/share/nvr-calculator/examples/; do
    if ! grep -q "^$wanted" <<<"$installed_files"; then
        echo "error: the package installs nothing at $wanted" >&2
        exit 1
    fi
done

bash tests/e2e/close_test.sh "$program" "$closer"
if ! /usr/bin/nvr-estimate --capacity-rule window --disk 500 | grep -q '15.07 Hour'; then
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
