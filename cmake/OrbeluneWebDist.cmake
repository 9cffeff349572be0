# The browser program as it is served and shipped: one folder holding exactly
# its files, BUILD/web/dist/orbelune-VERSION-web (target unitcircle-web-stage),
# which `make run PROGRAM=unitcircle-web` serves, and its zip beside it
# (target dist-web), with a short README.txt and LICENSE.txt. Both are part
# of every build of this tree; nothing else of the tree is served.
if(NOT TARGET unitcircle-web)
  return()
endif()

set(orbelune_web_dist_name orbelune-${PROJECT_VERSION}-web)
set(ORBELUNE_WEB_STAGE_DIR ${CMAKE_BINARY_DIR}/dist/${orbelune_web_dist_name}
    CACHE INTERNAL "the browser program's own files, as served and shipped")
set(orbelune_web_gen ${CMAKE_BINARY_DIR}/dist/files)
configure_file(${CMAKE_SOURCE_DIR}/cmake/web-dist/README.txt.in ${orbelune_web_gen}/README.txt @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${orbelune_web_gen}/LICENSE.txt COPYONLY)

# Every file of the folder, one a line: its name in the folder, then where
# it comes from. This list is the whole of what users get.
set(orbelune_web_app $<TARGET_FILE_DIR:unitcircle-web>)
set(ORBELUNE_WEB_STAGE_FILES
    index.html             ${CMAKE_SOURCE_DIR}/web/index.html
    unitcircle-web.html    $<TARGET_FILE:unitcircle-web>
    unitcircle-web.js      ${orbelune_web_app}/unitcircle-web.js
    unitcircle-web.wasm    ${orbelune_web_app}/unitcircle-web.wasm
    orbelune.png           ${orbelune_web_app}/orbelune.png
    # The page files as the program's build left them beside it (minified).
    controls.js            ${orbelune_web_app}/controls.js
    controls.css           ${orbelune_web_app}/controls.css
    LICENSE.txt            ${orbelune_web_gen}/LICENSE.txt
    README.txt             ${orbelune_web_gen}/README.txt
    # The web app's manifest, icons and service worker, made beside the program.
    unitcircle-web.webmanifest ${orbelune_web_app}/unitcircle-web.webmanifest
    orbelune-sw.js         ${orbelune_web_app}/orbelune-sw.js
    orbelune-192.png       ${orbelune_web_app}/orbelune-192.png
    orbelune-512.png       ${orbelune_web_app}/orbelune-512.png
)
# The page's own script and style (ORBELUNE_WEB_PAGE_FILES, web/CMakeLists.txt),
# each under its own name.
foreach(page_file ${ORBELUNE_WEB_PAGE_FILES})
  get_filename_component(page_name ${page_file} NAME)
  list(APPEND ORBELUNE_WEB_STAGE_FILES ${page_name} ${orbelune_web_app}/${page_name})
endforeach()

list(LENGTH ORBELUNE_WEB_STAGE_FILES orbelune_web_n)
math(EXPR orbelune_web_odd "${orbelune_web_n} % 2")
if(orbelune_web_odd)
  message(FATAL_ERROR "ORBELUNE_WEB_STAGE_FILES: every file needs its name and its source")
endif()
# Staged afresh whenever any of them changes, so that a file taken off the
# list leaves the folder too.
set(orbelune_web_copy)
set(orbelune_web_sources)
set(orbelune_web_dirs ${ORBELUNE_WEB_STAGE_DIR})
math(EXPR orbelune_web_last "${orbelune_web_n} - 1")
foreach(i RANGE 0 ${orbelune_web_last} 2)
  math(EXPR j "${i} + 1")
  list(GET ORBELUNE_WEB_STAGE_FILES ${i} name)
  list(GET ORBELUNE_WEB_STAGE_FILES ${j} source)
  get_filename_component(dir ${ORBELUNE_WEB_STAGE_DIR}/${name} DIRECTORY)
  list(APPEND orbelune_web_dirs ${dir})
  list(APPEND orbelune_web_copy COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ORBELUNE_WEB_STAGE_DIR}/${name})
  # The link writes the .js and .wasm with the .html, and the files beside
  # them: the target stands for them.
  if(NOT source MATCHES "^\\$<TARGET_FILE_DIR:")
    list(APPEND orbelune_web_sources ${source})
  endif()
endforeach()
list(REMOVE_DUPLICATES orbelune_web_dirs)
set(orbelune_web_stamp ${CMAKE_BINARY_DIR}/dist/${orbelune_web_dist_name}.stamp)
add_custom_command(OUTPUT ${orbelune_web_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORBELUNE_WEB_STAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${orbelune_web_dirs}
  ${orbelune_web_copy}
  COMMAND ${CMAKE_COMMAND} -E touch ${orbelune_web_stamp}
  DEPENDS unitcircle-web ${orbelune_web_sources} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "The browser program's files in ${ORBELUNE_WEB_STAGE_DIR}"
  VERBATIM)
add_custom_target(unitcircle-web-stage ALL DEPENDS ${orbelune_web_stamp})

find_program(ORBELUNE_ZIP zip)
if(NOT ORBELUNE_ZIP)
  message(STATUS "dist-web skipped: zip not found (cmake/install-deps.sh web)")
  return()
endif()
set(orbelune_web_zip ${CMAKE_BINARY_DIR}/dist/${orbelune_web_dist_name}.zip)
add_custom_command(OUTPUT ${orbelune_web_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${orbelune_web_zip}
  COMMAND ${ORBELUNE_ZIP} -q -X -r ${orbelune_web_zip} ${orbelune_web_dist_name}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/dist
  DEPENDS ${orbelune_web_stamp}
  COMMENT "Making ${orbelune_web_dist_name}.zip"
  VERBATIM)
add_custom_target(dist-web ALL DEPENDS ${orbelune_web_zip})
# The folder is staged by its own target only: a parallel build would
# otherwise stage it in both at once.
add_dependencies(dist-web unitcircle-web-stage)
