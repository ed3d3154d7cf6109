# Makes the web site from the built program and the page's sources; run by the build with
# -DSITE, -DZIP (may be empty), -DPROGRAM and -DPROGRAM_DIR, -DSOURCE_DIR, -DVERSION and
# -DFONTS_LICENCE. The program's files are named gledost.js and gledost.wasm on the site.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)
file(COPY_FILE ${PROGRAM_DIR}/${PROGRAM}.js ${SITE}/gledost.js)
file(COPY_FILE ${PROGRAM_DIR}/${PROGRAM}.wasm ${SITE}/gledost.wasm)
file(GLOB page ${SOURCE_DIR}/src/page/site/*)
list(FILTER page EXCLUDE REGEX "\\.in$")
file(COPY ${page} DESTINATION ${SITE})
file(GLOB icons ${SOURCE_DIR}/resources/icons/gledost-*.png)
file(COPY ${icons} ${SOURCE_DIR}/resources/gledost.svg DESTINATION ${SITE}/icons)
file(COPY_FILE ${SOURCE_DIR}/LICENSE ${SITE}/LICENSE.txt)
file(COPY_FILE ${FONTS_LICENCE} ${SITE}/LICENSE-fonts.txt)
file(SIZE ${SITE}/gledost.wasm WASM_BYTES)
include(${SOURCE_DIR}/cmake/shared-with-page.cmake)
include(${SOURCE_DIR}/src/page/script/script.cmake)
gledost_make_page_script(${SITE}/gledost-page.js)
configure_file(${SOURCE_DIR}/src/page/site/gledost-page.css.in ${SITE}/gledost-page.css @ONLY)

include(${SOURCE_DIR}/cmake/web-site-worker.cmake)

# Each file a browser may take compressed has its gzip and brotli copies beside it, made once
# here, so the server sends one as it stands instead of compressing for every pupil: brotli to a
# browser that takes it (the program 18 % smaller than gzip's), gzip to the others. Both give
# the copy the original's time, which is how the server knows the copy is not older than the
# file.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
file(GLOB_RECURSE packable ${SITE}/*.wasm ${SITE}/*.js ${SITE}/*.html ${SITE}/*.css
    ${SITE}/*.webmanifest ${SITE}/*.svg ${SITE}/*.txt)
# The two run side by side.
execute_process(COMMAND ${GZIP} -9 --no-name --keep --force ${packable}
    COMMAND ${BROTLI} --best --keep --force ${packable} RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0")
    message(FATAL_ERROR "the site's compressed copies could not be made: ${results}")
endif()
# brotli keeps the original's time to the second only, which makes the copy older than a file
# dated to the nanosecond: each copy is given its file's time exactly.
foreach(file IN LISTS packable)
    execute_process(COMMAND touch --reference=${file} ${file}.br RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${file}.br could not be given its file's time")
    endif()
endforeach()

if(NOT ZIP)
    return()
endif()
file(REMOVE ${ZIP})
get_filename_component(site_parent ${SITE} DIRECTORY)
set(folder ${site_parent}/zip/gledost-${VERSION}-web)
file(REMOVE_RECURSE ${site_parent}/zip)
file(COPY ${SITE}/ DESTINATION ${folder})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip gledost-${VERSION}-web
    WORKING_DIRECTORY ${site_parent}/zip RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the ZIP of the site could not be made")
endif()
