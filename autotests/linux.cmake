# The tests of the Linux desktop build only.

# The layout rules and bold words where Wine's faces are not installed
# (Debian testing today): the windows in their stand-in, nothing clipped.
add_test(NAME tst_layout_without_wine_faces COMMAND tst_layout)
mirveta_test_environment(tst_layout_without_wine_faces MIRVETA_WINE_FONTS=/nonexistent/)
add_test(NAME tst_boldwords_without_wine_faces COMMAND tst_boldwords)
mirveta_test_environment(tst_boldwords_without_wine_faces MIRVETA_WINE_FONTS=/nonexistent/)

# Journeys through the whole running program, as a person takes them: on a
# private X server with a window manager and the accessibility bus, by keys
# and mouse, checked by what shows on screen and what Orca says. Each group
# is one table of journeys (journeys/journeys.py).
foreach(group audit help keys about links orca themes)
    add_test(NAME journeys_${group}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/journeys/session.sh
            /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/journeys/journeys.py $<TARGET_FILE:mirveta> ${group})
    # Every wait inside is for a condition, with its own generous limit.
    set_tests_properties(journeys_${group} PROPERTIES TIMEOUT 900)
endforeach()
# The same program on Wayland, in a headless weston: a smoke run.
add_test(NAME journeys_wayland
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/journeys/wayland.sh
        /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/journeys/journeys.py $<TARGET_FILE:mirveta> wayland)
set_tests_properties(journeys_wayland PROPERTIES TIMEOUT 900)

# Faults around the program: no program for links, broken pictures, no
# display, arguments. Some cases run the program itself.
mirveta_test(tst_faults)
target_compile_definitions(tst_faults PRIVATE MIRVETA_PROGRAM="$<TARGET_FILE:mirveta>"
    MIRVETA_MEASURED_PROGRAM="$<TARGET_FILE:mirveta_measured>")
add_dependencies(tst_faults mirveta mirveta_measured)
# Links again on a real X server, where Qt hands addresses to xdg-open.
add_test(NAME tst_faults_x11
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/journeys/session.sh $<TARGET_FILE:tst_faults> addressesThatCannotOpen)
set_tests_properties(tst_faults_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 600)

# The session under valgrind: no memory error and nothing definitely lost
# (third-party reports that are not ours go to memcheck/qt.supp). Not in the
# sanitizer build: valgrind and AddressSanitizer do not run together.
if(NOT MIRVETA_SANITIZE)
    find_program(MIRVETA_VALGRIND valgrind)
    if(MIRVETA_VALGRIND)
        add_test(NAME memcheck
            COMMAND ${MIRVETA_VALGRIND} --tool=memcheck --error-exitcode=1 --leak-check=full
                --errors-for-leak-kinds=definite --num-callers=40
                --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/memcheck/qt.supp
                $<TARGET_FILE:tst_session>)
        set_tests_properties(memcheck PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
    else()
        message(WARNING "valgrind not found (Debian package valgrind): the memcheck test is left out")
    endif()
endif()
