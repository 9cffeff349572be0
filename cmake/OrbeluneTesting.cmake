# orbelune_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [XVFB] [NO_GTEST_MAIN] [TIMEOUT s] [ARGS ...])
#
# Builds a GoogleTest program and registers it with CTest, in every tree: the
# Linux tree includes this file directly, the Windows and browser trees
# (OrbeluneWindowsTesting.cmake, OrbeluneWebTesting.cmake) after setting what
# differs there, so that a portable test folder (tests/unit, tests/app)
# builds for each unchanged:
#   ORBELUNE_TEST_PREFIX         prefix of the test's name (win32_, web_)
#   ORBELUNE_TEST_LINK_OPTIONS   link options of every test program
#   ORBELUNE_TEST_NO_XVFB        XVFB means nothing (Wine's runner starts its
#                                own server; node needs none)
#   ORBELUNE_TEST_TREE_LABELS    labels of every test, each ended by ';'
#   ORBELUNE_TEST_FIXTURES       fixtures every test needs
#   ORBELUNE_TEST_ENVIRONMENT    more environment, each entry ended by ';'
# XVFB runs the program on a private Xvfb server of its own (so GUI tests
# never touch the user's display and can run in parallel). LABELS are those
# of CONTRIBUTING.md: unit, app, gtk, chrome, lite, win32, web, e2e,
# examples, install, package, fuzz, storm, style.
#
# orbelune_add_script_test(NAME COMMAND ... [LABELS ...] [XVFB] [TIMEOUT s])
# registers a shell-level test (end-to-end tests that drive a real program).
set(ORBELUNE_XVFB_RUN ${CMAKE_SOURCE_DIR}/tests/support/xvfb-run.sh)

# Labels, time limit (300 s unless given), working directory and environment.
function(orbelune_test_properties name labels timeout)
  if(NOT timeout)
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ORBELUNE_TEST_TREE_LABELS}${labels}" TIMEOUT ${timeout}
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       ENVIRONMENT "${ORBELUNE_TEST_ENVIRONMENT}ORBELUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORBELUNE_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(ORBELUNE_TEST_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${ORBELUNE_TEST_FIXTURES})
  endif()
endfunction()

function(orbelune_add_test name)
  cmake_parse_arguments(T "XVFB;NO_GTEST_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${T_LIBS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(ORBELUNE_TEST_LINK_OPTIONS)
    target_link_options(${name} PRIVATE ${ORBELUNE_TEST_LINK_OPTIONS})
  endif()
  set(test ${ORBELUNE_TEST_PREFIX}${name})
  if(T_XVFB AND NOT ORBELUNE_TEST_NO_XVFB)
    add_test(NAME ${test} COMMAND ${ORBELUNE_XVFB_RUN} $<TARGET_FILE:${name}> ${T_ARGS})
  else()
    add_test(NAME ${test} COMMAND ${name} ${T_ARGS})
  endif()
  orbelune_test_properties(${test} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()

function(orbelune_add_script_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(T_XVFB)
    add_test(NAME ${name} COMMAND ${ORBELUNE_XVFB_RUN} ${T_COMMAND})
  else()
    add_test(NAME ${name} COMMAND ${T_COMMAND})
  endif()
  orbelune_test_properties(${name} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()
