# The Windows build's choices: cross-compiled with Debian's mingw-w64, Qt
# built into the program.

# Qt for Windows is linked in statically, plugins too: every program takes
# the default ones (the platform, picture formats) unless it says otherwise.
# Debian's Qt packaging turns that off by default.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# The C and C++ run-times built into every program, as Qt's static build
# does for the programs that link it: the core's own programs link no Qt and
# would otherwise ask Windows for libstdc++'s DLLs.
add_link_options(-static)

# How Qt is to work there: its windows platform with FreeType drawing the
# text, as on Linux (the program passes it to Qt, the tests set it too).
set(MIRVETA_WINDOWS_PLATFORM "windows:fontengine=freetype")

# Hardening, chosen here rather than taken from the build machine's
# distribution: fortified C library calls and a stack protector (mingw-w64's
# own run-time provides both), format strings checked; the linker marks the
# program for address space layout randomisation at full 64-bit entropy and
# for data execution prevention (binutils' defaults for PE, said so that
# they hold whatever the linker's version).
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
    add_link_options(-Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
endif()

# Of Qt's plugins, built into a program: the windows platform and the two
# picture formats the program reads (JPEG, GIF); it draws in its own style.
function(mirveta_windows_plugins target)
    qt_import_plugins(${target}
        INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QGifPlugin Qt6::QJpegPlugin
        EXCLUDE_BY_TYPE imageformats styles)
endfunction()
