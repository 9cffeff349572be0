// The slot functions of the GTK layer. Those named as the table names them
// are declared once in platform/ (slots_*.h) and taken in here; the colour
// slots are plat::ColorSlots over the layer's colors. fill_slots (entry.cpp)
// puts them all into the table.
#ifndef ORBELUNE_GTK_SLOTS_H
#define ORBELUNE_GTK_SLOTS_H

#include "plat_services.h"

namespace gtkplat {

// Every slot into the table (entry.cpp).
void fill_slots(plat_services *t);

// The core slots.
#include "slots_all_layers.h"
// The core slots Win32 names otherwise.
#include "slots_gtk_web.h"
// The chrome, the message boxes and the dialogs.
#include "slots_chrome.h"

// chrome_tabs.cpp
void tabwnd_lock(int lock);

// chrome_clipboard.cpp
int clipboard_set_text(const char *text, int len);
int clipboard_text_size();
char *clipboard_get_text();
int clipboard_free_text(char *text);

}  // namespace gtkplat

#endif
