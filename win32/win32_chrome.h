// The chrome, dialog and message-box services of the Win32 layer: their slot
// functions (win32_slots.h) and the hooks through which the core calls them.
#ifndef ORBELUNE_WIN32_CHROME_H
#define ORBELUNE_WIN32_CHROME_H

#include "plat_services.h"

namespace win32chrome {

// Puts the core's chrome hooks in place (layout, window procedures, clicks,
// shutdown).
void install_hooks();

// The owner-less error box, captioned "Error", for failures before and
// while the main window is made.
void error_msg(const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace win32chrome

#endif
