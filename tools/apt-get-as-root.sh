# Sourced by the scripts that install Debian packages. apt_get_as_root sets the array apt_get to a
# command that runs apt-get with root rights: apt-get itself for root, else sudo when it needs no
# password; it returns 1 when neither is possible.
apt_get_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        apt_get=(apt-get)
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        apt_get=(sudo -n apt-get)
    else
        return 1
    fi
}
