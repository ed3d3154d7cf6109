#!/usr/bin/env bash
# Starts the Windows program under Wine on the virtual X server, as a user starts it from its
# folder, with nothing but that folder: waits for its window, checks the client area, a few
# layout pixels and that the board ticks, closes it with Alt+F4 and wants exit code 0. Given the
# screen's size, it starts the program for a projector and wants the whole window at the scale
# written down for that screen.
# Usage: real_window.sh PATH_TO_GLEDOST_EXE SCREENSHOT_PNG [SCREEN_WIDTH SCREEN_HEIGHT]
#        (on $DISPLAY, with $WINEPREFIX)
set -euo pipefail
program=$1
screenshot=$2
TEST_NAME="Windows window"
# shellcheck source=../support/window_test.sh
source "$(cd "$(dirname "$0")" && pwd)/../support/window_test.sh"
scale=1 want_width=673 want_height=424
arguments=()
if [ $# -ge 4 ]; then
    read -r scale want_width want_height <<<"$(projector_expected "$3" "$4")"
    arguments=(--projector)
fi

start_program env -C "$(dirname "$program")" -u WINEPATH /usr/lib/wine/wine64 "$(basename "$program")" ${arguments[@]+"${arguments[@]}"}
expect_window 20 --name 'гледост на текст'
title=$(window_title "$window")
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
off_width=$((width - want_width)) off_height=$((height - want_height))
if [ "${off_width#-}" -gt $slack ] || [ "${off_height#-}" -gt $slack ]; then
    fail "the client area is $width x $height, not $want_width x $want_height (scale $scale)"
fi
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
