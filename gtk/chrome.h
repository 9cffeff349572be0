// Hooks through which the entry wires the window chrome, dialogs, message
// boxes, printing, clipboard and drop into the layer.
#ifndef ORBELUNE_GTK_CHROME_H
#define ORBELUNE_GTK_CHROME_H

#include "plat_services.h"

namespace gtkplat {

// Start-up step "connect the signals", after the widget tree exists: the
// notebook, toolbar accelerator, scroll-bar and drop handlers.
void chrome_connect_signals();

// End of a repaint pass: toolbar_refresh and statusbar_refresh run as soon
// as the expose has been dispatched. Not within it: GDK holds back every
// repaint until the expose handler returns, and a toggle pressed by the
// refresh calls ontoolbar, which may draw, open a box or expect scroll
// reports (none of which happen inside a pass).
void chrome_after_pass();

// Shutdown: releases what the chrome created (dialogs, texts it owns).
void chrome_shutdown();

}  // namespace gtkplat

#endif
