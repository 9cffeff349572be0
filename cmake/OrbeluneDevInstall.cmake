# The development files, for programs of one's own on the platform layer
# (docs/platform.md), installed only when asked for:
#   cmake --install BUILD --component dev [--prefix PREFIX]
#   include/orbelune/          the contract and the helper headers, and the
#                              minimal layer's record (sys_services.h)
#   LIBDIR/liborbelune_*.a     the layers, main() of each, the shared
#                              helpers and the no-op application
#   LIBDIR/pkgconfig/          orbelune-gtk.pc, orbelune-lite.pc
# Then:  c++ app.cpp $(pkg-config --cflags --libs orbelune-gtk)
# The .pc files find the prefix from their own place, so the tree can move.
include(GNUInstallDirs)

file(GLOB orbelune_contract_headers ${CMAKE_SOURCE_DIR}/platform/*.h)
install(FILES ${orbelune_contract_headers} ${CMAKE_SOURCE_DIR}/lite/sys_services.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orbelune COMPONENT dev EXCLUDE_FROM_ALL)

set(orbelune_dev_libraries orbelune_platform orbelune_noop_app)
set(orbelune_pc_files "")
if(TARGET orbelune_gtk)
  list(APPEND orbelune_dev_libraries orbelune_gtk orbelune_gtk_main)
  list(APPEND orbelune_pc_files orbelune-gtk)
endif()
if(TARGET orbelune_lite)
  list(APPEND orbelune_dev_libraries orbelune_lite orbelune_lite_main)
  list(APPEND orbelune_pc_files orbelune-lite)
endif()
install(TARGETS ${orbelune_dev_libraries} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT dev EXCLUDE_FROM_ALL)

file(RELATIVE_PATH ORBELUNE_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ORBELUNE_PC_TO_PREFIX "${ORBELUNE_PC_TO_PREFIX}")
foreach(pc ${orbelune_pc_files})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/pkgconfig/${pc}.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT dev EXCLUDE_FROM_ALL)
endforeach()
