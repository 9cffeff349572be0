# The documents installed with the programs in share/doc/orbelune: the
# licence as a machine-readable copyright file (its text taken from LICENSE),
# the changelog, the README and the NEWS, compressed as Debian wants them
# (gzip -9n: the same bytes on every build). The package is built by its own
# upstream (a native Debian package), so the changelog is changelog.gz.
# Sets ORBELUNE_DOC_FILES.
set(ORBELUNE_MAINTAINER "The Orbelune developers <maintainers@orbelune.invalid>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${ORBELUNE_MAINTAINER}")

# The licence text from the permission notice on, as a copyright file's
# continuation lines: each indented by one space, empty ones as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " ORBELUNE_LICENSE_BODY " ${licence}")
set(doc ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/copyright.in ${doc}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${doc}/changelog @ONLY)
find_program(ORBELUNE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${doc}/changelog.gz
  COMMAND ${ORBELUNE_GZIP} -9n -c ${doc}/changelog > ${doc}/changelog.gz
  DEPENDS ${doc}/changelog
  COMMENT "Changelog changelog.gz")
# What --help and the manual pages call the README, and what each version
# brings.
foreach(name README NEWS)
  add_custom_command(OUTPUT ${doc}/${name}.md.gz
    COMMAND ${ORBELUNE_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/${name}.md > ${doc}/${name}.md.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/${name}.md
    COMMENT "${name}.md.gz")
endforeach()
add_custom_target(orbelune_docs ALL DEPENDS ${doc}/changelog.gz ${doc}/README.md.gz ${doc}/NEWS.md.gz)
set(ORBELUNE_DOC_FILES ${doc}/copyright ${doc}/changelog.gz ${doc}/README.md.gz ${doc}/NEWS.md.gz)
