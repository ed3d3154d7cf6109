# Pixels of the window's layout that any screenshot of it must show, shared by the real-window
# tests of the Linux and the Windows program. Sourced; the caller defines fail().
# Usage: expect_layout_pixels SCREENSHOT CLIENT_LEFT CLIENT_TOP
expect_layout_pixels() {
    local image=$1 left=$2 top=$3 x y colour what got
    while read -r x y colour what; do
        got=$(convert "$image" -format "%[pixel:p{$((left + x)),$((top + y))}]" info:)
        [ "$got" = "$colour" ] || fail "pixel $x,$y of $what is $got, not $colour"
    done <<'PIXELS'
2 420 srgb(192,192,255) the window's background
66 2 srgb(255,192,128) the title
25 73 srgb(255,128,0) the first counter
24 145 srgb(0,0,0) the first palette button
109 240 srgb(224,224,224) the last palette button
PIXELS
}
