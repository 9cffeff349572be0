# Fills in the File table's Version of the installer's programs from their
# version resources; wixl leaves the column empty, and by Windows' file
# rules an older, versioned file on disk then wins over the new one:
#   cmake -DMSI=... -DSTAGE=... -DMSIBUILD=... -P msi-file-versions.cmake
# Each pair is the File key in orbelune.wxs.in and the staged file.
set(queries "")
foreach(pair UnitcircleWin=unitcircle-win.exe BlitraDll=blitra.dll)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 key)
  list(GET pair 1 name)
  # VS_FIXEDFILEINFO: the signature 0xFEEF04BD, the structure's version,
  # then the file version as two little-endian double words (MS, LS).
  file(READ ${STAGE}/${name} hex HEX)
  string(FIND "${hex}" "bd04effe" at)
  math(EXPR odd "${at} % 2")
  if(at LESS 0 OR odd)
    message(FATAL_ERROR "${name} has no version resource")
  endif()
  math(EXPR at "${at} + 16")
  string(SUBSTRING "${hex}" ${at} 16 numbers)
  set(words "")
  foreach(offset 4 0 12 8) # major, minor, patch, tweak: the high word of each double word first
    string(SUBSTRING "${numbers}" ${offset} 4 word)
    string(SUBSTRING "${word}" 2 2 high)
    string(SUBSTRING "${word}" 0 2 low)
    math(EXPR n "0x${high}${low}")
    list(APPEND words ${n})
  endforeach()
  list(JOIN words "." version)
  string(APPEND queries "UPDATE `File` SET `Version` = '${version}' WHERE `File` = '${key}';")
endforeach()
execute_process(COMMAND ${MSIBUILD} ${MSI} -q "${queries}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "msibuild could not set the file versions in ${MSI}")
endif()
