# Writes the installer's source from orbelune.wxs.in once the release files
# are staged, with the size they take (for the list of installed programs):
#   cmake -DTEMPLATE=... -DOUTPUT=... -DSTAGE=... -DMSI_VERSION=... -DMSI_NEXT=... -P make-wxs.cmake
# The paths in the output are relative to its folder, where wixl runs.
set(bytes 0)
foreach(f unitcircle-win.exe blitra.dll LICENSE.txt README.txt)
  file(SIZE ${STAGE}/${f} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
# Kilobytes, rounded up, as the EstimatedSize value counts them.
math(EXPR ORBELUNE_MSI_SIZE_KB "(${bytes} + 1023) / 1024")
set(ORBELUNE_MSI_VERSION ${MSI_VERSION})
set(ORBELUNE_MSI_NEXT_VERSION ${MSI_NEXT})
set(ORBELUNE_ICON Orbelune.ico)
set(ORBELUNE_STAGE Orbelune)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
