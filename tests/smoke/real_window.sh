#!/usr/bin/env bash
# Starts the real program under a virtual X server as a user would, waits for its window,
# checks its size and a few pixels of its layout, lets it tick for a few seconds, closes it as
# a window manager would, and fails if it crashed, hung or printed anything.
# Usage: real_window.sh PATH_TO_GLEDOST   (run under xvfb-run)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_checks.sh"
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
# A real window on the X server, whatever the tests around us use.
export QT_QPA_PLATFORM=xcb
# A desktop session has its own runtime folder; without one Qt warns.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() {
    echo "real window: $*" >&2
    [ -s "$work/stderr" ] && sed 's/^/  program said: /' "$work/stderr" >&2
    exit 1
}

"$program" >"$work/stdout" 2>"$work/stderr" &
pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --classname gledost 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$window" ] || fail "no window within 10 s"

size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "673x424" ] || fail "the window is $size, not 673x424"
title=$(xdotool getwindowname "$window")
[ "$title" = "www.example.org  ИТ - гледост на текст" ] || fail "the title is '$title'"

sleep 1
import -window "$window" "$work/first.png"
expect_layout_pixels "$work/first.png" 0 0

sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended while it ticked"
import -window "$window" "$work/later.png"
cmp -s "$work/first.png" "$work/later.png" && fail "nothing changed in two seconds of ticks"

python3 "$here/close_window.py" "$window"
expect_clean_exit "$pid" 5 "its window was closed"
[ -s "$work/stderr" ] && fail "the program printed to its error output"
[ -s "$work/stdout" ] && fail "the program printed: $(cat "$work/stdout")"
echo "real window: 673x424, layout pixels right, ticking, closed cleanly"
