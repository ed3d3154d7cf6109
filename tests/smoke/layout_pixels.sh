# Pixels of the window's layout that any screenshot of it must show, shared by the real-window
# tests of the Linux and the Windows program and the projector test. Sourced; the caller
# defines fail().

# The probe points at scale 1: x, y, colour, what.
layout_pixel_list() {
    cat <<'PIXELS'
2 420 srgb(192,192,255) the window's background
66 2 srgb(255,192,128) the title
25 73 srgb(255,128,0) the first counter
24 145 srgb(0,0,0) the first palette button
109 240 srgb(224,224,224) the last palette button
PIXELS
}

# Usage: expect_layout_pixels SCREENSHOT CLIENT_LEFT CLIENT_TOP [SCALE]
expect_layout_pixels() {
    local image=$1 left=$2 top=$3 scale=${4:-1} x y colour what got
    while read -r x y colour what; do
        x=$(awk -v v="$x" -v s="$scale" 'BEGIN {print int((v + 0.5) * s)}')
        y=$(awk -v v="$y" -v s="$scale" 'BEGIN {print int((v + 0.5) * s)}')
        got=$(convert "$image" -format "%[pixel:p{$((left + x)),$((top + y))}]" info:)
        [ "$got" = "$colour" ] || fail "pixel $x,$y of $what is $got, not $colour"
    done < <(layout_pixel_list)
}
