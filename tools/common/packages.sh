# Sourced by tools/common.sh: what ./run, ./test and the tools install, from the control
# files (control.sh) by apt (apt.sh); and the one list of packages that those files do not hold.
# shellcheck shell=bash
: "${pirokel_tree:?unset: tools/common.sh sets it, then sources this}"

# install_build_depends [nocheck]: installs debian/control's Build-Depends by apt-get build-dep
# on the tree, where dpkg-checkbuilddeps finds some unmet (or is not there yet: it comes with
# build-essential, which apt-get build-dep installs too). Those marked <!nocheck> are what
# only the tests and checks need; with nocheck (the build profile), they are left out. It is
# the scripts' first look at what is installed, which another program's apt may be changing:
# it waits for that apt to end first (await_apt).
install_build_depends() {
    local profiles=()
    await_apt || return
    [ -z "${1:-}" ] || profiles=(-P "$1")
    if command -v dpkg-checkbuilddeps >/dev/null &&
        (cd "$pirokel_tree" && dpkg-checkbuilddeps "${profiles[@]}" &&
            dpkg-checkbuilddeps -d build-essential) 2>/dev/null; then
        return 0
    fi
    echo "Installing the build dependencies of debian/control${1:+ but those marked <!$1>}"
    apt_install build-dep "${profiles[@]}" "$pirokel_tree"
}

# install_depends [OPTION...] RELATION...: installs what the relations (each "PACKAGE",
# "PACKAGE (>= VERSION)" or "A | B", as in debian/control) ask for, by apt-get satisfy with its
# OPTIONs, where dpkg-checkbuilddeps (from install_build_depends) finds some unmet.
install_depends() {
    local options=() joined
    while [[ "${1:-}" == --* ]]; do options+=("$1"); shift; done
    [ $# -gt 0 ] || return 0
    joined=$(printf '%s, ' "$@")
    joined=${joined%, }
    (cd "$pirokel_tree" && dpkg-checkbuilddeps -d "$joined") 2>/dev/null && return 0
    echo "$(apt_verb "${options[@]}"): $joined"
    apt_install satisfy "${options[@]}" "$joined"
}

# game_depends: the relations, one a line, of what showing the game needs beside its build
# dependencies: the package's Depends (Liberation Sans, which stands in for the designed face)
# and, where the archive has them, its Recommends (fonts-wine, which holds the designed face:
# Debian 12 and 13 have it, testing may not; Qt's Wayland platform), as apt installs what a
# package recommends; the others are left out, one line on the standard error naming them.
game_depends() {
    local control=$pirokel_tree/debian/control pkg absent=()
    depends_list "$(control_field "$control" Depends Package pirokel)"
    for pkg in $(depends_list "$(control_field "$control" Recommends Package pirokel)"); do
        if dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            apt-cache show --no-all-versions "$pkg" >/dev/null 2>&1; then
            echo "$pkg"
        else
            absent+=("$pkg")
        fi
    done
    [ ${#absent[@]} -eq 0 ] || echo "Not in this release's archive, so left out: ${absent[*]}" >&2
}

# tests_depends [TEST...]: the relations, one a line, of what the package's tests need
# (debian/tests/control), those of the tests named or of all of them; the build tree's checks
# need the same.
tests_depends() {
    local control=$pirokel_tree/debian/tests/control test
    [ $# -gt 0 ] || depends_list "$(control_field "$control" Depends)"
    for test in "$@"; do
        depends_list "$(control_field "$control" Depends Tests "$test")"
    done
}

# build_tree_tests: the package's tests whose packages the build tree's checks need too: all
# but gnome, whose GNOME Shell ./test installs only with --gnome (GNOME_PACKAGES), without
# what it recommends.
build_tree_tests() {
    control_field "$pirokel_tree/debian/tests/control" Tests | tr -s ', ' '\n\n' | grep -vx gnome
}

# install_game: what building the game as ./run does and showing it need: the Build-Depends
# that are not only for the tests (the compiler, CMake, Ninja, Qt, rsvg-convert, which draws
# the icons from their SVG), then game_depends.
install_game() {
    local relations
    install_build_depends nocheck
    mapfile -t relations < <(game_depends)
    install_depends "${relations[@]}"
}

# install_checked [TEST...]: what the build with its tests and checks needs (./test, the
# measures of bench/): every Build-Depends, game_depends and what the package's tests need,
# those named (tests_depends) or all; one apt transaction beside apt-get build-dep's.
install_checked() {
    local relations
    install_build_depends
    # shellcheck disable=SC2046 # the tests' names, a word each
    [ $# -gt 0 ] || set -- $(build_tree_tests)
    mapfile -t relations < <(game_depends; tests_depends "$@")
    install_depends "${relations[@]}"
}

# download_checked [--gnome] [--kde]: fetches into apt's cache, without installing them, the
# packages that install_checked installs beside the build dependencies, and with --gnome
# GNOME_PACKAGES, with --kde KDE_PACKAGES too: the package's testbed (tests/check-autopkgtest),
# made while they install, takes its packages from that cache, so that nothing is fetched twice.
download_checked() {
    local relations desktop
    # shellcheck disable=SC2046 # the tests' names, a word each
    mapfile -t relations < <(game_depends; tests_depends $(build_tree_tests))
    install_depends --download-only "${relations[@]}"
    for desktop in "$@"; do
        # shellcheck disable=SC2046 # the packages, a word each
        install_missing --download-only --no-install-recommends $(desktop_packages "$desktop")
    done
}

# desktop_packages --gnome|--kde: the packages of that desktop's session, a word each.
desktop_packages() {
    case $1 in
    --gnome) echo "${GNOME_PACKAGES[@]}" ;;
    --kde) echo "${KDE_PACKAGES[@]}" ;;
    *) echo "no desktop $1" >&2; return 1 ;;
    esac
}

# What a headless GNOME Shell session on Wayland needs (tests/harness/stages.py) beyond the game's
# and its tests' packages: the shell, its Xwayland (which Orca needs beside Wayland), its
# desktop portal (which tells Qt the title bar's buttons), Qt's Wayland platform, the system
# bus the shell is given, and Python's GObject for the shell's D-Bus interfaces
# (tests/harness/gnome_shell.py). Installed without what they recommend: the rest of a GNOME desktop
# (its control centre's panels, online accounts, ...), which no check starts.
GNOME_PACKAGES=(gnome-shell xwayland xdg-desktop-portal-gnome qt6-wayland dbus python3-gi python3-xlib imagemagick)

# What KWin's session on Wayland needs (tests/harness/kde.py) beyond the game's and its tests'
# packages, as a Plasma user has them: KWin, its Breeze (the title bar's and Qt's style), Qt's
# KDE platform theme (plasma-integration), Plasma's back end of the desktop portal, Qt's Wayland
# platform, the X display KWin's window is on, the accessibility bus, and Python's GObject for KWin's D-Bus. Installed
# without what they recommend: the rest of a Plasma desktop, which no check starts.
KDE_PACKAGES=(kwin-wayland breeze plasma-integration xdg-desktop-portal-kde qt6-wayland xvfb dbus at-spi2-core python3-gi
              gir1.2-glib-2.0 python3-xlib imagemagick)
