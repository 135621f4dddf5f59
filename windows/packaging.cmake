# The installer (NSIS) and the portable zip: cpack in the build folder makes
# mirveta-VERSION-setup.exe and mirveta-VERSION-windows-x86_64.zip.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME mirveta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${MIRVETA_AUTHOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${MIRVETA_DISPLAY_NAME} — психологические тесты о любви и сексуальности")
set(CPACK_PACKAGE_HOMEPAGE_URL "${MIRVETA_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
# Each package's own file name.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packagenames.cmake)

# The installer: Program Files\<display name>, one Start-menu shortcut with
# the program's icon, an entry among the installed apps; /S installs
# silently. The script is the project's own (NSIS.template.in here, which
# cpack takes in place of its own): in Russian throughout, and an upgrade
# over whatever version is installed.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${MIRVETA_DISPLAY_NAME}")
# The same entry among the installed apps for every version.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY mirveta)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "${MIRVETA_DISPLAY_NAME}")
set(CPACK_NSIS_MUI_ICON ${MIRVETA_ICON})
set(CPACK_NSIS_MUI_UNIICON ${MIRVETA_ICON})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/resources/installer-welcome.bmp)
set(CPACK_NSIS_URL_INFO_ABOUT "${MIRVETA_HOMEPAGE}")
set(CPACK_NSIS_CONTACT "${MIRVETA_CONTACT}")
# A 64-bit installer for a 64-bit program (Unicode, which names with
# Cyrillic letters need). Its own registry and folders are then the 64-bit
# ones, and it runs where 32-bit programs cannot.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

include(CPack)
