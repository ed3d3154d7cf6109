#!/usr/bin/env bash
# Starts the real program in a desktop of its own: a virtual X server, a D-Bus session and
# the accessibility bus, with Qt's accessibility on, and lets read_by_bus.py read it as a
# screen reader would.
# Usage: on_bus.sh PATH_TO_GLEDOST PATH_TO_AT_SPI_BUS_LAUNCHER   (run under xvfb-run and
# dbus-run-session)
set -euo pipefail
program=$1
bus_launcher=$2
here=$(cd "$(dirname "$0")" && pwd)
TEST_NAME="accessibility bus"
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"
start_accessibility_bus "$bus_launcher"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program"
# The window takes the keyboard, as it does when a user opens it on a desktop.
expect_window 20 --classname gledost
xdotool windowfocus --sync "$window"
/usr/bin/python3 "$here/read_by_bus.py"
