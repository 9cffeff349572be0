# Writes DIR/orbelune-sw.js from TEMPLATE: the files it keeps (FILES,
# comma-separated, beside it) and its cache's name, orbelune-VERSION-HASH,
# HASH taken over those files, so that every build that changes one of
# them gets a cache of its own.
#   cmake -DDIR=... -DFILES=a,b -DVERSION=... -DTEMPLATE=... -P OrbeluneWebWorker.cmake
string(REPLACE "," ";" files "${FILES}")
set(sums "")
set(FILES "")
foreach(f ${files})
  file(SHA256 ${DIR}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  if(FILES)
    string(APPEND FILES ", ")
  endif()
  string(APPEND FILES "'./${f}'")
endforeach()
string(SHA256 hash "${sums}")
string(SUBSTRING ${hash} 0 12 hash)
set(CACHE_NAME "orbelune-${VERSION}-${hash}")
configure_file(${TEMPLATE} ${DIR}/orbelune-sw.js @ONLY)
