# What `cmake --install` puts where, below any prefix (DESTDIR honoured):
#   bin/                                  unitcircle-gtk, unitcircle-lite
#   share/applications/                   a desktop entry for each
#   share/metainfo/                       the AppStream description
#   share/icons/hicolor/SIZE/apps/        the icon at the sizes art/ draws
#   share/orbelune/art/Orbelune.ico       the window icon, where the programs
#                                         look when the working folder has none
#   share/man/man1/                       the programs' manual pages
#   share/doc/orbelune/                   the licence (copyright), changelog,
#                                         README and NEWS
# Tests and benchmarks are never installed; the chrome demonstration only
# when asked for:  cmake --install BUILD --component demo
include(GNUInstallDirs)
include(OrbeluneManPages)
include(OrbeluneDocs)

set(ORBELUNE_APP_ID org.orbelune.Orbelune)
set(ORBELUNE_ICON_SIZES 16 24 32 48 64 128)

set(orbelune_programs "")
foreach(program unitcircle-gtk unitcircle-lite)
  if(TARGET ${program})
    list(APPEND orbelune_programs ${program})
  endif()
endforeach()
install(TARGETS ${orbelune_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${ORBELUNE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ORBELUNE_DOC_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/art/Orbelune.ico DESTINATION ${CMAKE_INSTALL_DATADIR}/orbelune/art)
foreach(size ${ORBELUNE_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/art/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ORBELUNE_APP_ID}.png)
endforeach()

set(orbelune_entries "")
if(TARGET unitcircle-gtk)
  list(APPEND orbelune_entries ${CMAKE_SOURCE_DIR}/desktop/${ORBELUNE_APP_ID}.desktop)
endif()
if(TARGET unitcircle-lite)
  list(APPEND orbelune_entries ${CMAKE_SOURCE_DIR}/desktop/${ORBELUNE_APP_ID}.Lite.desktop)
endif()
install(FILES ${orbelune_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${ORBELUNE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(TARGET orbelune-chrome-demo)
  install(TARGETS orbelune-chrome-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo EXCLUDE_FROM_ALL)
endif()

# The headers, libraries and pkg-config files of the dev component.
include(OrbeluneDevInstall)
