#!/usr/bin/env bash
# Serves the web site on 127.0.0.1 and opens the page in Firefox ESR or WebKitGTK's MiniBrowser
# on a desktop of its own with the accessibility bus up, as a pupil's Linux desktop with a
# screen reader has it, then lets page_by_bus.py read the page as the browser gives it to the
# bus. Home, profile and caches are the test's own.
# Usage: page_on_bus.sh SITE_FOLDER firefox|webkit PATH_TO_AT_SPI_BUS_LAUNCHER   (under xvfb-run
# and dbus-run-session)
set -euo pipefail
site=$1
engine=$2
bus_launcher=$3
here=$(cd "$(dirname "$0")" && pwd)
TEST_NAME="page on the bus ($engine)"
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"
export HOME=$work/home
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

start_accessibility_bus "$bus_launcher"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
start_helper "$work/serve.out" /usr/bin/python3 -B "$here/../../scripts/web.d/serve.py" "$site" --port "$port"
url="http://127.0.0.1:$port/"
# Each browser gives the bus its tree where a desktop says assistive technologies run.
export GNOME_ACCESSIBILITY=1
case $engine in
firefox)
    firefox_profile "$work/profile"
    start_program "${GLEDOST_FIREFOX:-/usr/lib/firefox-esr/firefox-esr}" --no-remote --new-instance \
        --profile "$work/profile" --width 1000 --height 700 "$url"
    expect_window 60 --class firefox
    ;;
webkit)
    start_program "${GLEDOST_MINIBROWSER:-/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser}" "$url"
    expect_window 60 --class MiniBrowser
    ;;
*)
    fail "no such engine: $engine"
    ;;
esac
# A browser writes to its profile as it ends; the folder goes once it has.
stop_browser() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    cleanup
}
trap stop_browser EXIT
xdotool windowfocus --sync "$window" || true
/usr/bin/python3 -B "$here/page_by_bus.py" "$engine"
