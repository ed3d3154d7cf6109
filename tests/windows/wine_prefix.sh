# shellcheck shell=bash
# Makes a Wine prefix ready for the Windows program: booted, with the fonts Wine's own frame
# and title-bar buttons use, "Times New Roman" drawn with Liberation Serif as on Linux, and
# windows that Wine frames itself (there is no window manager on the virtual screen). Starts a
# wineserver that stays, so that each program starts in a fraction of a second.
# Sourced; usage: gledost_wine_prefix FOLDER   (exports WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES
# the XDG data, configuration and cache folders, TMPDIR and DBUS_SESSION_BUS_ADDRESS)
gledost_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Wine's menu builder would turn the prefix's Start-menu entries into menu entries and
    # icons of the user's own desktop, pointing into the build: it is switched off, and what
    # Wine still writes for a desktop goes into the prefix, not into the home.
    export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
    # So does the cache Mesa keeps of the shaders Wine's drawing compiles.
    export XDG_DATA_HOME=$WINEPREFIX/desktop/data XDG_CONFIG_HOME=$WINEPREFIX/desktop/config
    export XDG_CACHE_HOME=$WINEPREFIX/desktop/cache
    # The wineserver's socket folder, which it would leave in /tmp, goes into the prefix too.
    export TMPDIR=$WINEPREFIX/tmp
    # Where the session has no bus (a virtual screen has none), Wine would have D-Bus start one
    # for the display and write where to find it into the user's home (~/.dbus); the Windows
    # program needs none.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
    wine wineboot -i >/dev/null 2>&1
    cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/marlett.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" /d "Liberation Serif" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # The server that those started ends a few seconds after them; then one that stays.
    wineserver -w
    wineserver -p
    wine cmd /c exit 0 >/dev/null 2>&1
}

# Ends the wineserver of our prefix, and with it every program still running in it.
gledost_wine_stop() {
    wineserver -k 2>/dev/null || true
}
