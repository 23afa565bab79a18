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


def role_words(app):
    """What a screen reader calls the app's objects, in the language of this process: the word
    for each role found, and a notification's, by role."""
    from gi.repository import Atspi
    words = {}
    stack = [app]
    while stack:
        node = stack.pop()
        words.setdefault(int(node.getRole()), node.get_localized_role_name())
        stack.extend(child for child in node if child is not None)
    # Newer AT-SPI names a role without an object of it; older ones ask the object's program.
    if hasattr(Atspi, "role_get_localized_name"):
        words[int(Atspi.Role.NOTIFICATION)] = Atspi.role_get_localized_name(Atspi.Role.NOTIFICATION)
    return words


if __name__ == "__main__" and sys.argv[1:] == ["roles"]:
    import json
    import locale
    locale.setlocale(locale.LC_ALL, "")
    found = role_words(find_app("pirokel"))
    print(json.dumps({"push button": found[int(pyatspi.ROLE_PUSH_BUTTON)], "all": sorted(set(found.values()))}))
