# What the real-window tests of the Linux and the Windows program and the projector test check
# alike: the pixels of the window's layout that any screenshot of it must show, and a clean
# end once the window is closed. Sourced; the caller defines fail().

# The scale a projector start picks on a screen of WIDTH x HEIGHT: the largest in steps of 0.05,
# at most 3, at which 673 x 424 and a frame fit. Usage: projector_scale WIDTH HEIGHT
projector_scale() {
    python3 -c "import math,sys; w,h=map(int,sys.argv[1:]); print('%.2f' % max(1, math.floor(min(3,(w-10)/673,(h-40)/424)/0.05+1e-9)*0.05))" "$1" "$2"
}

# The probe points at scale 1, one table for every real-window test: x, y, colour, what.
layout_pixel_list() {
    grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../support/layout-pixels.txt"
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
# exit code 0. Usage: expect_clean_exit PID SECONDS HOW_IT_WAS_CLOSED
expect_clean_exit() {
    local pid=$1 seconds=$2 how=$3 status=0
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program is still running $seconds s after $how"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
