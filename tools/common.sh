# Sourced by the project's shell scripts: the lists of packages they install and the
# functions they share, each described where it stands.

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

# What building and showing the game needs: rsvg-convert draws the icons from their SVG, and
# Liberation Sans stands in for the designed face. What it wants: fonts-wine, which holds the
# designed face, where the archive has it (Debian 12 and 13 do; testing may not).
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libxcb1-dev fonts-liberation librsvg2-bin)
WANTED_PACKAGES=(fonts-wine)
# What a headless GNOME Shell session on Wayland needs (tools/gnome-display): the shell, its
# Xwayland (which Orca needs beside Wayland), its desktop portal (which tells Qt the title
# bar's buttons), Qt's Wayland platform, and Python's GObject for the shell's D-Bus interfaces.
GNOME_PACKAGES=(gnome-shell xwayland xdg-desktop-portal-gnome qt6-wayland python3-gi python3-xlib imagemagick)

# build PRESET: configure and build everything with a preset of CMakePresets.json, in its
# own folder build/PRESET, so the builds never reconfigure each other.
build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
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
