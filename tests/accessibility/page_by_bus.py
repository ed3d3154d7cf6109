#!/usr/bin/python3
"""Reads the web page as a browser gives it to the desktop's accessibility bus, as a screen
reader on a Linux desktop meets it: the window's letters as 26 check boxes with their states,
the four lists with their lines and the one in force, the nine options with the two chosen,
the 36 colours each with its contrast, nothing editable in the page, and the focus on the
control after each Tab. Exits 1 on the first thing that is wrong.
Usage: page_by_bus.py ENGINE   (with the browser showing the page on $DISPLAY and the bus up)"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "www.example.org\xa0 ИТ - гледост на текст"
LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]


def fail(message):
    print(f"page on the bus ({sys.argv[1]}): {message}", file=sys.stderr)
    sys.exit(1)


def children(node):
    found = []
    try:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                found.append(child)
    except GLib.GError:
        pass
    return found


def walk(node):
    for child in children(node):
        yield child
        yield from walk(child)


def has(node, state):
    try:
        return node.getState().contains(state)
    except GLib.GError:
        return False


def page_document():
    """The browser's document of the page, once the window's letters are in it. While the page
    loads, its objects come and go under the walk."""
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(600):
        try:
            for app in children(desktop):
                for node in walk(app):
                    if node.getRoleName() == "document web" and node.name == TITLE:
                        boxes = [n for n in walk(node) if n.getRoleName() == "check box"]
                        if len(boxes) == 26:
                            return node
        except GLib.GError:
            pass
        time.sleep(0.1)
    fail("no document of the page with the window's 26 letters in 60 s")


def read(document):
    nodes = list(walk(document))
    by_role = {}
    for node in nodes:
        by_role.setdefault(node.getRoleName(), []).append(node)
    boxes = by_role.get("check box", [])
    if [box.name for box in boxes] != LETTERS:
        fail(f"the letters are not A to Z in order: {[box.name for box in boxes]}")
    if not all(has(box, pyatspi.STATE_CHECKABLE) for box in boxes):
        fail("a letter is not a check box that can be checked")
    shown = sum(has(box, pyatspi.STATE_CHECKED) for box in boxes)
    if not 0 < shown <= 26:
        fail(f"{shown} letters checked")
    lists = by_role.get("list box", [])
    if len(lists) != 4:
        fail(f"{len(lists)} lists, not 4")
    speed = next((lst for lst in lists if lst.name.startswith("Време")), None)
    if speed is None:
        fail(f"no list named 'Време': {[lst.name for lst in lists]}")
    lines = [n for n in walk(speed) if n.getRoleName() == "list item"]
    chosen = [line.name for line in lines if has(line, pyatspi.STATE_SELECTED)]
    # The lines the list shows: 900, scrolled out of view, is not given.
    if [line.name for line in lines] != [str(100 * i) for i in range(1, len(lines) + 1)] or len(lines) < 8 \
            or chosen != ["100"]:
        fail(f"the speed list holds {[line.name for line in lines]}, chosen {chosen}")
    options = by_role.get("radio button", [])
    checked = [option.name for option in options if has(option, pyatspi.STATE_CHECKED)]
    if len(options) != 9 or len(checked) != 2 or not checked[0].startswith("Текст"):
        fail(f"options {[option.name for option in options]}, chosen {checked}")
    colours = [button for button in by_role.get("push button", []) if "контраст" in (button.description or "")]
    if len(colours) != 36:
        fail(f"{len(colours)} of the 36 colours with their contrast")
    editable = [f"{n.getRoleName()} {n.name!r}" for n in nodes if has(n, pyatspi.STATE_EDITABLE)]
    if editable:
        fail(f"editable in the page: {editable}")
    print(f"page on the bus ({sys.argv[1]}): 26 letters, {shown} shown; 4 lists, the speed 100; "
          f"options {checked}; 36 colours with their contrast; nothing editable")


def focused_control(document):
    """The control the bus says has the focus, leaving out the page and its scroll pane."""
    for node in walk(document):
        if has(node, pyatspi.STATE_FOCUSED) and node.getRoleName() not in ("document web", "scroll pane"):
            return node
    return None


def focus_follows_tab(document):
    """From the text panel, where the window opens, each Tab puts the focus on the next stop."""
    expected = [("push button", "черно"), ("radio button", "Текст"), ("radio button", "R"),
                ("list box", "Последните осем реда")]
    for role, name in expected:
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        for _ in range(50):
            node = focused_control(document)
            if node is not None and node.getRoleName() == role and node.name.startswith(name):
                break
            time.sleep(0.1)
        else:
            node = focused_control(document)
            fail(f"after Tab the focus is on {node and (node.getRoleName(), node.name)}, not {role} '{name}'")
    print(f"page on the bus ({sys.argv[1]}): the focus went from stop to stop with Tab: {expected}")


def main():
    document = page_document()
    read(document)
    focus_follows_tab(document)


if __name__ == "__main__":
    main()
