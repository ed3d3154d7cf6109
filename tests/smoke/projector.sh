#!/usr/bin/env bash
# Starts the program for a projector on screens of the sizes school projectors have, and checks
# that the window, scaled as a whole, fits the screen at the largest scale that fits, with its
# layout in proportion; and that --help, --version and an unknown argument answer as a Linux
# program's do, with no screen at all.
# Usage: projector.sh PATH_TO_GLEDOST   (it starts a virtual screen of each size itself)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

fail() {
    echo "projector: $*" >&2
    exit 1
}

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
    local width=$1 height=$2 scale window
    scale=$(projector_scale "$width" "$height")
    "$program" --projector >"$work/out" 2>&1 &
    local pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --classname gledost 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window on $width x $height"
    sleep 1
    read -r x y w h <<<"$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')"
    local want_w want_h
    want_w=$(python3 -c "print(round(673*$scale))")
    want_h=$(python3 -c "print(round(424*$scale))")
    [ "$w x $h" = "$want_w x $want_h" ] || fail "on $width x $height the window is $w x $h, not $want_w x $want_h (scale $scale)"
    if [ "$width" -lt 683 ] || [ "$height" -lt 464 ]; then
        # Smaller than the window: as designed, its left edge on the screen, centred down
        # where it fits, and it says so.
        [ "$x,$y" = "0,$(( (height - h) / 2 ))" ] || fail "on $width x $height the window is at $x,$y"
        grep -qF "по-малък от прозореца" "$work/out" || fail "on $width x $height nothing said the window does not fit"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        echo "projector: $width x $height, the window as designed, and a warning"
        return
    fi
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$width" ] && [ $((y + h)) -le "$height" ] \
        || fail "on $width x $height the window at $x,$y runs off the screen"
    # Centred on the screen it opens on, to the pixel that the scale rounds to.
    [ $(( (width - w) / 2 - x )) -ge -3 ] && [ $(( (width - w) / 2 - x )) -le 3 ] \
        && [ $(( (height - h) / 2 - y )) -ge -3 ] && [ $(( (height - h) / 2 - y )) -le 3 ] \
        || fail "on $width x $height the window at $x,$y is not centred"
    [ -s "$work/out" ] && fail "on $width x $height the program said: $(cat "$work/out")"
    # The next step would not fit.
    python3 -c "import sys; s=$scale+0.05; sys.exit(0 if $scale>=3 or 673*s>$width-10 or 424*s>$height-40 else 1)" \
        || fail "on $width x $height scale $scale is not the largest that fits"
    import -window "$window" "$work/shot.png"
    # Every control in proportion: the layout's pixels, each at the scaled place.
    expect_layout_pixels "$work/shot.png" 0 0 "$scale"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "projector: $width x $height, scale $scale, window $w x $h at $x,$y"
}

if [ "${2:-}" = --screen ]; then
    one_screen "$3" "$4"
    exit 0
fi
for size in 1024x768 1366x768 1920x1080 640x480; do
    xvfb-run -a -s "-screen 0 ${size}x24" "$0" "$program" --screen "${size%x*}" "${size#*x}"
done
