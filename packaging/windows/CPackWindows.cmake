# CPack for the Windows cross-build, included by the top-level CMakeLists.txt:
# `cpack -G NSIS` makes a 64-bit installer, `cpack -G ZIP` a portable zip.
#
# The installer (CPack's NSIS template, Modern UI) asks for administrator
# rights and installs for all users into "Program Files\Marlquill": the
# licence page, marlquill.exe and LICENSE.txt, the uninstaller, a Start-menu
# folder with Marlquill and Uninstall, the entry in the list of installed
# programs with the version, and the file association of .gs0 to .gs9
# (file-association.nsh). Started with /S it installs silently; an older
# installation is uninstalled first. The zip holds marlquill.exe,
# README-Windows.txt and LICENSE.txt in one folder.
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

# makensis's default stub is a 32-bit program; the program is 64-bit only.
# The association's macros are defined before the sections that use them.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !include \"${CMAKE_CURRENT_LIST_DIR}/file-association.nsh\"")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Marlquill)
set(CPACK_NSIS_DISPLAY_NAME Marlquill)
set(CPACK_NSIS_MUI_ICON ${MARLQUILL_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${MARLQUILL_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME marlquill.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entry, made here rather than through CPACK_PACKAGE_EXECUTABLES,
# which assumes the exe in a bin folder. The uninstaller deletes it before it
# removes the emptied Start-menu folder; it also removes the vendor's registry
# key, which CPack's template leaves behind empty, once that is empty.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
  "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Marlquill.lnk\" \"$INSTDIR\\marlquill.exe\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA
  "Delete \"$SMPROGRAMS\\$MUI_TEMP\\Marlquill.lnk\"
  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro MarlquillAssociate")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro MarlquillDissociate")
