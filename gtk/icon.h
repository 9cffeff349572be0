// The window icon of the GTK layer (icon.cpp), from the icon files of
// icon_file.h.
#ifndef ORBELUNE_GTK_ICON_H
#define ORBELUNE_GTK_ICON_H

#include "icon_file.h"

namespace gtkplat {

using gtkicon::pixbuf_from_regular_file;
using gtkicon::program_data_folder;

// The set_icon slot: the window icon from `path` (gtkicon::program_icon).
// 1 when an icon was set.
int set_icon(const char *path);

}  // namespace gtkplat

#endif
