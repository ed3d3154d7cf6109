# shellcheck shell=bash
# What the shell tests of the real window share: a working folder and a runtime folder of their
# own, a cleanup that holds however the test ends (also before the program has started), the
# program started and its window waited for, the window's size, place and title, the layout's
# pixels, and a clean end. Sourced right after `set -euo pipefail`, with TEST_NAME set; fail()
# may be defined again after sourcing.

work=$(mktemp -d)
# Every process the test started, ended by the cleanup.
started=()

cleanup() {
    local process
    for process in ${started[@]+"${started[@]}"}; do
        kill "$process" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A desktop session has its own runtime folder; without one Qt warns.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# What the desktop's services keep for a user (the accessibility bus, dconf, a screen reader's
# settings) goes into folders of the test's own, never into the user's home.
export XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

fail() {
    echo "$TEST_NAME: $*" >&2
    exit 1
}

# Starts COMMAND... in the background, its output in $work/stdout and $work/stderr, and sets
# pid to it. Usage: start_program COMMAND...
start_program() {
    "$@" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    started+=("$pid")
}

# Starts a helper process (a server, a bus) in the background, its output in LOG.
# Usage: start_helper LOG COMMAND...
start_helper() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    started+=("$!")
}

# Starts the desktop's accessibility bus with LAUNCHER and waits until it answers, as a screen
# reader's desktop has it up before any program starts. Usage: start_accessibility_bus LAUNCHER
start_accessibility_bus() {
    start_helper "$work/bus.log" "$1" --launch-immediately
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not come up: $(cat "$work/bus.log")"
}

# Waits up to SECONDS for a visible window that xdotool's search finds and sets window to it.
# Returns 1 when the program ($pid) ends first, 2 when no window comes in time.
# Usage: wait_for_window SECONDS SEARCH...   (e.g. --classname gledost)
wait_for_window() {
    local seconds=$1
    shift
    window=""
    for _ in $(seq $((seconds * 10))); do
        window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1) && [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 2
}

# As wait_for_window, failing the test with the reason when no window comes.
expect_window() {
    local seconds=$1 status=0
    wait_for_window "$@" || status=$?
    [ "$status" -eq 1 ] && fail "the program ended before its window appeared"
    [ "$status" -eq 2 ] && fail "no window within $seconds s"
    return 0
}

# The window's size as WIDTHxHEIGHT. Usage: window_size WINDOW
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# The window's place and size as "X Y WIDTH HEIGHT". Usage: window_place WINDOW
window_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

window_title() {
    xdotool getwindowname "$1"
}

# What a projector start gives on the screens the tests use, written down: the scale, and the
# window's size then. Usage: projector_expected WIDTH HEIGHT  (prints SCALE WIDTH HEIGHT)
projector_expected() {
    local width height scale window_width window_height
    while read -r width height scale window_width window_height; do
        if [ "$width x $height" = "$1 x $2" ]; then
            echo "$scale $window_width $window_height"
            return 0
        fi
    done <<'TABLE'
1024 768 1.50 1010 636
1280 1024 1.85 1245 784
1366 768 1.70 1144 721
1920 1080 2.45 1649 1039
640 480 1 673 424
TABLE
    fail "no projector size written down for $1 x $2"
}

# The probe points at scale 1, one table for every real-window test: x, y, colour, what.
layout_pixel_list() {
    grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/layout-pixels.txt"
}

# Usage: expect_layout_pixels SCREENSHOT CLIENT_LEFT CLIENT_TOP [SCALE]
expect_layout_pixels() {
    local image=$1 left=$2 top=$3 scale=${4:-1} x y colour what got format="" points=()
    while read -r x y colour what; do
        x=$(awk -v v="$x" -v s="$scale" 'BEGIN {print int((v + 0.5) * s)}')
        y=$(awk -v v="$y" -v s="$scale" 'BEGIN {print int((v + 0.5) * s)}')
        format+="%[pixel:p{$((left + x)),$((top + y))}]\n"
        points+=("$x $y $colour $what")
    done < <(layout_pixel_list)
    # One read of the picture for every point.
    local index=0
    while read -r got; do
        read -r x y colour what <<<"${points[index]}"
        [ "$got" = "$colour" ] || fail "pixel $x,$y of $what is $got, not $colour"
        index=$((index + 1))
    done < <(convert "$image" -format "$format" info:)
    [ "$index" -eq "${#points[@]}" ] || fail "read $index of ${#points[@]} layout pixels"
}

# Waits up to SECONDS for the program to end after its window was asked to close, and wants
# exit code 0, or WANTED. Usage: expect_clean_exit PID SECONDS HOW_IT_WAS_CLOSED [WANTED]
expect_clean_exit() {
    local pid=$1 seconds=$2 how=$3 wanted=${4:-0} status=0
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program is still running $seconds s after $how"
    wait "$pid" || status=$?
    [ "$status" -eq "$wanted" ] || fail "the program ended with status $status, not $wanted"
}

# Makes a Firefox profile in FOLDER that opens only the page it is given: no first-run pages and
# no privacy notice, whose tab (with no network, "Problem loading page") may open after the
# page and take the focus from it; no new-tab page loaded ahead in the background, which a
# screen reader announces ("Finished loading New Tab"); no default-browser question, telemetry
# or updates.
# Usage: firefox_profile FOLDER
firefox_profile() {
    mkdir -p "$1"
    cat >"$1/user.js" <<'PREFS'
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("startup.homepage_override_url", "");
user_pref("browser.startup.upgradeDialog.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("app.update.auto", false);
user_pref("browser.startup.page", 0);
user_pref("browser.newtab.preload", false);
user_pref("browser.newtabpage.enabled", false);
PREFS
}
