# The tests of the page (included from web/): the journeys through it in
# Chromium and Firefox ESR, each from a server of its own on the loopback
# address.
add_test(NAME journeys_web
    COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/journeys/web.py ${PROJECT_BINARY_DIR}/mirveta-${PROJECT_VERSION}-web)
set_tests_properties(journeys_web PROPERTIES TIMEOUT 900)
# The same journeys in WebKitGTK's MiniBrowser (every iPhone's browser is
# WebKit), which has no headless mode: on a private X server.
add_test(NAME journeys_web_webkit
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/journeys/session.sh
        python3 ${CMAKE_CURRENT_LIST_DIR}/journeys/web.py ${PROJECT_BINARY_DIR}/mirveta-${PROJECT_VERSION}-web WebKit)
set_tests_properties(journeys_web_webkit PROPERTIES TIMEOUT 900)
# The page under Orca, in Chromium with its accessibility on, on a private X
# server with the accessibility bus (pyatspi is Debian's Python's) and a
# sound server for its speech to end in.
add_test(NAME journeys_web_orca
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/journeys/session.sh --sound
        /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/journeys/weborca.py ${PROJECT_BINARY_DIR}/mirveta-${PROJECT_VERSION}-web)
set_tests_properties(journeys_web_orca PROPERTIES TIMEOUT 900)

# The stories the journeys tell, as the core gives them.
include(${CMAKE_CURRENT_LIST_DIR}/stories.cmake)
