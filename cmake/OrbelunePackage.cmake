# `make package`: a Debian package of what cmake/OrbeluneInstall.cmake
# installs, below /usr. The libraries the programs link are found by
# dpkg-shlibdeps; the fonts they draw with are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbelune)
set(CPACK_PACKAGE_VENDOR "Orbelune developers")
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
# `make package_source`: the sources without build trees or version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/" "/Testing/")
include(CPack)
