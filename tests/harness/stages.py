# SPDX-License-Identifier: MIT
"""The stages a check's session is made of, each a context manager that starts its piece, sets
what a client needs of it in this process's environment (which what the check starts inherits)
and, on leaving, ends what it started and sets the environment back. A runner nests them in the
order they depend on each other; leaving, they end in the reverse order.
"""
import contextlib
import os
import shutil
import subprocess
import time

from harness import processes
from harness.patience import PATIENCE, wait


@contextlib.contextmanager
def environment(**changes):
    """The variables set (or, given None, unset) for as long as the stage lasts."""
    before = {name: os.environ.get(name) for name in changes}

    def put(values):
        for name, value in values.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
    put(changes)
    try:
        yield
    finally:
        put(before)


def remove(folder):
    """Removes the folder. What a desktop mounts in its folders may outlive the session: GNOME's
    document portal keeps its FUSE folder mounted in the runtime folder until it notices that its
    bus is gone, and the removal fails on it meanwhile: so it is tried again, for five seconds,
    with whatever is still mounted there unmounted."""
    def removed():
        # A FUSE folder whose server has gone answers with an error of the connection, which
        # rmtree raises even where told to ignore errors (Python 3.11's fstat of the folder).
        with contextlib.suppress(OSError):
            shutil.rmtree(folder)
        if not os.path.exists(folder):
            return True
        mounts = subprocess.run(["findmnt", "-rn", "-o", "TARGET"], capture_output=True, text=True).stdout.split()
        for target in sorted((m for m in mounts if m.startswith(folder + "/")), reverse=True):
            if subprocess.run(["umount", "-l", target], capture_output=True).returncode != 0:
                subprocess.run(["fusermount3", "-uz", target], capture_output=True)
        return False
    if not wait(removed, 5):
        # What is left is the machine's to clean up, not a fault of the check's.
        try:
            shutil.rmtree(folder)
        except OSError as error:
            print(f"the session's folder {folder} could not be removed: {error}")


@contextlib.contextmanager
def home(folder):
    """A home and XDG folders of the session's own, empty, under folder, with nothing of this
    machine's own sessions or settings."""
    places = {"HOME": "home", "XDG_CONFIG_HOME": "config", "XDG_DATA_HOME": "data", "XDG_CACHE_HOME": "cache",
              "XDG_RUNTIME_DIR": "runtime"}
    paths = {name: os.path.join(folder, place) for name, place in places.items()}
    for path in list(paths.values()) + [os.path.join(folder, "speech-dispatcher")]:
        remove(path)
        os.makedirs(path)
    os.chmod(paths["XDG_RUNTIME_DIR"], 0o700)
    with environment(**paths, QT_QPA_PLATFORMTHEME=None, QT_STYLE_OVERRIDE=None, QT_SCALE_FACTOR=None,
                     QT_FONT_DPI=None, QT_SCREEN_SCALE_FACTORS=None):
        yield


@contextlib.contextmanager
def speech(folder):
    """Speech for the session's screen reader: speech-dispatcher, which its first client starts,
    set to speak with espeak-ng into libao's null driver, so speech runs whole without a sound
    card, and to log into folder. The user's speech-dispatcher configuration (in the session's
    home) takes the place of the machine's whole."""
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "speechd.conf"), "w") as conf:
        conf.write(f'LogLevel 3\nLogDir "{folder}/speech-dispatcher"\nAudioOutputMethod "libao"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n')
    with open(os.path.join(os.environ["HOME"], ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    yield


def _address(process, path, what):
    """The bus's address, once its daemon has written it to path; fails where it ended first."""
    written = wait(lambda: process.poll() is not None or os.path.getsize(path) > 0, interval=0.02)
    with open(path) as file:
        address = file.read().strip()
    if not written or not address:
        raise RuntimeError(f"{what} did not start (dbus-daemon's status: {process.poll()})")
    return address


@contextlib.contextmanager
def _bus(folder, name, arguments, log, variable):
    path = os.path.join(folder, f"{name}-address")
    with open(path, "w") as address, open(log, "a") as chatter:
        daemon = subprocess.Popen(["dbus-daemon", *arguments, "--nofork", "--nopidfile",
                                   f"--print-address={address.fileno()}"], stdin=subprocess.DEVNULL,
                                  stdout=chatter, stderr=chatter, pass_fds=(address.fileno(),))
    try:
        with environment(**{variable: _address(daemon, path, f"the {name} bus")}):
            yield
    finally:
        processes.stop(daemon)


@contextlib.contextmanager
def session_bus(folder, log):
    """A D-Bus session bus, as a login starts it; the services it starts write where it does, into
    log."""
    with _bus(folder, "session", ["--session"], log, "DBUS_SESSION_BUS_ADDRESS"):
        yield


@contextlib.contextmanager
def system_bus(folder, log):
    """A system bus of the session's own, with nothing on it but what the session starts: GNOME
    Shell needs one, and asks logind there for its session where /run/systemd/seats is, so no part
    of the machine's answers it."""
    conf = os.path.join(folder, "system.conf")
    with open(conf, "w") as file:
        file.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={folder}/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
""")
    with _bus(folder, "system", [f"--config-file={conf}"], log, "DBUS_SYSTEM_BUS_ADDRESS"):
        yield


@contextlib.contextmanager
def atspi_bus():
    """The accessibility bus, up and answering: it starts on its first call, which answers once it
    is up. It ends with its session bus."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
    yield


@contextlib.contextmanager
def another_orca(folder):
    """Another Orca running for the same user, as a blind developer's own screen reader does on
    their desktop. Orca refuses to start where "pgrep -u UID -x orca" finds one, so a process of
    that name is all it takes: a copy of sleep, named orca, awaited until pgrep finds it."""
    copy = os.path.join(folder, "orca")
    shutil.copy(shutil.which("sleep"), copy)
    other = subprocess.Popen([copy, "3600"], preexec_fn=processes.end_with_parent)
    try:
        found = wait(lambda: subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                            capture_output=True).returncode == 0)
        if not found:
            raise RuntimeError(f"the other orca is not running after {PATIENCE:g} s")
        yield
    finally:
        processes.stop(other)
        os.remove(copy)


@contextlib.contextmanager
def xvfb(folder, arguments):
    """A virtual X display (Xvfb) of the server arguments, with DISPLAY set to it. Its number is
    chosen by Xvfb itself (-displayfd), where it can listen, and taken once it answers. xvfb-run
    -a guesses a free number from the lock files in /tmp, which another root or a package's
    testbed does not share, though it shares the abstract sockets of the X displays: two of them
    would then try the same display, and one would fail."""
    path, log = os.path.join(folder, "xvfb-display"), os.path.join(folder, "xvfb.log")
    with open(path, "w") as number, open(log, "w") as chatter:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(number.fileno()), "-nolisten", "tcp", *arguments],
                                  stdin=subprocess.DEVNULL, stdout=chatter, stderr=chatter,
                                  pass_fds=(number.fileno(),))
    try:
        # Xvfb writes the number, then a line end, once it takes clients.
        wait(lambda: server.poll() is not None or open(path).read().endswith("\n"), interval=0.05)
        display = open(path).read().strip()
        if server.poll() is not None or not display.isdigit():
            raise RuntimeError(f"Xvfb did not start: {open(log).read().strip()}")
        with environment(DISPLAY=f":{display}", WAYLAND_DISPLAY=None, XAUTHORITY=None):
            yield f":{display}"
    finally:
        processes.stop(server)


def mend_x11_sockets():
    """The folder of Xwayland's sockets as a booted machine makes it, writable by all
    (systemd-tmpfiles): Mutter refuses a folder that is not, and makes one that is not, with
    this umask. A folder left by an earlier session or made by another program under its umask
    is mended (a user's session has it mended by root first)."""
    try:
        os.makedirs("/tmp/.X11-unix", exist_ok=True)
        if os.stat("/tmp/.X11-unix").st_mode & 0o7777 != 0o1777:
            os.chmod("/tmp/.X11-unix", 0o1777)
    except OSError as error:
        raise RuntimeError(f"/tmp/.X11-unix is not writable by all, and could not be made so: {error}")


@contextlib.contextmanager
def x11_sockets():
    mend_x11_sockets()
    yield


class ShellUnstarted(RuntimeError):
    """GNOME Shell did not finish its start: what it started on the session bus before it hung
    stays there, so its next start is in a new session."""


def _started(shell, log):
    """Waits until the shell is whole: once it logs its start; before that, it may still open its
    overview over the first window. Fails where it ended first, where it hung (a fork that has not
    become another program in 10 s), or had not started within 90 s."""
    suspect, since = None, time.monotonic()

    def started():
        nonlocal suspect, since
        with open(log, errors="replace") as file:
            if "GNOME Shell started at" in file.read():
                return True
        if shell.poll() is not None:
            raise ShellUnstarted("GNOME Shell ended before it had started")
        fork = next(iter(processes.forks(shell.pid)), None)
        if fork is None or fork != suspect:
            suspect, since = fork, time.monotonic()
        elif time.monotonic() - since >= 10:
            raise ShellUnstarted(f"GNOME Shell hung in its start: its fork {fork} has not become another "
                                 "program in 10 s")
        return False
    if not wait(started, 90):
        raise ShellUnstarted("GNOME Shell had not started after 90 s")


@contextlib.contextmanager
def headless_shell(folder, monitor):
    """A headless GNOME Shell on Wayland with one virtual monitor of monitor's size (WIDTHxHEIGHT),
    in unsafe mode, so that the checks may read the windows' places and the screen
    (harness/gnome_shell.py). The session's variables are set as GNOME's login gives them
    (WAYLAND_DISPLAY, DISPLAY and XAUTHORITY for the shell's Xwayland, XDG_SESSION_TYPE=wayland,
    XDG_CURRENT_DESKTOP=GNOME), so Qt picks its Wayland platform by itself. The overview, in which
    the shell starts, is closed, as a player's first Escape would."""
    from harness import gnome_shell  # GObject's Python, which only a GNOME session needs
    log = os.path.join(folder, "shell.log")
    # The checks' keys are pressed and released by a script, which a loaded machine may hold up
    # between the two past the repeat delay, and the shell (or Xwayland, for an X11 client) would
    # type the key again: the keys repeat only as the script presses them.
    subprocess.run(["gsettings", "set", "org.gnome.desktop.peripherals.keyboard", "repeat", "false"], check=True)
    with environment(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="GNOME", DISPLAY=None, WAYLAND_DISPLAY=None,
                     QT_QPA_PLATFORM=None, GNOME_SHELL_LOG=log), open(log, "w") as output:
        shell = subprocess.Popen(["gnome-shell", "--headless", "--wayland", "--unsafe-mode", "--virtual-monitor",
                                  monitor, "--mode=user"], stdin=subprocess.DEVNULL, stdout=output, stderr=output)
        try:
            try:
                _started(shell, log)
            except ShellUnstarted:
                with open(log, errors="replace") as file:
                    print("GNOME Shell did not start; its log:", *file.readlines()[-30:], sep="\n  ", end="")
                processes.kill_tree(shell.pid)
                raise
            variables = {name: gnome_shell.evaluate(f"GLib.getenv('{name}')") or None
                         for name in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY")}
            with environment(**variables):
                # As root, the shell warns in a notification that a privileged user runs the
                # session, over the windows; a player's shell, run as the player, has none.
                gnome_shell.evaluate("Main.messageTray.getSources().forEach(s => s.destroy())")
                gnome_shell.evaluate("Main.overview.hide()")
                if not wait(lambda: gnome_shell.evaluate("Main.overview.visible") is False):
                    raise RuntimeError("the shell's overview did not close")
                yield
        finally:
            processes.stop(shell)
            processes.unlock_displays(shell.pid)
