# Tests of the browser build: GoogleTest built from Debian's sources with
# emscripten (no threads), programs run under node (the emulator set by
# OrbeluneWebBuild.cmake). Test names carry the prefix web_ (they share one
# ctest run with the Linux tree's) and every test has the label web.
# orbelune_add_test (cmake/OrbeluneTesting.cmake) registers them, so that the
# portable test folders (tests/unit, tests/app) build for the browser
# unchanged; orbelune_add_web_test is the same call.
set(ORBELUNE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the browser build")
if(NOT TARGET gtest)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ORBELUNE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Every test also has the label web.
set(ORBELUNE_TEST_TREE_LABELS "web;")
set(ORBELUNE_TEST_PREFIX web_)
# Under node: a growing heap, and the exit status of main as the test's.
set(ORBELUNE_TEST_LINK_OPTIONS "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s ENVIRONMENT=node")
set(ORBELUNE_TEST_NO_XVFB ON)
include(OrbeluneTesting)
function(orbelune_web_test_properties name labels timeout)
  orbelune_test_properties(${name} "${labels}" "${timeout}")
endfunction()

function(orbelune_add_web_test name)
  orbelune_add_test(${name} ${ARGN})
endfunction()
