#!/usr/bin/env bash
# Starts the real program in a desktop of its own: a virtual X server, a D-Bus session and
# the accessibility bus, with Qt's accessibility on, and lets read_by_bus.py read it as a
# screen reader would.
# Usage: on_bus.sh PATH_TO_GLEDOST   (run under xvfb-run and dbus-run-session)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
trap 'kill "$pid" "$bus" 2>/dev/null || true; rm -rf "$work"' EXIT
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
pid=$!
# The window takes the keyboard, as it does when a user opens it on a desktop.
window=$(timeout 20 xdotool search --sync --onlyvisible --classname gledost | head -n 1)
xdotool windowfocus --sync "$window"
/usr/bin/python3 "$here/read_by_bus.py"
