# The web page in Debian's headless chromium, and in Firefox ESR and WebKitGTK on X servers of
# their own, driven by the node packages that scripts/web installs into the build folder,
# against the site this build makes.
find_program(NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tmp)
set(gledost_web_test_environment "GLEDOST_SITE=${PROJECT_BINARY_DIR}/site"
    "NODE_PATH=${PROJECT_BINARY_DIR}/npm/node_modules" "GLEDOST_WEB_TMP=${PROJECT_BINARY_DIR}/tmp"
    "GLEDOST_CMAKE=${CMAKE_COMMAND}")
foreach(test IN ITEMS site offline-update engines mirror)
    add_test(NAME web_${test}
        COMMAND ${NODE} --test --test-concurrency=1 ${CMAKE_CURRENT_LIST_DIR}/${test}.test.js
        WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
    set_tests_properties(web_${test} PROPERTIES TIMEOUT 600
        ENVIRONMENT "${gledost_web_test_environment}")
endforeach()

# The screen reader Orca reading the page in chromium, as a blind pupil on a Chromebook meets it,
# with the same checks as on the desktop; its desktop on a virtual screen of its own.
find_program(XVFB_RUN xvfb-run NO_CMAKE_FIND_ROOT_PATH)
find_program(DBUS_RUN_SESSION dbus-run-session NO_CMAKE_FIND_ROOT_PATH)
find_program(ORCA orca NO_CMAKE_FIND_ROOT_PATH)
find_file(ATSPI_BUS_LAUNCHER at-spi-bus-launcher PATHS /usr/libexec /usr/lib/at-spi2-core
    NO_CMAKE_FIND_ROOT_PATH)
if(XVFB_RUN AND DBUS_RUN_SESSION AND ORCA AND ATSPI_BUS_LAUNCHER)
    # In chromium, as on a Chromebook, and in Firefox ESR, as on a Linux desktop.
    foreach(browser IN ITEMS chromium firefox)
        set(test web_screen_reader)
        if(browser STREQUAL firefox)
            set(test web_screen_reader_firefox)
        endif()
        add_test(NAME ${test}
            COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x900x24 -noreset" ${DBUS_RUN_SESSION} --
                    ${CMAKE_CURRENT_LIST_DIR}/../accessibility/with_orca.sh ${PROJECT_BINARY_DIR}/site
                    ${ATSPI_BUS_LAUNCHER} ${browser})
        # The bus and what it starts keep their files in the build, never in the user's home.
        set(session ${PROJECT_BINARY_DIR}/sessions/${test})
        file(MAKE_DIRECTORY ${session}/runtime ${session}/cache ${session}/config ${session}/data)
        file(CHMOD ${session}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        # Orca will not start beside another Orca of the same user; the test says so, and the
        # two readings take turns.
        set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 RESOURCE_LOCK orca
            ENVIRONMENT "XDG_RUNTIME_DIR=${session}/runtime;XDG_CACHE_HOME=${session}/cache;XDG_CONFIG_HOME=${session}/config;XDG_DATA_HOME=${session}/data")
    endforeach()
else()
    message(STATUS "xvfb-run, dbus-run-session, orca or at-spi2-core missing: the page's screen reader test is left out")
endif()

# The page as Firefox ESR and WebKitGTK give it to the desktop's accessibility bus, read as a
# screen reader on a Linux desktop reads it.
if(XVFB_RUN AND DBUS_RUN_SESSION AND ATSPI_BUS_LAUNCHER)
    foreach(engine IN ITEMS firefox webkit)
        add_test(NAME web_${engine}_bus
            COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x900x24 -noreset" ${DBUS_RUN_SESSION} --
                    ${CMAKE_CURRENT_LIST_DIR}/../accessibility/page_on_bus.sh ${PROJECT_BINARY_DIR}/site
                    ${engine} ${ATSPI_BUS_LAUNCHER})
        set_tests_properties(web_${engine}_bus PROPERTIES TIMEOUT 300)
    endforeach()
endif()
