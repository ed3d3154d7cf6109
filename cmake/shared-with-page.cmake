# The values the web page shares with the program, read from the program's own header so that
# they are written once: WINDOW_WIDTH and WINDOW_HEIGHT (the client area in CSS pixels),
# LARGEST_SCALE and SCALE_STEP (the projector's rule). Included with SOURCE_DIR set.
function(gledost_read_header_value header name out)
    file(STRINGS ${header} line REGEX "^inline constexpr [a-z]+ ${name} = [0-9.]+;")
    if(NOT line MATCHES "= ([0-9.]+)")
        message(FATAL_ERROR "${header} gives no value for ${name}")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

set(shared_header ${SOURCE_DIR}/src/app/sharedwithpage.h)
gledost_read_header_value(${SOURCE_DIR}/src/values/twips.h TwipsPerPixel twips_per_pixel)
gledost_read_header_value(${shared_header} ClientWidthTwips width_twips)
gledost_read_header_value(${shared_header} ClientHeightTwips height_twips)
gledost_read_header_value(${shared_header} LargestScale LARGEST_SCALE)
gledost_read_header_value(${shared_header} ScaleStep SCALE_STEP)
math(EXPR WINDOW_WIDTH "${width_twips} / ${twips_per_pixel}")
math(EXPR WINDOW_HEIGHT "${height_twips} / ${twips_per_pixel}")
