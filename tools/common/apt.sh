# Sourced by tools/common.sh: apt, run as root and waited for where another program holds its
# locks, and the packages installed with it that are not installed yet.
# shellcheck shell=bash

# as_root COMMAND...: runs COMMAND as root, through sudo for any other user.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# How long the scripts wait for another program's apt (PackageKit, unattended-upgrades, a
# second terminal) to let go of apt's locks, in seconds; PIROKEL_APT_WAIT outranks it.
apt_wait=${PIROKEL_APT_WAIT:-600}

# apt_lock_holder: "PID (NAME)" of a process that holds one of apt's locks, dpkg's (which an
# install holds from start to end) or the package lists' (which an update holds), from the
# kernel's table of locks; nothing where none is held.
apt_lock_holder() {
    local lock ids=() pid
    for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock; do
        # As /proc/locks names a file: MAJOR:MINOR:INODE, the device's numbers in hex.
        [ -e "$lock" ] && ids+=("$(stat -c '%Hd %Ld %i' "$lock" | awk '{ printf "%02x:%02x:%s", $1, $2, $3 }')")
    done
    [ ${#ids[@]} -gt 0 ] || return 0
    # ID: POSIX ADVISORY WRITE PID FILE START END; a waiter's line has "->" after its ID.
    pid=$(awk -v ids="${ids[*]}" '
        BEGIN { split(ids, list, " "); for (i in list) wanted[list[i]] = 1 }
        $2 != "->" && ($6 in wanted) { print $5; exit }' /proc/locks)
    [ -z "$pid" ] || echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo "not ours to see"))"
}

# await_apt: returns once no other program holds apt's locks, having said once that it waits
# and for which process; past apt_wait seconds it says so and fails, having installed nothing.
await_apt() {
    local holder begun=$SECONDS said=
    while holder=$(apt_lock_holder) && [ -n "$holder" ]; do
        if [ $((SECONDS - begun)) -ge "$apt_wait" ]; then
            echo "apt is still held by process $holder after $apt_wait s, so nothing was installed: run this again once it has finished" >&2
            return 1
        fi
        [ -n "$said" ] || echo "Waiting for apt, which process $holder holds (at most $apt_wait s)"
        said=1
        sleep 1
    done
}

# apt_install COMMAND ARGUMENT...: runs "apt-get COMMAND -y ARGUMENT..." as root, quietly and
# without questions, the package lists brought up to date first, once in a run of the script;
# each once another program's apt has let go (await_apt), and apt-get's own wait for dpkg's
# lock, where one takes it in between, bounded alike. apt_updated is that once's memo, this
# function's own, which no caller reads.
apt_install() {
    if [ -z "${apt_updated:-}" ]; then
        await_apt || return
        as_root apt-get update -qq || return
    fi
    apt_updated=1
    await_apt || return
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$apt_wait" "$1" -y -qq "${@:2}" >/dev/null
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
