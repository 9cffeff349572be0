// The web layer's entry, for the programs' main.
#ifndef ORBELUNE_WEB_ENTRY_H
#define ORBELUNE_WEB_ENTRY_H

#include "plat_services.h"

namespace webplat {

// Starts the program on the page's canvas and returns; the page's events
// drive it from then on. Non-zero when it could not start.
int run();

// The table's toolbar and status refresh slots, called after every pass
// (a page has neither, so they are null and nothing is called).
inline void toolbar_and_panes_after_pass(plat_services *t) {
  if (t->toolbar_refresh) t->toolbar_refresh();
  if (t->statusbar_refresh) t->statusbar_refresh();
}

}  // namespace webplat

#endif
