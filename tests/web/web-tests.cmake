# The web page in Debian's headless chromium, driven by the node packages that scripts/web
# installs into the build folder, against the site this build makes.
find_program(NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_test(NAME web_page
    COMMAND ${NODE} --test --test-concurrency=1 ${CMAKE_CURRENT_LIST_DIR}/site.test.js
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tmp)
set_tests_properties(web_page PROPERTIES TIMEOUT 600
    ENVIRONMENT "GLEDOST_SITE=${PROJECT_BINARY_DIR}/site;NODE_PATH=${PROJECT_BINARY_DIR}/npm/node_modules;GLEDOST_WEB_TMP=${PROJECT_BINARY_DIR}/tmp")
