# Sourced by tools/common.sh: Debian roots made by mmdebstrap from the archives of mirrors.sh,
# and their apt caches seeded from this machine's.
# shellcheck shell=bash

# debian_root WHO RELEASE TARGET LOG [MMDEBSTRAP_OPTION...]: makes a root of Debian RELEASE (a
# codename) in TARGET (a folder, or a .tar) with mmdebstrap, as a new machine has it: only
# the essential packages and apt, from the release, its updates and its security archive at
# the addresses debian_mirrors gives; dpkg in it skips the syncs that a root made
# to be thrown away needs not, and apt its check of the date only where a suite's Release
# file has expired (valid_until_options, whose line begins with WHO). mmdebstrap writes into
# LOG, whose last lines are shown where it fails; the options are the caller's (its --mode,
# its hooks, what the root keeps).
debian_root() {
    local who=$1 release=$2 target=$3 log=$4 mirrors mirror security aptopts
    shift 4
    mirrors=$(debian_mirrors) || return
    read -r mirror security <<<"$mirrors"
    valid_until_options aptopts "$mirror" "$security" "$release" "$who" "the $release root"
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
