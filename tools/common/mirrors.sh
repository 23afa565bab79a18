# Sourced by tools/common.sh: the Debian archives this machine's apt uses, and whether their
# Release files are still valid.
# shellcheck shell=bash

# debian_mirrors: prints "MIRROR SECURITY", the addresses of Debian's archive and of its
# security archive that this machine's apt takes its own release from, read from its sources
# (one-line .list files and deb822 .sources files alike); PIROKEL_DEBIAN_MIRROR and
# PIROKEL_DEBIAN_SECURITY_MIRROR outrank them. Fails, naming the variables, where neither says.
debian_mirrors() {
    local codename file line key value types uris suites enabled mirror security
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
    if [ -n "$mirror" ] && [ -n "$security" ]; then
        echo "$mirror $security"
        return 0
    fi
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

# valid_until_options ARRAY MIRROR SECURITY RELEASE WHO WHERE: sets the caller's ARRAY to the
# apt option for mmdebstrap that turns apt's Valid-Until check off where one of the release's
# suites has expired (expired_releases), and only there, saying so in one line that begins with
# WHO ("in-debian") and names WHERE ("this root"); else to nothing.
valid_until_options() {
    local -n options=$1
    local expired
    shift
    options=()
    expired=$(expired_releases "$1" "$2" "$3" | paste -sd';' | sed 's/;/; /g')
    [ -n "$expired" ] || return 0
    echo "$4: expired Release files, so apt's Valid-Until check is off in $5: $expired"
    # shellcheck disable=SC2034 # the caller's array, through the name reference
    options=(--aptopt='Acquire::Check-Valid-Until "false"')
}
