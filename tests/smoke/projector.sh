#!/usr/bin/env bash
# Starts the program for a projector on screens of the sizes school projectors have, and checks
# that the window, scaled as a whole, fits the screen at the largest scale that fits, with its
# layout in proportion; and that --help, --version and an unknown argument answer as a Linux
# program's do, with no screen at all.
# Usage: projector.sh PATH_TO_GLEDOST   (it starts a virtual screen of each size itself)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
TEST_NAME=projector
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

# With no screen at all: the answers a command line gives.
if [ "${2:-}" != --screen ]; then
    env -u DISPLAY "$program" --help >"$work/help" 2>&1 || fail "--help did not end with 0"
    grep -q -- "--projector" "$work/help" || fail "--help does not name --projector"
    for said in "уголемен, доколкото позволява екранът" "показва версията"; do
        grep -qF -- "$said" "$work/help" || fail "--help does not say '$said'"
    done
    [ "$(env -u DISPLAY "$program" --version)" = "gledost $(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$here/../../CMakeLists.txt")" ] \
        || fail "--version says '$(env -u DISPLAY "$program" --version)'"
    status=0
    env -u DISPLAY "$program" --bogus >/dev/null 2>"$work/bogus" || status=$?
    [ "$status" -eq 2 ] || fail "an unknown argument ended with $status, not 2"
    grep -q "непознат аргумент „--bogus“" "$work/bogus" || fail "an unknown argument drew: $(cat "$work/bogus")"
fi

one_screen() {
    local width=$1 height=$2 scale want_w want_h x y w h
    read -r scale want_w want_h <<<"$(projector_expected "$width" "$height")"
    start_program "$program" --projector
    expect_window 10 --classname gledost
    sleep 1
    read -r x y w h <<<"$(window_place "$window")"
    [ "$w x $h" = "$want_w x $want_h" ] || fail "on $width x $height the window is $w x $h, not $want_w x $want_h (scale $scale)"
    if [ "$width" -lt 683 ] || [ "$height" -lt 464 ]; then
        # Smaller than the window: as designed, its left edge on the screen, centred down
        # where it fits, and it says so.
        [ "$x,$y" = "0,$(( (height - h) / 2 ))" ] || fail "on $width x $height the window is at $x,$y"
        grep -qF "по-малък от прозореца" "$work/stderr" || fail "on $width x $height nothing said the window does not fit"
        echo "projector: $width x $height, the window as designed, and a warning"
        return
    fi
    if ! { [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$width" ] && [ $((y + h)) -le "$height" ]; }; then
        fail "on $width x $height the window at $x,$y runs off the screen"
    fi
    # Centred on the screen it opens on, to the pixel that the scale rounds to.
    local off_x=$(( (width - w) / 2 - x )) off_y=$(( (height - h) / 2 - y ))
    if [ "${off_x#-}" -gt 3 ] || [ "${off_y#-}" -gt 3 ]; then
        fail "on $width x $height the window at $x,$y is not centred"
    fi
    if [ -s "$work/stdout" ] || [ -s "$work/stderr" ]; then
        fail "on $width x $height the program said: $(cat "$work/stdout" "$work/stderr")"
    fi
    import -window "$window" "$work/shot.png"
    # Every control in proportion: the layout's pixels, each at the scaled place.
    expect_layout_pixels "$work/shot.png" 0 0 "$scale"
    echo "projector: $width x $height, scale $scale, window $w x $h at $x,$y"
}

if [ "${2:-}" = --screen ]; then
    one_screen "$3" "$4"
    exit 0
fi
# Each screen on a display number of its own, clear of the one before as it shuts down.
number=150
for size in 1024x768 1366x768 1920x1080 640x480; do
    number=$((number + 2))
    xvfb-run -a -n "$number" -s "-screen 0 ${size}x24 -noreset" "$0" "$program" --screen "${size%x*}" "${size#*x}"
done
