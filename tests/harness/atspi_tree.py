"""What the scripts that read the window over AT-SPI share: finding the program and its
controls on the accessibility bus, and letting its events come in."""
import sys
import time

import pyatspi
from gi.repository import GLib
from harness.patience import PATIENCE, wait


def find_app(name, seconds=PATIENCE):
    """The program's own application on the bus: Qt's. (In GNOME, Qt's GTK theme starts GTK in
    the program, which shows an application of the same name there too, with no windows.)"""
    found = wait(lambda: next((app for app in pyatspi.Registry.getDesktop(0) if app is not None and
                               app.name.lower() == name and app.get_toolkit_name() == "Qt"), None), seconds, 0.2)
    if found is None:
        sys.exit("FAIL: the program did not appear on the accessibility bus")
    return found


def find(node, role, name):
    """The object of the role (a pyatspi ROLE_ constant: the role's name differs between
    AT-SPI's versions) with the name, at or under node."""
    if node.getRole() == role and node.name == name:
        return node
    for child in node:
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def press(node):
    """Asks for the control's press (or toggle) action; returns when the program answers."""
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() in ("press", "toggle", "click"):
            actions.doAction(i)
            return
    sys.exit(f"FAIL: '{node.name}' has no press action")


def messages(app):
    """The message boxes the program has open."""
    return [top for top in app if top is not None and top.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)]


def said(event):
    """The line the game hands a screen reader in the event, or None: an announcement's text,
    or the text of what labels a notification that is shown."""
    if event.type.startswith("object:announcement"):
        return event.any_data if isinstance(event.any_data, str) else None
    if not (event.type.startswith("object:state-changed:showing") and event.detail1):
        return None
    if event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
        return None
    line = event.source.name
    for relation in event.source.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                text = relation.getTarget(i).queryText()
                line += text.getText(0, text.characterCount)
    return line


# What a screen reader listens to for the game's lines.
SAID = ("object:announcement", "object:state-changed:showing")


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        context.iteration(False)
        time.sleep(0.01)


def role_words(orca_version, roles):
    """The words Orca of the given major version says for the roles, in the language of this
    process: Orca 45 and later ask AT-SPI, earlier ones ATK, for a role's localized name."""
    from gi.repository import Atspi
    if orca_version >= 45:
        return {role: Atspi.role_get_localized_name(role) for role in roles}
    import gi
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    return {role: Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role))) for role in roles}


if __name__ == "__main__" and sys.argv[1:2] == ["roles"]:
    # python3 -m harness.atspi_tree roles ORCA_VERSION: the role words of the objects the game shows, as JSON.
    import json
    import locale
    locale.setlocale(locale.LC_ALL, "")
    from gi.repository import Atspi
    shown = [Atspi.Role.PUSH_BUTTON, Atspi.Role.RADIO_BUTTON, Atspi.Role.PANEL, Atspi.Role.FILLER, Atspi.Role.FRAME,
             Atspi.Role.LABEL, Atspi.Role.NOTIFICATION, Atspi.Role.STATUS_BAR]
    words = role_words(int(sys.argv[2]), shown)
    print(json.dumps({"push button": words[Atspi.Role.PUSH_BUTTON], "all": sorted(set(words.values()))}))
