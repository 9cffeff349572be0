# The Windows distribution (make dist-win): in BUILD/win/dist, a zip holding
# unitcircle-win.exe and blitra.dll, stripped, with LICENSE.txt and a short
# README.txt, that runs as it is, and an installer (.msi, built with
# Debian's wixl) of the same files with a Start-menu shortcut and an entry
# among the installed programs. Both are checked to import only DLLs that
# Windows provides. A test installs the .msi under Wine, upgrades it with
# the next version's installer (whose program carries the next version),
# starts the installed program and removes it.

# blitra.dll's version resource and manifest (the programs' are in
# win32/orbelune.rc).
if(TARGET blitra)
  target_sources(blitra PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows-dist/blitra.rc)
endif()
if(TARGET orbelune-chrome-demo)
  target_compile_definitions(orbelune-chrome-demo PRIVATE ORBELUNE_RC_DEMO)
endif()

if(NOT TARGET unitcircle-win OR NOT TARGET blitra)
  return()
endif()
find_program(ORBELUNE_ZIP zip)
find_program(ORBELUNE_WIXL wixl)
find_program(ORBELUNE_MSIBUILD msibuild)
find_program(ORBELUNE_OBJDUMP NAMES ${ORBELUNE_MINGW_TRIPLE}-objdump objdump)
find_program(ORBELUNE_WIN_STRIP NAMES ${ORBELUNE_MINGW_TRIPLE}-strip)
if(NOT ORBELUNE_ZIP OR NOT ORBELUNE_WIXL OR NOT ORBELUNE_MSIBUILD OR NOT ORBELUNE_WIN_STRIP)
  message(STATUS "Windows distribution skipped: zip, wixl, msibuild or ${ORBELUNE_MINGW_TRIPLE}-strip not found "
                 "(cmake/install-deps.sh)")
  return()
endif()

set(dist ${CMAKE_BINARY_DIR}/dist)
set(base orbelune-${PROJECT_VERSION}-win64)
set(ORBELUNE_MSI ${dist}/${base}.msi CACHE INTERNAL "the Windows installer")
set(check ${CMAKE_SOURCE_DIR}/cmake/windows-dist/check-imports.sh)

# MSI versions have three numbers; the upgrade rules need the next one.
set(patch ${PROJECT_VERSION_PATCH})
if("${patch}" STREQUAL "")
  set(patch 0)
endif()
math(EXPR next_patch "${patch} + 1")
set(msi_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${patch})
set(msi_next ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${next_patch})

# The licence with Windows line ends, as Notepad shows it anywhere.
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${dist}/LICENSE.txt @ONLY NEWLINE_STYLE WIN32)

# orbelune_windows_dist(FOLDER PROGRAM VERSION MSI_VERSION MSI_NEXT MSI):
# stages the stripped PROGRAM (a target built as unitcircle-win.exe) and
# blitra.dll, the licence and the README of VERSION in FOLDER/Orbelune and
# makes the installer MSI of MSI_VERSION from them. Returns the staging
# folder in orbelune_stage.
function(orbelune_windows_dist folder program version msi_version msi_next msi)
  set(stage ${folder}/Orbelune)
  set(PROJECT_VERSION ${version})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows-dist/README.txt.in ${folder}/README.txt @ONLY
                 NEWLINE_STYLE WIN32)
  add_custom_command(OUTPUT ${stage}/unitcircle-win.exe ${stage}/blitra.dll ${stage}/LICENSE.txt
                            ${stage}/README.txt
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> $<TARGET_FILE:blitra> ${dist}/LICENSE.txt
            ${folder}/README.txt ${stage}
    # Release files carry no debugging information or symbols.
    COMMAND ${ORBELUNE_WIN_STRIP} --strip-all ${stage}/unitcircle-win.exe ${stage}/blitra.dll
    COMMAND ${check} ${ORBELUNE_OBJDUMP} ${stage}/unitcircle-win.exe ${stage}/blitra.dll
    DEPENDS ${program} blitra ${check} ${dist}/LICENSE.txt ${folder}/README.txt
    COMMENT "Windows release files in ${stage}")
  set(wxs_in ${CMAKE_SOURCE_DIR}/cmake/windows-dist/orbelune.wxs.in)
  set(make_wxs ${CMAKE_SOURCE_DIR}/cmake/windows-dist/make-wxs.cmake)
  set(versions ${CMAKE_SOURCE_DIR}/cmake/windows-dist/msi-file-versions.cmake)
  add_custom_command(OUTPUT ${msi}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${wxs_in} -DOUTPUT=${folder}/orbelune.wxs -DSTAGE=${stage}
            -DMSI_VERSION=${msi_version} -DMSI_NEXT=${msi_next} -P ${make_wxs}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/art/Orbelune.ico ${folder}/Orbelune.ico
    COMMAND ${ORBELUNE_WIXL} -a x64 -o ${msi} orbelune.wxs
    COMMAND ${CMAKE_COMMAND} -DMSI=${msi} -DSTAGE=${stage} -DMSIBUILD=${ORBELUNE_MSIBUILD} -P ${versions}
    WORKING_DIRECTORY ${folder}
    DEPENDS ${stage}/unitcircle-win.exe ${stage}/blitra.dll ${stage}/LICENSE.txt ${stage}/README.txt
            ${wxs_in} ${make_wxs} ${versions} ${CMAKE_SOURCE_DIR}/art/Orbelune.ico
    COMMENT "Windows installer: ${msi}")
  set(orbelune_stage ${stage} PARENT_SCOPE)
endfunction()

orbelune_windows_dist(${dist} unitcircle-win ${PROJECT_VERSION} ${msi_version} ${msi_next} ${ORBELUNE_MSI})
add_custom_command(OUTPUT ${dist}/${base}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${dist}/${base}.zip
  COMMAND ${ORBELUNE_ZIP} -q -X -r ${base}.zip Orbelune
  WORKING_DIRECTORY ${dist}
  DEPENDS ${orbelune_stage}/unitcircle-win.exe ${orbelune_stage}/blitra.dll ${orbelune_stage}/LICENSE.txt
          ${orbelune_stage}/README.txt
  COMMENT "Windows zip: ${base}.zip")

add_custom_target(dist-win ALL DEPENDS ${dist}/${base}.zip ${ORBELUNE_MSI})

if(ORBELUNE_TESTS)
  # For the upgrade test: the next version's installer, which must replace
  # this one. Its program is unitcircle-win with the next version in its
  # version resource, so that its bytes and version differ from the
  # installed one's.
  math(EXPR after_next "${next_patch} + 1")
  set(next_folder ${dist}/upgrade-test)
  set(next_msi ${next_folder}/orbelune-${msi_next}-win64.msi)
  function(orbelune_next_version_header)
    set(PROJECT_VERSION ${msi_next})
    set(ORBELUNE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
    set(ORBELUNE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
    set(ORBELUNE_VERSION_PATCH ${next_patch})
    set(ORBELUNE_VERSION_TWEAK 0)
    configure_file(${CMAKE_SOURCE_DIR}/platform/orbelune_version.h.in ${next_folder}/generated/orbelune_version.h
                   @ONLY)
  endfunction()
  orbelune_next_version_header()
  add_executable(unitcircle-win-next WIN32 EXCLUDE_FROM_ALL ${ORBELUNE_WIN32_MAIN} ${ORBELUNE_WIN32_RC})
  target_link_libraries(unitcircle-win-next PRIVATE orbelune_app_plat orbelune_win32)
  target_include_directories(unitcircle-win-next BEFORE PRIVATE ${next_folder}/generated)
  set_target_properties(unitcircle-win-next PROPERTIES OUTPUT_NAME unitcircle-win
                        RUNTIME_OUTPUT_DIRECTORY ${next_folder}/program)
  orbelune_windows_dist(${next_folder} unitcircle-win-next ${msi_next} ${msi_next}
                        ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${after_next} ${next_msi})
  # Reads the version fields and the manifest back under Wine.
  add_executable(file_info ${CMAKE_SOURCE_DIR}/tests/win32/blitra/file_info.cpp)
  target_link_libraries(file_info PRIVATE version)
  target_link_options(file_info PRIVATE -municode)
  add_custom_target(dist-win-upgrade-test ALL DEPENDS ${next_msi})
  add_dependencies(dist-win-upgrade-test file_info)

  orbelune_add_win_script_test(dist_msi
    COMMAND ${CMAKE_SOURCE_DIR}/tests/win32/blitra/dist_test.sh ${ORBELUNE_MSI} ${dist}/${base}.zip
            ${ORBELUNE_OBJDUMP} $<TARGET_FILE:file_info> ${next_msi} ${PROJECT_VERSION} ${msi_next}
    LABELS win32 TIMEOUT 300)
  # The upgrade by Windows' file rules: versions, the order of removal and
  # installation, the newer program installed.
  orbelune_add_win_script_test(dist_msi_upgrade
    COMMAND ${CMAKE_SOURCE_DIR}/tests/win32/blitra/msi_upgrade_test.sh $<TARGET_FILE:file_info> ${ORBELUNE_MSI}
            ${dist}/Orbelune ${next_msi} ${next_folder}/Orbelune
    LABELS win32 TIMEOUT 300)
endif()
