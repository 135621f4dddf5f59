# The tests of the Linux desktop build only.

# The layout rules and bold words where Wine's faces are not installed
# (Debian testing today): the windows in their stand-in, nothing clipped.
add_test(NAME tst_layout_without_wine_faces COMMAND tst_layout)
mirveta_test_environment(tst_layout_without_wine_faces MIRVETA_WINE_FONTS=/nonexistent/)
add_test(NAME tst_boldwords_without_wine_faces COMMAND tst_boldwords)
mirveta_test_environment(tst_boldwords_without_wine_faces MIRVETA_WINE_FONTS=/nonexistent/)

# Journeys through the whole running program, as a person takes them: on a
# private X server with a window manager and the accessibility bus (or in a
# headless Wayland compositor), by keys and mouse, checked by what shows on
# screen and what Orca says. Each group is one table of journeys. The groups
# are listed once, in journeys/journeys.py, which names them here with the
# session script each runs in; a change there configures the build again.
set(mirveta_journeys ${CMAKE_CURRENT_SOURCE_DIR}/journeys/journeys.py)
execute_process(COMMAND /usr/bin/python3 ${mirveta_journeys} --groups
    OUTPUT_VARIABLE mirveta_journey_groups OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mirveta_journeys})
string(REPLACE "\n" ";" mirveta_journey_groups "${mirveta_journey_groups}")
foreach(line IN LISTS mirveta_journey_groups)
    # "GROUP SESSION-SCRIPT"
    string(REPLACE " " ";" line "${line}")
    list(GET line 0 group)
    list(GET line 1 session)
    add_test(NAME journeys_${group}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/journeys/${session}
            /usr/bin/python3 ${mirveta_journeys} $<TARGET_FILE:mirveta> ${group})
    # Every wait inside is for a condition, with its own generous limit.
    set_tests_properties(journeys_${group} PROPERTIES TIMEOUT 900)
endforeach()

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
