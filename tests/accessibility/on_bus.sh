#!/usr/bin/env bash
# Starts the real program in a desktop of its own: a virtual X server, a D-Bus session and
# the accessibility bus, with Qt's accessibility on, and lets READER read it as a screen reader
# or a magnifier would: read_by_bus.py the tree, states, actions and events, extents_by_bus.py
# the places, given the window's client area as the X server has it. With a SCALE, or
# "projector", the window is enlarged as QT_SCALE_FACTOR or --projector enlarges it.
# Usage: on_bus.sh PATH_TO_GLEDOST PATH_TO_AT_SPI_BUS_LAUNCHER READER [SCALE|projector]
# (READER: a file of this folder, or any by its absolute path)
# (run under xvfb-run and dbus-run-session)
set -euo pipefail
program=$1
bus_launcher=$2
reader=$3
scale=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
TEST_NAME="accessibility bus, $reader at $scale"
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"
start_accessibility_bus "$bus_launcher"
arguments=()
if [ "$scale" = projector ]; then
    arguments=(--projector)
elif [ "$scale" != 1 ]; then
    export QT_SCALE_FACTOR=$scale
fi
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program" "${arguments[@]}"
# The window takes the keyboard, as it does when a user opens it on a desktop.
expect_window 20 --classname gledost
xdotool windowfocus --sync "$window"
# Drawn whole before the screen is read.
sleep 1
read -r left top width height < <(window_place "$window")
# A reader named by its path alone is one of this folder's.
[[ $reader == /* ]] || reader=$here/$reader
# -B: the reader imports its neighbour, and nothing is to be compiled into the source tree.
/usr/bin/python3 -B "$reader" "$left" "$top" "$width" "$height"
