#!/usr/bin/env bash
# The Windows half of the suite, on a virtual X server: every test program under Wine, then the
# two deliverables as a user meets them, the portable ZIP unpacked into an empty folder and the
# installer run silently, each starting the program.
# Usage: run_all.sh BUILD_FOLDER   (from the source folder, under xvfb-run)
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"
trap gledost_wine_stop EXIT
# Whatever lands in the user's own menus, icons or file types from here on is a fault.
home_marker=$build/home-marker
touch "$home_marker"

echo "== Windows tests under Wine"
gledost_wine_prefix "$build/wine-tests"
ctest --preset windows --parallel "$(nproc)" --output-on-failure

echo "== Windows installer and portable ZIP"
(cd "$build" && cpack >/dev/null)
installer=$(ls "$build"/gledost-*-windows-x64.exe)
zip=$(ls "$build"/gledost-*-windows-x64.zip)

unpacked=$(mktemp -d)
(cd "$unpacked" && cmake -E tar xf "$zip")
folder=$(ls -d "$unpacked"/gledost-*)
"$here/real_window.sh" "$folder/gledost.exe" "$build/windows-window.png"
# For a projector, on this virtual screen of 1280 x 1024.
"$here/real_window.sh" "$folder/gledost.exe" "$build/windows-projector.png" 1280 1024
"$here/message_box.sh" "$folder/gledost.exe" "$build/windows-message-box.png"
rm -rf "$unpacked"
gledost_wine_stop

gledost_wine_prefix "$build/wine-installer"
"$here/installer.sh" "$installer" "$build/windows-installed-window.png"

echo "== the user's home"
landed=$(find "$HOME/.local/share/applications" "$HOME/.local/share/icons" \
    "$HOME/.local/share/desktop-directories" "$HOME/.local/share/mime" "$HOME/.config/menus" \
    "$HOME/.cache/mesa_shader_cache" "$HOME/.dbus" \
    -newer "$home_marker" 2>/dev/null || true)
if [ -n "$landed" ]; then
    echo "The Windows tests wrote into the user's home:" >&2
    echo "$landed" >&2
    exit 1
fi
echo "nothing of the Windows tests in the user's home"
