// The application callbacks the GTK layer links by name, for harnesses that
// take pieces of the layer without an application. Drops are recorded for
// the harness that checks them; the rest do nothing.
#include "plat_services.h"
#include "stub_callbacks.h"

namespace fuzz {
std::vector<Dropped> dropped;
}

extern "C" {
void platform_app_init(plat_services *) {}
void platform_app_destroy(plat_services *) {}
void ongui_begin(plat_services *) {}
void onredraw(plat_services *, const int *) {}
void onkey(plat_services *, int) {}
void onskey(plat_services *, int, int) {}
void onmouse(plat_services *, int, int, int) {}
void onscrollbar(plat_services *, int, double) {}
void ontoolbar(plat_services *, plat_toolbar_item *) {}
void ontabactive(plat_services *, plat_tab) {}
int ontabclose(plat_services *, plat_tab) { return 1; }
int onprint_setup(plat_services *, const int *) { return 0; }
int onprint_page(plat_services *, const int *, int) { return 0; }
void ondrop(plat_services *, int kind, const char *location, const char *uri) {
  fuzz::dropped.push_back({kind, location, uri, location && uri ? location - uri : -1});
}
int ongui_exit(plat_services *) { return 1; }
}
