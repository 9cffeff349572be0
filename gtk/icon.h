// Icons from image files (icon.cpp): only regular files are read, and the
// window icon falls back to the program's data folder.
#ifndef ORBELUNE_GTK_ICON_H
#define ORBELUNE_GTK_ICON_H

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

namespace gtkplat {

// The image in the regular file at `path` (a new reference), or null when
// the path names no regular file or the file holds no image it can read.
GdkPixbuf *pixbuf_from_regular_file(const char *path);

// The folder of the program's installed data, derived from the location of
// the running executable; empty when that location is unknown.
std::string program_data_folder();

// The set_icon slot: the window icon from `path`; a relative path that gives
// no image is tried in program_data_folder(). 1 when an icon was set.
int set_icon(const char *path);

}  // namespace gtkplat

#endif
