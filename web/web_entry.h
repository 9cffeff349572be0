// The web layer's entry, for the programs' main.
#ifndef ORBELUNE_WEB_ENTRY_H
#define ORBELUNE_WEB_ENTRY_H

#include "plat_services.h"

namespace webplat {

// Starts the program on the page's canvas and returns; the page's events
// drive it from then on. Non-zero when it could not start.
int run();

}  // namespace webplat

#endif
