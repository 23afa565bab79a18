# Sourced by the project's shell scripts: the functions they share, each described where it
# stands, and the one list of packages that the control files in debian/ do not hold.

# The tree these scripts belong to, whatever folder the script that sources this runs in.
pirokel_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# as_root COMMAND...: runs COMMAND as root, through sudo for any other user.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt_install COMMAND ARGUMENT...: runs "apt-get COMMAND -y ARGUMENT..." as root, quietly and
# without questions, the package lists brought up to date first, once in a run of the script.
apt_install() {
    [ -n "${apt_updated:-}" ] || as_root apt-get update -qq
    apt_updated=1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "$1" -y -qq "${@:2}" >/dev/null
}

# install_missing [OPTION...] PACKAGE...: apt-get installs only those not installed yet (with
# what they recommend, unless told not to), with apt-get's OPTIONs (--no-install-recommends,
# --download-only).
install_missing() {
    local missing=() options=() pkg
    while [[ "${1:-}" == --* ]]; do options+=("$1"); shift; done
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "$(apt_verb "${options[@]}"): ${missing[*]}"
    apt_install install "${options[@]}" "${missing[@]}"
}

# apt_verb OPTION...: what apt-get does with those options, for the line that says so.
apt_verb() {
    if [[ " $* " == *" --download-only "* ]]; then echo Downloading; else echo Installing; fi
}

# install_wanted PACKAGE...: installs those not installed yet that the archive has, as apt
# installs what a package recommends; the others are left out, one line naming them.
install_wanted() {
    local missing=() absent=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' && continue
        if apt-cache show --no-all-versions "$pkg" >/dev/null 2>&1; then missing+=("$pkg"); else absent+=("$pkg"); fi
    done
    [ ${#absent[@]} -eq 0 ] || echo "Not in this release's archive, so left out: ${absent[*]}"
    [ ${#missing[@]} -eq 0 ] || install_missing "${missing[@]}"
}

# control_field FILE FIELD [KEY VALUE]: the value of FIELD in the deb822 file FILE
# (debian/control, debian/tests/control) on one line, its continuation lines joined; only
# from the stanzas whose KEY names VALUE among its words (Tests screen-reader, Package
# pirokel), else from every stanza that has FIELD, joined by commas. Comment lines are
# skipped. Only the control files say which packages the scripts install, and so which
# packages the package's build and its tests need.
control_field() {
    awk -v field="${2,,}" -v key="${3:-}" -v value="${4:-}" '
        function flush() {
            if (text != "" && (key == "" || matched)) all = all (all == "" ? "" : ", ") text
            text = ""; name = ""; matched = 0
        }
        BEGIN { key = tolower(key) }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { if (name == field) text = text " " $0; next }
        {
            name = tolower(substr($0, 1, index($0, ":") - 1))
            rest = substr($0, index($0, ":") + 1)
            if (name == field) text = rest
            if (key != "" && name == key) {
                count = split(rest, words, /[ \t,]+/)
                for (i = 1; i <= count; i++) if (words[i] == value) matched = 1
            }
        }
        END {
            flush()
            gsub(/[ \t]+/, " ", all); gsub(/ ?, ?(, ?)*/, ", ", all)
            sub(/^[ ,]+/, "", all); sub(/[ ,]+$/, "", all)
            print all
        }' "$1"
}

# depends_list DEPENDS: the relations of a Depends field one a line, without the package's own
# "@" (debian/tests/control) and the substitution variables (debian/control) that only a
# build fills in.
depends_list() {
    local relation
    local IFS=,
    for relation in $1; do
        relation=${relation#"${relation%%[! ]*}"}
        relation=${relation%"${relation##*[! ]}"}
        [ -z "$relation" ] || [ "$relation" = @ ] || [[ "$relation" == '${'* ]] || echo "$relation"
    done | awk '!seen[$0]++'
}

# install_build_depends [nocheck]: installs debian/control's Build-Depends by apt-get build-dep
# on the tree, where dpkg-checkbuilddeps finds some unmet (or is not there yet: it comes with
# build-essential, which apt-get build-dep installs too). Those marked <!nocheck> are what
# only the tests and checks need; with nocheck (the build profile), they are left out.
install_build_depends() {
    local profiles=()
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

# download_checked [--gnome]: fetches into apt's cache, without installing them, the packages
# that install_checked installs beside the build dependencies, and with --gnome GNOME_PACKAGES
# too: the package's testbed (tests/check-autopkgtest), made while they install, takes its
# packages from that cache, so that nothing is fetched twice.
download_checked() {
    local relations
    # shellcheck disable=SC2046 # the tests' names, a word each
    mapfile -t relations < <(game_depends; tests_depends $(build_tree_tests))
    install_depends --download-only "${relations[@]}"
    [ "${1:-}" != --gnome ] || install_missing --download-only --no-install-recommends "${GNOME_PACKAGES[@]}"
}

# What a headless GNOME Shell session on Wayland needs (tools/gnome-display) beyond the game's
# and its tests' packages: the shell, its Xwayland (which Orca needs beside Wayland), its
# desktop portal (which tells Qt the title bar's buttons), Qt's Wayland platform, the system
# bus the shell is given, and Python's GObject for the shell's D-Bus interfaces
# (tools/gnome_shell.py). Installed without what they recommend: the rest of a GNOME desktop
# (its control centre's panels, online accounts, ...), which no check starts.
GNOME_PACKAGES=(gnome-shell xwayland xdg-desktop-portal-gnome qt6-wayland dbus python3-gi python3-xlib imagemagick)

# build PRESET [NICENESS]: configure and build everything with a preset of CMakePresets.json,
# in its own folder build/PRESET, so the builds never reconfigure each other; at that
# niceness where given (nice's adjustment: 19, the lowest priority).
build() {
    local preset=$1 nice=(nice -n "${2:-0}")
    "${nice[@]}" cmake --preset "$preset" >/dev/null
    "${nice[@]}" cmake --build --preset "$preset"
}

# copy_tree SOURCE DEST: copies the files under version control and the new ones not
# ignored, as they are in SOURCE's work tree, to DEST; outside a git work tree, the whole tree
# but the build folders.
copy_tree() {
    local source=$1 dest=$2
    mkdir -p "$dest"
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                [ ! -e "$file" ] || cp -a --parents "$file" "$dest"
            done)
    else
        tar -C "$source" --exclude='./build*' --exclude=./.git --exclude=__pycache__ --exclude='./obj-*' -cf - . |
            tar -C "$dest" -xf -
    fi
}

# A script that needs namespaces of its own (a mount namespace for its mounts, a PID namespace
# so that every process it starts ends with it) runs itself again inside them, through
# unshare, and that second run must know it is the one inside, or it would unshare again
# without end. enter_namespaces marks the second run with PIROKEL_ENTERED, which names the
# script; entered_namespaces, the guard at the top of the script, takes the mark and removes it
# at once, so that nothing started from there inherits it: the same script started again
# below it (a session within a session, a root within a root) makes namespaces of its own.

# entered_namespaces: true in the run of this script that enter_namespaces started, once.
entered_namespaces() {
    [ "${PIROKEL_ENTERED:-}" = "$0" ] || return 1
    unset PIROKEL_ENTERED
}

# enter_namespaces UNSHARE_OPTION... -- ARGUMENT...: runs this script again in place of this
# run, with the ARGUMENTs, in the namespaces that unshare makes with those options.
enter_namespaces() {
    local options=()
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    PIROKEL_ENTERED=$0 exec unshare "${options[@]}" -- "$0" "$@"
}

# debian_mirrors: sets mirror and security to the addresses of Debian's archive and of its
# security archive that this machine's apt takes its own release from, read from its sources
# (one-line .list files and deb822 .sources files alike); PIROKEL_DEBIAN_MIRROR and
# PIROKEL_DEBIAN_SECURITY_MIRROR outrank them. Fails, naming the variables, where neither says.
debian_mirrors() {
    local codename file line key value types uris suites enabled
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    mirror=${PIROKEL_DEBIAN_MIRROR:-}
    security=${PIROKEL_DEBIAN_SECURITY_MIRROR:-}
    # A source of binary packages: URI, then its suites. The first for each suite wins.
    _debian_source() {
        local uri=${1%/} suite
        shift
        for suite in "$@"; do
            if [ -z "$mirror" ] && [ "$suite" = "$codename" ]; then
                mirror=$uri
            elif [ -z "$security" ] && [ "$suite" = "$codename-security" ]; then
                security=$uri
            fi
        done
    }
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        while read -r line; do
            line=${line%%#*}
            # deb [OPTIONS] URI SUITE COMPONENT...
            [[ "$line" =~ ^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+) ]] &&
                _debian_source "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}"
        done <"$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        types='' uris='' suites='' enabled=yes
        # Stanzas end at a blank line; the echo ends the last one.
        while IFS= read -r line; do
            [[ "$line" != \#* ]] || continue
            if [[ "$line" =~ ^[[:space:]]*$ ]]; then
                if [[ " $types " == *" deb "* ]] && [ "$enabled" != no ]; then
                    for value in $uris; do _debian_source "$value" $suites; done
                fi
                types='' uris='' suites='' enabled=yes
            elif [[ "$line" =~ ^([A-Za-z-]+):[[:space:]]*(.*)$ ]]; then
                key=${BASH_REMATCH[1],,} value=${BASH_REMATCH[2]}
                case $key in
                types) types=$value ;;
                uris) uris=$value ;;
                suites) suites=$value ;;
                enabled) enabled=${value%% *} ;;
                esac
            fi
        done < <(cat "$file"; echo)
    done
    unset -f _debian_source
    [ -n "$mirror" ] && [ -n "$security" ] && return 0
    echo "No Debian archive for '$codename' in this machine's apt sources: set PIROKEL_DEBIAN_MIRROR and PIROKEL_DEBIAN_SECURITY_MIRROR" >&2
    return 1
}

# expired_releases MIRROR SECURITY RELEASE: prints each of the release's suites (RELEASE,
# RELEASE-updates, RELEASE-security) whose Release file, as the archives serve it now, is past
# the Valid-Until date it carries, as "SUITE (valid until DATE)"; nothing where none is. A
# copy of an archive that is no longer refreshed outlives testing's week-long dates; stable's
# Release files carry none. A Release file that cannot be fetched is apt's to report.
expired_releases() {
    local mirror=$1 security=$2 release=$3 suite base file until
    file=$(mktemp)
    for suite in "$release" "$release-updates" "$release-security"; do
        base=$mirror
        [ "$suite" != "$release-security" ] || base=$security
        /usr/lib/apt/apt-helper download-file "$base/dists/$suite/InRelease" "$file" >/dev/null 2>&1 || continue
        until=$(sed -n 's/^Valid-Until: *//p' "$file" | head -n 1)
        [ -n "$until" ] || continue
        [ "$(date -d "$until" +%s)" -ge "$(date +%s)" ] || echo "$suite (valid until $until)"
    done
    rm -f "$file"
}

# valid_until_options MIRROR SECURITY RELEASE WHO WHERE: sets aptopts to the apt option for
# mmdebstrap that turns apt's Valid-Until check off where one of the release's suites has
# expired (expired_releases), and only there, saying so in one line that begins with WHO
# ("in-debian") and names WHERE ("this root"); else to nothing.
valid_until_options() {
    local expired
    aptopts=()
    expired=$(expired_releases "$1" "$2" "$3" | paste -sd';' | sed 's/;/; /g')
    [ -n "$expired" ] || return 0
    echo "$4: expired Release files, so apt's Valid-Until check is off in $5: $expired"
    aptopts=(--aptopt='Acquire::Check-Valid-Until "false"')
}

# debian_root WHO RELEASE TARGET LOG [MMDEBSTRAP_OPTION...]: makes a root of Debian RELEASE (a
# codename) in TARGET (a folder, or a .tar) with mmdebstrap, as a new machine has it: only
# the essential packages and apt, from the release, its updates and its security archive at
# the addresses debian_mirrors gives (and sets); dpkg in it skips the syncs that a root made
# to be thrown away needs not, and apt its check of the date only where a suite's Release
# file has expired (valid_until_options, whose line begins with WHO). mmdebstrap writes into
# LOG, whose last lines are shown where it fails; the options are the caller's (its --mode,
# its hooks, what the root keeps).
debian_root() {
    local who=$1 release=$2 target=$3 log=$4
    shift 4
    debian_mirrors
    valid_until_options "$mirror" "$security" "$release" "$who" "the $release root"
    if ! mmdebstrap --variant=apt --dpkgopt=force-unsafe-io "${aptopts[@]}" "$@" "$release" "$target" \
            "deb $mirror $release main" "deb $mirror $release-updates main" \
            "deb $security $release-security main" >"$log" 2>&1; then
        tail -n 30 "$log"
        echo "$who: mmdebstrap could not make a $release root from $mirror; the whole log is $log"
        return 1
    fi
}

# The package's testbed (tests/check-autopkgtest) is a root made by debian_root from this
# machine's own release, so this machine's apt cache (/var/cache/apt/archives) holds most of
# the packages it needs, downloaded by ./test's installs and, in a root of tools/in-debian,
# by the root's own making. These two, run as mmdebstrap's hooks with the new root as ROOT,
# put them in its apt cache, linked where they are on the same file system, else copied;
# apt checks each against the archive's checksum, and fetches what is not there.

# seed_essential ROOT: the packages of this machine that every root holds (Essential, or of
# the required priority), for mmdebstrap's setup hook: it then downloads only the others.
seed_essential() {
    local cache=/var/cache/apt/archives file found=0
    mkdir -p "$1$cache"
    while read -r file; do
        [ -f "$cache/$file" ] || continue
        ln -f "$cache/$file" "$1$cache/" 2>/dev/null || cp "$cache/$file" "$1$cache/"
        found=$((found + 1))
    done < <(dpkg-query -W -f='${Package}_${Version}_${Architecture}.deb ${Essential} ${Priority}\n' |
             awk '$2 == "yes" || $3 == "required" { sub(/:/, "%3a", $1); print $1 }')
    echo "seed_essential: $found packages from this machine's apt cache"
}

# seed_wanted ROOT RELATIONS: leaves in ROOT's apt cache exactly the packages that installing
# RELATIONS (as apt-get satisfy takes them) in ROOT would download, for mmdebstrap's customize
# hook; downloaded but not installed. Without what they recommend, as autopkgtest installs a
# test's packages (GNOME Shell recommends the rest of a GNOME desktop).
seed_wanted() {
    local cache=/var/cache/apt/archives file begun=$SECONDS found=0 wanted=0
    rm -f "$1$cache"/*.deb
    # --print-uris: 'URI' FILE SIZE CHECKSUM for each package apt would download.
    while read -r _ file _; do
        wanted=$((wanted + 1))
        [ -f "$cache/$file" ] || continue
        ln -f "$cache/$file" "$1$cache/" 2>/dev/null || cp "$cache/$file" "$1$cache/"
        found=$((found + 1))
    done < <(chroot "$1" apt-get satisfy --no-install-recommends --print-uris -qq "$2")
    chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get satisfy --no-install-recommends --download-only -y -qq "$2" \
        >/dev/null
    echo "seed_wanted: $wanted packages, $found of them from this machine's apt cache, in $((SECONDS - begun)) s"
}

# validate_metainfo FILE: appstreamcli's pedantic validation of an AppStream metainfo file,
# read from its report in YAML (the form it gives for programs: block style up to AppStream
# 1.0, flow style from 1.2, so read by a YAML parser, python3-yaml), which must name nothing
# but the issues accepted here, each for its reason:
# - url-homepage-missing: Pirokel has no web page, and the metainfo names no address it
#   does not have;
# - unknown-tag developer, from a validator older than 1.0 (Debian 12's 0.16): 1.0 names
#   the developer with that tag in place of developer_name, which it deprecates.
# Prints the report where it fails.
validate_metainfo() {
    local report status=0 validator='' issues tag hint refused=0
    report=$(appstreamcli validate --no-net --pedantic --format=yaml "$1" 2>&1) || status=$?
    # The validator's version, then a line "TAG HINT" for each issue; nothing where the report
    # is not one.
    issues=$(/usr/bin/python3 -c '
import sys, yaml
try:
    report = yaml.safe_load(sys.stdin)
    print(report["Validator"])
    for issue in report.get("Issues") or []:
        print(issue["tag"], issue.get("hint", ""))
except Exception:
    pass' <<<"$report")
    validator=$(head -n 1 <<<"$issues")
    while read -r tag hint; do
        case $tag in
        "") ;;
        url-homepage-missing) ;;
        unknown-tag) [ "$hint" = developer ] && dpkg --compare-versions "$validator" lt 1.0 || refused=1 ;;
        *) refused=1 ;;
        esac
    done < <(tail -n +2 <<<"$issues")
    # A failure is only a report of accepted issues.
    if [ -z "$validator" ] || [ "$refused" -ne 0 ] || { [ "$status" -ne 0 ] && [ "$(wc -l <<<"$issues")" -lt 2 ]; }; then
        echo "appstreamcli ${validator:-(no report that YAML reads)} on $1 (status $status):"
        echo "$report"
        return 1
    fi
}
