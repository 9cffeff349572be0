// The slot functions of the Win32 layer: the core's, then the chrome's.
// Those named as the table names them are declared once in platform/
// (slots_*.h) and taken in here; the rest, in the table's order, are this
// layer's own. fill_slots (entry.cpp) puts them all into the table.
#ifndef ORBELUNE_WIN32_SLOTS_H
#define ORBELUNE_WIN32_SLOTS_H

#include "plat_services.h"

namespace win32plat {

// The core slots.
#include "slots_all_layers.h"

// draw.cpp (the foreground and background slots push to blitra at once)
int __win_redraw(const int *rect);
void set_intensity(double k);
void set_fcolorn(double r, double g, double b);
void set_bcolorn(double r, double g, double b);
void set_alpha(double a);
void __imp_swap_colors();
void winrectangle(int filled, int x, int y, int w, int h);
void wincircle(int filled, int cx, int cy, int r);
void winpolygon(int filled, int n, const double *xs, const double *ys);
void winlinepath(int n, const double *xs, const double *ys);

// text.cpp
void font_use_slot(int id);

// wndproc.cpp
void doevents();
void win_impl_exit(int code);

// timers.cpp
struct timeval __impl_time();
float __impl_time_delta(struct timeval stamp);

}  // namespace win32plat

namespace win32chrome {

// The chrome, the message boxes and the dialogs.
#include "slots_chrome.h"

// dialog.cpp
void dlg_item_reset(plat_dialog_item *item);

}  // namespace win32chrome

#endif
