# The tests of the browser build: the rules under node (CMake's
# cross-compiling emulator), and the journey through the
# page in headless Chromium (journeys/web.py).

# Run by node, to their end: the exit code is the test's.
target_link_options(tst_scoring PRIVATE "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s ENVIRONMENT=node"
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/node-navigator.js")
set_property(TARGET tst_scoring APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/node-navigator.js)

add_test(NAME journeys_web
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/journeys/web.py
        ${PROJECT_BINARY_DIR}/mirveta-${PROJECT_VERSION}-web)
set_tests_properties(journeys_web PROPERTIES TIMEOUT 600)
