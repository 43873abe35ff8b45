# The Windows zip and installer: the program beside exactly the DLLs it loads, nothing else.
# Qt: Core, Gui, Widgets and the windows platform plugin (Fusion is built into Widgets, the
# icons are compiled in, so no style or image-format plugin is loaded). MinGW's C++ runtime.
install(TARGETS qorvel-calc RUNTIME DESTINATION .)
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
install(FILES copyright DESTINATION . RENAME copyright.txt)

set(CPACK_PACKAGE_FILE_NAME qorvel-calc-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_EXECUTABLES qorvel-calc "Qorvel Calc") # the Start-menu entry
set(CPACK_NSIS_DEFINES "Target amd64-unicode") # a 64-bit installer
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Qorvel Calc")
set(CPACK_NSIS_DISPLAY_NAME "Qorvel Calc")
set(CPACK_NSIS_INSTALLED_ICON_NAME qorvel-calc.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/qorvel-calc.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/qorvel-calc.ico)
set(CPACK_NSIS_URL_INFO_ABOUT https://www.example.org/)
set(CPACK_NSIS_CONTACT "calc@example.org")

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
