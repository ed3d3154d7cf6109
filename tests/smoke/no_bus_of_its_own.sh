#!/usr/bin/env bash
# Starts the program as a desktop session without a session bus would, with a home of its own
# and an empty runtime folder, where D-Bus would start a bus for the display by itself: the
# program runs, closes cleanly, and leaves no process running and nothing in the home or the
# runtime folder. Usage: no_bus_of_its_own.sh PATH_TO_GLEDOST   (on a virtual screen)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
TEST_NAME=no_bus_of_its_own
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
export HOME=$work/home
mkdir "$HOME"

# Every process but this test's own shells (and EXCEPT, if given) that runs with the test's
# home, as "PID COMMAND". Read with the shell's own builtins, so that the search itself starts
# no process. Usage: with_our_home [EXCEPT]
with_our_home() {
    local environ process variables command
    for environ in /proc/[0-9]*/environ; do
        process=${environ#/proc/}
        process=${process%/environ}
        [ "$process" = $$ ] || [ "$process" = "$BASHPID" ] || [ "$process" = "${1:-}" ] && continue
        { mapfile -d '' variables <"$environ"; } 2>/dev/null || continue
        [[ " ${variables[*]} " == *" HOME=$HOME "* ]] || continue
        { mapfile -d '' command <"/proc/$process/cmdline"; } 2>/dev/null || true
        echo "$process ${command[*]}"
    done
}

start_program "$program"
expect_window 10 --classname gledost
sleep 1
others=$(with_our_home "$pid")
[ -z "$others" ] || fail "processes started beside the program: $others"
python3 "$here/close_window.py" "$window"
expect_clean_exit "$pid" 10 "its window was closed"
sleep 0.5
left=$(with_our_home)
[ -z "$left" ] || fail "left running: $left"
[ -z "$(ls -A "$HOME")" ] || fail "written to the home folder: $(find "$HOME" -mindepth 1)"
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || fail "written to the runtime folder: $(find "$XDG_RUNTIME_DIR" -mindepth 1)"
[ ! -s "$work/stderr" ] || fail "the program said: $(cat "$work/stderr")"
echo "no_bus_of_its_own: no bus, no process and no file left"
