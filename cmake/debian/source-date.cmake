# Read by cpack (CPACK_PROJECT_CONFIG_FILE): SOURCE_DATE_EPOCH, the date the
# package gives its files, from the commit the sources are at, unless the
# caller set one. Outside a checkout, the date of the top CMakeLists.txt.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(COMMAND git -C ${CPACK_ORBELUNE_SOURCE_DIR} log -1 --format=%ct
                OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
  file(TIMESTAMP ${CPACK_ORBELUNE_SOURCE_DIR}/CMakeLists.txt epoch "%s" UTC)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
