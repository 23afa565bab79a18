# SPDX-License-Identifier: MIT
"""The processes a session starts, read from /proc, and how they are ended."""
import ctypes
import glob
import os
import re
import signal
import socket
import subprocess



def state(pid):
    """(state letter, parent's pid) of a process, or None where there is no such process."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()  # past the name, which may hold spaces
    except (OSError, IndexError):
        return None
    return fields[0], int(fields[1])


def children(pid):
    """The processes whose parent is pid."""
    found = []
    for folder in glob.glob("/proc/[0-9]*"):
        child = int(folder[len("/proc/"):])
        read = state(child)
        if read is not None and read[1] == pid:
            found.append(child)
    return found


def program(pid):
    try:
        return os.readlink(f"/proc/{pid}/exe")
    except OSError:
        return None


def forks(pid):
    """The processes that pid forked and that still run its program. A fork that is to start
    another program becomes it at once; GNOME Shell 43 runs a function of its JavaScript in the
    fork before that (to start ibus-daemon, early in its start), and the fork may wait there for
    ever on a lock that another thread of the shell held when it forked."""
    own = program(pid)
    return [child for child in children(pid) if own is not None and program(child) == own]


def kill_tree(pid):
    """Kills the process and every process under it."""
    for child in children(pid):
        kill_tree(child)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def stop(process, seconds=10):
    """Asks a started process (a subprocess.Popen) to end, and kills it where it has not ended
    within seconds: GNOME Shell 43 has been seen to wait for ever on a child it forked while it
    ended. Returns its status."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
    return process.wait()


def end_with_parent():
    """For subprocess's preexec_fn: the child is killed when the process that started it ends,
    however it ends (a CTest time-out kills the check, not what the check runs)."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def unlock_displays(pid):
    """Removes the lock files (and sockets) that the X displays of the killed process pid left in
    /tmp. Every X server checks another's lock file by the process id in it, which in another
    session's PID namespace may well be a process: so a left lock would count as taken by every
    later shell on this machine, which gives up after 50. A lock that holds the same id but whose
    display still answers is another session's."""
    for lock in glob.glob("/tmp/.X*-lock"):
        try:
            with open(lock) as file:
                if file.read().strip() != str(pid):
                    continue
        except OSError:
            continue
        display = re.fullmatch(r"/tmp/\.X(\d+)-lock", lock).group(1)
        with socket.socket(socket.AF_UNIX) as server:
            try:
                server.connect(f"\0/tmp/.X11-unix/X{display}")
                continue
            except OSError:
                pass
        for path in (lock, f"/tmp/.X11-unix/X{display}"):
            try:
                os.remove(path)
            except OSError:
                pass
