# Builds the Windows programs alongside the Linux ones: a second CMake tree in
# BUILD/win configured with the mingw-w64 toolchain, rebuilt with every build
# of this tree, and its tests included in this tree's ctest run (under Wine).
# ORBELUNE_WINDOWS: ON (required), OFF, or AUTO (on when the cross compiler
# and Wine are installed).
include(ExternalProject)

set(ORBELUNE_WINDOWS AUTO CACHE STRING "Cross-build and test the Windows program (ON, OFF, AUTO)")
set_property(CACHE ORBELUNE_WINDOWS PROPERTY STRINGS ON OFF AUTO)

find_program(ORBELUNE_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
find_program(ORBELUNE_WINE NAMES wine)
if(ORBELUNE_WINDOWS STREQUAL "AUTO")
  if(ORBELUNE_MINGW_CXX AND ORBELUNE_WINE)
    set(orbelune_windows ON)
  else()
    set(orbelune_windows OFF)
    message(STATUS "Windows side skipped: mingw-w64 or Wine not found")
  endif()
else()
  set(orbelune_windows ${ORBELUNE_WINDOWS})
endif()
if(NOT orbelune_windows)
  return()
endif()
if(NOT ORBELUNE_MINGW_CXX OR NOT ORBELUNE_WINE)
  message(FATAL_ERROR "ORBELUNE_WINDOWS=ON needs g++-mingw-w64-x86-64 and wine (cmake/install-deps.sh)")
endif()

set(ORBELUNE_WIN_BINARY_DIR ${CMAKE_BINARY_DIR}/win CACHE INTERNAL "the Windows build tree")
ExternalProject_Add(orbelune_windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${ORBELUNE_WIN_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DORBELUNE_WERROR=${ORBELUNE_WERROR}
    -DORBELUNE_TESTS=${ORBELUNE_TESTS}
  BUILD_ALWAYS ON
  STEP_TARGETS configure
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# ctest reads the Windows tree's tests through this file.
file(WRITE ${CMAKE_BINARY_DIR}/orbelune-windows-tests.cmake
     "if(EXISTS \"${ORBELUNE_WIN_BINARY_DIR}/CTestTestfile.cmake\")\n  subdirs(\"${ORBELUNE_WIN_BINARY_DIR}\")\nendif()\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${CMAKE_BINARY_DIR}/orbelune-windows-tests.cmake)

# The GTK and the Windows program compared: the same picture of the same
# state (tests/e2e/compare_win_gtk.sh), in the Windows tree's Wine prefix.
if(TARGET unitcircle-gtk AND ORBELUNE_TESTS)
  add_test(NAME e2e_compare_win_gtk
           COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/compare_win_gtk.sh $<TARGET_FILE:unitcircle-gtk>
                   ${ORBELUNE_WIN_BINARY_DIR}/app/unitcircle-win.exe)
  set_tests_properties(e2e_compare_win_gtk PROPERTIES LABELS "e2e;win32" TIMEOUT 240
                       FIXTURES_REQUIRED wine_prefix
                       ENVIRONMENT "ORBELUNE_WINEPREFIX=${ORBELUNE_WIN_BINARY_DIR}/wineprefix;ORBELUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORBELUNE_BINARY_DIR=${CMAKE_BINARY_DIR}")
endif()
