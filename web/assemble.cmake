# Puts the page's folder together after the program is linked (cmake -P,
# from mirveta_web_folder in cmake/system-wasm.cmake), and zips it.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/fonts" "${FOLDER}/translations" "${FOLDER}/licences")

file(SIZE "${PROGRAM_DIR}/${PROGRAM}.wasm" WASM_BYTES)
configure_file("${PAGE}/index.html.in" "${FOLDER}/index.html" @ONLY)
file(COPY "${PAGE}/page.js" "${PAGE}/page.css" "${QT_LOADER}" DESTINATION "${FOLDER}")
file(COPY "${PROGRAM_DIR}/${PROGRAM}.js" "${PROGRAM_DIR}/${PROGRAM}.wasm" DESTINATION "${FOLDER}")
file(COPY_FILE "${ICON}" "${FOLDER}/icon.png")

# What Qt's loader writes into the program's file system before it starts.
set(preload "")
# Liberation's faces cover a dozen scripts; the windows and the help are in
# Russian and English only, so only those letters and the punctuation they
# use come along, with every outline, hint and kerning pair kept. Wine's
# faces are small and come whole.
set(letters "U+0020-007E,U+00A0-017F,U+0400-045F,U+0490-0491,U+2010-205E,U+20AC,U+2116,U+2122,U+2212,U+FFFD")
foreach(face IN LISTS FONTS)
    get_filename_component(name "${face}" NAME)
    if(SUBSET AND name MATCHES "^Liberation")
        execute_process(COMMAND ${SUBSET} "${face}" "--output-file=${FOLDER}/fonts/${name}"
                "--unicodes=${letters}" "--layout-features=*" "--name-IDs=*" "--name-languages=*" --name-legacy
                --legacy-kern --notdef-outline --drop-tables+=FFTM
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "could not take the letters needed out of ${face}")
        endif()
    else()
        file(COPY "${face}" DESTINATION "${FOLDER}/fonts")
    endif()
    list(APPEND preload "fonts/${name}")
endforeach()
file(COPY "${HELP}" DESTINATION "${FOLDER}")
get_filename_component(name "${HELP}" NAME)
list(APPEND preload "${name}")
file(COPY "${QT_RUSSIAN}" DESTINATION "${FOLDER}/translations")
get_filename_component(name "${QT_RUSSIAN}" NAME)
list(APPEND preload "translations/${name}")
set(json "")
foreach(file IN LISTS preload)
    if(json)
        string(APPEND json ",\n")
    endif()
    string(APPEND json "  {\"source\": \"${file}\", \"destination\": \"${DATADIR}/${file}\"}")
endforeach()
file(WRITE "${FOLDER}/files.json" "[\n${json}\n]\n")

# The program's licence, and the faces' own.
file(COPY_FILE "${LICENCE}" "${FOLDER}/licences/COPYING.txt")
foreach(licence IN LISTS FONT_LICENCES)
    if(EXISTS "${licence}")
        get_filename_component(package "${licence}" DIRECTORY)
        get_filename_component(package "${package}" NAME)
        file(COPY_FILE "${licence}" "${FOLDER}/licences/${package}.txt")
    endif()
endforeach()

if(ZIP)
    get_filename_component(parent "${FOLDER}" DIRECTORY)
    get_filename_component(name "${FOLDER}" NAME)
    file(REMOVE "${ZIP}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${name}"
        WORKING_DIRECTORY "${parent}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "could not zip ${FOLDER}")
    endif()
endif()
