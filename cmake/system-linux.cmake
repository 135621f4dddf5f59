# The Linux desktop build's choices, for Debian and its derivatives.

# Release and package builds take Debian's hardening flags from
# dpkg-buildflags: fortify, stack protector, format checks, -z relro -z now
# (Debian's compiler makes position-independent programs by itself).
if(NOT MIRVETA_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    find_program(MIRVETA_DPKG_BUILDFLAGS dpkg-buildflags)
    if(MIRVETA_DPKG_BUILDFLAGS)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${MIRVETA_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            if(kind STREQUAL "LDFLAGS")
                add_link_options(${flags})
            else()
                add_compile_options(${flags})
            endif()
        endforeach()
    endif()
endif()

# Where the installed program looks for its help file besides its own folder.
set(MIRVETA_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}/mirveta")
