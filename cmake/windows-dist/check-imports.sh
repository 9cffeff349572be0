#!/bin/bash
# Fails unless every DLL that the given Windows programs and libraries
# import is one Windows itself provides (or blitra.dll, shipped beside):
# the zip and the installer must run without the mingw-w64 run-time DLLs.
#   check-imports.sh OBJDUMP FILE...
set -eu
objdump=$1
shift
status=0
for f in "$@"; do
  while read -r dll; do
    case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | advapi32.dll | shell32.dll | ole32.dll | \
        oleaut32.dll | comctl32.dll | comdlg32.dll | d2d1.dll | dwrite.dll | psapi.dll | ws2_32.dll | \
        api-ms-win-*.dll | ucrtbase.dll | blitra.dll) ;;
      *)
        echo "$(basename "$f") imports $dll, which Windows does not provide" >&2
        status=1
        ;;
    esac
  done < <("$objdump" -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
exit $status
