#!/usr/bin/python3
"""Counts what the running program tells a screen reader over the accessibility bus while its
timer ticks at 100 ms: every event of the program's, for some seconds, with the keyboard focus
where the keys in READER_KEYS put it. Each event costs a reader on a starved processor a round
of questions to the program. Prints "reader events N in S s" and the events by kind.
Usage: reader_events.py LEFT TOP WIDTH HEIGHT   (as tests/accessibility/on_bus.sh runs a reader;
READER_KEYS and READER_SECONDS in the environment)"""

import collections
import os
import subprocess
import time

import pyatspi
from gi.repository import GLib


def main():
    for key in os.environ.get("READER_KEYS", "").split():
        subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(0.3)
    # The keys' own answers are over, and the list of lines is full.
    time.sleep(1)
    seconds = float(os.environ.get("READER_SECONDS", "10"))
    counts = collections.Counter()

    def heard(event):
        if "gledost" in (event.host_application.name or "").lower():
            counts[event.type] += 1

    kinds = ["object:", "window:", "focus:"]
    pyatspi.Registry.registerEventListener(heard, *kinds)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    print(f"reader events {sum(counts.values())} in {seconds:g} s")
    for kind, count in counts.most_common():
        print(f"  {count} {kind}")


if __name__ == "__main__":
    main()
