# Tests of the Windows build: GoogleTest built from Debian's sources with the
# cross compiler, programs run under Wine on a private Xvfb
# (tests/support/wine-run.sh, the toolchain's emulator). Every ctest run makes
# one fresh Wine prefix inside the build tree first (fixture wine_prefix).
#
# orbelune_add_win_script_test(NAME COMMAND ... [LABELS ...] [TIMEOUT s])
# Test names carry the prefix win32_ (they share one ctest run with the Linux
# tree's), and every test has the label win32. orbelune_add_test
# (cmake/OrbeluneTesting.cmake) registers the programs, so that portable test
# folders (tests/unit) build for both sides unchanged; orbelune_add_win_test
# is the same call.
set(ORBELUNE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
if(NOT TARGET gtest)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ORBELUNE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

set(ORBELUNE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(ORBELUNE_WINE_RUN ${CMAKE_SOURCE_DIR}/tests/support/wine-run.sh)

add_test(NAME win32_wine_prefix
         COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
                 bash -c "rm -rf '${ORBELUNE_WINEPREFIX}' && '${CMAKE_SOURCE_DIR}/tests/support/wine-prefix.sh' '${ORBELUNE_WINEPREFIX}'")
set_tests_properties(win32_wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS win32 TIMEOUT 300)

# Every test also has the label win32 and needs the prefix.
set(ORBELUNE_TEST_TREE_LABELS "win32;")
set(ORBELUNE_TEST_FIXTURES wine_prefix)
set(ORBELUNE_TEST_ENVIRONMENT "ORBELUNE_WINEPREFIX=${ORBELUNE_WINEPREFIX};")
# The toolchain's emulator (wine-run.sh) runs every program on an Xvfb of
# its own.
set(ORBELUNE_TEST_PREFIX win32_)
set(ORBELUNE_TEST_NO_XVFB ON)
include(OrbeluneTesting)
function(orbelune_win_test_properties name labels timeout)
  orbelune_test_properties(${name} "${labels}" "${timeout}")
endfunction()

function(orbelune_add_win_test name)
  orbelune_add_test(${name} ${ARGN})
endfunction()

function(orbelune_add_win_script_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  add_test(NAME win32_${name} COMMAND ${T_COMMAND})
  orbelune_win_test_properties(win32_${name} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()
