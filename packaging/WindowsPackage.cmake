# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip, installer and MSI: the program beside exactly the DLLs it loads, its notice
# and the licences of what it ships, nothing else. Qt: Core, Gui, Widgets and the windows
# platform plugin (Fusion is built into Widgets, the icons are compiled in, so no style or
# image-format plugin is loaded). MinGW's C++ runtime. qorvel.exe, the console twin, beside it:
# it needs Qt's Core and the runtime alone.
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

# Texts as Notepad reads them: Windows line endings.
set(texts ${CMAKE_CURRENT_BINARY_DIR}/windows)
function(qorvel_windows_text source destination)
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${texts}/${destination} "${text}")
endfunction()
set(licenses ${CMAKE_CURRENT_SOURCE_DIR}/windows/licenses)
qorvel_windows_text(windows/copyright.txt.in copyright.txt)
qorvel_windows_text(${licenses}/README.txt.in licenses/README.txt)
# Every text there: the runtime's notices and those of the code Qt compiles into its DLLs.
file(GLOB license_texts CONFIGURE_DEPENDS ${licenses}/*.txt)
foreach(text ${license_texts})
  get_filename_component(text_name ${text} NAME)
  qorvel_windows_text(${text} licenses/${text_name})
endforeach()
# Debian's own copies of the GNU licences (base-files, on every Debian system).
qorvel_windows_text(/usr/share/common-licenses/LGPL-3 licenses/LGPL-3.txt)
qorvel_windows_text(/usr/share/common-licenses/GPL-3 licenses/GPL-3.txt)
install(FILES ${texts}/copyright.txt DESTINATION .)
install(DIRECTORY ${texts}/licenses DESTINATION .)
# The licence page: the notice, then what the licences cover and where they are.
file(READ ${texts}/copyright.txt notice)
file(READ ${texts}/licenses/README.txt listing)
file(WRITE ${texts}/licence-page.txt "${notice}\r\n${listing}")

# The MSI's description; scripts/package-windows lists the staged files into it with wixl.
math(EXPR next_build "${QORVEL_BUILD_NUMBER} + 1")
set(QORVEL_NEXT_VERSION ${PROJECT_VERSION}.${next_build})
configure_file(windows/qorvel-calc.wxs.in ${texts}/qorvel-calc.wxs @ONLY)

# Adds the program's folder to the user's PATH for the installer, however long the PATH is.
# Linked statically: it runs from the installer's temporary folder, without our DLLs.
add_executable(qorvel-path-entry windows/PathEntry.cpp)
target_link_libraries(qorvel-path-entry PRIVATE qorvel_build_flags)
target_link_options(qorvel-path-entry PRIVATE -municode -static -s)
set_target_properties(qorvel-path-entry PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${texts})

# The installer is our own script (windows/NSIS.template.in), filled in by CPack.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(CPACK_PACKAGE_FILE_NAME qorvel-calc-${QORVEL_VERSION}-win64)
set(CPACK_NSIS_PACKAGE_NAME "${QORVEL_PRODUCT_NAME}")
# NSIS texts are quoted with ' here: CPack mangles " in these variables.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !define QORVEL_VERSION '${QORVEL_VERSION}'
  !define QORVEL_PRODUCT_NAME '${QORVEL_PRODUCT_NAME}'
  !define QORVEL_PUBLISHER '${QORVEL_PUBLISHER}'
  !define QORVEL_PATH_HELPER '${texts}/qorvel-path-entry.exe'
  !define QORVEL_LICENCE_PAGE '${texts}/licence-page.txt'
  !define QORVEL_ICON '${CMAKE_CURRENT_SOURCE_DIR}/icons/qorvel-calc.ico'
  !define QORVEL_PICTURES '${CMAKE_CURRENT_SOURCE_DIR}/windows/pictures'
  !addincludedir '${CMAKE_CURRENT_SOURCE_DIR}/windows'
  !define QORVEL_SCRIPTS '${CMAKE_CURRENT_SOURCE_DIR}/windows'
  VIProductVersion ${QORVEL_VERSION4}
  VIFileVersion ${QORVEL_VERSION4}
  VIAddVersionKey /LANG=1033 ProductName '${QORVEL_PRODUCT_NAME}'
  VIAddVersionKey /LANG=1033 ProductVersion ${QORVEL_VERSION}
  VIAddVersionKey /LANG=1033 FileVersion ${QORVEL_VERSION}
  VIAddVersionKey /LANG=1033 FileDescription '${QORVEL_PRODUCT_NAME} Installer'
  VIAddVersionKey /LANG=1033 Comments 'Built from commit ${QORVEL_COMMIT}'
  VIAddVersionKey /LANG=1033 CompanyName '${QORVEL_PUBLISHER}'
  VIAddVersionKey /LANG=1033 LegalCopyright '${QORVEL_COPYRIGHT}'
  BrandingText '${QORVEL_PRODUCT_NAME} ${QORVEL_VERSION}'")

# Debian's MinGW runtime comes with its symbols (libstdc++-6.dll is 23 MB): strip everything,
# with the commit's time as the binaries' time stamp so that each build gives the same bytes.
install(CODE "set(QORVEL_STRIP \"${CMAKE_STRIP}\")
              set(ENV{SOURCE_DATE_EPOCH} ${QORVEL_SOURCE_EPOCH})")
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
