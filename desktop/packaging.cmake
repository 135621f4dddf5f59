# The Debian package: cpack -G DEB in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (the program finds its help file under its prefix).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirveta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${MIRVETA_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${MIRVETA_AUTHOR} <${MIRVETA_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "psychological tests about love and sexuality")
set(CPACK_PACKAGE_DESCRIPTION "Mirveta (Мирвета) is a small Russian-language desktop program with three
self-tests about love and sexuality: a love scale of 14 statements, 20
questions with weighted answers and 23 yes-or-no questions. It saves nothing.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${MIRVETA_HOMEPAGE}")
# Files go where the program was built to look for them.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt's libraries come from dpkg-shlibdeps; the fonts are read at run time, so
# they are named here. Liberation's faces (Arial and Times metrics) are the
# stand-in for every face, so they are a must; Wine's Tahoma and MS Sans
# Serif give the look the windows were drawn in, where the release has them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Besides those faces: Qt's own texts (context menus) in Russian, and Qt's
# Wayland platform, so that the program runs natively in Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
