// Entry point of the Win32 layer. WinMain (winmain.cpp) calls run(); the
// application's callbacks are linked in by name.
#ifndef ORBELUNE_WIN32_ENTRY_H
#define ORBELUNE_WIN32_ENTRY_H

#include <windows.h>

namespace win32plat {

// Builds the services table, binds blitra.dll and the system libraries,
// creates the windows, runs the message loop and shuts down. Returns the
// exit status: the code given to exit (0 when never called), 1, 2 or 3 for
// the start-up failures, each shown first in a box captioned "Error".
int run(HINSTANCE instance, const char *cmdline);

}  // namespace win32plat

#endif
