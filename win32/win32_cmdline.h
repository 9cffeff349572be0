// The Win32 command-line splitter that builds the table's args list.
#ifndef ORBELUNE_WIN32_CMDLINE_H
#define ORBELUNE_WIN32_CMDLINE_H

#include "plat_list.h"

namespace win32plat {

// Splits cmdline (program name already removed; null is empty) at spaces
// into args: runs of spaces are skipped, tabs are ordinary characters, and
// every double quote is dropped without grouping (an argument of quotes
// only becomes the empty string). Each argument is a new heap string
// (std::malloc) appended with list_add; when one cannot be allocated the
// splitting stops and the arguments found so far stay. Returns args.
list *split_command_line(const char *cmdline, list *args);

// Frees every string in args and destroys the list; returns null.
list *free_arguments(list *args);

}  // namespace win32plat

#endif
