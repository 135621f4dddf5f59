# Read by cpack for each package it makes: their file names.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "mirveta-${CPACK_PACKAGE_VERSION}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    # Unzipped, one folder of the same name.
    set(CPACK_PACKAGE_FILE_NAME "mirveta-${CPACK_PACKAGE_VERSION}-windows-x86_64")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
