"""What the scripts that read the window over AT-SPI share: finding the program and its
controls on the accessibility bus, and letting its events come in."""
import sys
import time

import pyatspi
from gi.repository import GLib


def find_app(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.2)
    sys.exit("FAIL: the program did not appear on the accessibility bus")


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        context.iteration(False)
        time.sleep(0.01)
