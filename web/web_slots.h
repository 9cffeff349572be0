// The slot functions of the web layer. Those named as the table names them
// are declared once in platform/ (slots_*.h) and taken in here; the colour
// slots are plat::ColorSlots over the layer's colors. fill_slots (entry.cpp)
// puts them all into the table.
#ifndef ORBELUNE_WEB_SLOTS_H
#define ORBELUNE_WEB_SLOTS_H

#include "plat_services.h"

namespace webplat {

// Every slot into the table (entry.cpp).
void fill_slots(plat_services *t);

// The core slots.
#include "slots_all_layers.h"
// The core slots Win32 names otherwise.
#include "slots_gtk_web.h"

// msgbox.cpp
int error_msgbox(const char *title, const char *fmt, ...);
int yesno_msgbox(const char *title, const char *fmt, ...);
int msgbox(const char *title, const char *fmt, ...);

}  // namespace webplat

#endif
