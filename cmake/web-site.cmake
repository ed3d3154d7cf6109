# The web page: a folder that any static web server can serve as it is, build-web/site/, and
# the same folder as build-web/gledost-<version>-web.zip. It holds the program (its JavaScript
# and WebAssembly), our own page, its styles and loader, the app manifest, the icons, the
# service worker that keeps the page working offline, and the licences.

# A site for PROGRAM in SITE_DIR, made by TARGET; with ZIP, also that ZIP of it. The page's
# sources are found here, in the caller's scope: the floor's site is added from another folder.
function(gledost_add_site target program site_dir zip)
    file(GLOB page_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/page/site/*
        ${PROJECT_SOURCE_DIR}/src/page/script/*)
    # The site's security policy lets no script be made from text, so the program's bindings
    # to JavaScript are built without eval or new Function. Every pupil downloads the program,
    # so the link optimises it, Qt with it, for the fewest bytes on the wire: -O2, 5 % fewer
    # than -O3 and 1 % fewer than -Oz, whose merging of like functions compresses worse.
    #
    # The names of the program's functions, which the shipped module does not carry, are kept
    # beside it in the build (PROGRAM.js.symbols, never on the site), so that the stack of a
    # stop that a page reports, given by the functions' numbers, can be read; the module's bytes
    # are the same with or without it.
    target_link_options(${program} PRIVATE -sDYNAMIC_EXECUTION=0 -O2 --emit-symbol-map)
    # The page's run-time checks, as the desktop's sanitizers: every load and store within the
    # memory, the stack's bounds, and emscripten's own assertions; a build to test, not to ship.
    if(GLEDOST_WEB_CHECKS)
        target_link_options(${program} PRIVATE -sASSERTIONS=2 -sSAFE_HEAP=1 -sSTACK_OVERFLOW_CHECK=2)
    endif()
    set(output ${site_dir}/service-worker.js)
    if(zip)
        set(output ${zip})
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DSITE=${site_dir} -DZIP=${zip} -DPROGRAM=${program}
                -DPROGRAM_DIR=$<TARGET_FILE_DIR:${program}> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                -DVERSION=${PROJECT_VERSION} -DFONTS_LICENCE=${gledost_fonts_licence}
                -P ${PROJECT_SOURCE_DIR}/cmake/web-site-make.cmake
        DEPENDS ${program} ${page_sources} ${PROJECT_SOURCE_DIR}/cmake/web-site-make.cmake
                ${PROJECT_SOURCE_DIR}/cmake/web-site-worker.cmake
                ${PROJECT_SOURCE_DIR}/cmake/shared-with-page.cmake ${PROJECT_SOURCE_DIR}/src/app/sharedwithpage.h
                ${PROJECT_SOURCE_DIR}/src/values/twips.h
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

gledost_add_site(gledost_site gledost ${PROJECT_BINARY_DIR}/site
    ${PROJECT_BINARY_DIR}/gledost-${PROJECT_VERSION}-web.zip)
