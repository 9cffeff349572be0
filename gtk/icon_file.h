// Icon files, shared by both GTK layers (the full layer's set_icon and the
// minimal layer's window icon): only regular files are read, and a relative
// path names a file of the program's data, taken from the installation when
// the program is installed.
#ifndef ORBELUNE_GTK_ICON_FILE_H
#define ORBELUNE_GTK_ICON_FILE_H

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

namespace gtkicon {

// The image in the regular file at `path` (a new reference), or null when
// the path names no regular file or the file holds no image it can read.
GdkPixbuf *pixbuf_from_regular_file(const char *path);

// The folder of the program's installed data, derived from the location of
// the running executable; empty when that location is unknown.
std::string program_data_folder();

// The image for `path` (a new reference, or null). An absolute path is read
// as it stands. A relative one is read below program_data_folder() when that
// folder exists (an installed program never reads the folder it was started
// in), otherwise from the working folder (a program run from its source or
// build tree).
GdkPixbuf *program_icon(const char *path);

}  // namespace gtkicon

#endif
