# Builds the browser program alongside the Linux ones: a second CMake tree in
# BUILD/web configured with emscripten's toolchain, rebuilt with every build
# of this tree, and its tests (under node) included in this tree's ctest run.
# ORBELUNE_WEB: ON (required), OFF, or AUTO (on when emcc and node are
# installed).
#
# Debian's emscripten runs its tools with the machine's node, which may not
# search Debian's JavaScript modules: every call gets NODE_PATH. Node 20
# needs --no-experimental-fetch for the glue to load its .wasm.
include(ExternalProject)

set(ORBELUNE_WEB AUTO CACHE STRING "Build and test the browser program (ON, OFF, AUTO)")
set_property(CACHE ORBELUNE_WEB PROPERTY STRINGS ON OFF AUTO)

find_program(ORBELUNE_EMCC NAMES emcc)
find_program(ORBELUNE_NODE NAMES node nodejs)
find_file(ORBELUNE_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
          PATHS /usr/share/emscripten/cmake/Modules/Platform /usr/lib/emscripten/cmake/Modules/Platform
          NO_DEFAULT_PATH)
if(ORBELUNE_WEB STREQUAL "AUTO")
  if(ORBELUNE_EMCC AND ORBELUNE_NODE AND ORBELUNE_EMSCRIPTEN_TOOLCHAIN)
    set(orbelune_web ON)
  else()
    set(orbelune_web OFF)
    message(STATUS "Browser side skipped: emscripten or node not found")
  endif()
else()
  set(orbelune_web ${ORBELUNE_WEB})
endif()
if(NOT orbelune_web)
  return()
endif()
if(NOT ORBELUNE_EMCC OR NOT ORBELUNE_NODE OR NOT ORBELUNE_EMSCRIPTEN_TOOLCHAIN)
  message(FATAL_ERROR "ORBELUNE_WEB=ON needs emscripten and node (cmake/install-deps.sh)")
endif()

option(ORBELUNE_WEB_MINIFY "Minify the web programs' scripts, styles and pages" ON)
set(ORBELUNE_WEB_BINARY_DIR ${CMAKE_BINARY_DIR}/web CACHE INTERNAL "the browser build tree")
set(orbelune_node_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Under make the tree is built by a recursive $(MAKE), which shares the outer
# build's job slots (-j); a `cmake --build` in its place gets no job server
# and compiles the whole tree one file at a time.
if(CMAKE_GENERATOR MATCHES "Make")
  set(orbelune_web_build ${orbelune_node_env} $(MAKE))
else()
  set(orbelune_web_build ${orbelune_node_env} ${CMAKE_COMMAND} --build ${ORBELUNE_WEB_BINARY_DIR})
endif()
ExternalProject_Add(orbelune_web
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${ORBELUNE_WEB_BINARY_DIR}
  CONFIGURE_COMMAND ${orbelune_node_env} ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${ORBELUNE_WEB_BINARY_DIR}
    -DCMAKE_TOOLCHAIN_FILE=${ORBELUNE_EMSCRIPTEN_TOOLCHAIN}
    "-DCMAKE_CROSSCOMPILING_EMULATOR=${ORBELUNE_NODE}$<SEMICOLON>--no-experimental-fetch"
    -DCMAKE_BUILD_TYPE=Release
    -DORBELUNE_WERROR=${ORBELUNE_WERROR}
    -DORBELUNE_NODE=${ORBELUNE_NODE}
    -DORBELUNE_TESTS=${ORBELUNE_TESTS}
    -DORBELUNE_WEB_MINIFY=${ORBELUNE_WEB_MINIFY}
  BUILD_COMMAND ${orbelune_web_build}
  BUILD_ALWAYS ON
  STEP_TARGETS configure
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# ctest reads the browser tree's tests through this file.
file(WRITE ${CMAKE_BINARY_DIR}/orbelune-web-tests.cmake
     "if(EXISTS \"${ORBELUNE_WEB_BINARY_DIR}/CTestTestfile.cmake\")\n  subdirs(\"${ORBELUNE_WEB_BINARY_DIR}\")\nendif()\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${CMAKE_BINARY_DIR}/orbelune-web-tests.cmake)

# make dist-web builds the browser program and its zip alone.
if(ORBELUNE_TESTS)
  add_test(NAME web_make_dist_web COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/make_dist_web.sh ${CMAKE_SOURCE_DIR}
                                          ${CMAKE_BINARY_DIR}/tests/e2e/make-dist-web)
  set_tests_properties(web_make_dist_web PROPERTIES LABELS "web;e2e" TIMEOUT 300)
endif()
