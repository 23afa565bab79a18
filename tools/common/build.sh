# Sourced by tools/common.sh: the builds, and the copy of the tree that a package or a root is
# built from.
# shellcheck shell=bash

# build PRESET [NICENESS]: configure and build everything with a preset of CMakePresets.json,
# in its own folder build/PRESET, so the builds never reconfigure each other; at that
# niceness where given (nice's adjustment: 19, the lowest priority).
build() {
    local preset=$1 nice=(nice -n "${2:-0}")
    "${nice[@]}" cmake --preset "$preset" >/dev/null
    "${nice[@]}" cmake --build --preset "$preset" ${PIROKEL_BUILD_JOBS:+--parallel "$PIROKEL_BUILD_JOBS"}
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
