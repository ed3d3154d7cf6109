#!/usr/bin/env bash
# Installs the program with its installer, silently as an administrator would roll it out,
# checks what lands (the folder, the Start-menu entry, the entry in the list of installed
# programs), starts the installed program, then uninstalls it silently and checks that
# nothing is left behind.
# Usage: installer.sh INSTALLER_EXE SCREENSHOT_PNG   (on $DISPLAY, in a fresh $WINEPREFIX)
set -euo pipefail
installer=$1
here=$(cd "$(dirname "$0")" && pwd)
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/gledost"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ИТ - гледост на текст.lnk"
projector_shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ИТ - гледост на текст (за проектор).lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\gledost'

fail() {
    echo "installer: $*" >&2
    exit 1
}
# A value of the uninstall entry, from the registry exported as Windows writes it (UTF-16).
registry_value() {
    local exported
    exported=$(mktemp)
    wine reg export "$key" "Z:${exported//\//\\}" /reg:64 /y >/dev/null 2>&1 || { rm -f "$exported"; return 0; }
    iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' | sed -n "s/^\"$1\"=\"\(.*\)\"$/\1/p"
    rm -f "$exported"
}

wine "$installer" /S >/dev/null 2>&1
for file in gledost.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
        styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
        translations/qtbase_bg.qm LICENSE Uninstall.exe; do
    [ -e "$folder/$file" ] || fail "$file was not installed"
done
[ -e "$shortcut" ] || fail "no Start-menu entry"
[ -e "$projector_shortcut" ] || fail "no Start-menu entry for a projector"
[ "$(registry_value DisplayName)" = "ИТ - гледост на текст" ] || fail "the uninstall entry's name is '$(registry_value DisplayName)'"
[ -n "$(registry_value DisplayVersion)" ] || fail "the uninstall entry has no version"
[ -n "$(registry_value Publisher)" ] || fail "the uninstall entry has no publisher"
[[ "$(registry_value DisplayIcon)" == *gledost.exe ]] || fail "the uninstall entry has no icon"

"$here/real_window.sh" "$folder/gledost.exe" "$2"

# The uninstaller runs a copy of itself from the temporary folder and returns at once.
wine "$folder/Uninstall.exe" /S >/dev/null 2>&1
for _ in $(seq 300); do
    [ -e "$folder" ] || break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "the uninstaller left $(cd "$folder" && find . | tr '\n' ' ')"
if [ -e "$shortcut" ] || [ -e "$projector_shortcut" ]; then
    fail "the uninstaller left a Start-menu entry"
fi
wine reg query "$key" /reg:64 >/dev/null 2>&1 && fail "the uninstaller left the uninstall entry"
echo "installer: installed, listed, started and uninstalled without a trace"
