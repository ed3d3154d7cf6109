# The window's serif, brought along where the platform has no fonts of its own (a web page):
# Liberation Serif, which has the designed face's metrics and full Cyrillic, in its four
# styles, cut down at build time to what the program can show, with its licence beside it.
# Gives gledost_web_fonts_dir and gledost_web_fonts (the subset files).
find_program(PYFTSUBSET pyftsubset REQUIRED) # Debian: fonttools
set(gledost_liberation_dir /usr/share/fonts/truetype/liberation2)
set(gledost_web_fonts_dir ${PROJECT_BINARY_DIR}/fonts)
# Latin with its supplement, Cyrillic, general punctuation (dashes, quotation marks, the
# ellipsis), the numero sign and the euro.
set(gledost_font_unicodes "U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+2116,U+20AC")
set(gledost_web_fonts)
foreach(style Regular Bold Italic BoldItalic)
    set(face ${gledost_web_fonts_dir}/LiberationSerif-${style}.ttf)
    add_custom_command(OUTPUT ${face}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${gledost_web_fonts_dir}
        COMMAND ${PYFTSUBSET} ${gledost_liberation_dir}/LiberationSerif-${style}.ttf
                --unicodes=${gledost_font_unicodes} --layout-features=kern,liga
                --no-hinting --desubroutinize --output-file=${face}
        DEPENDS ${gledost_liberation_dir}/LiberationSerif-${style}.ttf VERBATIM)
    list(APPEND gledost_web_fonts ${face})
endforeach()
set(gledost_fonts_licence /usr/share/doc/fonts-liberation2/copyright CACHE INTERNAL "the embedded faces' licence")
