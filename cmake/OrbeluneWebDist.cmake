# The browser program as a folder that any static web server can serve
# (BUILD/web/dist/orbelune-VERSION-web) and its zip, with target dist-web.
set(orbelune_web_dist_name orbelune-${PROJECT_VERSION}-web)
set(orbelune_web_dist_dir ${CMAKE_BINARY_DIR}/dist/${orbelune_web_dist_name})
if(TARGET unitcircle-web)
  add_custom_target(dist-web
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${orbelune_web_dist_dir} ${CMAKE_BINARY_DIR}/dist/${orbelune_web_dist_name}.zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${orbelune_web_dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:unitcircle-web> ${orbelune_web_dist_dir}/unitcircle-web.html
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:unitcircle-web>/unitcircle-web.js
            $<TARGET_FILE_DIR:unitcircle-web>/unitcircle-web.wasm $<TARGET_FILE_DIR:unitcircle-web>/orbelune.png
            ${orbelune_web_dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${ORBELUNE_WEB_CONTROLS_JS} ${ORBELUNE_WEB_CONTROLS_CSS} ${orbelune_web_dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${orbelune_web_dist_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/dist zip -qr ${orbelune_web_dist_name}.zip ${orbelune_web_dist_name}
    DEPENDS unitcircle-web
    COMMENT "Making ${orbelune_web_dist_name}.zip"
    VERBATIM)
endif()
