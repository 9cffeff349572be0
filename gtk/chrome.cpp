// Window chrome, dialogs, message boxes, printing, clipboard and drop.
// Not wired yet: every chrome slot stays null, which the contract allows.
#include "chrome.h"

namespace gtkplat {

void chrome_fill_slots(plat_services *) {}
void chrome_connect_signals() {}
void chrome_shutdown() {}

}  // namespace gtkplat
