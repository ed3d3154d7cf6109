#!/usr/bin/env bash
# Starts the real program under a virtual X server as a user would, waits for its window,
# checks its size and a few pixels of its layout, lets it tick for a few seconds, closes it as
# a window manager would, and fails if it crashed, hung or printed anything.
# Usage: real_window.sh PATH_TO_GLEDOST   (run under xvfb-run)
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
TEST_NAME="real window"
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"
# A real window on the X server, whatever the tests around us use.
export QT_QPA_PLATFORM=xcb

fail() {
    echo "real window: $*" >&2
    [ -s "$work/stderr" ] && sed 's/^/  program said: /' "$work/stderr" >&2
    exit 1
}

start_program "$program"
expect_window 10 --classname gledost

size=$(window_size "$window")
[ "$size" = "673x424" ] || fail "the window is $size, not 673x424"
title=$(window_title "$window")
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
