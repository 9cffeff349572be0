# Two trees built alongside this one, each rebuilt with every build of it and
# with its tests joining this tree's ctest run:
#  - BUILD/fuzz: the libFuzzer harnesses of fuzz/, built with clang
#    (ORBELUNE_FUZZ: ON, OFF, or AUTO = on when clang and libFuzzer exist);
#  - BUILD/asan: the programs alone with the address and undefined-behaviour
#    sanitizers, for the storms of tests/storm (this tree's own programs
#    when it is itself a sanitizer build).
include(ExternalProject)

set(ORBELUNE_FUZZ AUTO CACHE STRING "Build and run the fuzzing harnesses with clang (ON, OFF, AUTO)")
set_property(CACHE ORBELUNE_FUZZ PROPERTY STRINGS ON OFF AUTO)
find_program(ORBELUNE_CLANG_CXX NAMES clang++ clang++-14)
find_program(ORBELUNE_CLANG_C NAMES clang clang-14)
set(orbelune_fuzz OFF)
if(ORBELUNE_CLANG_CXX AND ORBELUNE_CLANG_C)
  execute_process(COMMAND ${ORBELUNE_CLANG_CXX} -print-file-name=libclang_rt.fuzzer-x86_64.a
                  OUTPUT_VARIABLE orbelune_fuzzer_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${ORBELUNE_CLANG_CXX} -print-runtime-dir
                  OUTPUT_VARIABLE orbelune_rt_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(EXISTS "${orbelune_fuzzer_lib}" OR EXISTS "${orbelune_rt_dir}/libclang_rt.fuzzer-x86_64.a")
    set(orbelune_fuzz ON)
  endif()
endif()
if(ORBELUNE_FUZZ STREQUAL "ON" AND NOT orbelune_fuzz)
  message(FATAL_ERROR "ORBELUNE_FUZZ=ON needs clang and libclang-rt-14-dev (cmake/install-deps.sh)")
elseif(ORBELUNE_FUZZ STREQUAL "OFF")
  set(orbelune_fuzz OFF)
elseif(NOT orbelune_fuzz)
  message(STATUS "Fuzzing harnesses skipped: clang with libFuzzer not found")
endif()

set(ORBELUNE_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz CACHE INTERNAL "the fuzzing tree")
if(orbelune_fuzz)
  ExternalProject_Add(orbelune_fuzz_tree
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${ORBELUNE_FUZZ_BINARY_DIR}
    CMAKE_ARGS
      -DCMAKE_C_COMPILER=${ORBELUNE_CLANG_C}
      -DCMAKE_CXX_COMPILER=${ORBELUNE_CLANG_CXX}
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DORBELUNE_FUZZ_TREE=ON
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  file(WRITE ${CMAKE_BINARY_DIR}/orbelune-fuzz-tests.cmake
       "if(EXISTS \"${ORBELUNE_FUZZ_BINARY_DIR}/CTestTestfile.cmake\")\n  subdirs(\"${ORBELUNE_FUZZ_BINARY_DIR}\")\nendif()\n")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_BINARY_DIR}/orbelune-fuzz-tests.cmake)
endif()

# Where the storms find the sanitizer build of each program.
option(ORBELUNE_STORMS "Storm the programs' sanitizer builds in the tests" ON)
if(NOT ORBELUNE_STORMS)
  return()
elseif(ORBELUNE_SANITIZE)
  set(ORBELUNE_STORM_GTK $<TARGET_FILE:unitcircle-gtk> CACHE INTERNAL "")
  set(ORBELUNE_STORM_LITE $<TARGET_FILE:unitcircle-lite> CACHE INTERNAL "")
  set(ORBELUNE_STORM_DEMO $<TARGET_FILE:orbelune-chrome-demo> CACHE INTERNAL "")
else()
  set(asan_dir ${CMAKE_BINARY_DIR}/asan)
  ExternalProject_Add(orbelune_asan_tree
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${asan_dir}
    CMAKE_ARGS
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DORBELUNE_SANITIZE=ON
      -DORBELUNE_PROGRAMS_ONLY=ON
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(ORBELUNE_STORM_GTK ${asan_dir}/app/unitcircle-gtk CACHE INTERNAL "")
  set(ORBELUNE_STORM_LITE ${asan_dir}/app/lite/unitcircle-lite CACHE INTERNAL "")
  set(ORBELUNE_STORM_DEMO ${asan_dir}/examples/orbelune-chrome-demo CACHE INTERNAL "")
endif()
