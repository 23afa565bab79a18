# SPDX-License-Identifier: MIT
"""KDE Plasma's compositor, KWin, on Wayland as a desktop for the checks: the game is a native
Wayland client of a KWin of its own, whose windows, focus and keys the check reads and sends.

KWin draws with OpenGL only on a DRM device; where there is none (a root or namespace without
/dev/dri, as CI's), it composes in software (QPainter), and its screenshot interface, an
effect that needs OpenGL, is not there. So KWin runs in a window of a virtual X display
(Xvfb) of its own, its X11 windowed back end: the display's picture is KWin's whole screen,
and a key sent to the display through XTest reaches KWin's keyboard, which gives it to the
focused Wayland window, as a real keyboard's would. Neither needs /dev/uinput nor KWin's
permission for a privileged protocol.

Windows are read by a KWin script, loaded over D-Bus (org.kde.kwin.Scripting), that tells
this object of every change of KWin's windows (a window added, removed, activated, a title or
a frame changed) by a call back over the session bus: a wait reads the latest word, woken by
the next, never by a fixed sleep.
"""
import contextlib
import json
import os
import shlex
import shutil
import signal
import subprocess
import time

from gi.repository import Gio, GLib

from harness import processes, stages
from harness.patience import PATIENCE, wait

KWIN = "org.kde.KWin"
INTERFACE = "org.pirokel.KdeRunner"
PATH = "/org/pirokel/KdeRunner"
# The desktop portal (Qt asks it for the desktop's settings) and Plasma's back end of it.
PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_KDE = "org.freedesktop.impl.portal.desktop.kde"
ACTIVATED = (PORTAL, PORTAL_KDE, "org.freedesktop.impl.portal.PermissionStore", "org.freedesktop.portal.Documents")
ACTIVATION = ("WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "XDG_SESSION_DESKTOP",
              "XDG_CONFIG_HOME", "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME")
INTROSPECTION = f"""<node><interface name="{INTERFACE}">
  <method name="Windows"><arg type="s" name="json" direction="in"/></method>
</interface></node>"""

# The script KWin runs: on every change of its normal windows it sends the whole list, as JSON,
# to the runner's object. A window's class tells an X11 client (through Xwayland) from a
# native Wayland one: KWin's scripting has no property for it. The frame is the window as
# KWin draws it, with its title bar, in whole pixels of the screen.
WATCHER = """
function frame(w) {
    const g = w.frameGeometry;
    return [Math.round(g.x), Math.round(g.y), Math.round(g.width), Math.round(g.height)];
}
function client(w) {
    const g = w.clientGeometry;
    return [Math.round(g.x), Math.round(g.y), Math.round(g.width), Math.round(g.height)];
}
function report() {
    const shown = workspace.windowList().filter(w => w.normalWindow && !w.deleted).map(w => ({
        id: w.internalId.toString(), title: w.captionNormal, focus: w.active,
        wayland: !String(w).startsWith("KWin::X11Window"), frame: frame(w), client: client(w)}));
    callDBus(SERVICE, PATH, INTERFACE, "Windows", JSON.stringify(shown));
}
function watch(w) {
    w.captionNormalChanged.connect(report);
    w.frameGeometryChanged.connect(report);
    if (w.clientGeometryChanged)
        w.clientGeometryChanged.connect(report);
    w.activeChanged.connect(report);
}
workspace.windowList().forEach(watch);
workspace.windowAdded.connect(w => { watch(w); report(); });
workspace.windowRemoved.connect(report);
workspace.windowActivated.connect(report);
report();
"""

# A script that gives one window the focus, as a click on it would.
FOCUSER = """
const found = workspace.windowList().filter(w => w.internalId.toString() === ID);
if (found.length) {
    workspace.activeWindow = found[0];
}
"""


def Until(test, what, seconds=PATIENCE):
    """What test() gives once it holds, with GLib's main loop run between looks, which delivers
    KWin's calls; fails with what was awaited (a text, or a function that gives it then) after
    seconds."""
    context = GLib.MainContext.default()

    def heard():
        while context.pending():
            context.iteration(False)
        return test()
    found = wait(heard, seconds, 0.02)
    if not found:
        raise RuntimeError(f"{what() if callable(what) else what} within {seconds:g} s")
    return found


def Ini(sections):
    """The text of a KDE configuration file from {group: {key: value}}."""
    return "".join(f"[{group}]\n" + "".join(f"{key}={value}\n" for key, value in entries.items()) + "\n"
                   for group, entries in sections.items())


class KdeDesktop:
    word = "kde"
    name = "KDE Plasma (KWin on Wayland)"
    gives_focus = True  # KWin focuses a new window, and the window of a closed message

    def __init__(self, folder, *, settings=None, size=(1024, 768), compositor_environment=None):
        """folder is the session's own, for its logs, sockets and configuration; settings,
        {file: {group: {key: value}}}, are written into its configuration before KWin starts
        (kwinrc's [Plugins] zoomEnabled=true, say); compositor_environment, variables for KWin
        alone (KWIN_WAYLAND_ZOOM_FORCE_LEGACY_FOCUS_TRACKING=1, say)."""
        self.folder = os.path.abspath(folder)
        self.settings = settings or {}
        self.compositor_environment = compositor_environment or {}
        self.size = size
        self.windows = []
        self.bus = None
        self.display = None
        self.keyboard = None

    # The stages of the session, each ending what it started.

    @contextlib.contextmanager
    def Process(self, command, log, environment):
        """Starts command with its output in log; stops it at the end, killed where it has
        not ended PATIENCE / 6 seconds after it was asked to."""
        with open(os.path.join(self.folder, log), "ab") as output:
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                       env=environment, start_new_session=True)
        try:
            yield process
        finally:
            processes.stop(process, PATIENCE / 6)

    @contextlib.contextmanager
    def XDisplay(self):
        """A virtual X display of its own for KWin's window (harness/stages.py)."""
        width, height = self.size
        with stages.xvfb(self.folder, ["-screen", "0", f"{width}x{height}x24"]) as display:
            self.display = display
            yield display

    def Environment(self):
        """What a client of the session needs, as Plasma's login gives it."""
        runtime = os.path.join(self.folder, "runtime")
        config = os.path.join(self.folder, "config")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.makedirs(config, exist_ok=True)
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}
        environment.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, WAYLAND_DISPLAY="wayland-kde",
                           XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_DESKTOP="KDE",
                           KDE_FULL_SESSION="true", KDE_SESSION_VERSION="6", DESKTOP_SESSION="plasma")
        # Qt's KDE platform theme, where plasma-integration installed it: the look, fonts and
        # dialogs of a Plasma session.
        if any(os.path.exists(os.path.join(folder, "platformthemes", "KDEPlasmaPlatformTheme6.so"))
               for folder in QtPluginFolders()):
            environment["QT_QPA_PLATFORMTHEME"] = "kde"
        return environment

    def Configure(self, config):
        # The checks' keys are pressed and released by a script, which a loaded machine may hold
        # up between the two past the repeat delay, and the key would be typed again: KWin tells
        # its clients not to repeat, and repeats nothing itself. KWin 6.7 sends repeated keys of
        # its own to clients that take them (wl_keyboard 10, as Qt 6.11 does), and with a rate
        # of 0 it still repeats once a delay; only a delay of 0 stops that.
        files = {"kcminputrc": {"Keyboard": {"KeyRepeat": "nothing", "RepeatDelay": "0"}}}
        for name, sections in self.settings.items():
            for group, entries in sections.items():
                files.setdefault(name, {}).setdefault(group, {}).update(entries)
        for name, sections in files.items():
            with open(os.path.join(config, name), "w") as file:
                file.write(Ini(sections))

    @contextlib.contextmanager
    def Compositor(self, environment):
        """KWin on Wayland in a window of the X display, once its Wayland socket and its
        D-Bus interface are there."""
        width, height = self.size
        command = ["kwin_wayland", "--x11-display", self.display, "--socket", environment["WAYLAND_DISPLAY"],
                   "--width", str(width), "--height", str(height), "--no-lockscreen"]
        kwin_environment = dict(environment, DISPLAY=self.display, **self.compositor_environment)
        with self.Process(command, "kwin.log", kwin_environment) as kwin:
            socket = os.path.join(environment["XDG_RUNTIME_DIR"], environment["WAYLAND_DISPLAY"])

            def Started():
                if kwin.poll() is not None:
                    raise RuntimeError(f"KWin ended with status {kwin.returncode}: see {self.folder}/kwin.log")
                return os.path.exists(socket) and self.HasOwner(KWIN)
            Until(Started, "KWin did not start")
            yield kwin

    def Activation(self, environment):
        """Hands the session's variables to the session bus for what it starts on a call (the
        portal's permission store, Plasma's portal back end), as Plasma's start does: they
        then find KWin's display and know the desktop. The bus keeps them after the session."""
        names = [key for key in ACTIVATION if key in environment]
        self.Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment",
                  GLib.Variant("(a{ss})", ({key: environment[key] for key in names},)))

    @contextlib.contextmanager
    def Services(self, environment, services):
        """Starts each of the D-Bus services (their names) that is installed and whose name
        nobody holds, as the session bus would start it, and waits until it holds its name."""
        with contextlib.ExitStack() as stack:
            for name in services:
                command = ServiceProgram(name)
                if not command or self.HasOwner(name):
                    continue
                program = os.path.basename(command[0])
                process = stack.enter_context(self.Process(command, f"{program}.log", environment))

                # KWin asks for the portal as it starts, and the bus may have started one for
                # it meanwhile: this one then ends, and that one holds the name.
                def Started(process=process, name=name, program=program):
                    if self.HasOwner(name):
                        return True
                    if process.poll() is not None:
                        raise RuntimeError(f"{program} ended with status {process.returncode}: see {self.folder}")
                    return False
                Until(Started, f"{program} did not take {name}")
            yield

    @contextlib.contextmanager
    def Activated(self, names):
        """Ends, at its close, what the session bus started meanwhile for the D-Bus names, for
        the session: KWin asks for the portal as it starts, and the portal for its permission
        store, so the bus starts them, and they would outlive the session, with its variables."""
        unowned = [name for name in names if not self.HasOwner(name)]
        try:
            yield
        finally:
            for name in unowned:
                if not self.HasOwner(name):
                    continue
                pid = self.Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)))[0]
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGTERM)
                    # The bus, its parent, reaps it: awaited until the name is free.
                    try:
                        Until(lambda: not self.HasOwner(name), f"{name} was not given up", PATIENCE / 6)
                    except RuntimeError:
                        os.kill(pid, signal.SIGKILL)

    @contextlib.contextmanager
    def Watcher(self):
        """The KWin script that tells this object of KWin's windows."""
        registration = self.bus.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(INTROSPECTION).interfaces[0],
                                                self.Called, None, None)
        try:
            script = self.Script("watcher", WATCHER, SERVICE=self.bus.get_unique_name(), PATH=PATH, INTERFACE=INTERFACE)
            Until(lambda: self.heard, "KWin's script did not report its windows")
            try:
                yield
            finally:
                self.Unload(script)
        finally:
            self.bus.unregister_object(registration)

    @contextlib.contextmanager
    def session(self):
        os.makedirs(self.folder, exist_ok=True)
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.heard = False
        environment = self.Environment()
        self.Configure(environment["XDG_CONFIG_HOME"])
        self.Activation(environment)
        # Plasma's back end of the portal is a Wayland client: both once KWin is there.
        with self.Activated(ACTIVATED), self.XDisplay(), self.Compositor(environment), self.Services(environment, [PORTAL_KDE, PORTAL]), \
                self.Watcher():
            from harness.xkeys import Keyboard
            self.keyboard = Keyboard(self.display)
            try:
                yield dict(environment)
            finally:
                self.keyboard.display.close()
                self.keyboard = None

    # The session's D-Bus.

    def Call(self, service, path, interface, method, parameters, timeout=PATIENCE):
        return self.bus.call_sync(service, path, interface, method, parameters, None, Gio.DBusCallFlags.NONE,
                                  int(timeout * 1000), None).unpack()

    def HasOwner(self, name):
        return self.Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                         GLib.Variant("(s)", (name,)))[0]

    def Called(self, connection, sender, path, interface, method, parameters, invocation):
        self.windows = json.loads(parameters.unpack()[0])
        self.heard = True
        invocation.return_value(None)

    def Script(self, name, text, **values):
        """Loads and runs a KWin script of the text, its constants set from values; its name."""
        name = f"pirokel-{name}-{time.monotonic_ns()}"
        path = os.path.join(self.folder, name + ".js")
        with open(path, "w") as file:
            file.write("".join(f"const {key} = {json.dumps(value)};\n" for key, value in values.items()) + text)
        number = self.Call(KWIN, "/Scripting", "org.kde.kwin.Scripting", "loadScript", GLib.Variant("(ss)", (path, name)))[0]
        if number < 0:
            raise RuntimeError(f"KWin did not load the script {path}")
        self.Call(KWIN, f"/Scripting/Script{number}", "org.kde.kwin.Script", "run", None)
        return name

    def Unload(self, name):
        self.Call(KWIN, "/Scripting", "org.kde.kwin.Scripting", "unloadScript", GLib.Variant("(s)", (name,)))

    # What a check asks.

    def pump(self):
        """Takes in what KWin has told since the last look."""
        Until(lambda: True, "nothing")

    def press(self, chord, hold=0.06):
        """Presses and releases the chord's keys, each held for hold seconds."""
        self.keyboard.press(chord, delay=hold)

    def window(self, title):
        """The window of that title once KWin shows it with the focus: {title, focus, wayland,
        frame: [x, y, width, height], client: [x, y, width, height], id}."""
        return Until(lambda: next((w for w in self.windows if w["title"] == title and w["focus"]), None),
                     lambda: f"no window {title!r} had the focus (KWin's windows: {self.windows})")

    def focus(self, window):
        script = self.Script("focus", FOCUSER, ID=window["id"])
        try:
            Until(lambda: any(w["id"] == window["id"] and w["focus"] for w in self.windows),
                  f"KWin did not give {window['title']!r} the focus")
        finally:
            self.Unload(script)

    def picture(self, path):
        """The whole screen, as KWin composes it, as a PNG file."""
        subprocess.run(["import", "-display", self.display, "-window", "root", "png:" + path], check=True,
                       timeout=PATIENCE)


def QtPluginFolders():
    """Where Qt 6 looks for its plugins, as qtpaths6 says, or Debian's place."""
    qtpaths = shutil.which("qtpaths6") or shutil.which("qtpaths")
    if qtpaths:
        found = subprocess.run([qtpaths, "--query", "QT_INSTALL_PLUGINS"], capture_output=True, text=True).stdout.strip()
        if found:
            return [found]
    machine = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], capture_output=True, text=True).stdout.strip()
    return [f"/usr/lib/{machine}/qt6/plugins"] if machine else []


def ServiceProgram(name):
    """The command that the session bus runs for the D-Bus name, from the name's service file
    (dbus-1/services/NAME.service of the data folders), or None where none is installed."""
    for folder in (os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share").split(":"):
        path = os.path.join(folder, "dbus-1", "services", name + ".service")
        with contextlib.suppress(OSError), open(path) as file:
            for line in file:
                if line.startswith("Exec="):
                    return shlex.split(line[len("Exec="):].strip())
    return None
