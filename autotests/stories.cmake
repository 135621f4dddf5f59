# The stories the journeys tell through every view, each step with what the
# core says the window then shows (journeys/stories.py reads them). Written
# at build time beside the program (or the page's folder) as stories.json;
# the Windows build's journey runs the program under Wine itself.
add_executable(stories ${CMAKE_CURRENT_LIST_DIR}/stories.cpp)
target_link_libraries(stories PRIVATE core)
set_target_properties(stories PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
if(EMSCRIPTEN)
    target_link_options(stories PRIVATE ${flags} "SHELL:-s ENVIRONMENT=node" "SHELL:-s EXIT_RUNTIME=1"
        "SHELL:-s WASM_ASYNC_COMPILATION=0")
    set(mirveta_run_stories ${NODE} $<TARGET_FILE:stories>)
elseif(NOT CMAKE_CROSSCOMPILING)
    set(mirveta_run_stories $<TARGET_FILE:stories>)
endif()
if(DEFINED mirveta_run_stories)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/stories.json
        COMMAND ${mirveta_run_stories} > ${PROJECT_BINARY_DIR}/stories.json
        DEPENDS stories
        COMMENT "Writing the journeys' stories from the core")
    add_custom_target(stories_json ALL DEPENDS ${PROJECT_BINARY_DIR}/stories.json)
endif()
