# Tests of the browser build: GoogleTest built from Debian's sources with
# emscripten (no threads), programs run under node (the emulator set by
# OrbeluneWebBuild.cmake). Test names carry the prefix web_ (they share one
# ctest run with the Linux tree's) and every test has the label web;
# orbelune_add_test does the same here, so the portable test folders
# (tests/unit, tests/app) build for the browser unchanged.
#
# orbelune_add_web_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s] [ARGS ...])
set(ORBELUNE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the browser build")
if(NOT TARGET gtest)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ORBELUNE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

function(orbelune_web_test_properties name labels timeout)
  if(NOT timeout)
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "web;${labels}" TIMEOUT ${timeout}
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       ENVIRONMENT "ORBELUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORBELUNE_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

function(orbelune_add_web_test name)
  cmake_parse_arguments(T "NO_GTEST_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE gtest gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE gtest_main gmock ${T_LIBS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  # Under node: a growing heap, and the exit status of main as the test's.
  target_link_options(${name} PRIVATE "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXIT_RUNTIME=1"
                      "SHELL:-s ENVIRONMENT=node")
  add_test(NAME web_${name} COMMAND ${name} ${T_ARGS})
  orbelune_web_test_properties(web_${name} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()

# The portable tests' registration: XVFB means nothing under node.
function(orbelune_add_test name)
  cmake_parse_arguments(T "XVFB;NO_GTEST_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
  set(extra)
  if(T_NO_GTEST_MAIN)
    set(extra NO_GTEST_MAIN)
  endif()
  orbelune_add_web_test(${name} ${extra} SOURCES ${T_SOURCES} LIBS ${T_LIBS} LABELS ${T_LABELS}
                        TIMEOUT "${T_TIMEOUT}" ARGS ${T_ARGS})
endfunction()
