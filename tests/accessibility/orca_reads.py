#!/usr/bin/python3
"""Listens to the real screen reader Orca reading the running program, by Orca's own debug log,
while a pupil who cannot see works it by keyboard alone at the default speed. Exits 1 on the
first thing a pupil could not hear.
With --page, the window is the web page's, in a browser: what a reader hears there is the same,
but for Orca's flat review, which in a browser reviews the page and not the window.
With --starved, on a processor that the reader, the speech server and the program share with a
busy process: one round of keys at the default speed and one at the slowest, each key answered.
Usage: orca_reads.py ORCA_DEBUG_LOG WINDOW [--page BROWSER | --starved]   (with Orca and the
program running on $DISPLAY)"""

import os
import re
import subprocess
import sys
import time

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\[?\{.*\}\]?|voice=.*)?$")
# Orca's echo of a key pressed, "tab ", "space ", "left shift ": not what the program says.
KEY_ECHO = re.compile(r"^[A-Za-z_]+( [A-Za-z_]+)? $")
CYRILLIC = re.compile("[\u0400-\u04FF]")
# A piece of the page that Orca reads aloud by itself, as the page opens ("say all").
READ_ALOUD = re.compile(r"WEB SAY ALL: \[[^]]*\] '(.*)' \(\d+-\d+")
# What Orca's log holds when a reader met an object that had gone.
GONE = ("No such object path", "UnknownObject", "defunct source", "defunct child")


def fail(message):
    print("orca: " + message, file=sys.stderr)
    sys.exit(1)


def entered(name, value):
    """Whether what was said names the stop `name` and then says its value."""
    def check(said):
        named = next((i for i, s in enumerate(said) if s.startswith(name)), None)
        return named is not None and any(s.startswith(value) for s in said[named + 1:])
    return check


def contains(*words):
    return lambda said: any(word in s for s in said for word in words)


def a_line(said):
    return any(s.startswith(("видими ", "скрити ")) for s in said)


class Orca:
    def __init__(self, log):
        self.log = log
        self.mark = 0
        # What has been read of the log so far: Orca's debug log grows by megabytes, so each
        # look reads only the lines added since the last, whole lines only.
        self.read_to = 0
        self.said = []
        # Seconds from each key to the first words Orca said for it.
        self.answer_times = []

    def utterances(self):
        with open(self.log, "rb") as log:
            log.seek(self.read_to)
            added = log.read()
        complete = added[:added.rfind(b"\n") + 1]
        self.read_to += len(complete)
        for line in complete.decode("utf-8", errors="replace").splitlines():
            m = SPOKEN.search(line)
            if m and not KEY_ECHO.match(m.group(1)):
                self.said.append(m.group(1))
        return list(self.said)

    def since(self):
        return self.utterances()[self.mark:]

    def listen(self, seconds):
        """Everything said in the next SECONDS."""
        self.mark = len(self.utterances())
        time.sleep(seconds)
        return self.since()

    def key(self, name, settle=0.5, until=None):
        """Presses a key (or keys, apart by blanks) as the pupil does and returns what Orca said
        for it: waits for the first words, on a busy machine for some seconds, then for the
        rest, until Orca has been quiet for `settle` seconds (at most 5 s more): on two busy
        cores Orca may say a stop's value a second after its name. With `until`, waits for
        words that it accepts: on the letter row the ticks' own words about the focused letter
        may come first."""
        self.mark = len(self.utterances())
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", *name.split()], check=True)
        heard = until or bool
        deadline = pressed + 10
        while time.monotonic() < deadline and not heard(self.since()):
            time.sleep(0.05)
        if heard(self.since()):
            self.answer_times.append(time.monotonic() - pressed)
        latest = time.monotonic() + 5
        count = len(self.since())
        while True:
            time.sleep(settle)
            now = len(self.since())
            if now == count or time.monotonic() > latest:
                return self.since()
            count = now

    def log_size(self):
        return os.path.getsize(self.log)

    def focus_moved_to(self, node, since):
        """Whether Orca's log, from byte `since` on, tells of its focus moving to `node`."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            log.seek(since)
            return any("Changing locusOfFocus" in line and f"to {node}" in line for line in log)

    def blank_pieces_read_aloud(self):
        """The pieces of blanks alone that Orca read aloud by itself: it hands each to the
        speech server as an utterance of its own, whose end the server may never report, and
        then stays in its reading for good, where it names no control the focus enters."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            pieces = [m.group(1) for m in map(READ_ALOUD.search, log) if m]
        return [piece for piece in pieces if not piece.strip()]

    def gone_errors(self):
        """Errors about objects that had gone, and any failure of Orca's own but for the one it
        logs each time it looks for a braille display, which this desktop has none of."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            lines = log.readlines()
        errors = [line.strip() for line in lines if any(g in line for g in GONE)]
        for i, line in enumerate(lines):
            if line.startswith("Traceback") and not any("brlapi" in after for after in lines[i:i + 12]):
                errors.append("".join(lines[i:i + 12]).strip())
        return errors


def tab_until(orca, wanted, most=80, key="Tab"):
    """Tab (or `key`) from stop to stop until what is said contains `wanted`; every stop on the
    way, with what was said there."""
    stops = []
    for _ in range(most):
        said = orca.key(key)
        stops.append(said)
        if contains(wanted)(said):
            return stops
    fail(f"no stop said '{wanted}' in {most} presses of Tab")


def quiet_while_ticking(orca):
    said = orca.listen(10)
    print(f"orca: {len(said)} utterances in 10 s of ticks at 100 ms with the focus on the text panel")
    if said:
        fail(f"Orca spoke for controls without the focus: {said[:5]}")


def every_stop_named_once(orca, in_page):
    stops = tab_until(orca, "check box")
    for said in stops:
        if not said:
            fail("a Tab stop said nothing")
        if not any(CYRILLIC.search(s) for s in said) and not any("check box" in s for s in said):
            fail(f"a Tab stop was not named in Bulgarian: {said}")
        # The timer ticks meanwhile, and may hide and show again the letter that has the
        # focus: Orca says each change of its state, so a state may come twice in one stop.
        spoken = [s for s in said if s not in ("checked", "not checked")]
        if len(spoken) != len(set(spoken)):
            fail(f"a Tab stop said the same twice: {said}")
    for name, value in (("Време:", "100"), ("Раз.:", "375"), ("Вис.:", "12")):
        stop = next((said for said in stops if any(s.startswith(name) for s in said)), None)
        if stop is None:
            fail(f"no Tab stop named '{name}'")
        if not entered(name, value)(stop):
            fail(f"'{name}' did not say its value {value} after its name: {stop}")
    row = stops[-1]
    if not any(s.startswith("A check box") for s in row):
        fail(f"the letter row did not start at A: {row}")
    if any("Брояч на" in s for s in row):
        fail(f"entering the row read out the counters: {row}")
    print(f"orca: {len(stops)} Tab stops, each named once; the speed list said 100, the "
          f"spacing list 375 and the size list 12 on entry; the row: {row}")
    if not in_page:
        back = orca.key("Tab", until=lambda said: any(s.startswith("Текст за типографията") for s in said))
        if not any(s.startswith("Текст за типографията") for s in back):
            fail(f"Tab after the letter row did not go round to the text panel: {back}")
        return
    # In a page the window is one control among the page's: Tab leaves it for the page's
    # button, and Shift+Tab comes back to the letter row.
    mark = orca.log_size()
    out = orca.key("Tab", until=contains("На цял екран"))
    if not any("На цял екран" in s for s in out):
        # Orca in Firefox follows the focus out of the window to the button without a word
        # (its log says "Notify: False"); where its log shows its focus there, the focus went
        # where it should, and the silence is Orca's.
        if in_page == "firefox" and orca.focus_moved_to("[push button | На цял екран]", mark):
            out = ["(Orca's focus on 'На цял екран', unspoken)"]
        else:
            fail(f"Tab after the letter row did not go on to the page's button: {out}")
    back = orca.key("shift+Tab", until=contains("check box"))
    if not any("check box" in s for s in back):
        fail(f"Shift+Tab from the page's button did not come back to the letter row: {back}")
    print(f"orca: Tab after the row said {out}, Shift+Tab back {back}")


def checked_said(utterances):
    """The last check state Orca said, True, False, or None where it said none."""
    state = None
    for said in utterances:
        if "not checked" in said:
            state = False
        elif "checked" in said:
            state = True
    return state


def keys_to_page(orca):
    """In a page Orca reads in its browse mode, which takes the arrows for itself, and goes back
    to it on a button or a check box: a pupil working a web application's arrows tells it, with
    Orca+A twice, to leave the keys to the page for good."""
    said = orca.key("Insert+a Insert+a", until=contains("sticky"))
    if not any("sticky" in s for s in said):
        fail(f"Orca did not keep to its focus mode: {said}")


def toggle_by_keyboard(orca, before_arrows=None, on_row=False, walk="Tab"):
    """Space on B, twice: each press is heard as B's new state. The board ticks on meanwhile
    and may toggle B too, which Orca says as well, so a press may be heard with more; each must
    be heard with at least its own. `walk` leaves the row."""
    if not on_row:
        tab_until(orca, "check box")
    if before_arrows:
        before_arrows(orca)
    heard = orca.key("Right", until=lambda said: any(s.startswith("B check box") for s in said))
    if not any(s.startswith("B check box") for s in heard):
        fail(f"Right from A did not say B: {heard}")
    for press in range(2):
        said = orca.key("space")
        if checked_said(said) is None:
            fail(f"Space {press + 1} on B was not heard as a toggle: {said}")
        heard += said
    print(f"orca: B toggled twice by Space, heard as {heard}")
    orca.key(walk)


def newest_line(orca, walk="Tab"):
    tab_until(orca, "Последните осем реда", key=walk)
    said = orca.key("End")
    if not a_line(said):
        fail(f"End in the list did not say the newest line: {said}")
    print(f"orca: End in the list said {said}")
    orca.key(walk)


def palette_press(orca, walk="Tab"):
    tab_until(orca, "черно push button", key=walk)
    said = orca.key("space")
    if not any("Текст: черно" in s for s in said):
        fail(f"Space on 'черно' did not say what it did: {said}")
    print(f"orca: Space on 'черно' said {said}")
    # The palette is one stop; Right moves along its row to the next column's colour.
    moved = orca.key("Right", until=contains("бледооранжево"))
    if not any("бледооранжево" in s and "контраст" in s for s in moved):
        fail(f"Right from 'черно' did not say the next colour with its contrast: {moved}")
    print(f"orca: Right in the palette said {moved}")


def flat_review(orca):
    """Orca's flat review of the window, the desktop layout's keys with Num Lock off."""
    commands = ["KP_Up", "KP_Home", "KP_Home", "KP_Prior", "KP_Prior", "KP_Prior", "KP_Left",
                "KP_Begin", "KP_Right", "KP_Up"]
    before = len(orca.gone_errors())
    answered = sum(1 for command in commands if orca.key(command, settle=0.3))
    errors = orca.gone_errors()[before:]
    print(f"orca: flat review answered {answered} of {len(commands)} commands, "
          f"{len(errors)} errors about gone objects")
    if errors:
        fail(f"flat review met objects that had gone: {errors[:3]}")
    if answered < len(commands):
        fail(f"flat review said nothing for {len(commands) - answered} of {len(commands)} commands")


def by_keys(orca, speed):
    """Once round the window by keys from the text panel, as a pupil goes: the palette, to its
    first colour and twelve moves on from there, the list of lines with Down and Up, each
    setting list on entry, back to the text panel. Every key with what its answer must say;
    returns how many were answered so, of how many, and those that were not."""
    palette_moves = ["Right", "Right", "Down", "Left", "End", "Home", "Down", "ctrl+End", "Up",
                     "ctrl+Home", "Down", "End"]
    # The palette keeps its place from the round before: the round starts from its first colour.
    keys = [("Tab", contains("контраст")), ("ctrl+End", contains("контраст")),
            ("ctrl+Home", contains("черно"))]
    keys += [(move, contains("контраст")) for move in palette_moves]
    keys += [("Tab", contains("Текст – ")), ("Tab", contains("R – нормален")),
             ("Tab", contains("Последните осем реда")), ("Down", a_line), ("Up", a_line),
             ("Down", a_line), ("Tab", entered("Раз.:", "375")), ("Tab", entered("Вис.:", "12")),
             ("Tab", entered("Време:", speed)), ("Tab", contains("A check box")),
             ("Tab", contains("Текст за типографията"))]
    missed = []
    for key, answer in keys:
        said = orca.key(key, until=answer)
        if not answer(said):
            missed.append(f"{key}: {said}")
    return len(keys) - len(missed), len(keys), missed


def prunes(log):
    with open(log, encoding="utf-8", errors="replace") as lines:
        return sum("Pruning event queue due to flood" in line for line in lines)


def starved(orca):
    """On a starved processor, at the default speed and then at the slowest: every key is
    answered at 100 ms as at 900 ms, and Orca never has to prune its queue."""
    fast = by_keys(orca, "100")
    print(f"orca: at 100 ms {fast[0]} of {fast[1]} keys answered, {prunes(orca.log)} prunes; "
          f"not answered: {fast[2]}")
    # The speed list, seven stops on, left at the slowest, and two stops on to the text panel,
    # whatever Orca says on the way: the keys reach the program all the same.
    for key in ["Tab"] * 7 + ["End"] + ["Tab"] * 2:
        orca.key(key)
    slow = by_keys(orca, "900")
    print(f"orca: at 900 ms {slow[0]} of {slow[1]} keys answered, {prunes(orca.log)} prunes; "
          f"not answered: {slow[2]}")
    if fast[2]:
        fail(f"at 100 ms {len(fast[2])} keys were not answered: {fast[2][:4]}")
    if fast[0] < slow[0]:
        fail(f"fewer keys answered at 100 ms ({fast[0]}) than at 900 ms ({slow[0]}): {fast[2][:4]}")
    if prunes(orca.log):
        fail(f"Orca pruned its queue {prunes(orca.log)} times for a flood of events")


def answer_times(orca):
    times = sorted(orca.answer_times)
    if times:
        print(f"orca: {len(times)} keys answered, the first words after {times[len(times) // 2]:.2f} s "
              f"(median), {times[-1]:.2f} s at the slowest")


def main():
    orca = Orca(sys.argv[1])
    # With --page, the browser that shows the page follows it.
    arguments = sys.argv[3:]
    in_page = arguments[arguments.index("--page") + 1] if "--page" in arguments else None
    # A page is downloaded and started before its window is there.
    deadline = time.monotonic() + (60 if in_page else 10)
    while time.monotonic() < deadline and not any(s.startswith("Текст за типографията") for s in orca.utterances()):
        time.sleep(0.1)
    if not any(s.startswith("Текст за типографията") for s in orca.utterances()):
        fail(f"Orca did not read the window as it opened: {orca.utterances()}")
    time.sleep(1)
    quiet_while_ticking(orca)
    if "--starved" in arguments:
        starved(orca)
        answer_times(orca)
        print("orca: on a starved processor a pupil by keyboard hears every key's answer at the default speed")
        return
    # By now Orca has read the page aloud as it opened, or is still reading the text panel,
    # which the first key ends.
    blanks = orca.blank_pieces_read_aloud() if in_page else []
    if blanks:
        fail(f"Orca read the page aloud with a piece of blanks alone: {blanks}")
    every_stop_named_once(orca, in_page)
    # In a page Tab past the letter row leaves the window, where the first round ends; the
    # rest goes back through the window with Shift+Tab.
    walk = "shift+Tab" if in_page else "Tab"
    toggle_by_keyboard(orca, keys_to_page if in_page else None, on_row=bool(in_page), walk=walk)
    newest_line(orca, walk)
    palette_press(orca, walk)
    if not in_page:
        flat_review(orca)
    answer_times(orca)
    print("orca: a pupil by keyboard and screen reader hears the row, the lines, the settings and the palette"
          + (f" in the web page in {in_page}" if in_page else ""))


if __name__ == "__main__":
    main()
