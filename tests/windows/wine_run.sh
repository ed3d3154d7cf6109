#!/usr/bin/env bash
# Runs a Windows program of the cross-build under Wine, as CTest's emulator. Wine hides every
# QT_ variable from Windows programs unless it is prefixed WINE, so each one the test sets is
# passed on that way. Qt's and the compiler's libraries are found through WINEPATH.
# Needs WINEPREFIX and GLEDOST_QT_WINDOWS, which scripts/windows sets.
set -euo pipefail
: "${WINEPREFIX:?set WINEPREFIX (scripts/windows does)}"
: "${GLEDOST_QT_WINDOWS:?set GLEDOST_QT_WINDOWS to the Qt for Windows (scripts/windows does)}"

while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)

windows_path() { local path; path=$(realpath "$1"); echo "Z:${path//\//\\}"; }
WINEPATH=$(windows_path "$GLEDOST_QT_WINDOWS/bin")
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    WINEPATH+=";$(windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")")"
done
export WINEPATH
export WINEDEBUG=${WINEDEBUG:--all}
# Qt Test writes to the Windows debug channel when no console is attached; this keeps its
# report on the error output, where CTest reads it.
export WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform reads fonts from one folder only.
export WINEQT_QPA_FONTDIR="Z:\\usr\\share\\fonts\\truetype\\liberation2"
exec /usr/lib/wine/wine64 "$@"
