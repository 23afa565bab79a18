# Sourced by tools/common.sh: a script run again inside namespaces of its own, once.
# shellcheck shell=bash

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
