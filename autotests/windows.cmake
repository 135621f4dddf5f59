# The tests of the Windows build only, under Wine in the session
# scripts/lib/windows-program.sh makes (a private X server with a window manager).

# The whole program by keys and mouse, checked by what shows; and the
# installer, silent into a fresh Windows, then uninstalled (journeys/wine.py).
add_test(NAME journeys_wine
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/journeys/wine.py ${PROJECT_SOURCE_DIR} program $<TARGET_FILE:mirveta>
        $<TARGET_FILE:stories>)
add_test(NAME installer_wine
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/journeys/wine.py ${PROJECT_SOURCE_DIR} installer
        ${PROJECT_BINARY_DIR}/mirveta-${PROJECT_VERSION}-setup.exe
        # 0.9.0: the version scripts/lib/windows-program.sh (pack_older) gives the older installer.
        ${PROJECT_BINARY_DIR}/older-version/mirveta-0.9.0-setup.exe $<TARGET_FILE:stories>)
set_tests_properties(journeys_wine installer_wine PROPERTIES TIMEOUT 900 RUN_SERIAL ON)

# What Windows reads from the program's file: its manifest and version.
add_test(NAME windows_resources
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/windows/resources.py $<TARGET_FILE:mirveta>
        ${MIRVETA_DISPLAY_NAME} ${PROJECT_VERSION})

# The random walk takes about two minutes under Wine, and longer on a busy
# machine.
set_tests_properties(tst_random PROPERTIES TIMEOUT 600)
