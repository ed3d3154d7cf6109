#!/usr/bin/env python3
"""Measures the program against the floor, side by side in one run, and prints the figures as
a Markdown table. Exits 1 when a figure misses its goal.

Usage: run.py BUILD_FOLDER [--quick] [--known-miss FIGURE]
  --quick              fewer repetitions, for a first look
  --known-miss FIGURE  a figure (by its whole name) whose goal is known to be missed, as
                       docs/performance.md explains: still measured and shown, not fatal"""

import csv
import io
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
quick = "--quick" in sys.argv
known_misses = {sys.argv[i + 1] for i, a in enumerate(sys.argv[:-1]) if a == "--known-miss"}
bench = os.path.join(build, "bench")
# A runtime folder of the programs' own, gone when the run ends.
runtime = tempfile.TemporaryDirectory(prefix="gledost-bench-")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime.name)
os.chmod(env["XDG_RUNTIME_DIR"], 0o700)


def tool(name):
    return os.path.join(bench, name)


def tick_figures(extra):
    """Qt Test's benchmark results for the program's tick and the floor's, by test name."""
    out = subprocess.run([tool("bench_tick"), "-csv", *extra], env=env, check=True,
                         capture_output=True, text=True).stdout
    figures = {}
    for row in csv.reader(io.StringIO(out)):
        if len(row) >= 4 and row[0].endswith("Tick"):
            figures[row[0].strip('"')] = float(row[3])
    return figures["programTick"], figures["floorTick"]


def time_to_first_paint(process):
    start = time.perf_counter()
    child = subprocess.Popen([tool(process), "startup"], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    line = child.stdout.readline().strip()
    elapsed = time.perf_counter() - start
    child.wait()
    if line != "painted":
        sys.exit(f"{process} did not paint its window")
    return elapsed * 1000


def memory(process):
    out = subprocess.run([tool(process), "memory"], env=env, check=True, capture_output=True,
                         text=True).stdout.split("\n")
    rss = {int(f[1]): int(f[2]) for f in (line.split() for line in out) if f and f[0] == "rss"}
    peak = next(int(line.split()[1]) for line in out if line.startswith("peak"))
    return peak, rss


rows = []
missed = []
figures = []


def figure(name, program, floor, value, goal, met):
    figures.append(name)
    rows.append(f"| {name} | {program} | {floor} | {value} | {goal} | {'yes' if met else 'no'} |")
    if not met and name not in known_misses:
        missed.append(name)


median_runs = "3" if quick else "9"
program_ms, floor_ms = tick_figures(["-median", median_runs])
ratio = program_ms / floor_ms
figure("tick, time", f"{program_ms * 1000:.0f} µs", f"{floor_ms * 1000:.0f} µs",
       f"{ratio:.2f} ×", "≤ 2 ×", ratio <= 2)

program_ir, floor_ir = tick_figures(["-callgrind"])
ratio = program_ir / floor_ir
figure("tick, instructions", f"{program_ir:,.0f}", f"{floor_ir:,.0f}", f"{ratio:.2f} ×", "≤ 2 ×",
       ratio <= 2)

starts = 5 if quick else 21
samples = {"bench_program_process": [], "bench_floor_process": []}
for _ in range(starts):  # alternated, so both meet the same machine
    for process, times in samples.items():
        times.append(time_to_first_paint(process))
program_start = statistics.median(samples["bench_program_process"])
floor_start = statistics.median(samples["bench_floor_process"])
ratio = program_start / floor_start
figure("start-up to first frame (median)", f"{program_start:.1f} ms", f"{floor_start:.1f} ms",
       f"{ratio:.2f} ×", "≤ 1.2 ×", ratio <= 1.2)

program_peak, program_rss = memory("bench_program_process")
floor_peak, _ = memory("bench_floor_process")
ratio = program_peak / floor_peak
figure("peak resident memory", f"{program_peak / 1024:.1f} MiB", f"{floor_peak / 1024:.1f} MiB",
       f"{ratio:.2f} ×", "≤ 1.2 ×", ratio <= 1.2)
drift = program_rss[100000] - program_rss[1000]
figure("drift: resident after 100,000 ticks − after 1,000", f"{drift:+d} KiB", "", "",
       "within 1 MiB", abs(drift) <= 1024)

seconds = 3 if quick else 10
out = subprocess.run([tool("bench_program_process"), "timer", str(seconds)], env=env, check=True,
                     capture_output=True, text=True).stdout.split()
rate = int(out[1]) / (int(out[2]) / 1000)
figure(f"timer at 100 ms over {seconds} s", f"{rate:.2f} ticks/s", "", "", "10 ± 3 %",
       abs(rate - 10) <= 0.3)


def reader_events(keys):
    """Events a second that the program tells a screen reader over a real accessibility bus
    while it ticks at 100 ms, its start-up speed, with the focus where KEYS put it."""
    launcher = next(path for path in ("/usr/libexec/at-spi-bus-launcher",
                                      "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                    if os.path.exists(path))
    here = os.path.dirname(os.path.abspath(__file__))
    bus_env = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
    bus_env.update(READER_KEYS=keys, READER_SECONDS=str(seconds))
    out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "dbus-run-session", "--",
                          os.path.join(here, "..", "tests", "accessibility", "on_bus.sh"),
                          os.path.join(build, "src", "gledost"), launcher,
                          os.path.join(here, "reader_events.py")],
                         env=bus_env, check=True, capture_output=True, text=True, timeout=180).stdout
    line = next(line for line in out.splitlines() if line.startswith("reader events "))
    return int(line.split()[2]) / seconds


# Before the window held back what changes on its own: 30 and 60 a second.
for where, keys, goal in (("the text panel", "", 4), ("the list of lines", "Tab Tab Tab Tab Down", 10)):
    rate = reader_events(keys)
    figure(f"reader events at 100 ms, the focus on {where}", f"{rate:.1f} a second", "", "",
           f"≤ {goal} a second", rate <= goal)

print("| figure | program | floor | ratio | goal | met |")
print("|---|---|---|---|---|---|")
print("\n".join(rows))


def processor():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as info:
            return next(line.split(":", 1)[1].strip() for line in info if line.startswith("model name"))
    except (OSError, StopIteration):
        return os.uname().machine


def widgets(process):
    out = subprocess.run([tool(process), "widgets"], env=env, check=True, capture_output=True,
                         text=True).stdout.split()
    return out[out.index("widgets") + 1]


print(f"\nwidgets in the window: program {widgets('bench_program_process')}, "
      f"floor {widgets('bench_floor_process')}")
print(f"machine: {processor()}, {os.cpu_count()} cores")
# A known miss that names no row exempts nothing: its row was renamed, or it is mistyped.
strays = sorted(known_misses - set(figures))
if strays:
    print("\nknown misses that name no row: " + "; ".join(strays))
if missed:
    print("\nmissed: " + ", ".join(missed))
if missed or strays:
    sys.exit(1)
