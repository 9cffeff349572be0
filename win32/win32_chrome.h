// The chrome, dialog and message-box services of the Win32 layer: one call
// from the core's table filling puts their slots and hooks in place.
#ifndef ORBELUNE_WIN32_CHROME_H
#define ORBELUNE_WIN32_CHROME_H

#include "plat_services.h"

namespace win32chrome {

// Fills the tool bar, scroll bar, tab, status bar, message-box and dialog
// slots and the core's chrome hooks (layout, window procedures, clicks,
// shutdown). Slots 41 (tabwnd_lock) and 71 to 74 (clipboard) stay null.
void fill_slots(plat_services &t);

// The owner-less error box, captioned "Error", for failures before and
// while the main window is made.
void error_msg(const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace win32chrome

#endif
