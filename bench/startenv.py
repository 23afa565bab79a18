"""The environment every measured program starts in, the same for each: the X display of
the measure, C.UTF-8, a home and runtime folder of the measure's own and no session bus, so
neither the account's desktop settings nor a screen reader's bus change what is measured;
the CPU time a measured program has used; and whether a drawing touches a window."""
import glob
import os


def environment(folder):
    home = os.path.join(folder, "home")
    runtime = os.path.join(folder, "runtime")
    for path in (home, runtime):
        os.makedirs(path, exist_ok=True)
    os.chmod(runtime, 0o700)
    env = {
        "PATH": "/usr/bin:/bin",
        "HOME": home,
        "XDG_RUNTIME_DIR": runtime,
        "LANG": "C.UTF-8",
        "QT_QPA_PLATFORM": "xcb",
        "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(runtime, "no-bus"),
        "DISPLAY": os.environ["DISPLAY"],
    }
    if "XAUTHORITY" in os.environ:
        env["XAUTHORITY"] = os.environ["XAUTHORITY"]
    return env


def cpu_seconds(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def overlaps(a, b):
    """Whether two rectangles, each (x, y, width, height), share a pixel."""
    (ax, ay, aw, ah), (bx, by, bw, bh) = a, b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah
