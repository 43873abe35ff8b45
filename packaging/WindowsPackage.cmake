# The Windows zip and installer: the program beside exactly the DLLs it loads, nothing else.
# Qt: Core, Gui, Widgets and the windows platform plugin (Fusion is built into Widgets, the
# icons are compiled in, so no style or image-format plugin is loaded). MinGW's C++ runtime.
# qorvel.exe, the console twin, beside it: it needs Qt's Core and the runtime alone.
install(TARGETS qorvel-calc qorvel RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW runtime ${runtime} was not found (${path})")
  endif()
  install(FILES "${path}" DESTINATION .)
endforeach()
# The copyright file with Windows line endings, for Notepad.
configure_file(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/copyright notice)
string(REPLACE "\n" "\r\n" notice "${notice}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright.txt "${notice}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright.txt DESTINATION .)
# The installer's licence page: the program's own notice, without the Debian file's fields.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/notice.txt
     "${QORVEL_PRODUCT_NAME} ${PROJECT_VERSION}\r\n\r\n${QORVEL_COPYRIGHT}. All rights reserved.\r\n\r\n"
     "${QORVEL_WEB_ADDRESS}\r\n")

set(CPACK_PACKAGE_FILE_NAME qorvel-calc-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_EXECUTABLES qorvel-calc "${QORVEL_PRODUCT_NAME}") # the Start-menu entry
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .) # the program stands in the installation folder itself
set(CPACK_NSIS_MUI_FINISHPAGE_RUN qorvel-calc.exe)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/notice.txt)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "${QORVEL_PRODUCT_NAME}")
set(CPACK_NSIS_DISPLAY_NAME "${QORVEL_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME qorvel-calc.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/qorvel-calc.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/qorvel-calc.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${QORVEL_WEB_ADDRESS})
set(CPACK_NSIS_CONTACT "${QORVEL_CONTACT}")

# A 64-bit installer with a version resource and a branding line of its own (CPack's branding
# option asks for a trimming that Linux's makensis lacks); the check for a running program.
# NSIS texts are quoted with ' here: CPack mangles " in these variables.
math(EXPR major "${PROJECT_VERSION_MAJOR} + 0")
math(EXPR minor "${PROJECT_VERSION_MINOR} + 0")
set(version4 ${major}.${minor}.0.0)
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !define QORVEL_RUNNING_MUTEX '${QORVEL_RUNNING_MUTEX}'
  !define QORVEL_PRODUCT_NAME '${QORVEL_PRODUCT_NAME}'
  !addincludedir '${CMAKE_CURRENT_SOURCE_DIR}/windows'
  !include FileFunc.nsh
  !include Installer.nsh
  VIProductVersion ${version4}
  VIFileVersion ${version4}
  VIAddVersionKey /LANG=1033 ProductName '${QORVEL_PRODUCT_NAME}'
  VIAddVersionKey /LANG=1033 ProductVersion ${PROJECT_VERSION}
  VIAddVersionKey /LANG=1033 FileVersion ${PROJECT_VERSION}
  VIAddVersionKey /LANG=1033 FileDescription '${QORVEL_PRODUCT_NAME} Setup'
  VIAddVersionKey /LANG=1033 CompanyName '${QORVEL_PUBLISHER}'
  VIAddVersionKey /LANG=1033 LegalCopyright '${QORVEL_COPYRIGHT}'
  BrandingText '${QORVEL_PRODUCT_NAME} ${PROJECT_VERSION}'")

set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "!insertmacro QORVEL_STOP_IF_RUNNING install")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro QORVEL_COMPLETE_ENTRY")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro QORVEL_STOP_IF_RUNNING 'remove it'")
# Inserted after the uninstaller has removed the program's own key.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "!insertmacro QORVEL_REMOVE_MAKER_KEY")

# Debian's MinGW runtime comes with its symbols (libstdc++-6.dll is 23 MB): strip everything.
install(CODE "set(QORVEL_STRIP \"${CMAKE_STRIP}\")")
install(CODE [[
  file(GLOB_RECURSE binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll"
                             "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.exe")
  foreach(binary ${binaries})
    execute_process(COMMAND "${QORVEL_STRIP}" --strip-unneeded "${binary}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not strip ${binary}")
    endif()
  endforeach()
]])
