#!/usr/bin/env bash
# Starts the real program where it cannot work as it should, as a teacher's broken machine
# would: no screen, a dead one, Wayland with no compositor, a platform that is not there, a
# screen that goes away, a display scale no screen can show, no font with Cyrillic letters.
# Each must say so plainly, Bulgarian first, English after, once: a start that cannot open the
# window ends with exit code 1; the others go on.
# Usage: failed_start.sh PATH_TO_GLEDOST   (run under xvfb-run, for the scale cases)
set -euo pipefail
program=$1
TEST_NAME="failed start"
# shellcheck source=../support/window_test.sh
source "$(cd "$(dirname "$0")" && pwd)/../support/window_test.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
failures=0

# Each case that fails is counted, and the next one still runs.
fail() {
    echo "failed start, $case: $*" >&2
    sed 's/^/  program said: /' "$work/stderr" >&2
    failures=$((failures + 1))
}

# The error output must be exactly two lines: the Bulgarian one with $1, the English with $2.
expect_said() {
    [ "$(wc -l <"$work/stderr")" -eq 2 ] || { fail "said $(wc -l <"$work/stderr") lines, not 2"; return; }
    sed -n 1p "$work/stderr" | grep -q "^gledost: .*$1" || fail "the first line does not say '$1'"
    sed -n 2p "$work/stderr" | grep -q "^gledost: .*$2" || fail "the second line does not say '$2'"
}

# Runs COMMAND..., which must end with exit code 1 and say BULGARIAN and ENGLISH.
# Usage: fails_to_start CASE BULGARIAN ENGLISH COMMAND...
fails_to_start() {
    case=$1
    local bulgarian=$2 english=$3 status=0
    shift 3
    timeout 20 "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" -eq 1 ] || fail "ended with status $status, not 1"
    expect_said "$bulgarian" "$english"
}

# Usage: no_screen CASE ENVIRONMENT...
no_screen() {
    local name=$1
    shift
    fails_to_start "$name" "няма екран" "no screen to open the window on" env "$@" "$program"
}
no_screen "no display" -u DISPLAY -u WAYLAND_DISPLAY
no_screen "a dead display" -u WAYLAND_DISPLAY DISPLAY=:4711
no_screen "Wayland without a compositor" -u DISPLAY XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=gledost-none
# The environment's values are shown as the arguments are: no control character reaches the
# terminal, which would colour or retitle it.
no_screen "a display named with a terminal escape" -u WAYLAND_DISPLAY DISPLAY=$'\x1b[31m:1'
grep -q $'\x1b' "$work/stderr" && fail "the raw escape reached the terminal"
grep -qF 'DISPLAY=\x1B[31m:1' "$work/stderr" || fail "the display is not named as \\x1B[31m:1"

# A platform that is not there, asked for either way: named, with where it was asked for.
fails_to_start "QT_QPA_PLATFORM=nosuch" "платформата „nosuch“, зададена с QT_QPA_PLATFORM" \
    "the platform \"nosuch\" that QT_QPA_PLATFORM names" env QT_QPA_PLATFORM=nosuch "$program"
fails_to_start "-platform nosuch" "платформата „nosuch“, зададена с -platform" \
    "the platform \"nosuch\" that -platform names" "$program" -platform nosuch
# The projector's look at the screen comes first and says the same.
fails_to_start "--projector -platform nosuch" "платформата „nosuch“, зададена с -platform" \
    "the platform \"nosuch\" that -platform names" "$program" --projector -platform nosuch
# The X server the command line names is the one the message names, not the environment's.
fails_to_start "-display :4711" "няма екран.*(-display :4711)" \
    "no screen to open the window on (-display :4711)" env -u WAYLAND_DISPLAY DISPLAY=:4712 \
    "$program" -display :4711
# A platform that starts with no screen: no framebuffer here.
if [ ! -e /dev/fb0 ]; then
    fails_to_start "-platform linuxfb" "платформата „linuxfb“, зададена с -platform" \
        "the platform \"linuxfb\" that -platform names" "$program" -platform linuxfb
fi

# The screen goes away while the window runs: the program ends with Qt's exit code and says why.
case="a screen that goes away"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 >/dev/null 2>&1 &
server=$!
started+=("$server")
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
status=0
DISPLAY=:$(cat "$work/display") start_program "$program"
sleep 2
kill "$server"
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "ended with status $status, not 1"
# Qt's own line comes first, as Qt's; ours are the last two.
tail -n 2 "$work/stderr" >"$work/last" && mv "$work/last" "$work/stderr"
expect_said "връзката с екрана се прекъсна" "the connection to the screen was lost"

# Runs the program for a moment, with the arguments given and any variable set before the
# call, and keeps what it said, how big its window was and its title.
briefly() {
    start_program "$program" "$@"
    size=none title=""
    if wait_for_window 10 --classname gledost; then
        size=$(window_size "$window")
        title=$(window_title "$window")
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# Nothing, or a window no screen can show, or a decimal comma, which Qt does not read: ignored,
# with the range in the warning, written as the variable takes it.
for factor in 0 -2 abc "" 0.2 10.5 100 32767 1e308 2,5; do
    case="QT_SCALE_FACTOR='$factor'"
    QT_SCALE_FACTOR=$factor briefly
    [ "$size" = "673x424" ] || fail "the window is $size, not 673x424"
    expect_said "QT_SCALE_FACTOR=„$factor“ не е число от 0.25 до 10, написано с точка" \
        "is not a number from 0.25 to 10, written with a point, and is ignored"
done
case="QT_SCALE_FACTOR=2"
QT_SCALE_FACTOR=2 briefly
[ "$size" = "1346x848" ] || fail "the window is $size, not 1346x848"
[ -s "$work/stderr" ] && fail "a good factor drew a warning"

# Qt's own options reach Qt, as in any Qt program.
case="-qwindowtitle"
briefly -qwindowtitle "Проба" -style fusion
[ "$title" = "Проба" ] || fail "the window's title is '$title', not the one -qwindowtitle gave"

case="no font with Cyrillic"
cat >"$work/no-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/font-cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE=$work/no-fonts.conf briefly
expect_said "няма шрифт с кирилица" "fonts-liberation2"

[ "$failures" -eq 0 ] || exit 1
echo "failed start: each case said why, once, and ended or went on as it should"
