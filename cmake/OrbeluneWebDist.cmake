# The browser program as a folder that any static web server can serve
# (BUILD/web/dist/orbelune-VERSION-web) and its zip, with target dist-web.
set(orbelune_web_dist_name orbelune-${PROJECT_VERSION}-web)
set(orbelune_web_dist_dir ${CMAKE_BINARY_DIR}/dist/${orbelune_web_dist_name})
if(TARGET unitcircle-web)
  add_custom_target(dist-web
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${orbelune_web_dist_dir} ${CMAKE_BINARY_DIR}/dist/${orbelune_web_dist_name}.zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${orbelune_web_dist_dir}/art
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:unitcircle-web> ${orbelune_web_dist_dir}/unitcircle-web.html
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:unitcircle-web>/unitcircle-web.js
            $<TARGET_FILE_DIR:unitcircle-web>/unitcircle-web.wasm $<TARGET_FILE_DIR:unitcircle-web>/orbelune.png
            ${orbelune_web_dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/art/Orbelune.ico ${orbelune_web_dist_dir}/art
    # The page's script and style (ORBELUNE_WEB_PAGE_FILES, web/CMakeLists.txt);
    # the web app's manifest, icons and service worker, made beside the program.
    COMMAND ${CMAKE_COMMAND} -E copy ${ORBELUNE_WEB_PAGE_FILES} ${orbelune_web_dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:unitcircle-web>/unitcircle-web.webmanifest
            $<TARGET_FILE_DIR:unitcircle-web>/orbelune-sw.js $<TARGET_FILE_DIR:unitcircle-web>/orbelune-192.png
            $<TARGET_FILE_DIR:unitcircle-web>/orbelune-512.png ${orbelune_web_dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${orbelune_web_dist_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/dist zip -qr ${orbelune_web_dist_name}.zip ${orbelune_web_dist_name}
    DEPENDS unitcircle-web
    COMMENT "Making ${orbelune_web_dist_name}.zip"
    VERBATIM)
endif()
