#!/usr/bin/python3
"""Reads, over the accessibility bus, where the running program says its controls lie, and
checks each place against the screen's own pixels: the window where the X server has it, and
every letter cell, palette button, list and row where its pixels are drawn. Exits 1 on the
first place that is wrong.
Usage: extents_by_bus.py LEFT TOP WIDTH HEIGHT   (the window's client area as X reports it,
with the program running on $DISPLAY and the bus up)"""

import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import read_by_bus as bus  # noqa: E402

APRICOT = (0xFF, 0xC0, 0x80)    # letter cells
ORANGE = (0xFF, 0x80, 0x00)     # counters, under the letters
# The palette as designed, button by button, column by column (red, green, blue).
PALETTE = [tuple(bytes.fromhex(colour)) for column in [
    "000000 FF8080 FF0000 C00000 800000 400000",
    "FFE0C0 FFC080 FF8000 C04000 804000 804040",
    "FFFFC0 FFFF80 FFFF00 C0C000 808000 404000",
    "C0FFC0 80FF80 00FF00 00C000 008000 004000",
    "C0FFFF 80FFFF 00FFFF 00C0C0 008080 004040",
    "C0C0FF 8080FF 0000FF 0000C0 000080 E0E0E0",
] for colour in column.split()]


def fail(message):
    print("accessibility extents: " + message, file=sys.stderr)
    sys.exit(1)


class Screen:
    """One picture of the whole screen, read pixel by pixel."""

    def __init__(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                             capture_output=True, check=True).stdout
        fields = ppm.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            fail("the screenshot is not an 8-bit picture")
        self.width, self.height, self.data = int(fields[1]), int(fields[2]), fields[4]

    def at(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            fail(f"({x}, {y}) lies off the screen")
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])


def whitish(colour):
    return min(colour) >= 235


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def expect(screen, what, points):
    """Each point (x, y, colour, whether it must be that colour) as written."""
    for x, y, colour, wanted in points:
        seen = screen.at(x, y)
        if (seen == colour) != wanted:
            fail(f"{what}: ({x}, {y}) is {seen}, {'not ' if wanted else ''}{colour} as its place says")


def main():
    client = tuple(int(v) for v in sys.argv[1:5])
    window = bus.find_window()
    if extents(window) != client:
        fail(f"the window says it lies at {extents(window)}, the X server has it at {client}")
    screen = Screen()
    right_edge = client[0] + client[2]

    letters = sorted((n for n, _ in bus.walk(window) if n.getRoleName() == "check box"),
                     key=lambda n: n.name)
    for cell in letters:
        x, y, w, h = extents(cell)
        if x + w > right_edge - 30:
            continue  # the last cells, which the frame cuts off
        column = x + w // 5  # clear of the letter, centred in the cell
        points = [(column, y + 2, APRICOT, True), (column, y + h - 3, APRICOT, True),
                  (x + 2, y + h // 2, APRICOT, True), (x + w - 3, y + h // 2, APRICOT, True),
                  (column, y - 3, APRICOT, False), (column, y + h + 2, ORANGE, True)]
        if cell.name == "A":
            points.append((x - 3, y + h // 2, APRICOT, False))
        expect(screen, f"the letter {cell.name} at {(x, y, w, h)}", points)

    buttons = [n for n, _ in bus.walk(window) if n.getRoleName() == "push button"]
    if len(buttons) != len(PALETTE):
        fail(f"{len(buttons)} palette buttons, not {len(PALETTE)}")
    for button, colour in zip(buttons, PALETTE):
        x, y, w, h = extents(button)
        # Its colour fills it to within an eighth of its size of each edge, inside the thin
        # edge it is drawn with; its neighbours are other colours.
        near_left, near_top = x + w // 8 + 1, y + h // 8 + 1
        near_right, near_bottom = x + w - w // 8 - 2, y + h - h // 8 - 2
        expect(screen, f"the button '{button.name}' at {(x, y, w, h)}", [
            (x + w // 2, y + h // 2, colour, True), (near_left, near_top, colour, True),
            (near_right, near_top, colour, True), (near_left, near_bottom, colour, True),
            (near_right, near_bottom, colour, True)])

    lists = [n for n, _ in bus.walk(window) if n.getRoleName() == "list" and "showing" in bus.states(n)]
    if len(lists) != 4:
        fail(f"{len(lists)} lists shown, not 4")
    for box in lists:
        x, y, w, h = extents(box)
        # Its white runs down its left edge, but for the chosen row; above and below it is not.
        column = [screen.at(x + 2, row) for row in range(y + 2, y + h - 2)]
        if sum(whitish(c) for c in column) < 0.6 * len(column):
            fail(f"the list '{box.name}' at {(x, y, w, h)} is not white down its left edge")
        for outside in ((x + w // 2, y - 3), (x + w // 2, y + h + 2)):
            if whitish(screen.at(*outside)):
                fail(f"the list '{box.name}' at {(x, y, w, h)}: {outside}, outside it, is white")
        # Each row shown lies inside its list; the chosen one is drawn highlighted, the others
        # on the list's white.
        for row in bus.children(box):
            if "showing" not in bus.states(row):
                continue
            rx, ry, rw, rh = extents(row)
            # The last row shown may be cut off by the list's bottom edge.
            if not (x <= rx and y <= ry < y + h - 2 and rx + rw <= x + w):
                fail(f"the row '{row.name}' at {(rx, ry, rw, rh)} lies outside its list at {(x, y, w, h)}")
            chosen = "selected" in bus.states(row)
            inside = [(rx + 1, ry + 2), (rx + 1, ry + rh // 2), (rx + 1, ry + rh - 3)]
            for point in (p for p in inside if p[1] < y + h - 3):
                if whitish(screen.at(*point)) == chosen:
                    fail(f"the {'chosen ' if chosen else ''}row '{row.name}' at {(rx, ry, rw, rh)}: "
                         f"{point} is {screen.at(*point)}")
    # The reference text's first letter, where a magnifier following the caret looks: inside
    # the panel, and drawn in ink there.
    panel = bus.by(window, "text")
    px, py, pw, ph = extents(panel)
    text = panel.queryText()
    first = next(i for i, c in enumerate(text.getText(0, 40)) if c != " ")
    cx, cy, cw, ch = text.getCharacterExtents(first, pyatspi.DESKTOP_COORDS)
    if not (px <= cx and py <= cy and cx + cw <= px + pw and cy + ch <= py + ph and cw > 0):
        fail(f"the text's first letter at {(cx, cy, cw, ch)} lies outside its panel at {(px, py, pw, ph)}")
    ink = sum(max(screen.at(x, y)) < 128 for x in range(cx, cx + cw) for y in range(cy, cy + ch))
    if ink < 3:
        fail(f"the text's first letter at {(cx, cy, cw, ch)} shows no ink there")

    print(f"accessibility extents: the window at {client}, {len(letters)} letters, "
          f"{len(buttons)} buttons, {len(lists)} lists with their rows and the text's first letter "
          f"where the screen shows them")


if __name__ == "__main__":
    main()
