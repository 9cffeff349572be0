# `make package`: a Debian package of what cmake/OrbeluneInstall.cmake
# installs, below /usr. The libraries the programs link are found by
# dpkg-shlibdeps; the fonts they draw with are named here.
#
# The package is made in a tree of its own, BUILD/deb, built with every
# build of this one: the programs alone, compiled and linked with the flags
# dpkg-buildflags gives with every hardening feature on, as Debian builds
# its packages. Its files are dated from the last commit
# (SOURCE_DATE_EPOCH), so two builds of one commit give the same bytes.
# `cmake --build BUILD --target deb` makes it and copies it to BUILD.
# Without dpkg-buildflags this tree makes the package itself.
find_program(ORBELUNE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ORBELUNE_DEB_TREE AND ORBELUNE_DPKG_BUILDFLAGS)
  foreach(var CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
    # Run from the sources, so that their paths are mapped to "." in what
    # is compiled.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${ORBELUNE_DPKG_BUILDFLAGS} --get ${var}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE deb_${var}
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # The package tree's settings, also read by the reproducibility test to
  # make a second tree like it.
  set(ORBELUNE_DEB_CACHE ${CMAKE_BINARY_DIR}/orbelune-deb-cache.cmake CACHE INTERNAL "the package tree's settings")
  set(ORBELUNE_DEB_BINARY_DIR ${CMAKE_BINARY_DIR}/deb CACHE INTERNAL "the package tree")
  file(CONFIGURE OUTPUT ${ORBELUNE_DEB_CACHE} CONTENT [[
# The package tree: the programs alone, Debian's build flags, no build type
# of CMake's own adding flags to them.
set(ORBELUNE_DEB_TREE ON CACHE BOOL "" FORCE)
set(ORBELUNE_TESTS OFF CACHE STRING "" FORCE)
set(CMAKE_BUILD_TYPE None CACHE STRING "" FORCE)
set(CMAKE_C_COMPILER "@CMAKE_C_COMPILER@" CACHE FILEPATH "" FORCE)
set(CMAKE_CXX_COMPILER "@CMAKE_CXX_COMPILER@" CACHE FILEPATH "" FORCE)
set(CMAKE_C_FLAGS "@deb_CPPFLAGS@ @deb_CFLAGS@" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS "@deb_CPPFLAGS@ @deb_CXXFLAGS@" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS "@deb_LDFLAGS@" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS "@deb_LDFLAGS@" CACHE STRING "" FORCE)
set(CMAKE_MODULE_LINKER_FLAGS "@deb_LDFLAGS@" CACHE STRING "" FORCE)
set(ORBELUNE_MAINTAINER "@ORBELUNE_MAINTAINER@" CACHE STRING "" FORCE)
]] @ONLY)
  include(ExternalProject)
  ExternalProject_Add(orbelune_deb_tree
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${ORBELUNE_DEB_BINARY_DIR}
    CMAKE_ARGS -C ${ORBELUNE_DEB_CACHE}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  ExternalProject_Add_StepDependencies(orbelune_deb_tree configure ${ORBELUNE_DEB_CACHE})
  add_custom_target(deb
    COMMAND ${CMAKE_COMMAND} --build ${ORBELUNE_DEB_BINARY_DIR} --target package
    COMMAND sh -c "cp ${ORBELUNE_DEB_BINARY_DIR}/orbelune_*.deb ${CMAKE_BINARY_DIR}/"
    DEPENDS orbelune_deb_tree
    USES_TERMINAL)
  return()
endif()
if(NOT ORBELUNE_DEB_TREE)
  message(STATUS "dpkg-buildflags not found: the package is made from this tree, without Debian's build flags")
  set(ORBELUNE_DEB_BINARY_DIR ${CMAKE_BINARY_DIR} CACHE INTERNAL "the package tree")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbelune)
set(CPACK_PACKAGE_VENDOR "The Orbelune developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "unit-circle trigonometry visualiser")
# The long description, wrapped as Debian's control files want it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A point P moves on a circle around the centre of the window, following\n"
  "the mouse or rotating by itself. Around it the program draws the degree\n"
  "and radian rings, the angle and its reference angle, the constructions\n"
  "of the six trigonometric ratios with their values, and the waves the\n"
  "ratios trace over time.\n"
  ".\n"
  "unitcircle-gtk is the full program; unitcircle-lite shows the same\n"
  "visualiser on a smaller drawing layer.")
# CPACK_PACKAGE_CONTACT, the maintainer, is set with the changelog that
# names it (cmake/OrbeluneDocs.cmake).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The dates of the package's files, from the last commit (or, outside a
# checkout, the top CMakeLists.txt's date), read when cpack runs.
set(CPACK_ORBELUNE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/debian/source-date.cmake)
# `make package_source`: the sources without build trees or version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/" "/Testing/")
include(CPack)
