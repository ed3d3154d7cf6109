#!/usr/bin/env bash
# Starts the Windows program under Wine as the desktop starts it, with no console and no
# output to write to, asking for a window system that is not there: the program's own box
# says why, in Bulgarian and English under the program's name, and no box of Qt's comes
# first; once it is closed, the program ends with exit code 1.
# Usage: message_box.sh PATH_TO_GLEDOST_EXE SCREENSHOT_PNG   (on $DISPLAY, with $WINEPREFIX)
set -euo pipefail
program=$1
screenshot=$2
TEST_NAME="Windows message box"
# shellcheck source=../support/window_test.sh
source "$(cd "$(dirname "$0")" && pwd)/../support/window_test.sh"

# start gives the program a process of its own, with no console and no standard streams.
start_program env -C "$(dirname "$program")" -u WINEPATH /usr/lib/wine/wine64 start /wait /unix \
    "$program" -platform bogus
expect_window 20 --name .
sleep 0.5
titles=$(for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    window_title "$shown"
done)
[ "$titles" = "ИТ - гледост на текст" ] || fail "the boxes shown are titled: $titles"
import -window "$window" "$screenshot"
# A box of several lines: both languages' words, not Qt's one English sentence.
read -r width height <<<"$(convert "$screenshot" -format '%w %h' info:)"
[ "$height" -ge 120 ] || fail "the box is ${width} x ${height}, too low for both languages"
# The box has the keyboard, as a box does.
xdotool key Return
expect_clean_exit "$pid" 10 "its box was closed" 1
echo "Windows message box: the program's own, in both languages; exit code 1"
