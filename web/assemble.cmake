# Puts the page's folder together (cmake -P, from web/CMakeLists.txt) and
# zips it: the page with its main window drawn in, the markup of its other
# windows as text, its style and its program inline (one file to fetch
# before the page works), the pictures, the offline worker and the
# manifest, the licence.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/licences")

# The page's names (web/contract.h), as prerender wrote them: each one a
# variable GROUP.NAME ("id.problem"), for the checks below and for the
# @GROUP.NAME@ that page.js and index.html.in hold.
file(READ "${CONTRACT}" contract)
string(JSON groups LENGTH "${contract}")
math(EXPR last "${groups} - 1")
foreach(g RANGE ${last})
    string(JSON group MEMBER "${contract}" ${g})
    string(JSON type TYPE "${contract}" ${group})
    if(NOT type STREQUAL "OBJECT")
        continue()
    endif()
    string(JSON names LENGTH "${contract}" ${group})
    math(EXPR lastName "${names} - 1")
    foreach(n RANGE ${lastName})
        string(JSON name MEMBER "${contract}" ${group} ${n})
        string(JSON "${group}.${name}" GET "${contract}" ${group} ${name})
    endforeach()
endforeach()
# A name the contract lacks would be written in as nothing.
function(check_names text where)
    string(REGEX MATCHALL "@[A-Za-z]+[.][A-Za-z]+@" used "${text}")
    foreach(placeholder IN LISTS used)
        string(REGEX REPLACE "^@(.*)@$" "\\1" variable "${placeholder}")
        if(NOT DEFINED "${variable}")
            message(FATAL_ERROR "${where} names ${placeholder}, which web/contract.h does not")
        endif()
    endforeach()
endfunction()

file(READ "${BODY}" BODY)
if(NOT BODY MATCHES "id=\"${id.mainWindow}\"")
    message(FATAL_ERROR "the drawn windows have no main window: ${BODY}")
endif()
file(READ "${LATER}" LATER)
if(NOT LATER MATCHES "^<script type=\"text/html\" id=\"${id.love}${suffix.markup}\">")
    message(FATAL_ERROR "the windows made later are not there: ${LATER}")
endif()
file(READ "${PAGE}/page.css" STYLE)
file(READ "${PAGE}/page.js" PROGRAM)
check_names("${PROGRAM}" page.js)
string(CONFIGURE "${PROGRAM}" PROGRAM @ONLY)
file(READ "${PAGE}/index.html.in" template)
check_names("${template}" index.html.in)
# The program imports only what page.js gives it, and what the C library
# asks in its place (an abort, the memory's growth): anything else would
# leave the page unable to start. page.js gives nothing the program does
# not import: the members of its object `page`, one a line.
execute_process(COMMAND "${NODE}" -e "
    const fs = require('fs');
    const wasm = new WebAssembly.Module(fs.readFileSync(process.argv[1]));
    const script = fs.readFileSync(process.argv[2], 'utf8');
    const start = script.indexOf('var page = {');
    const block = script.slice(start, script.indexOf('\\n  };', start));
    const given = Array.from(block.matchAll(/^    (\\w+): function /gm), m => 'page.' + m[1]);
    const library = ['env.emscripten_notify_memory_growth', 'wasi_snapshot_preview1.proc_exit'];
    const imported = WebAssembly.Module.imports(wasm).map(i => i.module + '.' + i.name);
    const other = imported.filter(n => !given.includes(n) && !library.includes(n));
    const unused = given.filter(n => !imported.includes(n));
    if (start < 0 || !given.length) { console.error('page.js has no object page'); process.exit(1); }
    if (other.length) { console.error('imports page.js does not give: ' + other.join(', ')); process.exit(1); }
    if (unused.length) { console.error('page.js gives what the program does not import: ' + unused.join(', ')); process.exit(1); }"
        "${WASM}" "${PAGE}/page.js"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${WASM} and page.js are not in step")
endif()
# A file's bytes as base64, in the variable `out`.
function(base64_of path out)
    execute_process(COMMAND "${PYTHON}" -c
            "import base64, sys; sys.stdout.write(base64.b64encode(open(sys.argv[1], 'rb').read()).decode())"
            "${path}"
        OUTPUT_VARIABLE text RESULT_VARIABLE failed)
    if(failed OR text STREQUAL "")
        message(FATAL_ERROR "could not read ${path}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
# The WebAssembly as base64, for page.js to compile where the page runs it.
base64_of("${WASM}" WASM_TEXT)
# The title bars' icon and the help button's glyph, a few hundred bytes
# each, go into the windows as data: addresses: no request of their own
# while the page loads or when a test window is first made, and never drawn
# a moment after the window around them. Their files are not in the folder,
# so no window may name them otherwise.
foreach(picture icon-16.png help-glyph.png)
    base64_of("${PICTURES}/${picture}" picture_text)
    foreach(windows BODY LATER)
        string(REPLACE "src=\"${picture}\"" "src=\"data:image/png;base64,${picture_text}\"" ${windows}
            "${${windows}}")
        string(FIND "${${windows}}" "${picture}" left)
        if(NOT left EQUAL -1)
            message(FATAL_ERROR "a window names ${picture} otherwise than as src=\"${picture}\"")
        endif()
    endforeach()
endforeach()
# Inline, either would end its element early at such a tag.
string(TOLOWER "${STYLE}" lower)
if(lower MATCHES "</style")
    message(FATAL_ERROR "page.css holds a </style")
endif()
string(TOLOWER "${PROGRAM}" lower)
if(lower MATCHES "</script|<!--")
    message(FATAL_ERROR "page.js holds a </script or <!--")
endif()
set(TITLE "${NAME}")
# The policy goes in once the page is whole: it holds a hash of each of
# its scripts and of its style (csp.py).
set(CSP "@CSP@")
configure_file("${PAGE}/index.html.in" "${FOLDER}/index.html" @ONLY)
execute_process(COMMAND "${PYTHON}" "${PAGE}/csp.py" "${FOLDER}/index.html" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not write the page's Content-Security-Policy")
endif()
configure_file("${PAGE}/manifest.webmanifest.in" "${FOLDER}/manifest.webmanifest" @ONLY)
foreach(picture icon-32.png icon-128.png icon-256.png logo.gif logo-still.png)
    file(COPY "${PICTURES}/${picture}" DESTINATION "${FOLDER}")
endforeach()
file(COPY_FILE "${LICENCE}" "${FOLDER}/licences/COPYING.txt")

# The offline worker keeps every file the page shows (the page itself as
# "./"; the manifest's large icons only a browser that installs the page
# asks for); its cache is named by their contents, so that a new page
# replaces the old files.
set(files "./")
file(SHA256 "${FOLDER}/index.html" hashes)
foreach(name manifest.webmanifest icon-32.png logo.gif logo-still.png)
    string(APPEND files "', '${name}")
    file(SHA256 "${FOLDER}/${name}" hash)
    string(APPEND hashes "${hash}")
endforeach()
foreach(name icon-128.png icon-256.png)
    file(SHA256 "${FOLDER}/${name}" hash)
    string(APPEND hashes "${hash}")
endforeach()
string(SHA256 HASH "${hashes}")
string(SUBSTRING "${HASH}" 0 12 HASH)
set(FILES "'${files}'")
configure_file("${PAGE}/sw.js.in" "${FOLDER}/sw.js" @ONLY)

get_filename_component(parent "${FOLDER}" DIRECTORY)
get_filename_component(name "${FOLDER}" NAME)
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${name}"
    WORKING_DIRECTORY "${parent}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not zip ${FOLDER}")
endif()
