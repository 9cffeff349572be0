# Tests of the Windows build: GoogleTest built from Debian's sources with the
# cross compiler, programs run under Wine on a private Xvfb
# (tests/support/wine-run.sh, the toolchain's emulator). Every ctest run makes
# one fresh Wine prefix inside the build tree first (fixture wine_prefix).
#
# orbelune_add_win_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s] [ARGS ...])
# orbelune_add_win_script_test(NAME COMMAND ... [LABELS ...] [TIMEOUT s])
# Test names carry the prefix win32_ (they share one ctest run with the Linux
# tree's), and every test has the label win32. orbelune_add_test does the same
# here, so portable test folders (tests/unit) build for both sides unchanged.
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

function(orbelune_win_test_properties name labels timeout)
  if(NOT timeout)
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "win32;${labels}" TIMEOUT ${timeout}
                       FIXTURES_REQUIRED wine_prefix
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       ENVIRONMENT "ORBELUNE_WINEPREFIX=${ORBELUNE_WINEPREFIX};ORBELUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORBELUNE_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

function(orbelune_add_win_test name)
  cmake_parse_arguments(T "NO_GTEST_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE gtest gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE gtest_main gmock ${T_LIBS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  # The toolchain's emulator (wine-run.sh) runs it.
  add_test(NAME win32_${name} COMMAND ${name} ${T_ARGS})
  orbelune_win_test_properties(win32_${name} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()

# The portable tests' registration: XVFB is implied (wine-run.sh).
function(orbelune_add_test name)
  cmake_parse_arguments(T "XVFB;NO_GTEST_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
  set(extra)
  if(T_NO_GTEST_MAIN)
    set(extra NO_GTEST_MAIN)
  endif()
  orbelune_add_win_test(${name} ${extra} SOURCES ${T_SOURCES} LIBS ${T_LIBS} LABELS ${T_LABELS}
                        TIMEOUT "${T_TIMEOUT}" ARGS ${T_ARGS})
endfunction()

function(orbelune_add_win_script_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  add_test(NAME win32_${name} COMMAND ${T_COMMAND})
  orbelune_win_test_properties(win32_${name} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()
