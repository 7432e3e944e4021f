# SPDX-License-Identifier: MIT
# Sourced by the scripts that install Debian packages.
#   apt_get_as_root [--no-prompt]: sets the array apt_get to a command that runs apt-get with root
#     rights: apt-get itself for root; sudo when it needs no password; otherwise, unless
#     --no-prompt is given, sudo that asks for the user's password, when there is a (controlling)
#     terminal to ask on. Returns 1 when none of these works.
#   print_root_install_command PACKAGE...: prints to standard error the exact command that installs
#     the packages as root: with sudo where sudo is installed, and with su -c in any case.
apt_get_as_root() {
    local prompt=1
    [ "${1:-}" = "--no-prompt" ] && prompt=0
    if [ "$(id -u)" -eq 0 ]; then
        apt_get=(apt-get)
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        apt_get=(sudo -n apt-get)
    elif [ "$prompt" -eq 1 ] && has_terminal && command -v sudo >/dev/null 2>&1 &&
        sudo -v -p "[sudo] password for %u, to install Debian packages: "; then
        apt_get=(sudo apt-get)
    else
        return 1
    fi
}

# sudo asks for the password on the controlling terminal, which a terminal session has and CI has not.
has_terminal() {
    { : </dev/tty; } 2>/dev/null
}

print_root_install_command() {
    local line="apt-get update && apt-get install -y --no-install-recommends $*"
    echo "Install them as root, then run this again:" >&2
    if command -v sudo >/dev/null 2>&1; then
        echo "  sudo sh -c '$line'" >&2
        echo "or, without sudo rights:" >&2
    fi
    echo "  su -c '$line'" >&2
}
