# The web page: a folder that any static web server can serve as it is, build-web/site/, and
# the same folder as build-web/gledost-<version>-web.zip. It holds the program (its JavaScript
# and WebAssembly), our own page, its styles and loader, the app manifest, the icons, the
# service worker that keeps the page working offline, and the licences.
set(gledost_site_dir ${PROJECT_BINARY_DIR}/site)
set(gledost_site_zip ${PROJECT_BINARY_DIR}/gledost-${PROJECT_VERSION}-web.zip)
file(GLOB gledost_page_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/web/*)
add_custom_command(OUTPUT ${gledost_site_zip}
    COMMAND ${CMAKE_COMMAND} -DSITE=${gledost_site_dir} -DZIP=${gledost_site_zip}
            -DPROGRAM_DIR=$<TARGET_FILE_DIR:gledost> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DVERSION=${PROJECT_VERSION} -DFONTS_LICENCE=${gledost_fonts_licence}
            -P ${PROJECT_SOURCE_DIR}/cmake/web-site-make.cmake
    DEPENDS gledost ${gledost_page_sources} ${PROJECT_SOURCE_DIR}/cmake/web-site-make.cmake
    VERBATIM)
add_custom_target(gledost_site ALL DEPENDS ${gledost_site_zip})
