# shellcheck shell=bash
# Qt built once from the source of the host's own Qt package, for another platform (Windows,
# the web), into a cache outside the checkout. Sourced by the platform's own Qt script, which
# names its options and how to configure; not run.

# Qt features that neither the program nor its tests use, left out of every Qt built here: whole
# frameworks (graphics view, PDF, Markdown and ODF text) and the widgets and dialogs the window
# never shows. What a feature needs of them goes with it. (QMainWindow, QToolBar, the table and
# tree views and QInputDialog stay: Qt 6.4's widgets and Windows style use them regardless.)
# shellcheck disable=SC2034 # read by the platform scripts that source this file
GLEDOST_QT_UNUSED_FEATURES=(graphicsview graphicseffect calendarwidget datetimeedit fontcombobox
    fontdialog colordialog filedialog fscompleter progressdialog errormessage wizard mdiarea
    dockwidget toolbox lcdnumber dial splashscreen commandlinkbutton keysequenceedit
    syntaxhighlighter textbrowser undoview columnview datawidgetmapper treewidget tablewidget
    statusbar pdf textodfwriter textmarkdownreader textmarkdownwriter movie systemtrayicon
    undocommand undostack undogroup)

# Makes the deb-src entries that 'apt-get source' needs, derived from the machine's own
# package sources, unless there are some already.
gledost_ensure_source_entries() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    local stanzas="" file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        stanzas+=$(sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$file")$'\n\n'
    done
    if [ -e /etc/apt/sources.list ]; then
        stanzas+=$(sed -n 's/^deb /deb-src /p' /etc/apt/sources.list)$'\n'
    fi
    echo "Adding source package entries next to the machine's own package sources."
    if [[ $stanzas == *Types:* ]]; then
        printf '%s' "$stanzas" | "${sudo[@]}" tee /etc/apt/sources.list.d/gledost-src.sources >/dev/null
    else
        printf '%s' "$stanzas" | "${sudo[@]}" tee /etc/apt/sources.list.d/gledost-src.list >/dev/null
    fi
    gledost_apt_get update -qq
}

# The version of the host's Qt, whose source every cached Qt is built from.
gledost_qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev
}

# Prints the folder of a cached Qt for one platform, building it first when the cache has none
# for today's key. The key hashes the Qt version, whatever the platform says on its standard
# input (options, compiler) and the build function's own steps (its patches), so a change of
# any of them builds Qt again. The build function is called in the unpacked source with the
# install folder as its argument and its output going to logs there.
# Usage: printf '%s\n' OPTIONS... COMPILER | gledost_cached_qt NAME WHAT BUILD_FUNCTION
gledost_cached_qt() {
    local name=$1 what=$2 build=$3
    local cache=${GLEDOST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gledost}
    local key prefix
    key=$({ gledost_qt_version; echo; cat; declare -f "$build"; } | sha256sum | cut -c1-16)
    prefix=$cache/qt-$name-$key
    if [ -e "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    gledost_ensure_source_entries >&2
    local work version
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    version=$(gledost_qt_version)
    echo "Building Qt $version for $what into $prefix (once; later runs reuse it)." >&2
    (
        set -e
        cd "$work"
        apt-get source -qq "qt6-base=$version" >/dev/null
        cd qt6-base-*/
        "$build" "$prefix"
    ) >&2 || { echo "Building Qt for $what failed; its logs are in $work." >&2; return 1; }
    touch "$prefix/.complete"
    rm -rf "$work"
    echo "$prefix"
}

# How far a step whose output is in LOG has come: a build's share of its steps done and what it
# builds now, or else the log's last line.
gledost_qt_progress() {
    local log=$1 step
    step=$(grep -E '^\[[0-9]+/[0-9]+\]' "$log" | tail -n 1 || true)
    if [[ $step =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]]; then
        echo "$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2])) % (${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} steps): ${BASH_REMATCH[3]:0:100}"
    else
        grep -v '^[[:space:]]*$' "$log" | tail -n 1 | cut -c1-120
    fi
}

# Runs one step of a Qt build with its output in LOG, saying every GLEDOST_PROGRESS_SECONDS (a
# minute) how far it has come, as a step may run for half an hour without a word of its own,
# and showing the log's end when it fails.
# Usage: gledost_qt_step LOG COMMAND...
gledost_qt_step() {
    local log=$1 pid status=0 waited=0
    shift
    "$@" >"$log" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        waited=$((waited + 1))
        if [ "$waited" -ge "${GLEDOST_PROGRESS_SECONDS:-60}" ] && kill -0 "$pid" 2>/dev/null; then
            echo "  ${log%.log}: $(gledost_qt_progress "$log")"
            waited=0
        fi
    done
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { tail -n 40 "$log"; return "$status"; }
}
