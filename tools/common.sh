# Shared by ./run and ./test: install the Debian packages that are missing, then build.

# install_missing PACKAGE...: apt-get installs only those not installed yet.
install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

# What building and showing the game needs: fonts-wine holds the designed face, Liberation
# Sans stands in for it where that cannot be used, and rsvg-convert draws the icons from
# their SVG.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev fonts-wine fonts-liberation librsvg2-bin)

# build PRESET: configure and build everything with a preset of CMakePresets.json, in its
# own folder build/PRESET, so the builds never reconfigure each other.
build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
}
