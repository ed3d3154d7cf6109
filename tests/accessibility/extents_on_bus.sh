#!/usr/bin/env bash
# Starts the real program enlarged, in a desktop of its own with the accessibility bus, and
# lets extents_by_bus.py check that every place the bus tells is where the screen shows it.
# Usage: extents_on_bus.sh PATH_TO_GLEDOST PATH_TO_AT_SPI_BUS_LAUNCHER SCALE|projector
# (run under xvfb-run and dbus-run-session)
set -euo pipefail
program=$1
bus_launcher=$2
scale=$3
here=$(cd "$(dirname "$0")" && pwd)
TEST_NAME="accessibility extents at $scale"
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"
start_accessibility_bus "$bus_launcher"
arguments=()
if [ "$scale" = projector ]; then
    arguments=(--projector)
else
    export QT_SCALE_FACTOR=$scale
fi
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program" "${arguments[@]}"
expect_window 20 --classname gledost
# Drawn whole before the screen is read.
sleep 1
read -r left top width height < <(window_place "$window")
/usr/bin/python3 "$here/extents_by_bus.py" "$left" "$top" "$width" "$height"
