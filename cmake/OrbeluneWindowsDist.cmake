# The Windows distribution (make dist-win): in BUILD/win/dist, a zip holding
# unitcircle-win.exe and blitra.dll that runs as it is, and an installer
# (.msi, built with Debian's wixl) with a Start-menu shortcut and an entry
# among the installed programs. Both are checked to import only DLLs that
# Windows provides. A test installs the .msi under Wine, starts the installed
# program and removes it again.
if(NOT TARGET unitcircle-win OR NOT TARGET blitra)
  return()
endif()
find_program(ORBELUNE_ZIP zip)
find_program(ORBELUNE_WIXL wixl)
find_program(ORBELUNE_OBJDUMP NAMES ${ORBELUNE_MINGW_TRIPLE}-objdump objdump)
if(NOT ORBELUNE_ZIP OR NOT ORBELUNE_WIXL)
  message(STATUS "Windows distribution skipped: zip or wixl not found (cmake/install-deps.sh)")
  return()
endif()

set(dist ${CMAKE_BINARY_DIR}/dist)
set(stage ${dist}/Orbelune)
set(base orbelune-${PROJECT_VERSION}-win64)
set(ORBELUNE_MSI ${dist}/${base}.msi CACHE INTERNAL "the Windows installer")
set(check ${CMAKE_SOURCE_DIR}/cmake/windows-dist/check-imports.sh)

add_custom_command(OUTPUT ${dist}/${base}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${dist}/${base}.zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:unitcircle-win> $<TARGET_FILE:blitra> ${stage}
  COMMAND ${check} ${ORBELUNE_OBJDUMP} ${stage}/unitcircle-win.exe ${stage}/blitra.dll
  COMMAND ${ORBELUNE_ZIP} -q -X -r ${base}.zip Orbelune
  WORKING_DIRECTORY ${dist}
  DEPENDS unitcircle-win blitra ${check}
  COMMENT "Windows zip: ${base}.zip")

# MSI versions have three numbers.
set(ORBELUNE_MSI_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0)
# wixl takes the sources by paths relative to the folder it runs in.
set(ORBELUNE_ICON Orbelune.ico)
set(ORBELUNE_EXE Orbelune/unitcircle-win.exe)
set(ORBELUNE_DLL Orbelune/blitra.dll)
configure_file(${CMAKE_SOURCE_DIR}/cmake/windows-dist/orbelune.wxs.in ${dist}/orbelune.wxs @ONLY)
add_custom_command(OUTPUT ${ORBELUNE_MSI}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/art/Orbelune.ico ${dist}/Orbelune.ico
  COMMAND ${ORBELUNE_WIXL} -a x64 -o ${ORBELUNE_MSI} orbelune.wxs
  WORKING_DIRECTORY ${dist}
  DEPENDS ${dist}/${base}.zip ${dist}/orbelune.wxs ${CMAKE_SOURCE_DIR}/art/Orbelune.ico
  COMMENT "Windows installer: ${base}.msi")

add_custom_target(dist-win ALL DEPENDS ${dist}/${base}.zip ${ORBELUNE_MSI})

orbelune_add_win_script_test(dist_msi
  COMMAND ${CMAKE_SOURCE_DIR}/tests/win32/blitra/dist_test.sh ${ORBELUNE_MSI} ${dist}/${base}.zip
          ${ORBELUNE_OBJDUMP}
  LABELS win32 TIMEOUT 240)
