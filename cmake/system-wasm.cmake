# The browser build's choices: WebAssembly with Debian's emscripten, Qt
# built into the program, a page of the project's own around it (web/).

# Qt for WebAssembly is linked in statically, plugins too: every program
# takes the default ones (the wasm platform, picture formats). Debian's Qt
# packaging turns that off by default.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# Where the page puts the files it brings along, in the program's own
# in-memory file system (platform/system_wasm.cpp reads them there).
set(MIRVETA_WEB_DATADIR /mirveta)

# Smaller code over faster code: every visitor downloads it, and the
# program does little work. The linker leaves out what nothing reaches.
add_compile_options(-Os)
add_link_options(-Os)

# A program for the page: Qt's loader starts it (MODULARIZE, the entry
# function mirveta_entry); ENV lets the page hand Qt its scale.
function(mirveta_web_program target)
    set_target_properties(${target} PROPERTIES QT_WASM_EXTRA_EXPORTED_METHODS "ENV")
    qt_finalize_target(${target})
endfunction()

# What the page brings along into the program's file system, besides the
# program: the faces the windows were laid out for, as Linux draws them
# (Wine's Tahoma and MS Sans Serif, Liberation for Arial and Times New
# Roman), the help and Qt's own Russian texts.
set(MIRVETA_WEB_FONT_FOLDERS /usr/share/wine/fonts /usr/share/fonts/truetype/liberation)
set(MIRVETA_WEB_FONTS tahoma.ttf ms_sans_serif.ttf LiberationSans-Regular.ttf LiberationSerif-BoldItalic.ttf)
set(MIRVETA_WEB_FONT_FILES "")
foreach(face IN LISTS MIRVETA_WEB_FONTS)
    find_file(MIRVETA_WEB_FACE_${face} ${face} PATHS ${MIRVETA_WEB_FONT_FOLDERS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT MIRVETA_WEB_FACE_${face})
        message(FATAL_ERROR "${face} is not in ${MIRVETA_WEB_FONT_FOLDERS} (Debian: fonts-wine, fonts-liberation)")
    endif()
    list(APPEND MIRVETA_WEB_FONT_FILES ${MIRVETA_WEB_FACE_${face}})
endforeach()
# Only the letters the windows use of the larger faces (Debian: python3-fonttools).
find_program(MIRVETA_PYTHON3 python3)
set(MIRVETA_FONT_SUBSET "")
if(MIRVETA_PYTHON3)
    execute_process(COMMAND ${MIRVETA_PYTHON3} -c "import fontTools.subset" RESULT_VARIABLE missing
        OUTPUT_QUIET ERROR_QUIET)
    if(NOT missing)
        set(MIRVETA_FONT_SUBSET "${MIRVETA_PYTHON3};-m;fontTools.subset")
    endif()
endif()
if(NOT MIRVETA_FONT_SUBSET)
    message(STATUS "fontTools not found (Debian: python3-fonttools): the page brings the faces whole")
endif()
find_file(MIRVETA_WEB_QT_RUSSIAN qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MIRVETA_WEB_QT_RUSSIAN)
    message(FATAL_ERROR "qtbase_ru.qm is not in /usr/share/qt6/translations (Debian: qt6-translations-l10n)")
endif()

# The folder to put on a web server: the page (web/), Qt's loader, the
# program and what it brings along. ENVIRONMENT: JSON of variables the page
# hands the program besides its scale.
function(mirveta_web_folder target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "ENVIRONMENT;ZIP" "")
    if(NOT arg_ENVIRONMENT)
        set(arg_ENVIRONMENT "{}")
    endif()
    # Made again whenever the program or anything the folder holds changes.
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-web-folder.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND}
            -DPROGRAM=$<TARGET_FILE_BASE_NAME:${target}>
            -DPROGRAM_DIR=$<TARGET_FILE_DIR:${target}>
            -DFOLDER=${folder}
            -DZIP=${arg_ZIP}
            -DPAGE=${PROJECT_SOURCE_DIR}/web
            -DDATADIR=${MIRVETA_WEB_DATADIR}
            "-DENVIRONMENT=${arg_ENVIRONMENT}"
            -DQT_LOADER=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms/qtloader.js
            "-DFONTS=${MIRVETA_WEB_FONT_FILES}"
            "-DSUBSET=${MIRVETA_FONT_SUBSET}"
            -DHELP=${PROJECT_SOURCE_DIR}/help/Lovehelp.hlp
            -DQT_RUSSIAN=${MIRVETA_WEB_QT_RUSSIAN}
            -DICON=${PROJECT_SOURCE_DIR}/resources/icon-64.png
            -DLICENCE=${PROJECT_SOURCE_DIR}/COPYING
            "-DFONT_LICENCES=/usr/share/doc/fonts-wine/copyright;/usr/share/doc/fonts-liberation/copyright"
            -P ${PROJECT_SOURCE_DIR}/web/assemble.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${target} ${MIRVETA_WEB_FONT_FILES} ${MIRVETA_WEB_QT_RUSSIAN}
            ${PROJECT_SOURCE_DIR}/web/assemble.cmake ${PROJECT_SOURCE_DIR}/web/index.html.in
            ${PROJECT_SOURCE_DIR}/web/page.js ${PROJECT_SOURCE_DIR}/web/page.css
            ${PROJECT_SOURCE_DIR}/help/Lovehelp.hlp ${PROJECT_SOURCE_DIR}/resources/icon-64.png
        VERBATIM)
    add_custom_target(${target}_web_folder ALL DEPENDS ${stamp})
endfunction()
