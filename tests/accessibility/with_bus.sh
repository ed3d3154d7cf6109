#!/usr/bin/env bash
# Runs a command with the desktop's accessibility bus up, as a screen reader's desktop has it,
# and ends the bus after it.
# Usage: with_bus.sh PATH_TO_AT_SPI_BUS_LAUNCHER COMMAND...   (run under xvfb-run and
# dbus-run-session)
set -euo pipefail
bus_launcher=$1
shift
TEST_NAME="accessibility bus"
# shellcheck source=../support/window_test.sh
source "$(cd "$(dirname "$0")" && pwd)/../support/window_test.sh"
start_accessibility_bus "$bus_launcher"
status=0
"$@" || status=$?
exit "$status"
