#!/usr/bin/python3
"""Reads the running program over the desktop's accessibility bus, as a screen reader does:
the tree, the states, the actions and the events. Exits 1 on the first thing that is wrong.
Usage: read_by_bus.py [LEFT TOP WIDTH HEIGHT]   (with the program running on $DISPLAY and the
bus up; the window's place, which on_bus.sh gives, is not needed here)"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "www.example.org  ИТ - гледост на текст"
OPTION_CAPTIONS = ["Текст", "Фон", "R", "B", "I", "U", "BU", "IU", "BI"]


def fail(message):
    print("accessibility bus: " + message, file=sys.stderr)
    sys.exit(1)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def children(node):
    """The node's children as they are now; a line of the list may go while we look."""
    found = []
    try:
        for i in range(node.childCount):
            found.append(node.getChildAtIndex(i))
    except GLib.GError:
        pass
    return found


def walk(node, showing_above=True):
    """Every node below `node`, with whether all its ancestors are showing."""
    for child in children(node):
        if child is None:
            continue
        try:
            showing = "showing" in states(child)
        except GLib.GError:
            continue  # gone while we looked
        yield child, showing_above
        yield from walk(child, showing_above and showing)


def within_text_panel(node):
    """The text panel or a part of it (its viewport, its scroll bars)."""
    while node is not None and node.getRoleName() != "frame":
        if node.getRoleName() == "text":
            return True
        node = node.parent
    return False


def find_window():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == "gledost" and app.childCount > 0:
                return app.getChildAtIndex(0)
        time.sleep(0.1)
    fail("the program never appeared on the bus")


def by(window, role, name=None, start=None):
    for node, _ in walk(window):
        if node.getRoleName() == role and (name is None or node.name == name) \
                and (start is None or node.name.startswith(start)):
            return node
    fail(f"no {role} named {name or start + '…'}")


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"'{node.name}' offers {names}, not Press")
    action.doAction(names.index("Press"))


def click(node):
    """A click of the mouse in the middle of the node, as a user gives it."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def choose(lines, row):
    """Selects a list's row as a reader's user does: the row's own action."""
    item = lines.getChildAtIndex(row)
    item.queryAction().doAction(0)
    wait_for(lambda: "selected" in states(item), f"'{item.name}' did not become selected")


def wait_for(check, what, seconds=3.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.05)
    fail(what)


def screen_pixels(node, colour):
    """How many pixels of `colour` the screen shows inside the node's extents."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    out = subprocess.run(
        ["sh", "-c", f"import -window root png:- | convert - -crop {box.width}x{box.height}+{box.x}+{box.y} "
                     f"+repage -fill black +opaque '{colour}' -fill white -opaque '{colour}' "
                     "-format '%[fx:int(mean*w*h+0.5)]' info:"],
        capture_output=True, text=True, check=True)
    return int(out.stdout)


def tree(window):
    if window.getRoleName() != "frame" or window.name != TITLE:
        fail(f"the window is a {window.getRoleName()} named '{window.name}'")
    counts = {}
    for node, ancestors_showing in walk(window):
        role, name, st = node.getRoleName(), node.name, states(node)
        if ("showing" in st or "visible" in st) and not ancestors_showing:
            fail(f"{role} '{name}' says it shows, inside something that does not")
        if name in ("Цветове на палитрата", "8421631"):
            fail(f"the reader finds {role} '{name}', which the window never shows")
        if not ancestors_showing or "showing" not in st:
            continue  # scrolled out of sight, or a hidden scroll bar: marked as not showing
        counts[role] = counts.get(role, 0) + 1
        if role == "radio button" and not any(name.startswith(c + " – ") for c in OPTION_CAPTIONS):
            fail(f"the option '{name}' does not start with its caption")
        if "focused" in st and not within_text_panel(node):
            fail(f"{role} '{name}' says it has the focus, but the text panel has it")
    expected = {"label": 26 + 2, "check box": 26, "push button": 36, "radio button": 9, "list": 4,
                "text": 1}
    for role, count in expected.items():
        if counts.get(role, 0) != count:
            fail(f"{counts.get(role, 0)} {role}s in the tree, not {count}")
    for name in ("Текст – цвят на редовете", "R – нормален"):
        if "checked" not in states(by(window, "radio button", name)):
            fail(f"'{name}' is not checked")
    if "checked" in states(by(window, "radio button", "B – получер")):
        fail("'B – получер' is checked")
    letters = [n for n, _ in walk(window) if n.getRoleName() == "check box"]
    if sorted(n.name for n in letters) != [chr(65 + i) for i in range(26)]:
        fail(f"the letter cells read {[n.name for n in letters]}")
    return counts


def shows_letter(spoken, letter):
    """Whether a line worded for speech ("видими 2: A, Z", "скрити 1: C") shows the letter."""
    listed = spoken.split(": ", 1)[1].split(", ") if ": " in spoken else []
    if spoken.startswith("видими "):
        return letter in listed
    if spoken.startswith("скрити "):
        return letter not in listed
    fail(f"the line '{spoken}' is not worded for speech")


def actions(window):
    speeds = by(window, "list", start="Време")
    choose(speeds, 8)  # 900 ms: the row changes slowly while we look

    lines = by(window, "list", "Последните осем реда")
    press(by(window, "push button", "червено"))
    wait_for(lambda: screen_pixels(lines, "rgb(255,0,0)") > 50, "pressing 'червено' did not make the lines red")
    background = by(window, "radio button", "Фон – цвят на фона на редовете")
    background.queryAction().doAction(0)
    wait_for(lambda: "checked" in states(background), "'Фон' did not take the check")
    wait_for(lambda: by(window, "push button", "червено").description.startswith("червено – контраст 1,0:1 с текста"),
             "the red button's description does not follow the red text")

    cell = by(window, "check box", "A")
    counter = by(window, "label", start="Брояч на A: ")
    was_shown, before_count = "checked" in states(cell), int(counter.name.rsplit(" ", 1)[1])
    press(cell)
    wait_for(lambda: ("checked" in states(cell)) != was_shown, "pressing 'A' did not toggle its check")
    wait_for(lambda: int(counter.name.rsplit(" ", 1)[1]) == before_count % 100 + 1,
             "pressing the letter did not advance its counter")
    newest = children(lines)[-1].name
    if shows_letter(newest, "A") == was_shown:
        fail(f"the newest line '{newest}' does not show the pressed letter as it now stands")


def events(window):
    """Three seconds of ticks at 100 ms with the focus in the text panel, after the paragraph
    list has had it: who says what."""
    text = by(window, "text")
    click(by(window, "list", "Последните осем реда").getChildAtIndex(0))
    time.sleep(0.5)
    text.queryComponent().grabFocus()
    speeds = by(window, "list", start="Време")
    choose(speeds, 0)
    lines = by(window, "list", "Последните осем реда")
    counters = [n for n, _ in walk(window) if n.name.startswith("Брояч на ")]
    total = lambda: sum(int(n.name.rsplit(" ", 1)[1]) for n in counters)  # noqa: E731

    seen = {"focused elsewhere": [], "lines added": 0, "lines removed": 0, "names": 0}
    rows = children(lines)
    if len(rows) != 8:
        fail(f"the list holds {len(rows)} lines, not 8")

    def heard(event):
        focus = event.type.startswith("focus") or (
            event.type.startswith("object:state-changed:focused") and event.detail1 == 1)
        if focus:
            if not within_text_panel(event.source):
                seen["focused elsewhere"].append(f"{event.source.getRoleName()} '{event.source.name}'")
        elif event.type.startswith("object:children-changed") and event.source == lines:
            seen["lines added" if ":add" in event.type else "lines removed"] += 1
        elif event.type.startswith("object:property-change:accessible-name"):
            seen["names"] += 1

    kinds = ["focus:", "object:state-changed:focused", "object:children-changed",
             "object:property-change:accessible-name"]
    time.sleep(0.5)
    start = total()
    pyatspi.Registry.registerEventListener(heard, *kinds)
    GLib.timeout_add(3000, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    ticks = total() - start  # each toggle advances one counter by one (none wraps in 3 s)
    print(f"accessibility bus: {ticks} ticks in 3 s; focus events from elsewhere "
          f"{len(seen['focused elsewhere'])}; lines added {seen['lines added']}, removed "
          f"{seen['lines removed']}; name changes told {seen['names']}")
    if seen["focused elsewhere"]:
        fail("focus reported by " + ", ".join(sorted(set(seen["focused elsewhere"]))))
    if ticks < 15:
        fail(f"only {ticks} ticks in 3 s")
    # What the ticks change away from the focus reaches the reader one change at a time, two a
    # second, not every change as it comes: a reader on a starved processor would drown in them.
    # But it does reach it, so that what it reads there is never old for long.
    if not 1 <= seen["names"] <= 3 * 2 + 1:
        fail(f"{seen['names']} name changes told in 3 s of {ticks} ticks away from the focus: "
             "they should come at two a second")
    # The full list keeps its rows: a reader's objects for them live on, with the new lines.
    if seen["lines added"] or seen["lines removed"]:
        fail(f"the full list added {seen['lines added']} and removed {seen['lines removed']} rows")
    try:
        spoken = [row.name for row in rows]
    except GLib.GError as error:
        fail(f"a row read before the ticks is gone after them: {error}")
    if spoken != [row.name for row in children(lines)] and len(set(spoken)) < 2:
        fail(f"the rows read {spoken}")
    for line in spoken:
        shows_letter(line, "A")
    return ticks, seen


def main():
    window = find_window()
    tree(window)
    actions(window)
    events(window)
    print("accessibility bus: tree, states, actions and events as a reader needs them")


if __name__ == "__main__":
    main()
