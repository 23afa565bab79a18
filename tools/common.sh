# The one file the project's scripts source, by bash: the tree's place, and the functions of
# tools/common/, one file a job, each function described where it stands.
# shellcheck shell=bash

# The tree these scripts belong to, whatever folder the script that sources this runs in.
pirokel_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# apt, its locks and the installs (apt.sh); the control files in debian/ read (control.sh);
# what the scripts install from them (packages.sh); the builds (build.sh); a script run again
# in namespaces of its own (namespaces.sh); Debian's archives (mirrors.sh) and the roots made
# from them (roots.sh).
# shellcheck source=tools/common/apt.sh
. "$pirokel_tree/tools/common/apt.sh"
# shellcheck source=tools/common/control.sh
. "$pirokel_tree/tools/common/control.sh"
# shellcheck source=tools/common/packages.sh
. "$pirokel_tree/tools/common/packages.sh"
# shellcheck source=tools/common/build.sh
. "$pirokel_tree/tools/common/build.sh"
# shellcheck source=tools/common/namespaces.sh
. "$pirokel_tree/tools/common/namespaces.sh"
# shellcheck source=tools/common/mirrors.sh
. "$pirokel_tree/tools/common/mirrors.sh"
# shellcheck source=tools/common/roots.sh
. "$pirokel_tree/tools/common/roots.sh"
