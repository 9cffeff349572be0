# The development files, for programs of one's own on the platform layer
# (docs/platform.md), installed only when asked for:
#   cmake --install BUILD --component dev [--prefix PREFIX]
#   include/orbelune/          the contract and the helper headers, and the
#                              minimal layer's record (sys_services.h)
#   LIBDIR/liborbelune_*.a     the layers, main() of each, the shared
#                              helpers and the no-op application
#   LIBDIR/pkgconfig/          orbelune-gtk.pc, orbelune-lite.pc; in the
#                              Windows tree orbelune-win32.pc, and
#                              bin/blitra.dll to put beside the program and
#                              share/orbelune/win32/program.rc with
#                              program.manifest, the resources to copy
# Then:  c++ app.cpp $(pkg-config --cflags --libs orbelune-gtk)
# The .pc files find the prefix from their own place, so the tree can move.
include(GNUInstallDirs)

file(GLOB orbelune_contract_headers ${CMAKE_SOURCE_DIR}/platform/*.h)
install(FILES ${orbelune_contract_headers} ${CMAKE_SOURCE_DIR}/lite/sys_services.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orbelune COMPONENT dev EXCLUDE_FROM_ALL)

# The project's static libraries a target needs, dependencies after the
# libraries that use them (the order a linker wants), found from the
# targets' own link lists so that a library added later is not forgotten;
# the system libraries they name (m, user32, ...) in
# orbelune_visit_system.
function(orbelune_visit t)
  get_property(seen GLOBAL PROPERTY orbelune_visited_${t})
  if(seen)
    return()
  endif()
  set_property(GLOBAL PROPERTY orbelune_visited_${t} ON)
  get_target_property(libs ${t} LINK_LIBRARIES)
  foreach(lib ${libs})
    if(TARGET ${lib} AND lib MATCHES "^orbelune_")
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        orbelune_visit(${lib})
      endif()
    elseif(NOT TARGET ${lib} AND lib MATCHES "^[A-Za-z0-9_]+$")
      set_property(GLOBAL APPEND PROPERTY orbelune_visit_system ${lib})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY orbelune_visit_order ${t})
endfunction()
function(orbelune_static_closure target out)
  set_property(GLOBAL PROPERTY orbelune_visit_order "")
  set_property(GLOBAL PROPERTY orbelune_visit_system "")
  orbelune_visit(${target})
  get_property(order GLOBAL PROPERTY orbelune_visit_order)
  foreach(t ${order})
    set_property(GLOBAL PROPERTY orbelune_visited_${t} "")
  endforeach()
  list(REVERSE order)
  set(${out} ${order} PARENT_SCOPE)
endfunction()

# Per layer: its main() library, the layer with what it links, and the
# no-op application last, which supplies the callbacks a program leaves out.
set(orbelune_dev_libraries orbelune_noop_app)
foreach(layer gtk lite win32)
  if(NOT TARGET orbelune_${layer}_main)
    continue()
  endif()
  orbelune_static_closure(orbelune_${layer}_main libraries)
  get_property(system GLOBAL PROPERTY orbelune_visit_system)
  list(REMOVE_DUPLICATES system)
  list(APPEND libraries orbelune_noop_app)
  list(APPEND orbelune_dev_libraries ${libraries})
  list(APPEND libraries ${system})
  list(TRANSFORM libraries PREPEND "-l")
  list(JOIN libraries " " ORBELUNE_PC_LIBS)
  file(RELATIVE_PATH ORBELUNE_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" ORBELUNE_PC_TO_PREFIX "${ORBELUNE_PC_TO_PREFIX}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/pkgconfig/orbelune-${layer}.pc.in
                 ${CMAKE_BINARY_DIR}/pkgconfig/orbelune-${layer}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/orbelune-${layer}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT dev EXCLUDE_FROM_ALL)
endforeach()
list(REMOVE_DUPLICATES orbelune_dev_libraries)
install(TARGETS ${orbelune_dev_libraries} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT dev EXCLUDE_FROM_ALL)

# A Windows program loads blitra.dll from its own folder; the copy to ship
# beside it is stripped, as in the zip (a seventh of the size). It also needs
# its icon as resource 200 and the layer's manifest: a resource script to copy.
if(TARGET blitra)
  find_program(ORBELUNE_WIN_STRIP NAMES ${ORBELUNE_MINGW_TRIPLE}-strip REQUIRED)
  set(stripped ${CMAKE_BINARY_DIR}/dev/blitra.dll)
  add_custom_command(OUTPUT ${stripped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dev
    COMMAND ${ORBELUNE_WIN_STRIP} --strip-all -o ${stripped} $<TARGET_FILE:blitra>
    DEPENDS blitra
    COMMENT "Stripped blitra.dll for the dev component")
  add_custom_target(orbelune_dev_blitra ALL DEPENDS ${stripped})
  install(FILES ${stripped} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev EXCLUDE_FROM_ALL)
endif()
if(TARGET orbelune_win32)
  install(FILES ${CMAKE_SOURCE_DIR}/win32/dev/program.rc DESTINATION ${CMAKE_INSTALL_DATADIR}/orbelune/win32
          COMPONENT dev EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_SOURCE_DIR}/win32/orbelune.manifest DESTINATION ${CMAKE_INSTALL_DATADIR}/orbelune/win32
          RENAME program.manifest COMPONENT dev EXCLUDE_FROM_ALL)
endif()
