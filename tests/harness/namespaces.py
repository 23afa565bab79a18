# SPDX-License-Identifier: MIT
"""A check run again in process ids and mounts of its own (unshare), so that every process its
session starts ends with it, its mounts are seen by nothing else, and Orca finds no other Orca
of the same user among the processes: the player's own screen reader, or the session's of
another check beside it, would keep the session's from starting.

The run inside is told by a mark in its environment, which it takes away at once, so that
nothing started from there inherits it: a session within a session makes namespaces anew.
"""
import os
import subprocess
import sys

from harness import processes

MARK = "PIROKEL_HARNESS_RUN"


def entered():
    """The mark of the run that run_inside started: "inside", "user", or None for the first run."""
    return os.environ.pop(MARK, None)


def run_inside(arguments, mark="inside"):
    """Runs this program again with the arguments, in namespaces of its own; returns its status.
    Root needs no user namespace, and in a chroot (a package's testbed) may make none; nor may it
    make / private there, where it is no mount point, and its mounts stay in the testbed's own
    namespace then. Another user's run maps the user to itself in a user namespace."""
    options = ["--pid", "--fork", "--kill-child", "--mount-proc"]
    if os.getuid() == 0:
        private = subprocess.run(["mountpoint", "-q", "/"]).returncode == 0
        options += ["--mount", "--propagation", "private" if private else "unchanged"]
    else:
        options.insert(0, "--map-current-user")
    command = ["unshare", *options, "--", sys.executable, os.path.abspath(sys.argv[0]), *arguments]
    return subprocess.run(command, env=dict(os.environ, **{MARK: mark}),
                          preexec_fn=processes.end_with_parent).returncode


def mount_private(user=None):
    """Inside, as root: an empty /run/systemd, so that the session runs as one of its own and no
    part of the machine's logind answers it; for a user's session, the runtime folder that a login
    makes (/run/user/UID) too."""
    if os.path.isdir("/run/systemd"):
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=755", "pirokel-session", "/run/systemd"], check=True)
    if user is not None:
        os.makedirs("/run/user", exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=755", "pirokel-session", "/run/user"], check=True)


def as_user(user, arguments, kept):
    """Inside, as root: becomes the user, with this program and the arguments, as a login gives the
    user a session: their home, the runtime folder /run/user/UID, the PATH that /etc/profile gives
    them, and nothing else of this environment but the variables named in kept."""
    import pwd
    entry = pwd.getpwnam(user)
    runtime = f"/run/user/{entry.pw_uid}"
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    os.chown(runtime, entry.pw_uid, entry.pw_gid)
    become = ["setpriv", f"--reuid={entry.pw_uid}", f"--regid={entry.pw_gid}", "--init-groups"]
    path = subprocess.run([*become, "env", "-i", f"HOME={entry.pw_dir}", "/bin/sh", "-c",
                           '. /etc/profile >/dev/null 2>&1; printf %s "$PATH"'],
                          capture_output=True, text=True, check=True).stdout
    before = os.environ.get("PIROKEL_GNOME_PATH_BEFORE")
    if before:
        path = f"{before}:{path}"
    variables = [f"{name}={os.environ[name]}" for name in kept if name in os.environ]
    os.chdir(entry.pw_dir)
    command = [*become, "env", "-i", f"HOME={entry.pw_dir}", f"USER={user}", f"LOGNAME={user}",
               f"SHELL={entry.pw_shell}", f"PATH={path}", f"XDG_RUNTIME_DIR={runtime}", f"{MARK}=user", *variables,
               sys.executable, os.path.abspath(sys.argv[0]), *arguments]
    os.execvp(command[0], command)
