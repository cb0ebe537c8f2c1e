# CPack for the Windows cross-build, included by the top-level CMakeLists.txt:
# `cpack -G NSIS` makes a 64-bit installer, `cpack -G ZIP` a portable zip.
#
# The installer is NSIS.template.in here, which cpack takes in place of its
# own template (CPACK_MODULE_PATH): Modern UI, 64-bit, for all users into
# "Program Files\Marlquill" or just for the user into
# "%LOCALAPPDATA%\Programs\Marlquill" (/AllUsers, /CurrentUser); the licence
# page for information, marlquill.exe and LICENSE.txt, the uninstaller, a
# Start-menu folder with Marlquill and Uninstall, the entry in the list of
# installed programs with the version, folder and size, and the file
# association of .gs0 to .gs9 (file-association.nsh). Started with /S it
# installs silently; an older installation of the same kind is uninstalled
# first. The zip holds marlquill.exe, README-Windows.txt and LICENSE.txt in
# one folder.
set(CPACK_GENERATOR "NSIS;ZIP")
# The values below go into CPackConfig.cmake as they are written here, quotes
# and backslashes of NSIS code included.
set(CPACK_VERBATIM_VARIABLES ON)

# Each generator takes its own components (CPackGenerators.cmake); within a
# package, no component selection.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackGenerators.cmake)

set(CPACK_PACKAGE_INSTALL_DIRECTORY Marlquill)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Marlquill)
set(CPACK_RESOURCE_FILE_LICENSE ${MARLQUILL_WINDOWS_LICENSE})

# The template and the NSIS code it includes.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_MARLQUILL_NSIS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_PACKAGE_NAME Marlquill)
set(CPACK_NSIS_DISPLAY_NAME Marlquill)
set(CPACK_NSIS_MUI_ICON ${MARLQUILL_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${MARLQUILL_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME marlquill.exe)
