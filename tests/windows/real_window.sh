#!/usr/bin/env bash
# Starts the Windows program under Wine on the virtual X server, as a user starts it from its
# folder, with nothing but that folder: waits for its window, checks the client area, a few
# layout pixels and that the board ticks, closes it with Alt+F4 and wants exit code 0. Given a
# scale, it starts the program for a projector and wants the whole window at that scale.
# Usage: real_window.sh PATH_TO_GLEDOST_EXE SCREENSHOT_PNG [SCALE]   (on $DISPLAY, with $WINEPREFIX)
set -euo pipefail
program=$1
screenshot=$2
scale=${3:-1}
arguments=()
[ "$scale" = 1 ] || arguments=(--projector)
want_width=$(awk -v s="$scale" 'BEGIN {printf "%d", 673 * s + 0.5}')
want_height=$(awk -v s="$scale" 'BEGIN {printf "%d", 424 * s + 0.5}')
source "$(cd "$(dirname "$0")/../smoke" && pwd)/window_checks.sh"
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "Windows window: $*" >&2
    exit 1
}

(cd "$(dirname "$program")" && exec env -u WINEPATH /usr/lib/wine/wine64 "$(basename "$program")" "${arguments[@]}") \
    >"$work/stdout" 2>"$work/stderr" &
pid=$!

window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name 'гледост на текст' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$window" ] || fail "no window within 20 s"
title=$(xdotool getwindowname "$window")
[ "$title" = "www.example.org  ИТ - гледост на текст" ] || fail "the title is '$title'"

sleep 1.5
import -window "$window" "$work/first.png"
cp "$work/first.png" "$screenshot"
# The client area ends where the window's lavender ends, bottom right; its top is the top of
# the title label, which sits at the client area's top edge.
read -r width height left top <<<"$(convert "$work/first.png" -fill black +opaque "srgb(192,192,255)" -trim -format '%w %h %X %Y' info:)"
bottom=$((top + height))
top=$(convert "$work/first.png" -crop "1x200+$((left + 300))+0" txt:- \
    | awk -F'[,:]' '/#FFC080/ && !found {print $2; found = 1}')
[ -n "$top" ] || fail "no title label near the top of the window"
height=$((bottom - top))
# At a fractional scale Windows may round the last pixel column or row either way.
slack=0
[ "$scale" = 1 ] || slack=1
[ $((width - want_width)) -le $slack ] && [ $((want_width - width)) -le $slack ] \
    && [ $((height - want_height)) -le $slack ] && [ $((want_height - height)) -le $slack ] \
    || fail "the client area is $width x $height, not $want_width x $want_height (scale $scale)"
expect_layout_pixels "$work/first.png" "$left" "$top" "$scale"

sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended while it ticked"
import -window "$window" "$work/later.png"
cmp -s "$work/first.png" "$work/later.png" && fail "nothing changed in two seconds of ticks"

# A click on the title label gives the window the keyboard, as a user's would.
xdotool mousemove --window "$window" 300 $((top + 8)) click 1
sleep 0.3
xdotool key alt+F4
expect_clean_exit "$pid" 10 "Alt+F4"
echo "Windows window: client area $width x $height (scale $scale), layout pixels right, ticking, closed with exit code 0"
