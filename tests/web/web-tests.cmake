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
