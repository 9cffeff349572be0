# orbelune_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [XVFB] [TIMEOUT s] [ARGS ...])
#
# Builds a GoogleTest program and registers it with CTest. XVFB runs it on a
# private Xvfb server of its own (so GUI tests never touch the user's display
# and can run in parallel); LABELS are unit, gtk, lite, app, chrome, e2e.
set(ORBELUNE_XVFB_RUN ${CMAKE_SOURCE_DIR}/tests/support/xvfb-run.sh)

# Labels, time limit (300 s unless given), working directory and environment.
function(orbelune_test_properties name labels timeout)
  if(NOT timeout)
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       ENVIRONMENT "ORBELUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORBELUNE_BINARY_DIR=${CMAKE_BINARY_DIR}")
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
  if(T_XVFB)
    add_test(NAME ${name} COMMAND ${ORBELUNE_XVFB_RUN} $<TARGET_FILE:${name}> ${T_ARGS})
  else()
    add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  endif()
  orbelune_test_properties(${name} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()

# orbelune_add_script_test(NAME COMMAND ... [LABELS ...] [XVFB] [TIMEOUT s])
# Registers a shell-level test (end-to-end tests that drive a real program).
function(orbelune_add_script_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(T_XVFB)
    add_test(NAME ${name} COMMAND ${ORBELUNE_XVFB_RUN} ${T_COMMAND})
  else()
    add_test(NAME ${name} COMMAND ${T_COMMAND})
  endif()
  orbelune_test_properties(${name} "${T_LABELS}" "${T_TIMEOUT}")
endfunction()
